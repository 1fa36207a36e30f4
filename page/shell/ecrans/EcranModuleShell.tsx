// The "module" screen as the shell hosts it.
import { useEffect } from 'react';
import { useServices } from '../services';
import { Icone } from '../Icone';
import type { ProprietesEcran } from '../espace/proprietesEcran';
import type { VueModule } from '../espace/useNavigation';

interface Props extends ProprietesEcran {
  moduleId: string;
  modeFormation: boolean;
  entrerFormation(): void;
  signalerVue(vue: VueModule, titre: string): void;
  signalerModification(modifie: boolean): void;
}

export function EcranModuleShell({ c, moduleId, signalerVue, signalerModification }: Props) {
  const services = useServices();
  const module = services.modules.find((m) => m.id === moduleId) ?? services.modules[0];
  useEffect(() => {
    signalerVue('liste', module?.nom ?? '');
    signalerModification(false);
  }, [module, signalerVue, signalerModification]);
  if (!module) return null;
  const n = c.compteurs[module.id] ?? 0;
  return (
    <section className="talvor-ecran" data-testid={`module-${module.id}`}>
      <div className="talvor-entete-ecran">
        <span className="talvor-tuile-icone" aria-hidden="true">
          <Icone nom={module.icone} taille={26} />
        </span>
        <div>
          <h1>{module.nom}</h1>
          <p className="talvor-muet">
            {n} enregistrement{n > 1 ? 's' : ''}
          </p>
        </div>
      </div>
    </section>
  );
}
