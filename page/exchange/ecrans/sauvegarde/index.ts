export { BoutonsSauvegarde } from './BoutonsSauvegarde';
