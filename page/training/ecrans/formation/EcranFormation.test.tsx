// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { catalogueModules, moduleReunions } from '../../../core/catalogue';
import { db } from '../../../core/db';
import { enregistrerFiche } from '../../../core/store/enregistrement';
import { STRUCTURE_DEFAUT } from '../../../core/structure/structure';
import { viderBase } from '../../../essais/base';
import type { ApercusDocuments, ProprietesApercuContenu, ProprietesApercuTitre } from '../../../ui/documentsFormation';
import { questionsEvaluation } from '../../formation/evaluation';
import { enregistrerResultat, lireResultats } from '../../formation/stockageResultats';
import { resultatApresEvaluation } from '../../formation/resultat';
import { EcranFormation } from './EcranFormation';

// The viewers stand in as plain blocks showing what they were handed.
const ouverts: (ProprietesApercuContenu | ProprietesApercuTitre)[] = [];
const APERCUS: ApercusDocuments = {
  Contenu: (p) => {
    ouverts.push(p);
    return (
      <div data-testid="apercu-contenu">
        {p.nomFichier} {p.contenu.titre}
        <button onClick={p.onFermer}>fermer</button>
      </div>
    );
  },
  Titre: (p) => {
    ouverts.push(p);
    return (
      <div data-testid="apercu-titre">
        {p.titre.nomFichier} {p.titre.corps.visualiseur}
      </div>
    );
  },
};

let horloge = { jour: '01/12/2026', ms: 1_764_583_203_978 };
const HORLOGE = { aujourdhui: () => horloge.jour, maintenantMs: () => horloge.ms };

function monter(apprenant = 'Awa Mbemba', commencerEntrainement = vi.fn()) {
  render(
    <EcranFormation
      modules={catalogueModules}
      apprenant={apprenant}
      structure={STRUCTURE_DEFAUT}
      apercus={APERCUS}
      commencerEntrainement={commencerEntrainement}
      horloge={HORLOGE}
    />,
  );
  return commencerEntrainement;
}

/** Opens module 1's quiz and ticks `justes` right answers, the others wrong. */
function repondre(justes: number, nombre = 5, moduleId = 'module1') {
  fireEvent.click(screen.getByTestId(`evaluer-${moduleId}`));
  const quiz = screen.getByTestId('quiz-formation');
  const m = catalogueModules.find((x) => x.id === moduleId)!;
  questionsEvaluation(m)
    .slice(0, nombre)
    .forEach((q, i) => {
      const options = within(within(quiz).getByTestId(`question-${q.id}`)).getAllByRole('radio');
      fireEvent.click(options[i < justes ? q.bonneIndex : (q.bonneIndex + 1) % 3]);
    });
  fireEvent.click(screen.getByTestId('soumettre-quiz-formation'));
}

const banniere = () => screen.getByTestId('banniere-formation').textContent ?? '';

beforeEach(async () => {
  window.scrollTo = () => undefined;
  ouverts.length = 0;
  horloge = { jour: '01/12/2026', ms: 1_764_583_203_978 };
  await viderBase();
});
afterEach(cleanup);

describe('écran de formation', () => {
  it('entête, progression et cartes à commencer', async () => {
    monter();
    expect(screen.getByText('Formation officielle — TALVOR Velisa Pro', { exact: false })).toBeTruthy();
    await waitFor(() =>
      expect(screen.getByTestId('progression-formation').textContent).toBe(
        'Apprenant : Awa Mbemba · Progression : 0 module(s) réussi(s) sur 5 (seuil de réussite : 14/20).',
      ),
    );
    expect(screen.getByTestId('badge-formation-module1').textContent).toBe('À commencer');
    expect(screen.getByTestId('carte-formation-module1').textContent).toContain(
      "Exercice guidé sur « Réunion de prière » · Fiches d'entraînement créées : 0 · Note : À évaluer",
    );
    expect(screen.queryByTestId('certificat-module1')).toBeNull();
    expect(screen.queryByTestId('carte-diplome')).toBeNull();
  });

  it('4 bonnes réponses : 16/20, réussi, certificat et corrigé débloqués, note enregistrée', async () => {
    const defiler = vi.fn();
    Element.prototype.scrollIntoView = defiler;
    monter();
    await screen.findByText(/0 module\(s\) réussi/);
    repondre(4);
    await waitFor(() =>
      expect(banniere()).toContain(
        'Évaluation réussie pour « Réunions hebdomadaires & Louange » : 16/20 (4/5 bonnes réponses). Certificat et corrigé officiels débloqués !',
      ),
    );
    // The result is brought into view: the submit button is far below it.
    expect(defiler.mock.contexts.at(-1)).toBe(screen.getByTestId('banniere-formation'));
    expect(screen.queryByTestId('quiz-formation')).toBeNull();
    expect(screen.getByTestId('badge-formation-module1').textContent).toBe('Réussi');
    expect(screen.getByTestId('progression-formation').textContent).toContain('Progression : 1 module(s) réussi(s) sur 5');
    expect((await lireResultats('Awa Mbemba')).get('module1')).toMatchObject({
      note: 16,
      etat: 'reussi',
      date_reussite: '01/12/2026',
      reference: 'CERT-VXQ-MODULE1-3978',
    });
    fireEvent.click(screen.getByTestId('certificat-module1'));
    expect(screen.getByTestId('apercu-titre').textContent).toContain('Certificat-TALVOR-CERT-VXQ-MODULE1-3978.pdf');
    expect(screen.getByTestId('apercu-titre').textContent).toContain('avec la note vérifiée de 16/20.');
    expect((ouverts.at(-1) as ProprietesApercuTitre).messages).toEqual({
      impression: 'Impression du titre officiel prête.',
      enregistre: 'Titre PDF enregistré.',
      ouvert: 'Titre PDF ouvert.',
    });
  });

  it('3 bonnes réponses : 12/20, à reprendre, pas de certificat, référence déjà fixée', async () => {
    monter();
    await screen.findByText(/0 module\(s\) réussi/);
    repondre(3);
    await waitFor(() =>
      expect(banniere()).toContain('Note obtenue : 12/20 (3/5). Le seuil requis est de 14/20 — relisez le sujet ou le guide et réessayez.'),
    );
    expect(screen.getByTestId('badge-formation-module1').textContent).toBe('À reprendre');
    expect(screen.queryByTestId('certificat-module1')).toBeNull();
    expect(screen.queryByTestId('corrige-pdf-module1')).toBeNull();
    expect((await lireResultats('Awa Mbemba')).get('module1')).toMatchObject({ note: 12, etat: 'en_cours', reference: 'CERT-VXQ-MODULE1-3978' });
  });

  it('14/20 réussit, 12/20 non', async () => {
    monter();
    await screen.findByText(/0 module\(s\) réussi/);
    // 14 is not reachable with 4 points a question: a stored 14 stands for it.
    await enregistrerResultat(resultatApresEvaluation(undefined, { apprenant: 'Awa Mbemba', moduleId: 'module2', note: 14, aujourdhui: '01/12/2026', maintenantMs: 1 }));
    await enregistrerResultat(resultatApresEvaluation(undefined, { apprenant: 'Awa Mbemba', moduleId: 'module3', note: 12, aujourdhui: '01/12/2026', maintenantMs: 2 }));
    cleanup();
    monter();
    await waitFor(() => expect(screen.getByTestId('badge-formation-module2').textContent).toBe('Réussi'));
    expect(screen.getByTestId('badge-formation-module3').textContent).toBe('À reprendre');
    expect(screen.getByTestId('certificat-module2')).toBeTruthy();
    expect(screen.queryByTestId('certificat-module3')).toBeNull();
  });

  it('réponses incomplètes : message, quiz ouvert, rien d’enregistré ; Annuler oublie les réponses', async () => {
    monter();
    await screen.findByText(/0 module\(s\) réussi/);
    repondre(4, 4);
    expect(banniere()).toContain("Répondez à l'ensemble des 5 questions avant de valider votre évaluation.");
    expect(screen.getByTestId('quiz-formation')).toBeTruthy();
    expect(await db.formation.count()).toBe(0);
    fireEvent.click(screen.getByText('Annuler'));
    expect(screen.queryByTestId('quiz-formation')).toBeNull();
    fireEvent.click(screen.getByTestId('evaluer-module1'));
    expect(screen.getAllByRole('radio').some((r) => (r as HTMLInputElement).checked)).toBe(false);
    expect(screen.queryByTestId('banniere-formation')).toBeNull();
  });

  it('20/20 puis 8/20 : la note, le badge et la référence restent, la bannière dit 8/20', async () => {
    monter();
    await screen.findByText(/0 module\(s\) réussi/);
    repondre(5);
    await waitFor(() => expect(banniere()).toContain('20/20'));
    horloge = { jour: '03/12/2026', ms: 1_764_583_209_999 };
    repondre(2);
    await waitFor(() => expect(banniere()).toContain('Note obtenue : 8/20 (2/5).'));
    expect(screen.getByTestId('badge-formation-module1').textContent).toBe('Réussi');
    expect((await lireResultats('Awa Mbemba')).get('module1')).toMatchObject({ note: 20, date_reussite: '01/12/2026', reference: 'CERT-VXQ-MODULE1-3978' });
  });

  it('sujet et corrigé : noms de fichiers et messages', async () => {
    monter();
    await screen.findByText(/0 module\(s\) réussi/);
    fireEvent.click(screen.getByTestId('sujet-pdf-module3'));
    expect(screen.getByTestId('apercu-contenu').textContent).toContain("sujet-module3-vxq.pdf Sujet d'évaluation officielle — Membres, Intercesseurs & Ministères");
    expect((ouverts.at(-1) as ProprietesApercuContenu).messages).toEqual({ impression: 'Impression prête.', enregistre: 'Document PDF enregistré.', ouvert: 'Document PDF ouvert.' });
    fireEvent.click(screen.getByText('fermer'));
    repondre(5);
    await waitFor(() => expect(screen.getByTestId('corrige-pdf-module1')).toBeTruthy());
    fireEvent.click(screen.getByTestId('corrige-pdf-module1'));
    const corrige = ouverts.at(-1) as ProprietesApercuContenu;
    expect(corrige.nomFichier).toBe('corrige-module1-vxq.pdf');
    expect(corrige.contenu.sections[0].paragraphes[1]).toBe('Note validée : 20/20 (seuil officiel : 14/20 — 4 points par bonne réponse).');
  });

  it('tous les modules réussis : carte du diplôme, chaque ouverture aux dates du jour', async () => {
    for (const [i, m] of catalogueModules.entries()) {
      await enregistrerResultat(resultatApresEvaluation(undefined, { apprenant: 'Awa Mbemba', moduleId: m.id, note: 16, aujourdhui: '20/11/2026', maintenantMs: i }));
    }
    horloge = { jour: '05/12/2026', ms: 1_764_900_001_234 };
    monter();
    const carte = await screen.findByTestId('carte-diplome');
    expect(carte.textContent).toContain('Diplôme officiel TALVOR de fin de formation acquis');
    expect(carte.textContent).toContain('Tous les 5 modules ont atteint le seuil de 14/20.');
    fireEvent.click(screen.getByTestId('ouvrir-diplome-officiel'));
    const d = ouverts.at(-1) as ProprietesApercuTitre;
    expect(d.titre).toMatchObject({ nomFichier: 'Diplome-TALVOR-DIPL-VXQ-1234.pdf', dateReussite: '05/12/2026', dateDelivrance: '05/12/2026' });
  });

  it('deux apprenants ont leurs propres résultats ; les fiches d’entraînement sont comptées', async () => {
    await enregistrerResultat(resultatApresEvaluation(undefined, { apprenant: 'Jean Okemba', moduleId: 'module1', note: 20, aujourdhui: '01/12/2026', maintenantMs: 5 }));
    await enregistrerFiche(moduleReunions.table, { code_reunion: 'REU-F-1' }, 'awa', true);
    await enregistrerFiche(moduleReunions.table, { code_reunion: 'REU-F-2' }, 'awa', true);
    await enregistrerFiche(moduleReunions.table, { code_reunion: 'REU-R-1' }, 'awa', false);
    const entrainer = monter('Awa Mbemba');
    await waitFor(() => expect(screen.getByTestId('carte-formation-module1').textContent).toContain("Fiches d'entraînement créées : 2 · Note : À évaluer"));
    fireEvent.click(screen.getByTestId('entrainer-module4'));
    expect(entrainer).toHaveBeenCalledWith('module4');
    cleanup();
    monter('Jean Okemba');
    await waitFor(() => expect(screen.getByTestId('badge-formation-module1').textContent).toBe('Réussi'));
  });
});
