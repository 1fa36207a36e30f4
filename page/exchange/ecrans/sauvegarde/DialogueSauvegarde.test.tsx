// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { lireJournalComplet } from '../../../core/journal';
import { enregistrerFiche, lireFiches } from '../../../core/store';
import { definirStructureCourante, normaliserStructure } from '../../../core/structure';
import { viderBase } from '../../../essais/base';
import { MESSAGE_PHRASE_COURTE, MESSAGE_PHRASE_OU_FICHIER } from '../../sauvegarde';
import { lireTexteFichier } from '../lireFichier';
import { BoutonsSauvegarde } from './BoutonsSauvegarde';

const PHRASE = 'Béthel 2026';
let fichiers: Blob[];

beforeEach(async () => {
  await viderBase();
  definirStructureCourante(normaliserStructure({ nomOrganisme: 'Groupe Béthel' }));
  fichiers = [];
  // No host in these tests: the file leaves as a browser download, caught here.
  URL.createObjectURL = vi.fn((b: Blob) => {
    fichiers.push(b);
    return `blob:sauvegarde-${fichiers.length}`;
  });
  URL.revokeObjectURL = vi.fn();
  HTMLAnchorElement.prototype.click = vi.fn();
});
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

function monter() {
  const signaler = vi.fn();
  const apresRestauration = vi.fn();
  render(<BoutonsSauvegarde utilisateur="admin01" signaler={signaler} apresRestauration={apresRestauration} />);
  return { signaler, apresRestauration };
}

const phrase = () => screen.getByTestId('input-phrase-sauvegarde') as HTMLInputElement;
const valider = () => screen.getByTestId('confirmer-sauvegarde') as HTMLButtonElement;
const saisir = (v: string) => fireEvent.change(phrase(), { target: { value: v } });
const soumettre = () => fireEvent.submit(phrase().form!);

function choisirFichier(texte: string) {
  const entree = screen.getByTestId('input-restaurer-sauvegarde') as HTMLInputElement;
  fireEvent.change(entree, { target: { files: [new File([texte], 'vxq-sauvegarde-1.talvor.json', { type: 'application/json' })] } });
}

describe('dialogue de sauvegarde chiffrée', () => {
  it('exporte : phrase trop courte refusée, puis une seule opération malgré un second envoi, dialogue bloqué pendant le travail', async () => {
    const { signaler } = monter();
    fireEvent.click(screen.getByTestId('btn-exporter-sauvegarde'));
    const dialogue = screen.getByRole('dialog', { name: 'Sauvegarde chiffrée AES-256-GCM' });
    expect(dialogue.getAttribute('data-testid')).toBe('modal-sauvegarde');
    expect(screen.getByRole('heading').textContent).toBe('Exporter une sauvegarde chiffrée');
    expect(dialogue.textContent).toContain(
      'Chiffrement local AES-256-GCM (PBKDF2 600 000 itérations). Conservez soigneusement cette phrase secrète.',
    );
    expect(phrase().id).toBe('phrase-sec');
    expect(phrase().placeholder).toBe('6 caractères minimum');
    expect(screen.getByLabelText('Phrase secrète *')).toBe(phrase());
    expect(valider().textContent).toBe('Chiffrer et enregistrer');

    saisir('12345');
    soumettre();
    await screen.findByText(MESSAGE_PHRASE_COURTE);
    expect(screen.queryByTestId('progression-sauvegarde')).toBeNull();
    saisir('123456');
    expect(screen.queryByText(MESSAGE_PHRASE_COURTE)).toBeNull();

    saisir(PHRASE);
    soumettre();
    await screen.findByTestId('progression-sauvegarde');
    expect(valider().disabled).toBe(true);
    expect(phrase().readOnly).toBe(true);
    expect(screen.getByRole('button', { name: 'Annuler' })).toHaveProperty('disabled', true);
    soumettre();
    fireEvent.keyDown(window, { key: 'Escape' });
    expect(screen.getByTestId('modal-sauvegarde')).toBeTruthy();

    await waitFor(() => expect(screen.queryByTestId('modal-sauvegarde')).toBeNull(), { timeout: 20000 });
    expect(fichiers).toHaveLength(1);
    expect(signaler).toHaveBeenCalledTimes(1);
    expect(signaler.mock.calls[0][0]).toMatch(/^Sauvegarde chiffrée AES-256-GCM créée\. Fichier « vxq-sauvegarde-\d+\.talvor\.json » téléchargé\.$/);
    expect(signaler.mock.calls[0][1]).toBe(false);
  }, 30000);

  it('restaure : mauvaise phrase refusée sans rien changer, bonne phrase restaure, journalise et prévient le shell', async () => {
    await enregistrerFiche('membres_groupe', { nom_complet: 'Sœur Gloria', montant_verse: 5000 }, 'admin01');
    const { signaler, apresRestauration } = monter();
    fireEvent.click(screen.getByTestId('btn-exporter-sauvegarde'));
    saisir(PHRASE);
    soumettre();
    await waitFor(() => expect(fichiers).toHaveLength(1), { timeout: 20000 });
    const texte = await lireTexteFichier(fichiers[0]);
    const avant = await lireFiches('membres_groupe');
    await enregistrerFiche('membres_groupe', { nom_complet: 'Ajoutée après' }, 'admin01');

    choisirFichier(texte);
    await screen.findByText('Restaurer une sauvegarde chiffrée');
    expect((screen.getByTestId('input-restaurer-sauvegarde') as HTMLInputElement).value).toBe('');
    expect(valider().textContent).toBe('Déchiffrer et restaurer');

    saisir('autre phrase');
    soumettre();
    await screen.findByText(MESSAGE_PHRASE_OU_FICHIER, undefined, { timeout: 20000 });
    expect(phrase().value).toBe('autre phrase');
    expect(await lireFiches('membres_groupe')).toHaveLength(2);

    saisir(PHRASE);
    soumettre();
    await waitFor(() => expect(screen.queryByTestId('modal-sauvegarde')).toBeNull(), { timeout: 20000 });
    expect(signaler).toHaveBeenLastCalledWith('Sauvegarde restaurée : 5 module(s), 1 fiche(s).');
    expect(apresRestauration).toHaveBeenCalledTimes(1);
    expect(await lireFiches('membres_groupe')).toEqual(avant);
    const journal = await lireJournalComplet();
    expect(journal.at(-1)).toMatchObject({ action: 'RESTAURATION_SAUVEGARDE', cible: 'base_locale', details: 'tables=5;lignes=1', utilisateur: 'admin01' });
  }, 60000);

  it('Annuler ferme sans rien faire et oublie la phrase', async () => {
    monter();
    fireEvent.click(screen.getByTestId('btn-exporter-sauvegarde'));
    saisir(PHRASE);
    act(() => screen.getByRole('button', { name: 'Annuler' }).click());
    expect(screen.queryByTestId('modal-sauvegarde')).toBeNull();
    fireEvent.click(screen.getByTestId('btn-exporter-sauvegarde'));
    expect(phrase().value).toBe('');
    expect(fichiers).toHaveLength(0);
  });
});
