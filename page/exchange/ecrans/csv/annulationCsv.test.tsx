// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, expect, it, vi } from 'vitest';
import { moduleParId } from '../../../core/catalogue';
import type { Fiche } from '../../../core/store/fiche';
import type { ContexteOutilsListe } from '../../../ui/emplacements';
import { MESSAGE_EXPORT_CSV_ANNULE } from '../../csv';
import { ExportCsv } from './OutilsCsv';

const m3 = moduleParId('module3')!;
let fichiers: Blob[];

beforeEach(() => {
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

const fiches = Array.from({ length: 3000 }, (_, i) => ({ id: `m${i}`, nom_complet: `Membre ${i}`, montant_verse: i }) as unknown as Fiche);

function contexte(afficherMessage: (m: string) => void): ContexteOutilsListe {
  return {
    config: m3,
    devise: 'FCFA',
    peutEcrire: true,
    fiches,
    telephone: false,
    afficherMessage,
    donneesModifiees: vi.fn(),
    fermerTiroir: vi.fn(),
    partagerFiche: vi.fn(),
  };
}

it('a cancelled export saves no file and says so; the next one saves', async () => {
  const afficherMessage = vi.fn();
  render(<ExportCsv {...contexte(afficherMessage)} />);
  act(() => fireEvent.click(screen.getByTestId('csv-export-module3')));
  fireEvent.click(screen.getByTestId('csv-export-module3-annuler'));
  await waitFor(() => expect(afficherMessage).toHaveBeenCalledWith(MESSAGE_EXPORT_CSV_ANNULE));
  expect(fichiers).toHaveLength(0);
  expect(screen.queryByTestId('csv-export-module3-annuler')).toBeNull();

  fireEvent.click(screen.getByTestId('csv-export-module3'));
  await waitFor(() => expect(fichiers).toHaveLength(1));
  expect(afficherMessage).toHaveBeenLastCalledWith(expect.stringMatching(/^3000 ligne\(s\) CSV exportée\(s\)/));
});
