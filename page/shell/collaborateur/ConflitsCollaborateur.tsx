// The conflict dialog on a collaborator's page: the owner device refused a change with HTTP 409.
// A choice goes back through the collaborator client, which settles its waiting list and reloads.
import { useState } from 'react';
import type { ChoixConflit, ConflitSync } from '../../core/store';
import { retirerPremierConflit, viderConflits } from '../../exchange/conflits/enAttente';
import { ModaleConflitsSync, useConflitsEnAttente } from '../../exchange/ecrans/conflits';
import { resoudreConflitCollaborateur } from './clientPage';

export function ConflitsCollaborateur() {
  const conflits = useConflitsEnAttente();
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
      {message && (
        <div className="talvor-banniere" role="status" data-testid="message-conflit-wifi">
          {message}
        </div>
      )}
    </>
  );
}
