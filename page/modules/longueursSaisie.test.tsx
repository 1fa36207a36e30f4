// @vitest-environment jsdom
// The record form cannot take more text than the record rules accept: every text box of every
// module is bounded by the limit of its type.
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, expect, test, vi } from 'vitest';
import { catalogueModules } from '../core/catalogue';
import { db } from '../core/db';
import { LONGUEUR_MAX_LIGNE, LONGUEUR_MAX_TEXTE } from '../core/store/reglesFiche';
import { EcranModule } from './EcranModule';

beforeEach(async () => {
  window.scrollTo = () => undefined;
  localStorage.clear();
  await Promise.all(db.tables.map((t) => t.clear()));
});
afterEach(cleanup);

test.each(catalogueModules.map((m) => [m.id, m] as const))('the text boxes of %s are bounded', async (_id, m) => {
  render(<EcranModule config={m} utilisateur="admin" onDonneesModifiees={vi.fn()} onDirtyChange={vi.fn()} onVueChange={vi.fn()} />);
  fireEvent.click(await screen.findByTestId(`ajouter-${m.id}`));
  for (const c of m.champs.filter((x) => x.type === 'texte' || x.type === 'textarea')) {
    const saisie = screen.getByTestId(`champ-${c.cle}`) as HTMLInputElement | HTMLTextAreaElement;
    expect(saisie.maxLength, c.cle).toBe(c.type === 'textarea' ? LONGUEUR_MAX_TEXTE : LONGUEUR_MAX_LIGNE);
  }
});
