// Home screen: who and where, record counts, example loading and one-click access to each module.
import { useState, type ComponentType, type ReactNode } from 'react';
import { useServices } from '../../ui/services';
import { Icone } from '../../ui/Icone';
import { CarteMessage } from '../../ui/CarteMessage';
import type { ProprietesEcran } from '../../ui/proprietesEcran';
import { totalFiches } from './totaux';

interface Props extends ProprietesEcran {
  /** Buttons of other features placed between the examples and the guide (the synthesis report). */
  actions?: readonly ComponentType<ProprietesEcran>[];
  /** A card of another feature shown first (the installed-version card). */
  annonce?: ReactNode;
}

export function TableauDeBord({ actions = [], annonce, ...base }: Props) {
  const { c, ouvrirModule, allerA, disponible } = base;
  const services = useServices();
  const [chargement, setChargement] = useState(false);
  const [message, setMessage] = useState('');
  const total = totalFiches(services.modules, c.compteurs);
  const pays = services.paysParCode(c.structure.paysCode);
  const telephone = c.disposition === 'telephone';
  const offrirExemples = !c.modeCollaborateur && total === 0 && c.droits.peutEcrire;

  const chargerExemples = async () => {
    if (chargement) return;
    setChargement(true);
    setMessage('');
    try {
      await services.genererExemples(c.compte.identifiant);
      await c.recompter();
    } catch (e) {
      setMessage(`Chargement des exemples impossible : ${e instanceof Error ? e.message : String(e)}`);
    } finally {
      setChargement(false);
    }
  };

  return (
    <section className="talvor-ecran talvor-accueil" data-testid="accueil">
      {annonce}
      <CarteMessage message={message} erreur onFermer={() => setMessage('')} />
      <header className="talvor-accueil-entete">
        <h1>Tableau de bord — {c.structure.nomOrganisme}</h1>
        {telephone ? (
          <div className="talvor-puces">
            <span className="talvor-puce">{`${pays.nom} · ${c.structure.devise}`}</span>
            <span className="talvor-puce">{`${c.compte.nom_complet} (${c.libelleRole})`}</span>
          </div>
        ) : (
          <p className="talvor-muet talvor-ligne-session">
            {pays.nom} · {c.structure.devise} · Session : <strong>{c.compte.nom_complet}</strong> ({c.libelleRole})
          </p>
        )}
      </header>

      {(offrirExemples || actions.length > 0 || disponible('aide')) && (
        <div className="talvor-actions talvor-actions-accueil">
          {offrirExemples && (
            <button
              type="button"
              className="talvor-btn talvor-btn-principal"
              data-testid="charger-exemples-accueil"
              disabled={chargement}
              onClick={() => void chargerExemples()}
            >
              <Icone nom="ajouter" taille={18} className="talvor-icone-inverse" />
              {chargement ? 'Chargement des exemples…' : 'Charger des exemples (5 modules)'}
            </button>
          )}
          {actions.map((Action, i) => (
            <Action key={i} {...base} />
          ))}
          {disponible('aide') && (
            <button type="button" className="talvor-btn" onClick={() => allerA('aide')}>
              <Icone nom="aide" taille={18} />
              Guide interactif
            </button>
          )}
        </div>
      )}

      <div className="talvor-kpis">
        <div className="talvor-carte talvor-kpi">
          <span className="talvor-kpi-libelle">Total enregistrements</span>
          <span className="talvor-kpi-valeur" data-testid="kpi-total-fiches">
            {total}
          </span>
        </div>
        <div className="talvor-carte talvor-kpi">
          <span className="talvor-kpi-libelle">Modules intégrés</span>
          <span className="talvor-kpi-valeur">{services.modules.length}</span>
        </div>
        {c.modeCollaborateur && (
          <div className="talvor-carte talvor-kpi">
            <span className="talvor-kpi-libelle">Mode collaborateur</span>
            <span className="talvor-kpi-valeur talvor-kpi-texte">{c.collaborateur?.enLigne ? 'Wi-Fi synchronisé' : 'Hors ligne'}</span>
          </div>
        )}
      </div>

      <h2 className="talvor-titre-section">Accès rapide aux cinq modules</h2>
      <div className="talvor-tuiles">
        {services.modules.map((m) => (
          <button key={m.id} type="button" className="talvor-tuile" data-testid={`acces-${m.id}`} onClick={() => ouvrirModule(m.id)}>
            <span className="talvor-tuile-icone" aria-hidden="true">
              <Icone nom={m.icone} taille={24} />
            </span>
            <span className="talvor-tuile-nom">{telephone ? m.nomCourt || m.nom : m.nom}</span>
            <span className="talvor-badge" data-testid={`badge-${m.id}`}>
              {c.compteurs[m.id] ?? 0}
            </span>
          </button>
        ))}
      </div>
    </section>
  );
}
