// One save or delete at a time: a second request while one runs is ignored, and the screen shows
// the running state on its buttons.
import { useCallback, useRef, useState } from 'react';

export interface OperationUnique {
  enCours: boolean;
  /** True while an operation runs (read at event time, before the next render). */
  occupee(): boolean;
  /** Runs the work unless another runs already. */
  executer(travail: () => Promise<void>): Promise<void>;
}

export function useOperationUnique(): OperationUnique {
  const occupe = useRef(false);
  const [enCours, setEnCours] = useState(false);
  const occupee = useCallback(() => occupe.current, []);
  const executer = useCallback(async (travail: () => Promise<void>) => {
    if (occupe.current) return;
    occupe.current = true;
    setEnCours(true);
    try {
      await travail();
    } finally {
      occupe.current = false;
      setEnCours(false);
    }
  }, []);
  return { enCours, occupee, executer };
}
