// Money display and amounts in words.
export { formaterMontant, lireNombre, grouperChiffres } from './montants';
export { nombreEnLettres, nomDevise, montantEnLettres } from './enLettres';
export { estDocumentMonetaire } from './documentMonetaire';
