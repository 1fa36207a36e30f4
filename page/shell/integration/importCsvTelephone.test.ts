// A CSV import on a collaborator's phone whose browser storage is full: the module screen's save
// path (each row a change for the owner's device) never counts a row as imported when it is in no
// waiting list and did not reach the owner's device.
import { beforeEach, describe, expect, it } from 'vitest';
import { catalogueModules } from '../../core/catalogue';
import type { Fiche } from '../../core/store';
import { stockageMemoire, stockagePlein, type StockageEssai } from '../../essais/stockage';
import { importerCsv, texteCsv } from '../../exchange/csv';
import { appliquerEnregistrement } from '../../modules/actions/enregistrement';
import { ClientCollaborateur } from '../../team/collaborateur/client';
import { lireFile } from '../../team/collaborateur/fileHorsLigne';
import { MESSAGES } from '../../team/collaborateur/protocole';
import { ServeurSimule } from '../../team/collaborateur/serveurSimule.testutil';

const module1 = catalogueModules[0];
let serveur: ServeurSimule;
let n = 0;

beforeEach(() => {
  serveur = new ServeurSimule();
});

async function telephone(local: StockageEssai) {
  const client = new ClientCollaborateur({
    transport: serveur.transport,
    stockageLocal: () => local,
    stockageSession: () => stockageMemoire(),
    modules: [{ id: module1.id, table: module1.table }],
    signalerConflits: () => undefined,
    nouvelUuid: () => `uuid-${++n}`,
    maintenantIso: () => '2026-11-29T08:30:00.000Z',
  });
  serveur.ouvrirSession('jeton-1', 'marie');
  await client.ouvrirSession('jeton-1', { id: 'marie', identifiant: 'marie', role: 'gestionnaire' }, {});
  return client;
}

/** The CSV file of the module's example meetings, as an export writes it. */
function fichierExemples(): Uint8Array {
  const fiches = module1.exemples.map((v, i) => ({ ...v, id: `ex-${i}`, version_enregistrement: 1 }) as unknown as Fiche);
  return new TextEncoder().encode(texteCsv(module1, fiches));
}

/** What the module screen does for each row of an import on a collaborator's page. */
const enregistrerVia = (client: ClientCollaborateur) => async (valeurs: Record<string, unknown>) => {
  const issue = await appliquerEnregistrement({ config: module1, valeurs, utilisateur: 'marie', modeFormation: false, collaborateur: true, onMutationExterne: (c) => client.envoyerMutation(c) });
  if (!issue.ok) throw new Error(issue.message);
};

describe('CSV import on a phone whose storage is full', () => {
  it('server unreachable: every row refused with the storage message, none counted as imported, none waiting', async () => {
    const local = stockagePlein();
    const client = await telephone(local);
    serveur.enLigne = false;
    const r = await importerCsv(module1, fichierExemples(), { peutEcrire: true, enregistrer: enregistrerVia(client) });
    const lignes = module1.exemples.length;
    expect(r).toMatchObject({ ok: false, importees: 0, refusees: lignes });
    expect(r.message).toBe(`0 ligne(s) importée(s) depuis le fichier CSV. ${lignes} ligne(s) refusée(s) ; première raison : ${MESSAGES.memoirePleine}`);
    expect(lireFile(local)).toEqual([]);
  });

  it('server reachable: every row goes straight to the owner’s device, each once', async () => {
    const client = await telephone(stockagePlein());
    const r = await importerCsv(module1, fichierExemples(), { peutEcrire: true, enregistrer: enregistrerVia(client) });
    expect(r).toMatchObject({ ok: true, importees: module1.exemples.length, refusees: 0 });
    expect(serveur.recus.map((c) => [c.type, c.base_version])).toEqual(module1.exemples.map(() => ['upsert', 0]));
  });
});
