// @vitest-environment jsdom
// The shell hands the module screen the stored role: an account without one reads only.
import { cleanup, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, expect, it, vi } from 'vitest';
import type { Compte } from '../../core/comptes/compte';
import { enregistrerFiche } from '../../core/store';
import { STRUCTURE_DEFAUT } from '../../core/structure/structure';
import { viderBase } from '../../essais/base';
import type { ContexteShell } from '../../ui/contexteShell';
import { EMPLACEMENTS_VIDES } from '../../ui/emplacements';
import { EcranModuleShell } from './EcranModuleShell';

beforeEach(async () => {
  window.scrollTo = () => undefined;
  await viderBase();
  await enregistrerFiche('reunions_priere', { id: 'r1', theme_rencontre: 'Louange' }, 'admin01');
});
afterEach(cleanup);

it.each<[string, string | undefined, boolean]>([
  ['the owner', 'proprietaire', true],
  ['an operator', 'operateur', true],
  ['a reader', 'lecteur', false],
  ['an account without a role', undefined, false],
])('%s (role %s) may add records: %s', async (_cas, role, ajoute) => {
  const compte = { id: 'c', identifiant: 'jean', nom_affiche: 'jean', nom_complet: 'Jean', actif: true, ...(role ? { role } : {}) } as Compte;
  const c = { compte, structure: STRUCTURE_DEFAUT } as unknown as ContexteShell;
  render(
    <EcranModuleShell
      c={c}
      allerA={vi.fn()}
      ouvrirModule={vi.fn()}
      disponible={() => true}
      emplacements={EMPLACEMENTS_VIDES}
      moduleId="module1"
      modeFormation={false}
      entrerFormation={vi.fn()}
      signalerVue={vi.fn()}
      signalerModification={vi.fn()}
      donneesModifiees={vi.fn()}
    />,
  );
  await screen.findByTestId('liste-module1');
  expect(screen.queryByTestId('ajouter-module1') !== null).toBe(ajoute);
  expect(screen.getByTestId('compteur-module1').textContent?.includes('Lecture seule')).toBe(!ajoute);
});
