// Text checks shared by every import and exchange.
export { contientSubstitutIsole, reparerSubstituts, reparerTexte } from './substituts';
export { reparerTexteJson } from './substitutsJson';
