// The two kinds of tab content: the getting-started topics, and one module's topic.
import type { DefinitionModule } from '../../../core/catalogue';
import { Icone } from '../../../ui/Icone';
import { SUJETS_GENERAUX, sujetModule, titreNumerote } from '../../aide/contenuAide';
import { Segments } from './Segments';

export function OngletDemarrage({ ouvrirMisesAJour }: { ouvrirMisesAJour?: () => void }) {
  return (
    <div className="talvor-aide-sujets" data-testid="aide-demarrage">
      {SUJETS_GENERAUX.map((s, i) => (
        <article key={s.cle} className="talvor-carte talvor-aide-sujet" data-testid={`aide-sujet-${s.cle}`}>
          <h2>{titreNumerote(i + 1, s.titre)}</h2>
          <p>
            <Segments segments={s.texte} />
          </p>
          {s.cle === 'mises_a_jour' && ouvrirMisesAJour && (
            <button type="button" className="talvor-btn" data-testid="aide-ouvrir-mises-a-jour" onClick={ouvrirMisesAJour}>
              <Icone nom="rafraichir" taille={18} />
              Ouvrir Mises à jour & Nouveautés
            </button>
          )}
        </article>
      ))}
    </div>
  );
}

export function OngletModule({ module: m, ouvrirModule }: { module: DefinitionModule; ouvrirModule(id: string): void }) {
  const sujet = sujetModule(m);
  return (
    <article className="talvor-carte talvor-aide-sujet" data-testid={`aide-module-${m.id}`}>
      <h2>{sujet.titre}</h2>
      <p>
        <Segments segments={sujet.ligneObjet} />
      </p>
      <ol className="talvor-aide-etapes">
        {sujet.etapes.map((e, i) => (
          <li key={i}>
            <Segments segments={e} />
          </li>
        ))}
      </ol>
      <button type="button" className="talvor-btn talvor-btn-principal" data-testid={`aide-ouvrir-${m.id}`} onClick={() => ouvrirModule(m.id)}>
        <Icone nom={m.icone} taille={18} className="talvor-icone-inverse" />
        {sujet.bouton}
      </button>
    </article>
  );
}
