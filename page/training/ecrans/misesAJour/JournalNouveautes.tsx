// The change journal, readable offline: a filter by category and one collapsible block per version.
import { useState } from 'react';
import {
  badgePoints,
  changementsFiltres,
  FILTRES_JOURNAL,
  idFiltre,
  journalAffiche,
  resumeBloc,
  type CategorieChangement,
  type FiltreJournal,
} from '../../nouveautes/journal';

const COULEUR_CATEGORIE: Record<CategorieChangement, string> = {
  Nouveautés: ' talvor-badge-vert',
  Améliorations: '',
  Corrections: ' talvor-badge-orange',
};

export function JournalNouveautes() {
  const [filtre, setFiltre] = useState<FiltreJournal>('Tout');
  const versions = journalAffiche();
  return (
    <section className="talvor-carte talvor-journal-maj">
      <h2>Journal des nouveautés (consultable sans Internet)</h2>
      <div className="talvor-onglets talvor-filtres-maj" role="tablist" aria-label="Filtrer le journal des modifications">
        {FILTRES_JOURNAL.map((f) => (
          <button
            key={f}
            type="button"
            role="tab"
            aria-selected={filtre === f}
            className={`talvor-btn talvor-btn-petit${filtre === f ? ' talvor-btn-principal' : ''}`}
            data-testid={`filtre-maj-${idFiltre(f)}`}
            onClick={() => setFiltre(f)}
          >
            {f}
          </button>
        ))}
      </div>
      {versions.map((v, i) => {
        const changements = changementsFiltres(v, filtre);
        return (
          <details key={v.version} className="talvor-bloc-version" open={i === 0} data-testid={`bloc-version-${v.version}`}>
            <summary>
              <span>{resumeBloc(v, i === 0)}</span>
              <span className={`talvor-badge${i === 0 ? ' talvor-badge-vert' : ''}`} data-testid={`points-version-${v.version}`}>
                {badgePoints(changements.length)}
              </span>
            </summary>
            <p className="talvor-muet">{v.resume}</p>
            <ul className="talvor-changements">
              {changements.map((c, j) => (
                <li key={j}>
                  <span className={`talvor-badge${COULEUR_CATEGORIE[c.categorie]}`}>{c.categorie}</span> {c.texte}
                </li>
              ))}
            </ul>
          </details>
        );
      })}
    </section>
  );
}
