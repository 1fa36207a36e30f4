// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { moduleParId } from '../../core/catalogue';
import { CLE_ALIGNEMENT_TABLEAUX } from '../../core/stockage/cles';
import { StockageMemoire } from '../../essais/base';
import { nombreReglagesAlignement } from '../preferences/alignement';
import { texteBoutonAlignement } from '../preferences/textes';
import { useAlignementModule } from '../module/useAlignementModule';
import { BarreAlignement } from './BarreAlignement';

const config = moduleParId('module5')!;

function Banc({ premiere }: { premiere: { ficheId: string; cle: string } | null }) {
  const a = useAlignementModule();
  const e = a.etat(config);
  return (
    <>
      <button type="button" data-testid="bouton" onClick={() => a.basculer(config, premiere)}>
        {texteBoutonAlignement(nombreReglagesAlignement(e.preferences))}
      </button>
      <BarreAlignement config={config} controle={a} />
    </>
  );
}

beforeEach(() => {
  Object.defineProperty(globalThis, 'localStorage', { value: new StockageMemoire(), configurable: true });
});
afterEach(cleanup);

const bouton = (id: string) => screen.getByTestId(id) as HTMLButtonElement;

describe('barre d’alignement', () => {
  it('sans cellule choisie : « Droite » et « Haut » inactifs, « Confort » règle l’espacement du module', () => {
    render(<Banc premiere={null} />);
    fireEvent.click(bouton('bouton'));
    expect(screen.getByTestId('align-cible-label').textContent).toBe('Cliquez sur une cellule du tableau');
    expect(bouton('align-h-right').disabled).toBe(true);
    expect(bouton('align-v-top').disabled).toBe(true);
    expect(bouton('align-h-left').getAttribute('aria-pressed')).toBe('true');
    expect(bouton('align-pad-normal').getAttribute('aria-pressed')).toBe('true');
    fireEvent.click(bouton('align-pad-confort'));
    expect(bouton('bouton').textContent).toBe('Alignement (1)');
    expect(JSON.parse(localStorage.getItem(CLE_ALIGNEMENT_TABLEAUX) ?? '{}').module5.densiteGlobale).toBe('confort');
    fireEvent.click(bouton('align-reset'));
    expect(bouton('bouton').textContent).toBe('Alignement');
  });

  it('allumé avec des lignes : la ligne 1 est choisie ; un choix devient une surcharge de cellule, puis de colonne', () => {
    render(<Banc premiere={{ ficheId: 'f1', cle: 'montant_mvt' }} />);
    fireEvent.click(bouton('bouton'));
    expect(screen.getByTestId('align-cible-label').textContent).toMatch(/^Ligne 1 · /);
    expect(bouton('align-h-right').getAttribute('aria-pressed')).toBe('true');
    fireEvent.click(bouton('align-h-center'));
    fireEvent.click(bouton('align-portee-colonne'));
    fireEvent.click(bouton('align-v-bottom'));
    expect(JSON.parse(localStorage.getItem(CLE_ALIGNEMENT_TABLEAUX) ?? '{}').module5).toEqual({
      densiteGlobale: 'normal',
      colonnes: { montant_mvt: { v: 'bottom' } },
      cellules: { 'f1::montant_mvt': { h: 'center' } },
    });
    expect(bouton('bouton').textContent).toBe('Alignement (2)');
    fireEvent.click(bouton('bouton'));
    expect(screen.queryByTestId('barre-alignement-cellules')).toBeNull();
  });
});
