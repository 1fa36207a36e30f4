// Text checks shared by every import and exchange, and accent folding.
export { contientSubstitutIsole, reparerSubstituts, reparerTexte } from './substituts';
export { reparerTexteJson } from './substitutsJson';
export { retirerAccents } from './accents';
