// The sharing server's status as the host reports it, and the status assumed when no host answers.

export const PORT_PARTAGE_DEFAUT = 47820;

/** Sharing status as the host reports it; sessions are described by the team code. */
export interface StatutPartage {
  actif: boolean;
  ip: string;
  port: number;
  url_base: string;
  sessions: Record<string, unknown>[];
  revision: number;
}

/** The default sharing status (no host, or the status call failed). */
export const STATUT_PARTAGE_DEFAUT: Readonly<Omit<StatutPartage, 'sessions'> & { sessions: readonly never[] }> =
  Object.freeze({
    actif: false,
    ip: '127.0.0.1',
    port: PORT_PARTAGE_DEFAUT,
    url_base: '',
    sessions: Object.freeze([]),
    revision: 0,
  });

/** A fresh copy of the default status, safe to modify. */
export function statutPartageParDefaut(): StatutPartage {
  return { ...STATUT_PARTAGE_DEFAUT, sessions: [] };
}
