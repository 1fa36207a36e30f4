import { describe, expect, it } from 'vitest';
import { catalogueModules, moduleReunions } from '../../core/catalogue';
import type { Champ } from '../../core/catalogue';
import { champsAGuider, guideAide, NOM_FICHIER_GUIDE, sectionModuleGuide, sujetModule, texteSegments } from './contenuAide';

const champ = (cle: string, obligatoire = false): Champ => ({ cle, libelle: cle.toUpperCase(), type: 'texte', obligatoire }) as Champ;

describe('sujets de l’aide composés depuis le catalogue', () => {
  it('onglet d’un module : objet, document, étapes', () => {
    const s = sujetModule(moduleReunions);
    expect(s.titre).toBe('Module : Réunions hebdomadaires & Louange');
    expect(texteSegments(s.ligneObjet)).toBe('Objet géré : Réunion de prière · Document associé : Feuille de conduite de réunion et louange A4.');
    expect(texteSegments(s.etapes[0])).toBe('Touchez le bouton carré « + » en haut à droite de la liste pour ouvrir le formulaire de création.');
    const obligatoires = moduleReunions.champs.filter((c) => c.obligatoire).map((c) => c.libelle);
    expect(texteSegments(s.etapes[1])).toBe(`Renseignez les champs obligatoires : ${obligatoires.join(', ')}.`);
    expect(s.etapes[1][1]).toEqual({ gras: obligatoires.join(', ') });
    expect(s.bouton).toBe('Ouvrir Réunions hebdomadaires & Louange');
  });

  it.each([
    ['des champs obligatoires : eux, dans l’ordre', [champ('a'), champ('b', true), champ('c'), champ('d', true)], ['B', 'D']],
    ['aucun : les quatre premiers', [champ('a'), champ('b'), champ('c'), champ('d'), champ('e')], ['A', 'B', 'C', 'D']],
  ])('%s', (_cas, champs, attendus) => {
    expect(champsAGuider({ champs })).toEqual(attendus);
  });

  it('sans document : « Document A4 » à l’écran, « Pièce A4 » dans le guide', () => {
    const m = { ...moduleReunions, documents: [] };
    expect(texteSegments(sujetModule(m).ligneObjet)).toContain('Document associé : Document A4.');
    expect(sectionModuleGuide(m).paragraphes[0]).toBe('Document officiel associé : Pièce A4.');
  });

  it('le guide : titre, deux sections générales numérotées puis un module par section, six champs au plus', () => {
    const g = guideAide(catalogueModules, '01/12/2026', '2.1.0');
    expect(g).toMatchObject({
      titre: "Guide d'utilisation hors ligne — TALVOR Velisa Pro",
      sousTitre: 'Manuel pratique pas-à-pas · Version 2.1.0',
      reference: 'AIDE-VXQ',
      dateDocument: '01/12/2026',
    });
    expect(g.sections.map((s) => s.titre)).toEqual([
      '1. Travail 100 % hors ligne et données sur votre appareil',
      '2. Sauvegardes chiffrées et verrouillage par code PIN',
      ...catalogueModules.map((m) => `Module : ${m.nom} (${m.objetCentral})`),
    ]);
    expect(g.sections.slice(0, 2).every((s) => s.encadre === 'simple')).toBe(true);
    for (const [i, m] of catalogueModules.entries()) {
      const s = g.sections[i + 2];
      expect(s.encadre).toBeUndefined();
      expect(s.paragraphes[1]).toBe(`Champs principaux : ${m.champs.slice(0, 6).map((c) => c.libelle).join(', ')}.`);
      expect(s.paragraphes[1].split(', ')).toHaveLength(Math.min(6, m.champs.length));
      expect(s.points).toHaveLength(3);
    }
    expect(NOM_FICHIER_GUIDE).toBe('Guide-Aide-vxq.pdf');
  });
});
