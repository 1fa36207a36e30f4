// The team screen, placed by the shell.
export { EcranEquipe, type ProprietesDocumentsEquipe, type ProprietesEcranEquipe } from './EcranEquipe';
