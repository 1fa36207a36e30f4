// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { moduleParId } from '../core/catalogue';
import { db } from '../core/db';
import { enregistrerFiche, lireFiches } from '../core/store/enregistrement';
import { genererExemples } from '../core/store/exemples';
import { EcranModule } from './EcranModule';
import type { ChangementExterne, ProprietesEcranModule, ResultatMutationExterne } from './types';
import { EMPLACEMENTS_VIDES, type ContexteFiche, type ContexteOutilsListe } from '../ui/emplacements';

const m1 = moduleParId('module1')!;
const m3 = moduleParId('module3')!;

function monter(p: Partial<ProprietesEcranModule> = {}) {
  const rappels = { onDonneesModifiees: vi.fn(), onDirtyChange: vi.fn(), onVueChange: vi.fn() };
  const r = render(<EcranModule config={m1} utilisateur="admin" {...rappels} {...p} />);
  return { ...r, ...rappels };
}

const champ = (cle: string) => screen.getByTestId(`champ-${cle}`) as HTMLInputElement;
const saisir = (cle: string, v: string) => fireEvent.change(champ(cle), { target: { value: v } });
const message = () => screen.getByTestId('message-info-module').textContent;

function retour(): boolean {
  const e = new Event('talvor-back-module', { cancelable: true });
  act(() => {
    window.dispatchEvent(e);
  });
  return e.defaultPrevented;
}

beforeEach(async () => {
  window.scrollTo = () => undefined;
  localStorage.clear();
  await Promise.all(db.tables.map((t) => t.clear()));
});
afterEach(cleanup);

describe('local mode', () => {
  test('create, validate, then edit a record; the list, messages and shell callbacks follow', async () => {
    const { onDonneesModifiees, onDirtyChange, onVueChange } = monter();
    await screen.findByText(`Aucun élément enregistré dans ${m1.nom}.`);
    expect(retour()).toBe(false);

    fireEvent.click(screen.getByTestId('ajouter-module1'));
    expect(onVueChange).toHaveBeenLastCalledWith('formulaire', 'Nouveau — Réunion de prière');
    expect(champ('type_rencontre').value).toBe('Prière hebdomadaire');
    expect(champ('code_reunion').value).toMatch(/^REU-\d{4}-\d{4}$/);

    saisir('theme_rencontre', 'Psaume 23');
    expect(onDirtyChange).toHaveBeenLastCalledWith(true);
    saisir('montant_verse', '-500');
    saisir('date_reunion', '30022026');
    expect(champ('date_reunion').value).toBe('30/02/2026');
    fireEvent.click(screen.getByTestId('bouton-enregistrer'));
    expect(await screen.findByText("La date 30/02/2026 n'existe pas dans le calendrier.")).toBeTruthy();
    expect(screen.getByText('Le champ « Offrande collectée » ne peut pas être négatif.')).toBeTruthy();
    expect(screen.getByText('Le champ « Animateur principal » est obligatoire.')).toBeTruthy();
    expect(await lireFiches(m1.table)).toEqual([]);

    saisir('date_reunion', '29/11/2026');
    saisir('montant_verse', '18 500');
    saisir('conducteur_louange', 'Frère Paul');
    saisir('participants_presents', '64');
    fireEvent.click(screen.getByTestId('bouton-enregistrer'));
    await waitFor(() => expect(message()).toContain('Enregistrement créé avec succès.'));
    await waitFor(() => expect(onDonneesModifiees).toHaveBeenCalledTimes(1));
    expect(onDirtyChange).toHaveBeenLastCalledWith(false);
    expect(localStorage.getItem('talvor-draft-module1-op')).toBeNull();
    const [stockee] = await lireFiches(m1.table);
    expect(stockee).toMatchObject({ theme_rencontre: 'Psaume 23', montant_verse: 18500, participants_presents: 64, est_exemple: false, version_enregistrement: 1 });

    const liste = await screen.findByTestId('liste-module1');
    expect(within(liste).getByText('Psaume 23')).toBeTruthy();
    fireEvent.click(within(liste).getByTestId('modifier-ligne-module1'));
    expect(screen.getByTestId('bouton-enregistrer').textContent).toBe('Mettre à jour');
    saisir('theme_rencontre', 'Psaume 91');
    fireEvent.click(screen.getByTestId('bouton-enregistrer'));
    await waitFor(() => expect(message()).toContain('Modifications enregistrées.'));
    const [modifiee] = await lireFiches(m1.table);
    expect(modifiee).toMatchObject({ id: stockee.id, theme_rencontre: 'Psaume 91', version_enregistrement: 2 });
  });

  test('an outcome stays on its module: it is gone when a form opens and in the next module', async () => {
    const { rerender, onDonneesModifiees } = monter();
    await screen.findByText(`Aucun élément enregistré dans ${m1.nom}.`);
    const creer = async (theme: string) => {
      fireEvent.click(screen.getByTestId('ajouter-module1'));
      saisir('theme_rencontre', theme);
      saisir('date_reunion', '29/11/2026');
      saisir('montant_verse', '18 500');
      saisir('conducteur_louange', 'Frère Paul');
      saisir('participants_presents', '64');
      fireEvent.click(screen.getByTestId('bouton-enregistrer'));
      await waitFor(() => expect(message()).toContain('Enregistrement créé avec succès.'), { timeout: 10000 });
      enregistrees += 1;
      await waitFor(() => expect(onDonneesModifiees).toHaveBeenCalledTimes(enregistrees));
    };
    let enregistrees = 0;
    await creer('Psaume 23');
    fireEvent.click(screen.getByTestId('ajouter-module1'));
    expect(screen.queryByTestId('message-info-module')).toBeNull();
    expect(retour()).toBe(true);

    await creer('Psaume 91');
    rerender(<EcranModule config={m3} utilisateur="admin" />);
    await screen.findByText(`Aucun élément enregistré dans ${m3.nom}.`);
    expect(screen.queryByTestId('message-info-module')).toBeNull();
  });

  test('a required money field left empty names its label', async () => {
    monter({ config: m3 });
    fireEvent.click(await screen.findByTestId('ajouter-module3'));
    saisir('nom_complet', 'Sœur Marthe');
    saisir('telephone', '+242 06 000 00 00');
    saisir('montant_verse', '0');
    fireEvent.click(screen.getByTestId('bouton-enregistrer'));
    expect(await screen.findByText('Le champ « Cotisation prévue » est obligatoire.')).toBeTruthy();
  });

  test('leaving a dirty form asks; "Abandonner" keeps the draft for the next new form', async () => {
    const { onDirtyChange } = monter();
    fireEvent.click(await screen.findByTestId('ajouter-module1'));
    saisir('theme_rencontre', 'La paix dans les familles');
    expect(retour()).toBe(true);
    expect(screen.getByTestId('modal-protection-saisie')).toBeTruthy();
    expect(retour()).toBe(true);
    expect(screen.queryByTestId('modal-protection-saisie')).toBeNull();
    fireEvent.click(screen.getByTestId('btn-retour-vue-module'));
    fireEvent.click(screen.getByTestId('btn-abandonner-saisie'));
    expect(onDirtyChange).toHaveBeenLastCalledWith(false);
    expect(screen.queryByTestId('bouton-enregistrer')).toBeNull();
    fireEvent.click(screen.getByTestId('ajouter-module1'));
    expect(champ('theme_rencontre').value).toBe('La paix dans les familles');
  });

  test('a reader sees no write or delete control; an operator writes but does not delete', async () => {
    await enregistrerFiche(m1.table, { code_reunion: 'REU-1', statut: 'Tenue' }, 'admin');
    monter({ role: 'lecteur' });
    const liste = await screen.findByTestId('liste-module1');
    expect(screen.getByTestId('compteur-module1').textContent).toBe('1 élément · Lecture seule');
    expect(screen.queryByTestId('ajouter-module1')).toBeNull();
    expect(within(liste).queryByTestId('modifier-ligne-module1')).toBeNull();
    fireEvent.click(within(liste).getAllByRole('checkbox')[1]);
    expect(screen.queryByText('Supprimer (1)')).toBeNull();
    fireEvent.click(within(liste).getByText('Ouvrir'));
    expect(screen.getByTestId('fiche-module1')).toBeTruthy();
    expect(screen.queryByTestId('modifier-fiche-module1')).toBeNull();
    expect(screen.queryByTestId('supprimer-fiche-module1')).toBeNull();
    cleanup();

    monter({ role: 'operateur' });
    const l2 = await screen.findByTestId('liste-module1');
    expect(screen.getByTestId('ajouter-module1')).toBeTruthy();
    expect(within(l2).getByTestId('modifier-ligne-module1')).toBeTruthy();
    fireEvent.click(within(l2).getAllByRole('checkbox')[1]);
    expect(screen.queryByText('Supprimer (1)')).toBeNull();
  });

  test('delete from the selection after confirmation', async () => {
    for (const code of ['REU-1', 'REU-2', 'REU-3']) await enregistrerFiche(m1.table, { code_reunion: code, statut: 'Tenue' }, 'admin');
    const { onDonneesModifiees } = monter();
    const liste = await screen.findByTestId('liste-module1');
    fireEvent.click(within(liste).getByLabelText('Tout sélectionner'));
    fireEvent.click(within(liste).getAllByRole('checkbox')[1]);
    fireEvent.click(screen.getByText('Supprimer (2)'));
    expect(screen.getByRole('dialog').textContent).toContain('Voulez-vous supprimer définitivement 2 élément(s) sélectionné(s) ?');
    fireEvent.click(screen.getByTestId('confirmer-suppression'));
    await waitFor(() => expect(message()).toContain('2 élément(s) supprimé(s) définitivement.'));
    expect((await lireFiches(m1.table)).length).toBe(1);
    await waitFor(() => expect(onDonneesModifiees).toHaveBeenCalledTimes(1));
    expect(screen.getByTestId('compteur-module1').textContent).toBe('1 élément');
  });
});

describe('collaborator mode', () => {
  const tables = (lignes: Record<string, unknown>[]) => ({ [m1.table]: lignes });
  const fiche = { id: 'f1', op_uuid: 'op-ancienne', cle_importee: 'gardée', code_reunion: 'REU-9', date_reunion: '01/12/2026', type_rencontre: 'Jeûne et prière', conducteur_louange: 'Frère Paul', theme_rencontre: 'Ancien', participants_presents: 3, montant_verse: 0, statut: 'Tenue', version_enregistrement: 3, cree_le: '2026-01-01T00:00:00.000Z', modifie_le: '2026-01-01T00:00:00.000Z' };

  test('an edit sends an upsert with its base version; a conflict returns to the list', async () => {
    const envoyes: ChangementExterne[] = [];
    const onMutationExterne = vi.fn(async (c: ChangementExterne): Promise<ResultatMutationExterne> => {
      envoyes.push(c);
      return { ok: false, conflit: true };
    });
    monter({ tablesExternes: tables([fiche, { id: 'f2', est_formation: true }]), onMutationExterne });
    const liste = await screen.findByTestId('liste-module1');
    expect(screen.getByTestId('compteur-module1').textContent).toBe('1 élément');
    fireEvent.click(within(liste).getByTestId('modifier-ligne-module1'));
    saisir('theme_rencontre', 'Nouveau thème');
    fireEvent.click(screen.getByTestId('bouton-enregistrer'));
    await waitFor(() => expect(message()).toContain('Conflit détecté : choisissez la version dans la fenêtre de résolution.'));
    expect(screen.queryByTestId('bouton-enregistrer')).toBeNull();
    expect(envoyes[0]).toMatchObject({
      type: 'upsert',
      table: m1.table,
      base_version: 3,
      record: { id: 'f1', theme_rencontre: 'Nouveau thème', cle_importee: 'gardée', version_enregistrement: 4, cree_le: fiche.cree_le, est_exemple: false, est_formation: false },
    });
    expect((envoyes[0] as { record: Record<string, unknown> }).record.op_uuid).not.toBe('op-ancienne');
  });

  test('deleting stops at the first refusal; changes sent before it stand', async () => {
    const onMutationExterne = vi.fn(async (c: ChangementExterne): Promise<ResultatMutationExterne> =>
      c.type === 'delete' && c.id === 'b' ? { ok: false, message: 'Action refusée pour votre rôle.' } : { ok: true },
    );
    const { onDonneesModifiees } = monter({
      tablesExternes: tables(['a', 'b', 'c'].map((id, i) => ({ id, code_reunion: id, modifie_le: `2026-01-0${3 - i}` }))),
      onMutationExterne,
    });
    const liste = await screen.findByTestId('liste-module1');
    fireEvent.click(within(liste).getByLabelText('Tout sélectionner'));
    fireEvent.click(screen.getByText('Supprimer (3)'));
    fireEvent.click(screen.getByTestId('confirmer-suppression'));
    await waitFor(() => expect(message()).toContain('Action refusée pour votre rôle.'));
    expect(onMutationExterne.mock.calls.map(([c]) => (c as { id: string }).id)).toEqual(['a', 'b']);
    await waitFor(() => expect(onDonneesModifiees).toHaveBeenCalledTimes(1));
    expect(screen.getByText('Supprimer (2)')).toBeTruthy();
  });
});

describe('date field and phone list', () => {
  test('calendar: opens on the field month, weeks from Monday, writes the chosen day, closes on back-cal and Escape', async () => {
    monter();
    fireEvent.click(await screen.findByTestId('ajouter-module1'));
    saisir('date_reunion', '15/12/2026');
    fireEvent.blur(champ('date_reunion'));
    fireEvent.click(screen.getByLabelText('Ouvrir le calendrier pour Date réunion'));
    const cal = screen.getByRole('dialog', { name: 'Calendrier Date réunion' });
    expect((within(cal).getByLabelText('Mois') as HTMLSelectElement).value).toBe('11');
    expect((within(cal).getByLabelText('Année') as HTMLSelectElement).value).toBe('2026');
    const grille = within(cal).getByRole('grid');
    // 1 December 2026 is a Tuesday: one blank cell after the seven heads.
    expect(Array.from(grille.children).slice(0, 9).map((e) => e.textContent)).toEqual(['Lu', 'Ma', 'Me', 'Je', 'Ve', 'Sa', 'Di', '', '1']);
    expect(within(cal).getByLabelText('15 Décembre 2026').getAttribute('aria-pressed')).toBe('true');
    fireEvent.click(within(cal).getByTitle('Avancer de 10 ans'));
    fireEvent.click(within(cal).getByTitle('Avancer de 10 ans'));
    expect((within(cal).getByLabelText('Année') as HTMLSelectElement).value).toBe('2046');
    fireEvent.click(within(cal).getByTitle('Avancer de 10 ans'));
    expect((within(cal).getByLabelText('Année') as HTMLSelectElement).value).toBe('2050');
    fireEvent.click(within(cal).getByLabelText('3 Décembre 2050'));
    expect(champ('date_reunion').value).toBe('03/12/2050');
    expect(screen.queryByRole('dialog')).toBeNull();

    fireEvent.click(screen.getByLabelText('Ouvrir le calendrier pour Date réunion'));
    act(() => {
      window.dispatchEvent(new Event('talvor-back-cal'));
    });
    expect(screen.queryByRole('dialog')).toBeNull();
    fireEvent.click(screen.getByLabelText('Ouvrir le calendrier pour Date réunion'));
    fireEvent.keyDown(window, { key: 'Escape' });
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  test('typing and leaving the date box validates live and on blur', async () => {
    monter();
    fireEvent.click(await screen.findByTestId('ajouter-module1'));
    saisir('date_reunion', '3');
    expect(screen.queryByRole('alert')).toBeNull();
    saisir('date_reunion', '32');
    expect(screen.getByRole('alert').textContent).toBe('Le jour doit être compris entre 01 et 31.');
    saisir('date_reunion', '2911');
    expect(champ('date_reunion').value).toBe('29/11');
    expect(screen.queryByRole('alert')).toBeNull();
    fireEvent.blur(champ('date_reunion'));
    expect(screen.getByRole('alert').textContent).toBe('Format attendu : JJ/MM/AAAA (ex. 20/11/2026).');
    saisir('date_reunion', '');
    fireEvent.blur(champ('date_reunion'));
    expect(screen.getByRole('alert').textContent).toBe('La date est obligatoire (format JJ/MM/AAAA).');
    saisir('date_reunion', '2026-11-29');
    expect(champ('date_reunion').value).toBe('29/11/2026');
  });

  test('indicators computed without the listed examples say so beside each; over examples alone they do not', async () => {
    const m5 = moduleParId('module5')!;
    await genererExemples('a');
    await enregistrerFiche(m5.table, { numero_piece: 'CAI-R', montant_mvt: 1000, type_mouvement: 'Sortie (Dépense / Aide)', statut: 'Validée' }, 'a');
    monter({ config: m5 });
    await screen.findByTestId('liste-module5');
    const notes = () => screen.queryAllByTestId('indicateur-exemples-exclus-module5').map((n) => n.textContent);
    expect(notes()).toEqual(Array(4).fill('(exemples exclus)'));
    // The indicator's own label stays as it is, the mention beside it.
    expect(screen.getByText('Solde net').textContent).toBe('Solde net');
    expect(screen.getByText('-1 000 FCFA')).toBeTruthy();
    fireEvent.change(screen.getByTestId('recherche-module5'), { target: { value: 'CAI-VXQ' } });
    expect(notes()).toEqual([]);
    // The module's search is kept for the page's life: leave it empty for the next screens.
    fireEvent.change(screen.getByTestId('recherche-module5'), { target: { value: '' } });
  });

  test('phone list: three short columns, short status words, totals over every listed record', async () => {
    const largeur = window.innerWidth;
    window.innerWidth = 400;
    try {
      const m5 = moduleParId('module5')!;
      await enregistrerFiche(m5.table, { numero_piece: 'CAI-1', montant_mvt: 18500, statut: 'Validée', type_mouvement: 'Entrée' }, 'a');
      await enregistrerFiche(m5.table, { numero_piece: 'CAI-2', montant_mvt: 10000, statut: 'Justificatif joint' }, 'a');
      monter({ config: m5 });
      const liste = await screen.findByTestId('liste-module5');
      expect(within(liste).getAllByRole('columnheader').map((h) => h.textContent)).toEqual(['', 'Réf.', 'Montant', 'Statut', '']);
      expect(within(liste).getByText('Justificatif').getAttribute('title')).toBe('Justificatif joint');
      expect(screen.getByTestId('ligne-totaux-module5').textContent).toBe('Total (2)28 500 FCFA');
      fireEvent.change(screen.getByTestId('recherche-module5'), { target: { value: 'cai-2' } });
      expect(screen.getByTestId('ligne-totaux-module5').textContent).toBe('Total (1)10 000 FCFA');
      // Under the totals, the same listed records split by direction (no direction counts as money out).
      expect(screen.getByTestId('ligne-repartition-module5').textContent).toBe('Entrées : 0 FCFA · Sorties : 10 000 FCFA · Solde : -10 000 FCFA');
      fireEvent.change(screen.getByTestId('recherche-module5'), { target: { value: 'cai-' } });
      expect(screen.getByTestId('ligne-repartition-module5').textContent).toBe('Entrées : 18 500 FCFA · Sorties : 10 000 FCFA · Solde : 8 500 FCFA');
      fireEvent.change(screen.getByTestId('recherche-module5'), { target: { value: 'cai-2' } });
      fireEvent.click(within(liste).getByTestId('btn-actions-ligne-module5'));
      expect(screen.getByTestId('menu-actions-ligne-module5')).toBeTruthy();
      expect(retour()).toBe(true);
      expect(screen.queryByTestId('menu-actions-ligne-module5')).toBeNull();
      cleanup();

      await enregistrerFiche(m1.table, { code_reunion: 'REU-1', statut: 'Tenue' }, 'a');
      monter();
      const l1 = await screen.findByTestId('liste-module1');
      expect(within(l1).getAllByRole('columnheader').map((h) => h.textContent)).toEqual(['', 'Réf.', 'Date', 'Statut', '']);
      expect(screen.queryByTestId('ligne-totaux-module1')).toBeNull();
      expect(screen.queryByTestId('ligne-repartition-module1')).toBeNull();
    } finally {
      window.innerWidth = largeur;
    }
  });
});

test('the training mode lists and creates only training records, with its own draft', async () => {
  await enregistrerFiche(m1.table, { code_reunion: 'REU-REEL', statut: 'Tenue' }, 'admin');
  await enregistrerFiche(m1.table, { code_reunion: 'REU-FORM', statut: 'Tenue' }, 'admin', true);
  const { onEntrainerFormulaire } = { onEntrainerFormulaire: vi.fn() };
  const { rerender } = monter({ onEntrainerFormulaire });
  const liste = await screen.findByTestId('liste-module1');
  expect(within(liste).getByText('REU-REEL')).toBeTruthy();
  expect(within(liste).queryByText('REU-FORM')).toBeNull();
  fireEvent.click(screen.getByTestId('ajouter-module1'));
  saisir('theme_rencontre', 'Thème réel');
  fireEvent.click(screen.getByText("S'entraîner sur ce formulaire"));
  expect(onEntrainerFormulaire).toHaveBeenCalledTimes(1);

  rerender(<EcranModule config={m1} utilisateur="admin" modeFormation onEntrainerFormulaire={onEntrainerFormulaire} />);
  const l2 = await screen.findByTestId('liste-module1');
  await within(l2).findByText('REU-FORM');
  expect(within(l2).queryByText('REU-REEL')).toBeNull();
  fireEvent.click(screen.getByTestId('ajouter-module1'));
  expect(screen.queryByText("S'entraîner sur ce formulaire")).toBeNull();
  expect(champ('theme_rencontre').value).toBe('');
  saisir('theme_rencontre', 'Exercice');
  expect(JSON.parse(localStorage.getItem('talvor-draft-module1-form')!).theme_rencontre).toBe('Exercice');
  expect(JSON.parse(localStorage.getItem('talvor-draft-module1-op')!).theme_rencontre).toBe('Thème réel');
  saisir('conducteur_louange', 'Moniteur');
  saisir('participants_presents', '5');
  saisir('montant_verse', '100');
  fireEvent.click(screen.getByTestId('bouton-enregistrer'));
  await waitFor(() => expect(message()).toContain('Enregistrement créé avec succès.'));
  const toutes = await lireFiches(m1.table);
  expect(toutes.filter((f) => f.est_formation).map((f) => f.theme_rencontre).sort()).toEqual(['Exercice', undefined].sort());
  expect(toutes.filter((f) => !f.est_formation).length).toBe(1);
});

test('the places the shell passes show in the list and on the sheet, with what they need; none by default', async () => {
  await enregistrerFiche(m1.table, { code_reunion: 'REU-OUTIL', statut: 'Tenue' }, 'admin');
  const vus: { liste?: number; fiche?: string } = {};
  const OutilListe = (c: ContexteOutilsListe) => {
    vus.liste = c.fiches.length;
    return (
      <button type="button" onClick={() => c.afficherMessage('Outil utilisé.')}>
        Outil CSV
      </button>
    );
  };
  const ActionFiche = (c: ContexteFiche) => {
    vus.fiche = String(c.fiche.code_reunion);
    return <span>Action A4</span>;
  };
  monter({ emplacements: { ...EMPLACEMENTS_VIDES, outilsListe: [OutilListe], actionsFiche: [ActionFiche] } });
  await within(await screen.findByTestId('liste-module1')).findByText('REU-OUTIL');
  fireEvent.click(screen.getByText('Outil CSV'));
  expect(vus.liste).toBe(1);
  expect(message()).toBe('Outil utilisé.Fermer');
  fireEvent.click(within(screen.getByTestId('liste-module1')).getByText('Ouvrir'));
  expect(await screen.findByText('Action A4')).toBeTruthy();
  expect(vus.fiche).toBe('REU-OUTIL');
  cleanup();

  monter();
  await within(await screen.findByTestId('liste-module1')).findByText('REU-OUTIL');
  expect(screen.queryByText('Outil CSV')).toBeNull();
});

test('tools create records through the screen’s own save: locally here, sent to the owner from a collaborator', async () => {
  const issues: Promise<unknown>[] = [];
  const Creation = (c: ContexteOutilsListe) => (
    <button type="button" onClick={() => ['Importée 1', 'Importée 2'].forEach((t) => issues.push(c.creerFiche!({ theme_rencontre: t, est_exemple: false })))}>
      Créer deux
    </button>
  );
  const emplacements = { ...EMPLACEMENTS_VIDES, outilsListe: [Creation] };
  monter({ emplacements });
  await screen.findByText(/^Aucun élément enregistré/);
  fireEvent.click(screen.getByText('Créer deux'));
  await Promise.all(issues);
  expect((await lireFiches(m1.table)).map((f) => f.theme_rencontre).sort()).toEqual(['Importée 1', 'Importée 2']);
  cleanup();

  issues.length = 0;
  const onMutationExterne = vi.fn(async (c: ChangementExterne): Promise<ResultatMutationExterne> =>
    c.type === 'upsert' && c.record.theme_rencontre === 'Importée 1' ? { ok: true } : { ok: false, message: 'Refusée par le maître.' },
  );
  monter({ emplacements, tablesExternes: { [m1.table]: [] }, onMutationExterne });
  await screen.findByText(/^Aucun élément enregistré/);
  fireEvent.click(screen.getByText('Créer deux'));
  const [premiere, seconde] = await Promise.allSettled(issues);
  expect(premiere.status).toBe('fulfilled');
  expect(seconde).toMatchObject({ status: 'rejected', reason: { message: 'Refusée par le maître.' } });
  expect(onMutationExterne.mock.calls[0][0]).toMatchObject({ type: 'upsert', table: m1.table, record: { version_enregistrement: 1, est_exemple: false } });
  expect(await lireFiches(m1.table)).toHaveLength(2);
});
