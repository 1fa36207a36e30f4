// Settings screen: identity, A4 visuals, document orientation and display, shown together or one tab at a time.
import { useState } from 'react';
import { useServices } from '../../../ui/services';
import type { Structure } from '../../../core/structure/structure';
import { CarteMessage } from '../../../ui/CarteMessage';
import type { ProprietesEcran } from '../../../ui/proprietesEcran';
import { choisirRubrique, rubriqueVisible, type Rubrique } from './rubriques';
import { BlocIdentite } from './BlocIdentite';
import { BlocVisuels } from './BlocVisuels';
import { BlocOrientation } from './BlocOrientation';
import { BlocAffichage } from './BlocAffichage';

const ONGLETS: { id: Rubrique; libelle: string }[] = [
  { id: 'identite', libelle: 'Identité' },
  { id: 'visuels', libelle: 'Visuels A4' },
  { id: 'orientation', libelle: 'Orientation' },
  { id: 'affichage', libelle: 'Affichage' },
];

export function EcranParametres(p: ProprietesEcran) {
  const { c } = p;
  const services = useServices();
  const [filtre, setFiltre] = useState<Rubrique | null>(null);
  const [message, setMessage] = useState('');
  const [erreur, setErreur] = useState(false);

  const signaler = (m: string, e = false) => {
    setMessage(m);
    setErreur(e);
  };

  const enregistrer = async (s: Structure, m?: string) => {
    c.modifierStructure(s);
    const r = await services.enregistrerStructure(s, m, c.compte.identifiant);
    signaler(r.message, !r.ok);
  };

  return (
    <section className="talvor-ecran" data-testid="ecran-parametres">
      <div className="talvor-onglets" role="tablist" aria-label="Rubriques des paramètres">
        {ONGLETS.map((o) => (
          <button
            key={o.id}
            type="button"
            role="tab"
            aria-selected={filtre === o.id}
            className={`talvor-onglet${filtre === o.id ? ' actif' : ''}`}
            data-testid={`param-tab-${o.id}`}
            onClick={() => setFiltre((f) => choisirRubrique(f, o.id))}
          >
            {o.libelle}
          </button>
        ))}
        {filtre !== null && (
          <button type="button" role="tab" aria-selected={false} className="talvor-onglet" data-testid="param-tab-tous" onClick={() => setFiltre(null)}>
            Tout afficher
          </button>
        )}
      </div>
      <CarteMessage message={message} erreur={erreur} onFermer={() => setMessage('')} testId="message-parametres" />
      {rubriqueVisible(filtre, 'identite') && <BlocIdentite structure={c.structure} modifier={c.modifierStructure} enregistrer={enregistrer} />}
      {rubriqueVisible(filtre, 'visuels') && <BlocVisuels structure={c.structure} enregistrer={enregistrer} signalerErreur={(m) => signaler(m, true)} />}
      {rubriqueVisible(filtre, 'orientation') && <BlocOrientation signaler={signaler} />}
      {rubriqueVisible(filtre, 'affichage') && <BlocAffichage {...p} signaler={signaler} />}
    </section>
  );
}
