import { type ChampVue, sansAccents } from './types';

export type ProfilLargeur = 'pleine_largeur' | 'compact' | 'modere' | 'genereux' | 'etendu';

export interface ProfilChamp {
  profil: ProfilLargeur;
  poids: number;
}

const CLES_LONGUES = [
  'observation', 'commentaire', 'remarque', 'notelong', 'note_long', 'noteslong', 'notes_long',
  'descriptionlong', 'description_long', 'protocole', 'programmedetail', 'programme_detail', 'consignes',
  'bibliographie',
];

const MOTS_COMPTAGE = new Set([
  'age', 'coefficient', 'coef', 'credit', 'credits', 'credit_ects', 'credits_ects', 'credit_valides',
  'credits_valides', 'seuil', 'seuil_alerte', 'seuil_mini', 'quantite', 'quantite_stock', 'qte', 'effectif',
  'effectif_presents', 'nouveaux_visiteurs', 'taille_foyer', 'duree', 'duree_jours', 'duree_minutes', 'heures',
  'heures_prevues', 'temps_compose', 'note', 'note_obtenue', 'note_visee', 'taux', 'pourcent', 'pourcentage',
  'rang', 'etage', 'places', 'chambres', 'pax', 'score', 'code_postal', 'cp',
]);

// Integers that are really measures or money-like keep a wider box.
const ENTIERS_LARGES = [
  'kilometr', 'compteur', 'annee', 'surface', 'superficie', 'montant', 'prix', 'cout', 'valeur', 'budget',
  'solde', 'reste', 'verse', 'attendu', 'salaire', 'loyer', 'taxe',
];

const CLES_PERSONNE = [
  'nom_complet', 'nom_prenom', 'client_nom', 'patient_nom', 'conducteur_nom', 'nom_patient', 'nom_client',
  'nom_fidele', 'nom_organisme', 'nom_structure', 'signataire_nom', 'chauffeur', 'beneficiaire', 'employe',
  'salarie', 'fidele', 'responsable', 'prescripteur', 'enseignant', 'designation', 'intitule', 'libelle', 'motif',
  'sujet', 'theme', 'objet', 'formation', 'matiere', 'medicament', 'article', 'prestation', 'evenement', 'email',
  'courriel',
];

const CLES_LIEU = [
  'adresse', 'rue', 'avenue', 'boulevard', 'voie', 'lieu', 'emplacement', 'etablissement', 'universite', 'centre',
  'organisme', 'prestataire', 'fournisseur', 'grossiste', 'bailleur', 'compagnie', 'hotel', 'destination',
  'consulat', 'departement', 'ministere', 'classe_therapeutique', 'categorie', 'rubrique', 'poste', 'volet', 'bloc',
  'service', 'guichet', 'chapitre', 'procedure', 'itineraire', 'trajet', 'bien', 'logement', 'immeuble', 'fonction',
  'signataire_fonction', 'mutuelle', 'entite',
];

const CLES_MODEREES = [
  'ville', 'commune', 'localite', 'quartier', 'cellule', 'pays', 'zone', 'telephone', 'tel', 'whatsapp', 'date',
  'statut', 'etat', 'mode_', 'sens', 'type_', 'session', 'serie', 'niveau', 'salle', 'amphi', 'rayon', 'creneau',
  'plaque', 'immatriculation', 'lot', 'code', 'ref', 'reference', 'numero', 'num', 'matricule', 'civilite', 'sexe',
  'genre', 'pin', 'identifiant', 'kilometr', 'surface', 'superficie',
];

const contientUn = (texte: string, mots: readonly string[]): boolean => mots.some((m) => texte.includes(m));

/** Width profile and weight of a form field; the first rule that applies wins. */
export function profilLargeurChamp(champ: ChampVue): ProfilChamp {
  const cle = champ.cle.toLowerCase();
  const libelle = (champ.libelle ?? '').toLowerCase();
  const type = champ.type;

  if (type === 'textarea' || contientUn(cle, CLES_LONGUES)) return { profil: 'pleine_largeur', poids: 100 };
  if (MOTS_COMPTAGE.has(cle) || cle.startsWith('nb_') || cle.startsWith('nombre_') || /(^|[^\p{L}])[âa]ge([^\p{L}]|$)/u.test(libelle)) {
    return { profil: 'compact', poids: 10 };
  }
  if (type === 'entier' && !contientUn(cle, ENTIERS_LARGES)) return { profil: 'compact', poids: 10 };
  if (type === 'date' || type === 'montant' || type === 'calcule' || type === 'statut') {
    return { profil: 'modere', poids: 20 };
  }
  if (/^(code|ref|reference|numero|num|matricule)(_|$)/.test(cle)) return { profil: 'modere', poids: 20 };
  if (type === 'select') {
    const plusLongue = Math.max(0, ...(champ.options ?? []).map((o) => o.length));
    return plusLongue > 24 || contientUn(cle, CLES_LIEU)
      ? { profil: 'genereux', poids: 30 }
      : { profil: 'modere', poids: 20 };
  }
  if (contientUn(cle, CLES_PERSONNE) || libelle.includes('nom complet')) return { profil: 'etendu', poids: 40 };
  if (contientUn(cle, CLES_LIEU) || libelle.includes('adresse')) return { profil: 'genereux', poids: 30 };
  const libelleSimple = sansAccents(libelle);
  if (contientUn(cle, CLES_MODEREES) || contientUn(libelleSimple, ['ville', 'commune', 'localite', 'telephone'])) {
    return { profil: 'modere', poids: 20 };
  }
  if (champ.court) return { profil: 'modere', poids: 20 };
  return { profil: 'genereux', poids: 30 };
}
