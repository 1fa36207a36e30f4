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
import { AVERTISSEMENT_RESTAURATION, INVITATION_VERIFIER, MESSAGE_SAUVEGARDE_NE_S_OUVRE_PAS } from './textes';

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

function choisirFichier(texte: string, testId = 'input-restaurer-sauvegarde', nom = 'vxq-sauvegarde-1.talvor.json', lastModified?: number) {
  const entree = screen.getByTestId(testId) as HTMLInputElement;
  fireEvent.change(entree, { target: { files: [new File([texte], nom, { type: 'application/json', lastModified })] } });
}

/** Exports the store as it is now and returns the file's text. */
async function exporter(): Promise<string> {
  fireEvent.click(screen.getByTestId('btn-exporter-sauvegarde'));
  saisir(PHRASE);
  soumettre();
  await waitFor(() => expect(screen.queryByTestId('modal-sauvegarde')).toBeNull(), { timeout: 20000 });
  return lireTexteFichier(fichiers.at(-1)!);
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
    expect(signaler.mock.calls[0][0]).toMatch(/^Sauvegarde chiffrée AES-256-GCM créée\. Fichier « vxq-sauvegarde-\d+\.talvor\.json » téléchargé\. /);
    expect(signaler.mock.calls[0][0].endsWith(` ${INVITATION_VERIFIER}`)).toBe(true);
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

  it('vérifie une sauvegarde : mauvaise phrase « ne s’ouvre pas », bonne phrase compte les fiches, rien n’est modifié', async () => {
    await enregistrerFiche('membres_groupe', { nom_complet: 'Sœur Gloria' }, 'admin01');
    await enregistrerFiche('caisse_velisa', { libelle_operation: 'Offrande' }, 'admin01');
    const { signaler, apresRestauration } = monter();
    const texte = await exporter();
    // After the export, the device moves on: the check must leave this record in place.
    await enregistrerFiche('membres_groupe', { nom_complet: 'Ajoutée après' }, 'admin01');
    const membres = await lireFiches('membres_groupe');
    const journal = await lireJournalComplet();

    choisirFichier(texte, 'input-verifier-sauvegarde', 'vxq-sauvegarde-1796151333262.talvor.json');
    await screen.findByTestId('modal-sauvegarde');
    expect(screen.getByRole('heading').textContent).toBe('Vérifier une sauvegarde chiffrée');
    expect(valider().textContent).toBe('Déchiffrer et vérifier');
    expect(screen.getByTestId('fichier-sauvegarde-choisi').textContent).toMatch(
      /^Fichier choisi : vxq-sauvegarde-1796151333262\.talvor\.json \(sauvegarde du \d\d\/\d\d\/2026 à \d\d:\d\d\)$/,
    );
    expect(screen.queryByTestId('avertissement-restauration')).toBeNull();

    for (const [essai, attendu] of [
      ['12345', MESSAGE_PHRASE_COURTE],
      ['mauvaise phrase', MESSAGE_SAUVEGARDE_NE_S_OUVRE_PAS],
    ]) {
      saisir(essai);
      soumettre();
      expect((await screen.findByTestId('erreur-sauvegarde', undefined, { timeout: 20000 })).textContent).toBe(attendu);
      expect(phrase().value).toBe(essai);
    }

    saisir(PHRASE);
    soumettre();
    await waitFor(() => expect(screen.queryByTestId('modal-sauvegarde')).toBeNull(), { timeout: 20000 });
    expect(signaler.mock.calls.at(-1)?.[0]).toMatch(
      /^Sauvegarde vérifiée : elle s'ouvre avec cette phrase secrète et contient 2 fiche\(s\) dans 5 module\(s\), exportée le \d\d\/\d\d\/\d{4} à \d\d:\d\d\. Aucune donnée n'a été modifiée\.$/,
    );
    expect(apresRestauration).not.toHaveBeenCalled();
    expect(await lireFiches('membres_groupe')).toEqual(membres);
    expect(await lireJournalComplet()).toEqual(journal);

    // An altered byte makes it not open either.
    const enveloppe = JSON.parse(texte) as { donnees: number[] };
    enveloppe.donnees[0] ^= 1;
    choisirFichier(JSON.stringify(enveloppe), 'input-verifier-sauvegarde');
    await screen.findByTestId('modal-sauvegarde');
    saisir(PHRASE);
    soumettre();
    expect((await screen.findByTestId('erreur-sauvegarde', undefined, { timeout: 20000 })).textContent).toBe(MESSAGE_SAUVEGARDE_NE_S_OUVRE_PAS);
    expect(await lireFiches('membres_groupe')).toEqual(membres);
  }, 90000);

  it('restaure : le dialogue nomme le fichier choisi, sa date et prévient du remplacement des fiches', async () => {
    monter();
    choisirFichier('{}', 'input-restaurer-sauvegarde', 'copie-clé.json', new Date(2026, 11, 1, 18, 5).getTime());
    expect((await screen.findByTestId('fichier-sauvegarde-choisi')).textContent).toBe('Fichier choisi : copie-clé.json (sauvegarde du 01/12/2026 à 18:05)');
    expect(screen.getByTestId('avertissement-restauration').textContent).toBe(AVERTISSEMENT_RESTAURATION);
    expect(screen.getByRole('heading').textContent).toBe('Restaurer une sauvegarde chiffrée');
  });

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
