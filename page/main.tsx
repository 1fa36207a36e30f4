import { createRoot } from 'react-dom/client';
import { AppDescriptor } from './core/application';
import { Racine } from './shell/Racine';
import { LimiteErreur } from './shell/erreurs/LimiteErreur';
import { servicesLocaux } from './shell/servicesLocaux';
import { preparerAffichageInitial } from './shell/affichage/affichageInitial';
import './shell/styles/theme.css';
import './shell/styles/base.css';
import './shell/styles/espace.css';
import './shell/styles/entree.css';
import './shell/styles/ecrans.css';
// After the shared card styles, which the dashboard's counts refine.
import './modules/tableauDeBord/tableauDeBord.css';

preparerAffichageInitial();
const racine = document.getElementById('root');
if (racine)
  createRoot(racine).render(
    <LimiteErreur portee="page">
      <Racine services={servicesLocaux} nomApplication={AppDescriptor.nom} />
    </LimiteErreur>,
  );
