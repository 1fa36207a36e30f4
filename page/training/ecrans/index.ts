// The training feature's screens and the small pieces the shell places elsewhere (the dashboard's
// installed-version card).
export { EcranFormation, type ProprietesFormation } from './formation/EcranFormation';
export { EcranAide, type ProprietesAide } from './aide/EcranAide';
export { EcranMisesAJour, type ProprietesMisesAJour } from './misesAJour/EcranMisesAJour';
export { CarteVersionInstallee } from './misesAJour/CarteVersionInstallee';
export { moteurMaj, type MoteurMaj } from './misesAJour/moteurMaj';
