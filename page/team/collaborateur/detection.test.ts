import { describe, expect, it } from 'vitest';
import { decisionDetection, type IndicesDetection } from './detection';
import { ECHEC_RESEAU, type IssueHttp } from './protocole';
import { libelleAppareil } from './appareil';

const json = (corps: unknown, statut = 200): IssueHttp => ({ statut, typeContenu: 'application/json; charset=utf-8', corps });
const info = json({ mode_principal: true, app_nom: 'TALVOR Velisa Pro', app_version: '2.1.0', structure_nom: 'Béthel', revision: 7 });
const marqueur: IndicesDetection = { cheminRejoindre: false, codeInvitation: '', marqueurServeur: true };
const lienSeul: IndicesDetection = { cheminRejoindre: false, codeInvitation: '482913', marqueurServeur: false };
const sansRien: IndicesDetection = { cheminRejoindre: true, codeInvitation: '', marqueurServeur: false };

describe('detection of a collaborator page', () => {
  it.each([
    ['server description', marqueur, info, true],
    ['invitation, network failure', lienSeul, ECHEC_RESEAU, true],
    ['invitation, 404', lienSeul, json({}, 404), true],
    ['join path, an HTML answer', sansRien, { statut: 200, typeContenu: 'text/html', corps: null }, false],
    ['join path, JSON without mode_principal', sansRien, json({ ok: true }), true],
    // Delivered by the sharing server: never a page with its own business store.
    ['marker, network failure', marqueur, ECHEC_RESEAU, true],
    ['marker, an HTML answer', marqueur, { statut: 200, typeContenu: 'text/html', corps: null }, true],
  ] as const)('%s', (_cas, indices, reponse, attendu) => {
    expect(decisionDetection(indices, reponse).collaborateur).toBe(attendu);
  });

  it('keeps what the server says of itself and the invitation code', () => {
    expect(decisionDetection(lienSeul, info).info).toEqual({ app_nom: 'TALVOR Velisa Pro', app_version: '2.1.0', structure_nom: 'Béthel', revision: 7, invite: '482913' });
  });

  it.each([
    ['Mozilla/5.0 (Linux; ANDROID 13; SM-A145F)', 'Téléphone / Tablette Android'],
    ['Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X)', 'iPhone / iPad'],
    ['Mozilla/5.0 (Windows NT 10.0; Win64; x64)', 'Ordinateur Windows'],
    ['Mozilla/5.0 (Macintosh; Intel Mac OS X 14_0)', 'Ordinateur Mac'],
    ['Mozilla/5.0 (X11; Linux x86_64)', 'Navigateur collaborateur'],
  ])('device label of %s', (agent, libelle) => {
    expect(libelleAppareil(agent)).toBe(libelle);
  });
});
