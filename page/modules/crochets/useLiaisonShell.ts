// What the module screen tells the shell (its view and title, whether its form holds unsaved input)
// and the shell's back request, which closes the screen's first open thing.
import { type MutableRefObject, useEffect, useRef } from 'react';
import { ecouterRetour, EVENEMENTS_RETOUR } from '../../ui/retour';
import type { ProprietesEcranModule, VueModule } from '../types';

export function useLiaisonShell(
  rappels: MutableRefObject<ProprietesEcranModule>,
  vue: VueModule,
  titre: string,
  formulaireSale: boolean,
  /** Closes one thing and answers true, or answers false when there is nothing to close. */
  retour: () => boolean,
): void {
  useEffect(() => {
    rappels.current.onVueChange?.(vue, titre);
  }, [rappels, vue, titre]);

  useEffect(() => {
    rappels.current.onDirtyChange?.(formulaireSale);
  }, [rappels, formulaireSale]);
  useEffect(() => () => rappels.current.onDirtyChange?.(false), [rappels]);

  const retourRef = useRef(retour);
  retourRef.current = retour;
  useEffect(
    () =>
      ecouterRetour(EVENEMENTS_RETOUR.module, (e) => {
        if (retourRef.current()) e.preventDefault();
      }),
    [],
  );
}
