// The collaborator client of this page, with the browser's real parts: the page's own origin, its
// storages, the catalogue, the conflict queue and the script fall-backs of the core (collaborator
// pages are served over plain HTTP, without crypto.subtle or crypto.randomUUID).
import { catalogueModules } from '../../core/catalogue';
import { maintenantIso, nouvelUuid } from '../../core/aleatoire';
import { hacherSecret, selAleatoireHex } from '../../core/comptes/hachage';
import { stockageLocal, stockageSession } from '../../core/stockage/stockage';
import { fileConflits } from '../../exchange/conflits';
import type { ChoixConflit, ConflitSync } from '../../core/store';
import { ClientCollaborateur, libelleAppareil, transportFetch, type ChangementEcran, type Outils, type ResultatEnvoi } from '../../team/collaborateur';

const transport = transportFetch();

export const clientCollaborateur = new ClientCollaborateur({
  transport,
  stockageLocal,
  stockageSession,
  modules: catalogueModules,
  signalerConflits: (c) => fileConflits.ajouter(c),
  nouvelUuid,
  maintenantIso,
  attenteLongue: true,
});

export const outilsConnexion: Outils = {
  transport,
  hacher: (secret, sel) => hacherSecret(secret, sel),
  nouveauSel: () => selAleatoireHex(),
  libelleAppareil: libelleAppareil(typeof navigator === 'undefined' ? '' : navigator.userAgent),
};

/** What the module screens call to change a record on the owner's device. */
export const envoyerMutationCollaborateur = (changement: ChangementEcran): Promise<ResultatEnvoi> => clientCollaborateur.envoyerMutation(changement);

/** The conflict dialog's choice for a Wi-Fi conflict on this collaborator page. */
export const resoudreConflitCollaborateur = (c: ConflitSync, choix: ChoixConflit): Promise<{ ok: boolean; message: string }> =>
  clientCollaborateur.resoudreConflitWifi(c, choix);
