// Shows the start of a digest; copies the whole digest and says "Copié" for 1.8 s.
import { useEffect, useRef, useState } from 'react';
import { Icone } from '../../../ui/Icone';
import { copierTexte } from '../../../ui/pressePapiers';
import { empreinteCourte } from './presentationJournal';

export function BoutonEmpreinte({ hash }: { hash: string }) {
  const [copie, setCopie] = useState(false);
  const minuteur = useRef<number>();
  useEffect(() => () => window.clearTimeout(minuteur.current), []);
  return (
    <button
      type="button"
      className="talvor-btn-empreinte"
      title={`Copier l'empreinte intégrale : ${hash}`}
      onClick={async () => {
        await copierTexte(hash);
        setCopie(true);
        window.clearTimeout(minuteur.current);
        minuteur.current = window.setTimeout(() => setCopie(false), 1800);
      }}
    >
      <code>{empreinteCourte(hash)}</code>
      {copie ? <span className="talvor-copie">Copié</span> : <Icone nom="copier" taille={16} />}
    </button>
  );
}
