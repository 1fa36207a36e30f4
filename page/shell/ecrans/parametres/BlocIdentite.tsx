// Organisation identity: edited live, stored by "Enregistrer l'identité".
import type { FormEvent } from 'react';
import { useServices } from '../../../ui/services';
import type { Structure } from '../../../core/structure/structure';

interface Props {
  structure: Structure;
  modifier(s: Structure): void;
  enregistrer(s: Structure, message?: string): Promise<void>;
}

export function BlocIdentite({ structure: s, modifier, enregistrer }: Props) {
  const services = useServices();
  const champ = <K extends keyof Structure>(cle: K, v: Structure[K]) => modifier({ ...s, [cle]: v });
  const soumettre = (e: FormEvent) => {
    e.preventDefault();
    void enregistrer(s);
  };
  return (
    <form className="talvor-carte talvor-bloc" onSubmit={soumettre} data-testid="bloc-identite">
      <h2>Identité de votre entreprise et documents A4</h2>
      <div className="talvor-grille-form">
        <label className="talvor-champ talvor-l60">
          <span>Entreprise *</span>
          <input data-testid="param-nom-organisme" value={s.nomOrganisme} onChange={(e) => champ('nomOrganisme', e.target.value)} />
        </label>
        <label className="talvor-champ talvor-l40">
          <span>Pays & devise</span>
          <select data-testid="param-pays" value={s.paysCode} onChange={(e) => modifier(services.appliquerPays(s, e.target.value))}>
            {services.paysZone().map((p) => (
              <option key={p.code} value={p.code}>{`${p.nom} (${p.indicatif} — ${p.deviseAffichee})`}</option>
            ))}
          </select>
        </label>
        <label className="talvor-champ talvor-l35">
          <span>Ville signature</span>
          <input value={s.villeSignature} onChange={(e) => champ('villeSignature', e.target.value)} />
        </label>
        <label className="talvor-champ talvor-l30">
          <span>Fonction</span>
          <input value={s.signataireFonction} onChange={(e) => champ('signataireFonction', e.target.value)} />
        </label>
        <label className="talvor-champ talvor-l35">
          <span>Signataire</span>
          <input value={s.signataireNom} onChange={(e) => champ('signataireNom', e.target.value)} />
        </label>
        <label className="talvor-champ talvor-l100">
          <span>Mentions en-tête A4</span>
          <textarea rows={3} value={s.mentionsDroite} onChange={(e) => champ('mentionsDroite', e.target.value)} />
        </label>
      </div>
      <div className="talvor-actions">
        <button type="submit" className="talvor-btn talvor-btn-principal" data-testid="param-enregistrer-identite">
          Enregistrer l'identité
        </button>
      </div>
    </form>
  );
}
