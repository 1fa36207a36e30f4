// Long operations started from a dialog (key derivation takes seconds on an old PC): a second
// submit while the first runs must not start a second one.

export interface OperationExclusive<A extends unknown[], R> {
  /** Starts the operation, or returns the promise of the one still running. */
  lancer(...args: A): Promise<R>;
  enCours(): boolean;
}

export function operationExclusive<A extends unknown[], R>(operation: (...args: A) => Promise<R>): OperationExclusive<A, R> {
  let courante: Promise<R> | undefined;
  return {
    lancer(...args: A): Promise<R> {
      if (courante) return courante;
      const promesse = Promise.resolve()
        .then(() => operation(...args))
        .finally(() => {
          if (courante === promesse) courante = undefined;
        });
      courante = promesse;
      return promesse;
    },
    enCours: () => courante !== undefined,
  };
}
