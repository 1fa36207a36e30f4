// Periodic works of the workspace (sharing relay on the owner's page, snapshot refresh on a collaborator's).
// Features register their work here; the shell runs each one on its interval while the workspace is shown,
// never two runs of the same work at once, and at once when told that records changed.
import { useEffect } from 'react';
import { hotePresent } from '../../hote/pont';

export interface ConditionsTravail {
  modeCollaborateur: boolean;
  partageActif: boolean;
  hotePresent: boolean;
}

export interface TravailPeriodique {
  nom: string;
  intervalleMs: number;
  /** Whether the work runs in these conditions (e.g. the relay only with the host and sharing on). */
  actif(c: ConditionsTravail): boolean;
  executer(): Promise<void>;
}

interface Inscrit {
  travail: TravailPeriodique;
  enCours: boolean;
}

const inscrits = new Map<string, Inscrit>();
let conditions: ConditionsTravail = { modeCollaborateur: false, partageActif: false, hotePresent: false };
const ecouteurs = new Set<() => void>();

/** Registers (or replaces) a work; returns the function that removes it. */
export function enregistrerTravailPeriodique(travail: TravailPeriodique): () => void {
  inscrits.set(travail.nom, { travail, enCours: false });
  ecouteurs.forEach((e) => e());
  return () => {
    inscrits.delete(travail.nom);
    ecouteurs.forEach((e) => e());
  };
}

/** Runs one cycle of `nom` unless one is already running or it is not active now. */
export async function executerTravail(nom: string): Promise<void> {
  const i = inscrits.get(nom);
  if (!i || i.enCours || !i.travail.actif(conditions)) return;
  i.enCours = true;
  try {
    await i.travail.executer();
  } catch {
    /* a failed cycle is retried at the next interval */
  } finally {
    i.enCours = false;
  }
}

/** Records changed: every active work runs one cycle now. */
export function declencherTravaux(): void {
  for (const nom of inscrits.keys()) void executerTravail(nom);
}

export function useTravauxPeriodiques({ modeCollaborateur, partageActif }: { modeCollaborateur: boolean; partageActif: boolean }): void {
  useEffect(() => {
    conditions = { modeCollaborateur, partageActif, hotePresent: hotePresent() };
    let minuteurs: number[] = [];
    const armer = () => {
      minuteurs.forEach((m) => window.clearInterval(m));
      minuteurs = [...inscrits.values()].map((i) => window.setInterval(() => void executerTravail(i.travail.nom), i.travail.intervalleMs));
    };
    armer();
    ecouteurs.add(armer);
    return () => {
      ecouteurs.delete(armer);
      minuteurs.forEach((m) => window.clearInterval(m));
    };
  }, [modeCollaborateur, partageActif]);
}
