// Applying a validated form: to the local store, or to the owner's device from a collaborator page.
import type { DefinitionModule } from '../../core/catalogue';
import { maintenantIso, nouvelUuid } from '../../core/aleatoire';
import { enregistrerFiche } from '../../core/store/enregistrement';
import type { ChangementExterne, ResultatMutationExterne } from '../types';

export interface IssueOperation {
  ok: boolean;
  /** The owner's device holds another version: the conflict is resolved elsewhere. */
  conflit?: boolean;
  message: string;
}

export const MESSAGE_CREE = 'Enregistrement créé avec succès.';
export const MESSAGE_MODIFIE = 'Modifications enregistrées.';
export const MESSAGE_NON_APPLIQUE = 'Enregistrement non appliqué.';

export interface DemandeEnregistrement {
  config: Pick<DefinitionModule, 'table'>;
  /** Values to store: the form's values with `est_exemple` false and, when editing, the record's id. */
  valeurs: Record<string, unknown>;
  utilisateur: string;
  modeFormation: boolean;
  /** Collaborator page outside the training mode. */
  collaborateur: boolean;
  onMutationExterne?: (c: ChangementExterne) => Promise<ResultatMutationExterne>;
  /** The record being edited, as loaded (absent when creating). */
  origine?: Record<string, unknown>;
  baseVersion?: number;
}

const texteErreur = (e: unknown): string => (e instanceof Error ? e.message : String(e));

export async function appliquerEnregistrement(d: DemandeEnregistrement): Promise<IssueOperation> {
  const creation = !d.origine;
  const succes = creation ? MESSAGE_CREE : MESSAGE_MODIFIE;
  try {
    if (!d.collaborateur) {
      await enregistrerFiche(d.config.table, d.valeurs, d.utilisateur, d.modeFormation);
      return { ok: true, message: succes };
    }
    if (!d.onMutationExterne) return { ok: false, message: MESSAGE_NON_APPLIQUE };
    const maintenant = maintenantIso();
    const texte = (v: unknown) => (typeof v === 'string' && v ? v : '');
    // The edited record's other keys (from an import or a newer version of the page) travel with it;
    // its operation id never does: a reused one would make the owner's device ignore the change.
    const { op_uuid: _ancienneOperation, ...origine } = d.origine ?? {};
    const record: Record<string, unknown> = {
      ...origine,
      ...d.valeurs,
      id: texte(d.valeurs.id) || nouvelUuid(),
      op_uuid: texte(d.valeurs.op_uuid) || nouvelUuid(),
      version_enregistrement: creation ? 1 : (d.baseVersion ?? 1) + 1,
      cree_le: texte(d.valeurs.cree_le) || texte(d.origine?.cree_le) || maintenant,
      modifie_le: maintenant,
      est_exemple: false,
      est_formation: false,
    };
    const changement: ChangementExterne = { type: 'upsert', table: d.config.table, record };
    if (!creation) changement.base_version = d.baseVersion ?? 1;
    const r = await d.onMutationExterne(changement);
    if (r.conflit) {
      return { ok: false, conflit: true, message: r.message || 'Conflit détecté : choisissez la version dans la fenêtre de résolution.' };
    }
    if (r.horsLigne) {
      return { ok: true, message: r.message || 'Hors ligne : fiche enregistrée en brouillon et mise en attente de synchronisation.' };
    }
    if (r.ok) return { ok: true, message: r.message || succes };
    return { ok: false, message: r.message || "Enregistrement refusé par l'appareil maître." };
  } catch (e) {
    return { ok: false, message: `${MESSAGE_NON_APPLIQUE} ${texteErreur(e)}` };
  }
}
