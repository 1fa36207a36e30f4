// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { structureEssai } from '../essais';
import type { OptionsDocument } from '../types';
import { VisualiseurA4 } from './VisualiseurA4';

afterEach(() => {
  cleanup();
  delete window.__talvorBackHandled;
});

function liste(n: number): OptionsDocument {
  return {
    titre: 'État — Réunions',
    dateDocument: '20/11/2026',
    structure: structureEssai(),
    orientation: 'portrait',
    entetes: ['N°', 'Montant'],
    lignes: Array.from({ length: n }, (_, i) => [`R-${i + 1}`, `${i} FCFA`]),
    ligneTotaux: ['TOTAL (19)', '171 FCFA'],
    signable: true,
  };
}

function ouvrir(options: OptionsDocument, autres: { onOuvrirExterne?: () => Promise<void> } = {}) {
  const rappels = {
    onFermer: vi.fn(),
    onChangerOrientation: vi.fn(),
    onImprimer: vi.fn(async () => undefined),
    onTelechargerPdf: vi.fn(async () => undefined),
  };
  render(<VisualiseurA4 options={options} {...rappels} {...autres} />);
  return rappels;
}

describe('VisualiseurA4', () => {
  it('19 lignes en portrait : pages de 18 et 1, totaux et signature sur la dernière seulement', () => {
    ouvrir(liste(19));
    const feuille = () => screen.getByTestId('apercu-feuille-a4');
    expect(screen.getByTestId('doc-page-ind').textContent).toBe('Page 1 sur 2');
    expect(feuille().querySelectorAll('tbody tr')).toHaveLength(18);
    expect(feuille().querySelector('tfoot')).toBeNull();
    expect(feuille().textContent).not.toContain('Signature et cachet');
    expect((screen.getByTestId('doc-page-prec') as HTMLButtonElement).disabled).toBe(true);
    fireEvent.click(screen.getByTestId('doc-page-suiv'));
    expect(screen.getByTestId('doc-page-ind').textContent).toBe('Page 2 sur 2');
    expect(feuille().querySelectorAll('tbody tr')).toHaveLength(1);
    expect(feuille().querySelector('tfoot')?.textContent).toContain('TOTAL (19)');
    expect(feuille().textContent).toContain('Signature et cachet');
    expect(feuille().textContent).toContain('A4 Portrait · Page 2 sur 2');
    expect((screen.getByTestId('doc-page-suiv') as HTMLButtonElement).disabled).toBe(true);
  });

  it('Échap ferme d’abord le menu « ⋯ », puis le visualiseur', () => {
    const r = ouvrir(liste(2), { onOuvrirExterne: async () => undefined });
    fireEvent.click(screen.getByTestId('doc-menu-plus-actions'));
    expect(screen.getByTestId('apercu-ouvrir-externe')).toBeTruthy();
    fireEvent.keyDown(window, { key: 'Escape' });
    expect(screen.queryByTestId('apercu-ouvrir-externe')).toBeNull();
    expect(r.onFermer).not.toHaveBeenCalled();
    fireEvent.keyDown(window, { key: 'Escape' });
    expect(r.onFermer).toHaveBeenCalledTimes(1);
  });

  it('le retour du shell est consommé : défaut empêché, drapeau posé, visualiseur fermé', () => {
    const r = ouvrir(liste(2));
    const evenement = new Event('talvor-back-viewer', { cancelable: true });
    act(() => void window.dispatchEvent(evenement));
    expect(evenement.defaultPrevented).toBe(true);
    expect(window.__talvorBackHandled).toBe(true);
    expect(r.onFermer).toHaveBeenCalledTimes(1);
  });

  it('« Enregistrer PDF » montre son statut pendant l’action, puis l’efface', async () => {
    let finir: () => void = () => undefined;
    const r = ouvrir(liste(2));
    r.onTelechargerPdf.mockImplementation(() => new Promise<undefined>((ok) => (finir = () => ok(undefined))));
    fireEvent.click(screen.getByTestId('apercu-telecharger-pdf'));
    // The PDF library has not been fetched yet in this page: the status says it is on its way.
    expect(screen.getByTestId('doc-statut').textContent).toBe(
      'Enregistrement du PDF A4 Portrait… Premier PDF de la session : chargement du moteur PDF et des polices…',
    );
    await act(async () => finir());
    expect(screen.queryByTestId('doc-statut')).toBeNull();
  });

  it('sans partage ni générateur, pas de « Partager » ; un changement d’orientation est remonté', () => {
    const r = ouvrir(liste(2));
    expect(screen.queryByTestId('apercu-partager')).toBeNull();
    fireEvent.click(screen.getByTestId('orientation-apercu-landscape'));
    expect(r.onChangerOrientation).toHaveBeenCalledWith('landscape');
  });
});
