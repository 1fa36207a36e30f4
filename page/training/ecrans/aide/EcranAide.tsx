// "Aide interactive": getting started, one tab per business module, links to the training, the
// updates screen and each module, and the printable guide. Everything here works without a network.
import { useMemo, useState } from 'react';
import type { DefinitionModule } from '../../../core/catalogue';
import { dateDuJour } from '../../../core/dates';
import { SUPPORT_WHATSAPP } from '../../../core/editeur';
import type { Structure } from '../../../core/structure/structure';
import type { ApercusDocuments } from '../../../ui/documentsFormation';
import { Icone } from '../../../ui/Icone';
import { guideAide, MESSAGES_GUIDE, NOM_FICHIER_GUIDE } from '../../aide/contenuAide';
import { OngletDemarrage, OngletModule } from './OngletsAide';
import '../commun.css';
import './aide.css';

const AUJOURDHUI = (): string => dateDuJour();

export interface ProprietesAide {
  modules: readonly DefinitionModule[];
  structure: Structure;
  apercus: ApercusDocuments;
  ouvrirModule(id: string): void;
  ouvrirFormation(): void;
  /** Absent on collaborator devices, where the updates screen does not exist. */
  ouvrirMisesAJour?: () => void;
  aujourdhui?: () => string;
}

export function EcranAide({ modules, structure, apercus, ouvrirModule, ouvrirFormation, ouvrirMisesAJour, aujourdhui = AUJOURDHUI }: ProprietesAide) {
  const [onglet, setOnglet] = useState('demarrage');
  const [guideOuvert, setGuideOuvert] = useState(false);
  const guide = useMemo(() => (guideOuvert ? guideAide(modules, aujourdhui()) : null), [guideOuvert, modules, aujourdhui]);
  const module = modules.find((m) => m.id === onglet);
  const onglets = [{ id: 'demarrage', icone: 'aide', libelle: 'Prise en main' }, ...modules.map((m) => ({ id: m.id, icone: m.icone, libelle: m.nomCourt || m.nom }))];

  return (
    <section className="talvor-ecran talvor-carte talvor-aide" data-testid="ecran-aide">
      <header>
        <h1>Aide interactive hors ligne — TALVOR Velisa Pro</h1>
        <p className="talvor-muet">
          Guide pas-à-pas disponible sans Internet · Assistance WhatsApp : <strong>{SUPPORT_WHATSAPP}</strong>
        </p>
      </header>
      <div className="talvor-actions">
        <button type="button" className="talvor-btn" data-testid="btn-pdf-aide" onClick={() => setGuideOuvert(true)}>
          <Icone nom="exporter" taille={18} />
          Guide PDF / Imprimer
        </button>
        <button type="button" className="talvor-btn talvor-btn-principal" data-testid="aide-ouvrir-formation" onClick={ouvrirFormation}>
          <Icone nom="formation" taille={18} className="talvor-icone-inverse" />
          Ouvrir la Formation
        </button>
      </div>
      <div className="talvor-onglets talvor-aide-onglets" role="tablist" aria-label="Rubriques de l'aide">
        {onglets.map((o) => (
          <button
            key={o.id}
            type="button"
            role="tab"
            aria-selected={onglet === o.id}
            className={`talvor-btn${onglet === o.id ? ' talvor-btn-principal' : ''}`}
            data-testid={`onglet-aide-${o.id}`}
            onClick={() => setOnglet(o.id)}
          >
            <Icone nom={o.icone} taille={18} className={onglet === o.id ? 'talvor-icone-inverse' : undefined} />
            {o.libelle}
          </button>
        ))}
      </div>
      <div role="tabpanel">
        {module ? <OngletModule module={module} ouvrirModule={ouvrirModule} /> : <OngletDemarrage ouvrirMisesAJour={ouvrirMisesAJour} />}
      </div>
      {guide && (
        <apercus.Contenu contenu={guide} structure={structure} nomFichier={NOM_FICHIER_GUIDE} messages={MESSAGES_GUIDE} onFermer={() => setGuideOuvert(false)} />
      )}
    </section>
  );
}
