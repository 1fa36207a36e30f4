import { useSyncExternalStore } from 'react';
import type { ConflitSync } from '../../../core/store';
import { abonnerConflits, conflitsEnAttente } from '../../conflits/enAttente';

/** The pending conflicts, following every change of the queue. */
export function useConflitsEnAttente(): readonly ConflitSync[] {
  return useSyncExternalStore(abonnerConflits, conflitsEnAttente);
}
