// Shown until the full shell replaces it: proves the page booted inside the host.
import { AppDescriptor } from '../core/application';
import { catalogueModules } from '../core/catalogue';

export function EcranProvisoire() {
  return (
    <main data-testid="ecran-provisoire">
      <h1>{AppDescriptor.nom}</h1>
      <ul>
        {catalogueModules.map((m) => (
          <li key={m.id} data-testid={`module-provisoire-${m.id}`}>
            {m.nom}
          </li>
        ))}
      </ul>
    </main>
  );
}
