// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { moduleParId } from '../../../core/catalogue';
import { enregistrerFiche, lireFiches } from '../../../core/store';
import { viderBase } from '../../../essais/base';
import type { ContexteOutilsListe } from '../../../ui/emplacements';
import { enregistrementLocal } from '../../csv';
import { lireTexteFichier } from '../lireFichier';
import { ExportCsv, ExportCsvSelection, ImportCsv } from './OutilsCsv';

const m3 = moduleParId('module3')!;
let fichiers: Blob[];

beforeEach(async () => {
  await viderBase();
  fichiers = [];
  URL.createObjectURL = vi.fn((b: Blob) => {
    fichiers.push(b);
    return 'blob:csv';
  });
  URL.revokeObjectURL = vi.fn();
  HTMLAnchorElement.prototype.click = vi.fn();
});
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

function contexte(p: Partial<ContexteOutilsListe> = {}): ContexteOutilsListe {
  return {
    config: m3,
    devise: 'FCFA',
    peutEcrire: true,
    fiches: [],
    telephone: false,
    afficherMessage: vi.fn(),
    donneesModifiees: vi.fn(),
    fermerTiroir: vi.fn(),
    partagerFiche: vi.fn(),
    creerFiche: async (v) => void (await enregistrementLocal(m3.table, 'admin01')(v)),
    ...p,
  };
}

function outils(c: ContexteOutilsListe) {
  return render(
    <>
      <ImportCsv {...c} />
      <ExportCsv {...c} />
      <ExportCsvSelection {...c} />
    </>,
  );
}

describe('outils CSV du module', () => {
  it('lecteur : pas d’import, export seul ; liste vide : export désactivé', () => {
    outils(contexte({ peutEcrire: false }));
    expect(screen.queryByTestId('csv-import-module3')).toBeNull();
    expect((screen.getByTestId('csv-export-module3') as HTMLButtonElement).disabled).toBe(true);
    cleanup();
    outils(contexte({ creerFiche: undefined }));
    expect(screen.queryByTestId('csv-import-module3')).toBeNull();
  });

  it('exporte la liste puis la réimporte : mêmes valeurs, nouvelles fiches, messages et rechargement', async () => {
    await enregistrerFiche(m3.table, { nom_complet: '=Sœur Gloria; "la grande"', telephone: '+242 06 000', montant_attendu: 10000, montant_verse: 2500.5 }, 'admin01');
    await enregistrerFiche(m3.table, { nom_complet: 'Frère Josué', observations: 'ligne 1\nligne 2', montant_attendu: 0, montant_verse: 0 }, 'admin01');
    const avant = await lireFiches(m3.table);
    const c = contexte({ fiches: avant });
    outils(c);
    fireEvent.click(screen.getByTestId('csv-export-module3'));
    await waitFor(() => expect(c.afficherMessage).toHaveBeenCalled());
    expect(c.fermerTiroir).toHaveBeenCalled();
    expect(vi.mocked(c.afficherMessage).mock.calls[0][0]).toMatch(/^2 ligne\(s\) CSV exportée\(s\)\. Fichier « module3-\d\d-\d\d-\d{4}\.csv » téléchargé\.$/);
    expect(fichiers).toHaveLength(1);
    expect(screen.getByTestId('csv-export-selection-module3').textContent).toBe('CSV (2)');

    const texte = await lireTexteFichier(fichiers[0]);
    const entree = screen.getByTestId('csv-import-module3') as HTMLInputElement;
    fireEvent.change(entree, { target: { files: [new File([texte], 'module3.csv', { type: 'text/csv' })] } });
    await waitFor(() => expect(c.donneesModifiees).toHaveBeenCalledTimes(1));
    expect(c.afficherMessage).toHaveBeenLastCalledWith('2 ligne(s) importée(s) depuis le fichier CSV.');
    expect(entree.value).toBe('');

    const apres = await lireFiches(m3.table);
    expect(apres).toHaveLength(4);
    const nouvelles = apres.filter((f) => !avant.some((a) => a.id === f.id));
    const saisies = ['nom_complet', 'telephone', 'montant_attendu', 'montant_verse', 'observations'];
    const valeurs = (f: Record<string, unknown>) => Object.fromEntries(saisies.map((cle) => [cle, f[cle] ?? '']));
    expect(nouvelles.map(valeurs).sort((a, b) => String(a.nom_complet).localeCompare(String(b.nom_complet)))).toEqual(
      avant.map(valeurs).sort((a, b) => String(a.nom_complet).localeCompare(String(b.nom_complet))),
    );
  });

  it('un fichier sans données est refusé avec son message, rien n’est créé', async () => {
    const c = contexte();
    outils(c);
    fireEvent.change(screen.getByTestId('csv-import-module3'), { target: { files: [new File(['\uFEFFNom et prénom'], 'vide.csv')] } });
    await waitFor(() => expect(c.afficherMessage).toHaveBeenCalledWith('Le fichier CSV ne contient aucune donnée à importer.'));
    expect(c.donneesModifiees).not.toHaveBeenCalled();
    expect(await lireFiches(m3.table)).toHaveLength(0);
  });
});
