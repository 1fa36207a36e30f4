import { createRoot } from 'react-dom/client';
import { EcranProvisoire } from './shell/EcranProvisoire';

const racine = document.getElementById('root');
if (racine) createRoot(racine).render(<EcranProvisoire />);
