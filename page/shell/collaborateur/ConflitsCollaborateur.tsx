// The conflict dialog on a collaborator's page: the owner device refused a change with HTTP 409.
// A choice goes back through the collaborator client, which settles its waiting list and reloads.
// A conflict put off ("Reporter") keeps its change waiting: a bar says so until it is settled, and
// reopens the dialog.
import { useState, useSyncExternalStore } from 'react';
import type { ChoixConflit, ConflitSync } from '../../core/store';
import { retirerPremierConflit, viderConflits } from '../../exchange/conflits/enAttente';
import { ModaleConflitsSync, useConflitsEnAttente } from '../../exchange/ecrans/conflits';
import { clientCollaborateur, resoudreConflitCollaborateur } from './clientPage';

export const texteConflitsReportes = (n: number): string =>
  n > 1 ? `${n} conflits de version attendent votre choix : les modifications concernées ne sont pas envoyées.` : 'Un conflit de version attend votre choix : la modification concernée n’est pas envoyée.';

export function ConflitsCollaborateur() {
  const conflits = useConflitsEnAttente();
  const { conflitsRetenus } = useSyncExternalStore(clientCollaborateur.abonner, clientCollaborateur.lireEtat);
  const [message, setMessage] = useState('');

  const resoudre = async (c: ConflitSync, choix: ChoixConflit) => {
    const r = await resoudreConflitCollaborateur(c, choix);
    setMessage(r.message);
    if (!r.ok) throw new Error(r.message);
    retirerPremierConflit();
  };

  return (
    <>
      <ModaleConflitsSync file={conflits} resoudre={resoudre} reporter={viderConflits} />
      {conflits.length === 0 && conflitsRetenus > 0 && (
        <div className="talvor-banniere talvor-banniere-conflits-reportes" role="status" data-testid="banniere-conflits-reportes">
          <span>{texteConflitsReportes(conflitsRetenus)}</span>
          <button type="button" className="talvor-btn talvor-btn-petit" data-testid="btn-rouvrir-conflits-wifi" onClick={() => clientCollaborateur.rouvrirConflits()}>
            Choisir la version
          </button>
        </div>
      )}
      {message && (
        <div className="talvor-banniere" role="status" data-testid="message-conflit-wifi">
          {message}
        </div>
      )}
    </>
  );
}
