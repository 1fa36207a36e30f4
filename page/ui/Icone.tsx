// One interface icon of the page's icon set (./icones/<nom>.svg); decorative, the button carries the name.
import { useState } from 'react';

export function Icone({ nom, taille = 20, className }: { nom: string; taille?: number; className?: string }) {
  const [absente, setAbsente] = useState(false);
  if (absente) return <span className="talvor-icone talvor-icone-vide" style={{ width: taille, height: taille }} aria-hidden="true" />;
  return (
    <img
      className={`talvor-icone${className ? ` ${className}` : ''}`}
      src={`./icones/${nom}.svg`}
      width={taille}
      height={taille}
      alt=""
      aria-hidden="true"
      draggable={false}
      onError={() => setAbsente(true)}
    />
  );
}
