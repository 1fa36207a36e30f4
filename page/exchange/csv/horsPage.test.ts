import { describe, expect, it } from 'vitest';
import { moduleParId } from '../../core/catalogue';
import type { Fiche } from '../../core/store';
import { executerEchange } from '../horsPage/demandes';
import { champsCsv, fichierCsv } from './ecriture';
import { preparerFichierCsv } from './export';
import { lireImportCsv, lireImportCsvHorsPage } from './import';

const m3 = moduleParId('module3')!;
const jour = new Date(2026, 11, 1);
const fiches = Array.from(
  { length: 2500 },
  (_, i) => ({ id: `m${i}`, nom_complet: i % 7 === 0 ? `=Sœur "${i}";\nNoémie` : `Frère ${i}`, montant_verse: i * 250.5, statut: '+actif' }) as unknown as Fiche,
);

describe('CSV work done off the page', () => {
  it('builds the same bytes as the page does, progress told on the way', async () => {
    const avancees: number[] = [];
    const enPage = fichierCsv(m3, fiches, jour)!;
    expect(await preparerFichierCsv(m3, fiches, jour, { surProgression: (fait) => avancees.push(fait) })).toEqual(enPage);
    expect(executerEchange({ travail: 'csv-ecrire', champs: champsCsv(m3), fiches })).toBe(enPage.contenuBase64);
    expect(avancees).toEqual([1000, 2000]);
  });

  it.each([
    ['the page export', Buffer.from(fichierCsv(m3, fiches, jour)!.contenuBase64, 'base64')],
    ['an empty file', new Uint8Array()],
    ['an unclosed quote', new TextEncoder().encode('Nom complet;Statut\r\n"Jean;actif')],
    ['no known column', new TextEncoder().encode('a;b\r\n1;2')],
    ['Windows-1252', Uint8Array.from([...new TextEncoder().encode('Nom complet\r\n'), 0x53, 0x9c, 0x75, 0x72])],
  ])('reads %s as the page does', async (_nom, octets) => {
    const horsPage = await lireImportCsvHorsPage(m3, new Uint8Array(octets));
    const enPage = lireImportCsv(m3, new Uint8Array(octets));
    // Automatic fields (codes, dates) are made anew on each reading.
    const sansAuto = (l: typeof enPage) => (l.ok ? l.valeurs.map((v) => v.nom_complet) : l.message);
    expect(sansAuto(horsPage)).toEqual(sansAuto(enPage));
    expect(horsPage.ok && horsPage.windows1252).toBe(enPage.ok && enPage.windows1252);
  });

  it('refuses to start once cancelled', async () => {
    const arret = new AbortController();
    arret.abort();
    await expect(preparerFichierCsv(m3, fiches, jour, { signal: arret.signal })).rejects.toThrow('Travail annulé.');
  });
});
