// The conflict dialog and the hook that follows the conflict queue, placed by the screens that own conflicts.
export { ModaleConflitsSync } from './ModaleConflitsSync';
export { useConflitsEnAttente } from './useConflits';
