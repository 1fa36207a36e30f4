import { describe, expect, it } from 'vitest';
import { moduleCaisse, moduleMembres } from '../../core/catalogue';
import type { Compte } from '../../core/comptes/compte';
import type { EntreeJournal } from '../../core/journal/entree';
import { MAINTENANT, ficheEssai, mouvementCaisse, structureEssai } from '../essais';
import { documentEquipe } from './equipe';
import { documentJournal } from './journal';
import { APPAREIL_EQUIPE_WIFI, documentSynthese } from './synthese';

const structure = structureEssai();

describe('reports of the other screens', () => {
  it('synthesis: counts without training records, indicators over real records, examples when only those', () => {
    const exemple = { ...mouvementCaisse(9, 99999), est_exemple: true };
    const formation = { ...mouvementCaisse(8, 5), est_formation: true };
    const doc = documentSynthese({
      modules: [
        { module: moduleCaisse, fiches: [mouvementCaisse(1, 1000), exemple, formation] },
        { module: moduleMembres, fiches: [{ ...ficheEssai('m', { statut: 'Actif', montant_verse: 0 }), est_exemple: true }] },
      ],
      structure,
      version: '2.1.0',
      maintenant: MAINTENANT,
    });
    expect(doc).toMatchObject({
      titre: 'Rapport de synthèse — Groupe de prière Béthel',
      sousTitre: 'TALVOR Velisa Pro (v2.1.0)',
      reference: 'SYN-VXQ',
      orientation: 'portrait',
      alignements: ['left', 'left', 'right', 'left'],
      ligneTotaux: ['TOTAL GÉNÉRAL', '', '3', ''],
      signable: true,
    });
    expect(doc.pairesFiche?.[1].valeur).toBe('3 dossier(s)');
    expect(doc.lignes[0].slice(0, 3)).toEqual(['Offrandes, Solidarité & Caisse', 'Mouvement de caisse', '2']);
    expect(doc.lignes[0][3]).toContain('Total entrées : 1 000 FCFA · ');
    expect(doc.lignes[1][2]).toBe('1');
    expect(doc.pairesFiche?.map((p) => p.libelle)).toEqual(['Entreprise / Structure', 'Total enregistrements']);
    // The cash box's count includes its example, its indicators do not: the row says so.
    expect(doc.lignes[0][3]).toMatch(/ · Caisse \(Validée\) : 1 \(exemples exclus\)$/);
    expect(doc.lignes[1][3]).not.toContain('exemples exclus');
  });

  it('synthesis made on a collaborator’s device names "Équipe Wi-Fi" as its device', () => {
    const doc = documentSynthese({ modules: [], structure, version: '2.1.0', maintenant: MAINTENANT, appareil: APPAREIL_EQUIPE_WIFI });
    expect(doc.pairesFiche?.[2]).toMatchObject({ libelle: 'Appareil', valeur: 'Équipe Wi-Fi' });
  });

  it('journal: timestamps without the T cut to seconds, first 16 characters of each digest', () => {
    const entree = { horodatage: '2026-11-20T09:15:30.123Z', utilisateur: 'admin', action: 'CREATION', cible: 'caisse_velisa/x', hash_courant: 'a'.repeat(64) } as EntreeJournal;
    const doc = documentJournal({ entrees: [entree], structure });
    expect(doc.lignes).toEqual([['2026-11-20 09:15:30', 'admin', 'CREATION', 'caisse_velisa/x', 'a'.repeat(16)]]);
    expect(doc).toMatchObject({ orientation: 'landscape', reference: 'AUD-VXQ', sousTitre: '1 opération(s) horodatées et scellées' });
    expect(documentJournal({ entrees: [], dernierControle: 'Chaîne intègre.', structure }).sousTitre).toBe('Chaîne intègre.');
  });

  it('team: role label, first access and state per account', () => {
    const compte = (c: Partial<Compte>) => ({ identifiant: 'x', nom_complet: 'X', role: 'lecteur', actif: true, ...c }) as Compte;
    const doc = documentEquipe({
      comptes: [compte({ role: 'proprietaire', premier_acces: true }), compte({ premier_acces: true, actif: false }), compte({ role: 'operateur' })],
      adresseServeur: 'http://192.168.1.10:47820',
      structure,
    });
    expect(doc.lignes.map((l) => l.slice(2))).toEqual([
      ['Propriétaire', '—', 'Actif'],
      ['Lecteur', 'À personnaliser', 'Révoqué'],
      ['Opérateur', 'Personnalisé', 'Actif'],
    ]);
    expect(doc.sousTitre).toBe('Serveur Wi-Fi actif : http://192.168.1.10:47820');
    expect(documentEquipe({ comptes: [], structure }).sousTitre).toBe('Serveur Wi-Fi local arrêté');
  });
});
