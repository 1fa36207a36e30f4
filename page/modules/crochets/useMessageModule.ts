// The screen's information line: outcomes of its actions and a failed read of the records.
import { useEffect, useRef, useState } from 'react';

export function useMessageModule(table: string, erreurLecture: string) {
  const [message, setMessage] = useState('');

  // The screen stays mounted from one module to the next: an outcome belongs to the module it was
  // said in, and does not follow the user to another one.
  const tableDuMessage = useRef(table);
  useEffect(() => {
    if (tableDuMessage.current === table) return;
    tableDuMessage.current = table;
    setMessage('');
  }, [table]);

  useEffect(() => {
    if (erreurLecture) setMessage(erreurLecture);
  }, [erreurLecture]);

  return [message, setMessage] as const;
}
