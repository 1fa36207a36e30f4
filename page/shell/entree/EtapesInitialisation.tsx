// The two steps of the first-start form: the owner's account, then the organisation.
import type { BrouillonInitialisation } from '../../core/comptes/brouillonInitialisation';
import { useServices } from '../../ui/services';
import { chiffresSeulement } from './initialisation';
import type { ChangerChamp } from './useInitialisation';

interface Props {
  b: BrouillonInitialisation;
  champ: ChangerChamp;
}

export function EtapeCompte({ b, champ, pin, setPin }: Props & { pin: string; setPin(pin: string): void }) {
  const services = useServices();
  return (
    <div className="talvor-grille-form">
      <label className="talvor-champ talvor-l100">
        <span>Identifiant du Propriétaire *</span>
        <input data-testid="init-identifiant" value={b.identifiant} autoComplete="username" onChange={(e) => champ('identifiant', e.target.value)} />
      </label>
      <label className="talvor-champ talvor-l100">
        <span>Code PIN personnel (6 chiffres) *</span>
        <input
          data-testid="init-pin"
          type="password"
          inputMode="numeric"
          autoComplete="new-password"
          maxLength={6}
          value={pin}
          onChange={(e) => setPin(chiffresSeulement(e.target.value))}
        />
      </label>
      <label className="talvor-champ talvor-l100">
        <span>Pays et devise (CFA / RDC hors ligne) *</span>
        <select data-testid="init-pays" value={b.paysCode} onChange={(e) => champ('paysCode', e.target.value)}>
          {services.paysZone().map((p) => (
            <option key={p.code} value={p.code}>
              {`${p.nom} (${p.indicatif} — ${p.deviseAffichee})`}
            </option>
          ))}
        </select>
      </label>
      <div className="talvor-actions talvor-l100">
        <button type="button" className="talvor-btn" onClick={() => champ('etape', 2)} data-testid="init-etape-2">
          Configurer ma structure
        </button>
      </div>
    </div>
  );
}

export function EtapeStructure({ b, champ }: Props) {
  return (
    <div className="talvor-grille-form">
      <label className="talvor-champ talvor-l65">
        <span>Nom de votre structure</span>
        <input data-testid="init-structure" value={b.nomOrganisme} onChange={(e) => champ('nomOrganisme', e.target.value)} />
      </label>
      <label className="talvor-champ talvor-l35">
        <span>Ville de signature</span>
        <input value={b.villeSignature} onChange={(e) => champ('villeSignature', e.target.value)} />
      </label>
      <label className="talvor-champ talvor-l60">
        <span>Nom complet du signataire</span>
        <input value={b.signataireNom} onChange={(e) => champ('signataireNom', e.target.value)} />
      </label>
      <label className="talvor-champ talvor-l40">
        <span>Fonction du signataire</span>
        <input value={b.signataireFonction} onChange={(e) => champ('signataireFonction', e.target.value)} />
      </label>
      <div className="talvor-actions talvor-l100">
        <button type="button" className="talvor-btn" onClick={() => champ('etape', 1)}>
          Précédent
        </button>
      </div>
    </div>
  );
}
