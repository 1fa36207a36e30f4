// Shows the start of a digest; copies the whole digest and says "Copié" for 1.8 s.
import { useEffect, useRef, useState } from 'react';
import { Icone } from '../../../ui/Icone';
import { empreinteCourte } from './presentationJournal';

async function copier(texte: string): Promise<boolean> {
  try {
    if (navigator.clipboard?.writeText) {
      await navigator.clipboard.writeText(texte);
      return true;
    }
  } catch {
    /* falls back below: embedded views may refuse the asynchronous clipboard */
  }
  const zone = document.createElement('textarea');
  zone.value = texte;
  zone.setAttribute('readonly', '');
  zone.style.position = 'fixed';
  zone.style.opacity = '0';
  document.body.appendChild(zone);
  zone.select();
  let ok = false;
  try {
    ok = document.execCommand('copy');
  } catch {
    ok = false;
  }
  zone.remove();
  return ok;
}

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
        await copier(hash);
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
