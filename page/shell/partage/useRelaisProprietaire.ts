// The owner's sharing relay for the page's whole life (locked or not: collaborators keep working
// while the owner's screen is locked), its 2-second cycle and the moments it runs at once.
import { useEffect, useRef, useState } from 'react';
import { estInvitation } from '../../core/partage/invitation';
import type { StatutPartage } from '../../core/partage/statut';
import { surRepublicationStructure } from '../../core/structure/republication';
import { transportFenetre } from '../../hote/pont';
import { INTERVALLE_RELAIS_MS, RelaisPartage } from '../../team/relais/relais';
import { enregistrerTravailPeriodique, executerTravail } from '../espace/travauxPeriodiques';

export const TRAVAIL_RELAIS = 'relais-partage';

interface Options {
  /** Owner's page, booted. */
  actif: boolean;
  statut: StatutPartage;
  invitations: readonly unknown[];
  utilisateur: string;
  modifierStatut(statut: StatutPartage): void;
  donneesAppliquees(): void;
}

export function useRelaisProprietaire(o: Options): RelaisPartage | null {
  const [relais, setRelais] = useState<RelaisPartage | null>(null);
  const courant = useRef(o);
  courant.current = o;

  useEffect(() => {
    if (!o.actif) return;
    const r = new RelaisPartage({
      pont: transportFenetre,
      statut: courant.current.statut,
      invitations: courant.current.invitations.filter(estInvitation),
      utilisateur: () => courant.current.utilisateur,
      origine: () => window.location.origin,
      surStatutPrincipal: (s) => courant.current.modifierStatut(s),
      surDonneesAppliquees: () => courant.current.donneesAppliquees(),
    });
    setRelais(r);
    const retirer = enregistrerTravailPeriodique({
      nom: TRAVAIL_RELAIS,
      intervalleMs: INTERVALLE_RELAIS_MS,
      actif: (c) => !c.modeCollaborateur && c.partageActif && c.hotePresent,
      executer: async () => {
        await r.cycleRelais();
      },
    });
    // Saved settings reach collaborators with the next snapshot, pushed at once.
    const arreterRepublication = surRepublicationStructure(() => executerTravail(TRAVAIL_RELAIS));
    return () => {
      arreterRepublication();
      retirer();
      r.fermer();
      setRelais(null);
    };
  }, [o.actif]);

  return relais;
}
