import { describe, expect, it } from 'vitest';
import { moduleCaisse, moduleMembres, moduleReunions, type DefinitionModule } from '../../core/catalogue';
import { MAINTENANT, ficheEssai, mouvementCaisse, structureEssai } from '../essais';
import { messageErreurExport, messageExportModule, messageImpressionModule, messageOrientationEnregistree } from '../messages';
import { nomFichierModule, nomFichierVierge, nomPartageModule, avecExtensionPdf } from '../nomsFichiers';
import { alignerCellule, alignerColonne, changerDensite, preferencesAlignementParDefaut } from '../preferences/alignement';
import { documentFiche } from './documentFiche';
import { colonnesListe, documentListe } from './documentListe';
import { documentModule, titreListe, titreSelection } from './documentModule';

const structure = structureEssai();
const prefs = preferencesAlignementParDefaut();

describe('record sheet', () => {
  it('a cash-box record carries its amount in words; a member record none', () => {
    const caisse = documentFiche({ module: moduleCaisse, fiche: mouvementCaisse(1, 25000), titre: 'Mouvement de caisse', orientation: 'landscape', structure, maintenant: MAINTENANT });
    expect(caisse).toMatchObject({
      titre: 'Mouvement de caisse',
      sousTitre: 'Offrandes, Solidarité & Caisse — Document officiel Paysage (A4 horizontal)',
      reference: 'CAI-0001',
      dateDocument: '20/11/2026',
      mentionSommeEnLettres: 'Vingt-cinq mille francs CFA',
      signable: true,
      orientation: 'landscape',
      entetes: [],
    });
    expect(caisse.pairesFiche?.find((p) => p.estMontant)).toEqual({ libelle: 'Montant opération (FCFA)', valeur: '25 000 FCFA', estMontant: true, pleineLargeur: false });
    expect(caisse.pairesFiche?.find((p) => p.libelle === 'Objet détaillé')).toMatchObject({ valeur: '—', pleineLargeur: true });
    const membre = documentFiche({ module: moduleMembres, fiche: ficheEssai('abcdef123456', { montant_verse: 5000 }), titre: 'Membre du groupe', orientation: 'portrait', structure });
    expect(membre.mentionSommeEnLettres).toBeUndefined();
    expect(membre.reference).toBe('abcdef12');
  });

  it('a money title on another module picks the first positive amount', () => {
    const doc = documentFiche({ module: moduleMembres, fiche: ficheEssai('m', { montant_attendu: 0, montant_verse: 1000 }), titre: 'Reçu de cotisation', orientation: 'portrait', structure });
    expect(doc.mentionSommeEnLettres).toBe('Mille francs CFA');
    const zero = documentFiche({ module: moduleCaisse, fiche: mouvementCaisse(1, 0), titre: 'Reçu', orientation: 'portrait', structure });
    expect(zero.mentionSommeEnLettres).toBeUndefined();
  });
});

describe('list', () => {
  it.each([
    ['portrait', moduleCaisse, moduleCaisse.colonnes],
    ['landscape', moduleCaisse, [...moduleCaisse.colonnes, 'beneficiaire_donateur', 'mode_paiement']],
  ] as const)('%s columns', (orientation, module: DefinitionModule, attendu) => {
    expect(colonnesListe(module, orientation)).toEqual(attendu);
  });

  it('a landscape list never exceeds nine columns and skips text areas', () => {
    const colonnes = colonnesListe(moduleReunions, 'landscape');
    expect(colonnes.length).toBeLessThanOrEqual(9);
    expect(colonnes.slice(0, 6)).toEqual([...moduleReunions.colonnes]);
    for (const cle of colonnes.slice(6)) expect(moduleReunions.champs.find((c) => c.cle === cle)?.type).not.toBe('textarea');
  });

  it('totals: count and sum of each amount column; none without amounts or records', () => {
    const fiches = [mouvementCaisse(1, 1000), mouvementCaisse(2, '2 500'), mouvementCaisse(3, 'abc')];
    const doc = documentListe({ module: moduleCaisse, fiches, titre: titreListe(moduleCaisse), orientation: 'portrait', structure, preferences: prefs });
    expect(doc.ligneTotaux).toEqual(['TOTAL (3)', '', '', '', '3 500 FCFA', '']);
    expect(doc.reference).toBeUndefined();
    expect(doc.titre).toBe('État — Offrandes, Solidarité & Caisse');
    const vide = documentListe({ module: moduleCaisse, fiches: [], titre: 't', orientation: 'portrait', structure, preferences: prefs });
    expect(vide.ligneTotaux).toBeUndefined();
    const sansMontant = documentListe({
      module: { ...moduleCaisse, colonnes: ['numero_piece', 'statut'] },
      fiches,
      titre: 't',
      orientation: 'portrait',
      structure,
      preferences: prefs,
    });
    expect(sansMontant.ligneTotaux).toBeUndefined();
  });

  it('a cash-box list splits the same records into money in and out under its totals; other modules do not', () => {
    const sortie = (n: number, montant: number) => ({ ...mouvementCaisse(n, montant), type_mouvement: 'Sortie (Dépense / Aide)' });
    const fiches = [mouvementCaisse(1, 18500), sortie(2, 25000), sortie(3, 10000)];
    const doc = documentListe({ module: moduleCaisse, fiches, titre: titreListe(moduleCaisse), orientation: 'landscape', structure, preferences: prefs });
    expect(doc.ligneTotaux?.slice(0, 5)).toEqual(['TOTAL (3)', '', '', '', '53 500 FCFA']);
    expect(doc.ligneRepartition).toBe('Entrées : 18 500 FCFA · Sorties : 35 000 FCFA · Solde : -16 500 FCFA');
    const membres = documentListe({ module: moduleMembres, fiches: [ficheEssai('m', { montant_verse: 5 })], titre: 't', orientation: 'portrait', structure, preferences: prefs });
    expect(membres.ligneTotaux).toBeDefined();
    expect(membres.ligneRepartition).toBeUndefined();
    const sansMontant = documentListe({ module: { ...moduleCaisse, colonnes: ['numero_piece', 'statut'] }, fiches, titre: 't', orientation: 'portrait', structure, preferences: prefs });
    expect(sansMontant.ligneRepartition).toBeUndefined();
  });

  it('alignments come from the module preferences; one record gives the reference', () => {
    let p = changerDensite(prefs, 'confort');
    p = alignerColonne(p, 'statut', { h: 'left' });
    p = alignerCellule(p, '__header__', 'numero_piece', { v: 'top' });
    const f = mouvementCaisse(1, 10);
    p = alignerCellule(p, String(f.id), 'montant_mvt', { h: 'center' });
    const doc = documentListe({ module: moduleCaisse, fiches: [f], titre: titreSelection(moduleCaisse, 1), orientation: 'portrait', structure, preferences: p });
    expect(doc.titre).toBe('Offrandes, Solidarité & Caisse — Sélection (1)');
    expect(doc.alignements).toEqual(['center', 'center', 'left', 'left', 'right', 'left']);
    expect(doc.alignementsEntetes?.[0]).toEqual({ h: 'center', v: 'top', pad: 'confort' });
    expect(doc.alignementsCellules?.[0][4]).toEqual({ h: 'center', v: 'middle', pad: 'confort' });
    expect(doc.densiteTableau).toBe('confort');
    expect(doc.reference).toBe('CAI-0001');
    expect(doc.lignes[0]).toEqual(['CAI-0001', '20/11/2026', 'Entrée (Offrande / Don)', 'Offrande réunion', '10 FCFA', 'Validée']);
  });

  it('a "fiche" request with one record is a sheet, otherwise a table', () => {
    const c = { module: moduleCaisse, structure, orientation: 'portrait' as const, preferences: prefs };
    expect(documentModule({ type: 'fiche', titre: 'x', cibles: [mouvementCaisse(1, 1)] }, c).pairesFiche).toBeDefined();
    expect(documentModule({ type: 'fiche', titre: 'x', cibles: [mouvementCaisse(1, 1), mouvementCaisse(2, 1)] }, c).lignes).toHaveLength(2);
    expect(documentModule({ type: 'liste', titre: 'x', cibles: [mouvementCaisse(1, 1)] }, c).pairesFiche).toBeUndefined();
    expect(documentModule({ type: 'vierge' }, c)).toMatchObject({ titre: 'Fiche de saisie vierge — Offrandes, Solidarité & Caisse', signable: false });
  });
});

describe('file names and messages', () => {
  it('names', () => {
    expect(nomFichierModule('module1', 'portrait', 1796151326333)).toBe('module1-portrait-1796151326333.pdf');
    expect(nomFichierVierge('module1', 'landscape', 1796151331056)).toBe('fiche-vierge-module1-landscape-1796151331056.pdf');
    expect(nomPartageModule('module2', 'landscape', true)).toBe('fiche-vierge-module2-landscape.pdf');
    expect(avecExtensionPdf('a.PDF')).toBe('a.PDF');
    expect(avecExtensionPdf('a')).toBe('a.pdf');
  });

  it.each([
    [{ ok: true, message: 'Fichier enregistré dans : /d/a.pdf' }, 'portrait', 'Fichier enregistré dans : /d/a.pdf (Portrait (A4 vertical))'],
    [{ ok: true, message: '' }, 'landscape', 'Export PDF terminé (Paysage (A4 horizontal)).'],
    [{ ok: false }, 'portrait', "Échec de l'export PDF."],
  ] as const)('save outcome %#', (resultat, orientation, attendu) => {
    expect(messageExportModule(resultat, orientation)).toBe(attendu);
  });

  it('print outcomes, errors and settings messages', () => {
    expect(messageImpressionModule({ ok: true }, 'landscape')).toBe('Impression prête (Paysage (A4 horizontal)).');
    expect(messageImpressionModule({ ok: false }, 'landscape')).toBe('Impression impossible.');
    expect(messageErreurExport(new Error('disque plein'))).toBe('Erreur export PDF : disque plein');
    expect(messageOrientationEnregistree('liste', 'landscape')).toBe('Orientation des états récapitulatifs enregistrée : Paysage.');
    expect(messageOrientationEnregistree('vierge', 'portrait')).toBe('Orientation des fiches vierges enregistrée : Portrait.');
  });
});
