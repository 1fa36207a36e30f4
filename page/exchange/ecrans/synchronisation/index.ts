// The team screen's package buttons.
export { BoutonsPaquetSync } from './BoutonsPaquetSync';
