// Test helper: the way to the sharing server, with the snapshots sent as a relay that does not
// repair lone UTF-16 surrogates sends them. While `nonRepare` holds, every U+FFFD of a pushed or
// start snapshot goes back to the lone "\ud800" escape a stored record with a lone surrogate gives,
// which the server refuses: the push (or start) fails as it does for such a relay. A delta's texts
// go back to the lone surrogate itself, which the line carrying it to the server cannot hold.
export interface PontEssai {
  present(): boolean;
  invoquer(commande: string, args: object): Promise<unknown>;
}

function nonRepare<T>(v: T): T {
  if (typeof v === 'string') return v.replaceAll('\uFFFD', '\uD800') as T;
  if (Array.isArray(v)) return v.map(nonRepare) as T;
  if (v && typeof v === 'object') return Object.fromEntries(Object.entries(v).map(([k, x]) => [k, nonRepare(x)])) as T;
  return v;
}

export function sansReparation(pont: PontEssai): PontEssai & { nonRepare: boolean } {
  const enveloppe = {
    nonRepare: true,
    present: () => pont.present(),
    invoquer: (commande: string, args: object) => {
      if (enveloppe.nonRepare && commande === 'appliquer_delta_wifi') return pont.invoquer(commande, nonRepare(args));
      const a = args as { snapshotJson?: unknown };
      const instantane = commande === 'maj_snapshot_wifi' || commande === 'demarrer_serveur_wifi';
      if (!enveloppe.nonRepare || !instantane || typeof a.snapshotJson !== 'string') return pont.invoquer(commande, args);
      return pont.invoquer(commande, { ...args, snapshotJson: a.snapshotJson.replaceAll('\uFFFD', '\\ud800') });
    },
  };
  return enveloppe;
}
