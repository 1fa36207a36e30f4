// The places the shell gave this module screen, shared with the list, the sheet and the row sheet.
import { createContext, useContext } from 'react';
import { EMPLACEMENTS_VIDES, type Emplacements } from '../../ui/emplacements';

export const ContexteEmplacements = createContext<Readonly<Emplacements>>(EMPLACEMENTS_VIDES);

export function useEmplacements(): Readonly<Emplacements> {
  return useContext(ContexteEmplacements);
}
