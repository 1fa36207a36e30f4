import { describe, expect, it } from 'vitest';
import { catalogueModules, moduleReunions } from '../../core/catalogue';
import { NOM_MANAGER_EDITEUR, SLOGAN_EDITEUR } from '../../core/editeur';
import { resultatApresEvaluation } from './resultat';
import { contenuEvaluation, nomFichierEvaluation } from './sujets';
import { corpsDuTitre, lignesTableauTitre, nomFichierTitre, textesTitre, titreCertificat, titreDiplome, titreDuDocument } from './titres';

const reussi = resultatApresEvaluation(undefined, { apprenant: 'Awa Mbemba', moduleId: 'module1', note: 16, aujourdhui: '01/12/2026', maintenantMs: 1_764_583_203_978 });

describe('certificat de module', () => {
  const t = titreCertificat('Awa Mbemba', moduleReunions, reussi, '05/12/2026');

  it('fait du résultat enregistré', () => {
    expect(t).toEqual({
      typeTitre: 'certificat',
      moduleNom: 'Réunions hebdomadaires & Louange',
      note: 16,
      dateReussite: '01/12/2026',
      dateDelivrance: '01/12/2026',
      reference: 'CERT-VXQ-MODULE1-3978',
      apprenant: 'Awa Mbemba',
      orientation: 'portrait',
    });
    expect(nomFichierTitre(t)).toBe('Certificat-TALVOR-CERT-VXQ-MODULE1-3978.pdf');
    expect(lignesTableauTitre(t, '2.1.0')).toEqual([
      ['Application métier', 'TALVOR Velisa Pro (v2.1.0)'],
      ['Module validé', 'Réunions hebdomadaires & Louange — Note 16/20'],
      ['Date de réussite / Date de délivrance', '01/12/2026 / 01/12/2026'],
    ]);
  });

  it('sans résultat : note 16, dates du jour, référence sans numéro', () => {
    expect(titreCertificat('Awa', { id: 'module3', nom: 'M' }, undefined, '05/12/2026')).toMatchObject({
      note: 16,
      dateReussite: '05/12/2026',
      dateDelivrance: '05/12/2026',
      reference: 'CERT-VXQ-MODULE3',
    });
  });

  it.each([
    ['pdf', "TALVOR certifie que Awa Mbemba a réussi avec succès le module « Réunions hebdomadaires & Louange » de la formation officielle à l'utilisation de TALVOR Velisa Pro, avec la note vérifiée de 16/20 (seuil requis : 14/20)."],
    ['impression', "TALVOR certifie que Awa Mbemba a réussi avec succès le module « Réunions hebdomadaires & Louange » de la formation officielle à l'utilisation de TALVOR Velisa Pro, avec la note vérifiée de 16/20."],
    ['visualiseur', 'TALVOR certifie que Awa Mbemba a réussi le module « Réunions hebdomadaires & Louange » de TALVOR Velisa Pro avec la note vérifiée de 16/20.'],
  ] as const)('corps %s', (support, corps) => {
    expect(corpsDuTitre(t, support)).toBe(corps);
  });

  it('textes officiels autour du corps', () => {
    expect(textesTitre(t)).toMatchObject({
      marque: 'TALVOR',
      slogan: SLOGAN_EDITEUR,
      reference: 'Réf. : CERT-VXQ-MODULE1-3978',
      reussite: 'Réussite : 01/12/2026',
      delivrance: 'Délivré le : 01/12/2026',
      titre: 'CERTIFICAT OFFICIEL DE RÉUSSITE DE MODULE',
      faitA: 'Fait à Brazzaville, le 01/12/2026',
      pourEditeur: 'POUR TALVOR',
      fonctionSignataire: 'Le Manager',
      nomSignataire: NOM_MANAGER_EDITEUR,
      piedDroit: 'Réf. CERT-VXQ-MODULE1-3978 · Page 1 sur 1',
    });
    expect(textesTitre(t).ligneContact).toMatch(/^WhatsApp officiel : \+/);
    expect(textesTitre(t).piedGauche).toMatch(new RegExp(`^TALVOR — ${SLOGAN_EDITEUR}`));
  });
});

describe('diplôme', () => {
  const d = titreDiplome('Awa Mbemba', '05/12/2026', 1_764_900_001_234);
  it('dates du jour, référence de l’horloge, rien d’enregistré', () => {
    expect(d).toEqual({ typeTitre: 'diplome', dateReussite: '05/12/2026', dateDelivrance: '05/12/2026', reference: 'DIPL-VXQ-1234', apprenant: 'Awa Mbemba', orientation: 'portrait' });
    expect(nomFichierTitre(d)).toBe('Diplome-TALVOR-DIPL-VXQ-1234.pdf');
    expect(titreDuDocument(d)).toBe('DIPLÔME OFFICIEL TALVOR DE FIN DE FORMATION');
    expect(lignesTableauTitre(d, '2.1.0')[1]).toEqual(['Parcours validé', 'Intégralité des 5 modules métier']);
    expect(titreDiplome('A', '05/12/2026', 7).reference).toBe('DIPL-VXQ-0007');
  });
  it.each([
    ['pdf', "TALVOR certifie que Awa Mbemba a complété et réussi avec succès l'ensemble des 5 modules de la formation officielle à l'utilisation de l'application métier TALVOR Velisa Pro (v2.1.0)."],
    ['impression', "TALVOR certifie que Awa Mbemba a complété et réussi avec succès l'ensemble des 5 modules de la formation officielle à l'utilisation de l'application métier TALVOR Velisa Pro (v2.1.0)."],
    ['visualiseur', "TALVOR certifie que Awa Mbemba a réussi l'intégralité des 5 modules de formation officielle à l'utilisation de TALVOR Velisa Pro."],
  ] as const)('corps %s', (support, corps) => {
    expect(corpsDuTitre(d, support, '2.1.0')).toBe(corps);
  });
});

describe('sujet et corrigé', () => {
  const m = catalogueModules[0];
  it('sujet : consignes encadrées, questions sans cadre ni réponse', () => {
    const s = contenuEvaluation('sujet', m, { apprenant: 'Awa', aujourdhui: '01/12/2026' });
    expect(s).toMatchObject({ titre: "Sujet d'évaluation officielle — Réunions hebdomadaires & Louange", sousTitre: 'TALVOR Velisa Pro · Formation hors ligne certifiante', reference: 'SUJ-VXQ-MODULE1', dateDocument: '01/12/2026', entetes: [], lignes: [], signable: false });
    expect(s.sections).toHaveLength(6);
    expect(s.sections[0]).toEqual({
      titre: "Consignes de l'évaluation (/20)",
      paragraphes: ['Apprenant : Awa · Module : Réunions hebdomadaires & Louange (Réunion de prière).', 'Cochez une seule réponse par question (5 questions × 4 points = 20 points, seuil de réussite : 14/20).'],
      encadre: 'simple',
    });
    expect(s.sections[1]).toEqual({
      titre: 'Question 1/5 — Quel objet métier principal gère le module « Réunions hebdomadaires & Louange » ?',
      paragraphes: [],
      points: ['[ ] Réunion de prière', '[ ] Un compte cloud distant', "[ ] Un réglage d'imprimante système"],
    });
    expect(nomFichierEvaluation('sujet', 'module1')).toBe('sujet-module1-vxq.pdf');
  });

  it.each([[16, '16'], [undefined, '14']])('corrigé, note enregistrée %s → « Note validée : %s/20 »', (note, imprimee) => {
    const c = contenuEvaluation('corrige', m, { apprenant: 'Awa', aujourdhui: '01/12/2026', noteEnregistree: note });
    expect(c.reference).toBe('CORR-VXQ-MODULE1');
    expect(c.titre).toBe("Corrigé officiel d'évaluation — Réunions hebdomadaires & Louange");
    expect(c.sections[0].paragraphes[1]).toBe(`Note validée : ${imprimee}/20 (seuil officiel : 14/20 — 4 points par bonne réponse).`);
    expect(c.sections[0].titre).toBe('Rappel pédagogique & barème (/20)');
    expect(c.sections[2]).toEqual({
      titre: 'Question 2/5 — Lequel de ces champs appartient au formulaire du module « Réunions hebdomadaires & Louange » ?',
      paragraphes: ['Bonne réponse : Réf. réunion', 'Explication : Le champ « Réf. réunion » fait partie des informations métier saisies dans ce module.'],
      points: ['[ ] Clé API distante', '[X] Réf. réunion', '[ ] Mot de passe serveur'],
      encadre: 'juridique',
    });
    expect(nomFichierEvaluation('corrige', 'module1')).toBe('corrige-module1-vxq.pdf');
  });
});
