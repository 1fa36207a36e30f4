import { useMemo } from 'react';
import { type Champ, type DefinitionModule, MARQUE_OBLIGATOIRE, formaterValeurChamp, libellesOptimises } from '../../../core/catalogue';
import type { ContexteFiche } from '../../../ui/emplacements';
import { useEmplacements } from '../../crochets/useEmplacements';
import { texteValeur } from '../../logique/types';
import type { Fiche } from '../../../core/store/fiche';
import { BadgeStatut } from '../communs/BadgeStatut';

interface Props {
  config: DefinitionModule;
  fiche: Fiche;
  devise: string;
  peutEcrire: boolean;
  peutSupprimer: boolean;
  contexte: Omit<ContexteFiche, 'fiche' | 'fermer'>;
  onModifier(): void;
  onSupprimer(): void;
  onWhatsApp(): void;
}

const LONGUEUR_LIGNE_ENTIERE = 26;

/** Fields two by two; a long text or a long value takes a whole row, and so does one left alone. */
export function lignesFiche(champs: readonly Champ[], textes: Record<string, string>): Champ[][] {
  const lignes: Champ[][] = [];
  let enAttente: Champ | null = null;
  for (const c of champs) {
    const entiere = c.type === 'textarea' || (textes[c.cle] ?? '').length > LONGUEUR_LIGNE_ENTIERE;
    if (entiere) {
      if (enAttente) lignes.push([enAttente]);
      enAttente = null;
      lignes.push([c]);
    } else if (enAttente) {
      lignes.push([enAttente, c]);
      enAttente = null;
    } else {
      enAttente = c;
    }
  }
  if (enAttente) lignes.push([enAttente]);
  return lignes;
}

/** Read-only detail of one record with its actions. */
export function VueFiche(p: Props) {
  const emplacementsModule = useEmplacements();
  const { config, fiche } = p;
  const presentations = useMemo(() => libellesOptimises(config.champs, p.devise), [config, p.devise]);
  const textes = Object.fromEntries(config.champs.map((c) => [c.cle, formaterValeurChamp(c, fiche[c.cle], p.devise)]));
  const reference = texteValeur(fiche[config.colonnes[0]]).trim() || fiche.id.slice(0, 8);
  const statut = config.champs.find((c) => c.type === 'statut');

  return (
    <article className="talvor-module-fiche" data-testid={`fiche-${config.id}`}>
      <header className="talvor-module-fiche-tete">
        <div>
          <h2>
            Fiche {config.objetCentral} — {reference}
          </h2>
          <p className="talvor-module-sous-titre">Version {texteValeur(fiche.version_enregistrement) || '1'}</p>
        </div>
        {statut && <BadgeStatut statut={fiche[statut.cle]} />}
      </header>
      <dl className="talvor-module-fiche-champs">
        {lignesFiche(config.champs, textes).map((ligne) => (
          <div key={ligne[0].cle} className={`talvor-module-fiche-ligne${ligne.length === 1 ? ' talvor-module-fiche-ligne-entiere' : ''}`}>
            {ligne.map((c) => (
              <div key={c.cle} className="talvor-module-fiche-champ">
                <dt>
                  {presentations[c.cle]?.label ?? c.libelle}
                  {c.obligatoire ? MARQUE_OBLIGATOIRE : ''}
                </dt>
                <dd>{c.type === 'statut' ? <BadgeStatut statut={fiche[c.cle]} /> : textes[c.cle]}</dd>
              </div>
            ))}
          </div>
        ))}
      </dl>
      <div className="talvor-module-fiche-actions">
        {p.peutSupprimer && (
          <button type="button" className="talvor-btn talvor-btn-danger" data-testid={`supprimer-fiche-${config.id}`} onClick={p.onSupprimer}>
            Supprimer
          </button>
        )}
        {p.peutEcrire && (
          <button type="button" className="talvor-btn talvor-btn-principal" data-testid={`modifier-fiche-${config.id}`} onClick={p.onModifier}>
            Modifier
          </button>
        )}
        {emplacementsModule.actionsFicheAvantWhatsApp.map((Action, i) => (
          <Action key={i} {...p.contexte} fiche={fiche} fermer={() => undefined} />
        ))}
        <button type="button" className="talvor-btn" data-testid={`whatsapp-${config.id}`} onClick={p.onWhatsApp}>
          WhatsApp
        </button>
        {emplacementsModule.actionsFiche.map((Action, i) => (
          <Action key={i} {...p.contexte} fiche={fiche} fermer={() => undefined} />
        ))}
      </div>
    </article>
  );
}
