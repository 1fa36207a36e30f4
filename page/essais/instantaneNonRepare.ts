// Test helper: the way to the sharing server, with the snapshots sent as a relay that does not
// repair lone UTF-16 surrogates sends them. While `nonRepare` holds, every U+FFFD of a pushed or
// start snapshot goes back to the lone "\ud800" escape a stored record with a lone surrogate gives,
// which the server refuses: the push (or start) fails as it does for such a relay.
export interface PontEssai {
  present(): boolean;
  invoquer(commande: string, args: object): Promise<unknown>;
}

export function sansReparation(pont: PontEssai): PontEssai & { nonRepare: boolean } {
  const enveloppe = {
    nonRepare: true,
    present: () => pont.present(),
    invoquer: (commande: string, args: object) => {
      const a = args as { snapshotJson?: unknown };
      const instantane = commande === 'maj_snapshot_wifi' || commande === 'demarrer_serveur_wifi';
      if (!enveloppe.nonRepare || !instantane || typeof a.snapshotJson !== 'string') return pont.invoquer(commande, args);
      return pont.invoquer(commande, { ...args, snapshotJson: a.snapshotJson.replaceAll('\uFFFD', '\\ud800') });
    },
  };
  return enveloppe;
}
