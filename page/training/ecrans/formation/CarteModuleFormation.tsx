// One module's card on the training screen: progress line, badge and the module's actions.
import type { DefinitionModule } from '../../../core/catalogue';
import { Icone } from '../../../ui/Icone';
import { estReussi } from '../../formation/evaluation';
import { badgeFormation, ligneCarteModule, type ResultatFormation } from '../../formation/resultat';

interface Props {
  module: DefinitionModule;
  resultat: ResultatFormation | undefined;
  fichesFormation: number;
  onEntrainer(): void;
  onEvaluer(): void;
  onSujet(): void;
  onCorrige(): void;
  onCertificat(): void;
}

const CLASSES_BADGE = { 'À commencer': '', Réussi: ' talvor-badge-vert', 'À reprendre': ' talvor-badge-orange' } as const;

export function CarteModuleFormation({ module: m, resultat, fichesFormation, onEntrainer, onEvaluer, onSujet, onCorrige, onCertificat }: Props) {
  const badge = badgeFormation(resultat);
  const reussi = resultat !== undefined && estReussi(resultat.note);
  return (
    <article className="talvor-carte talvor-carte-formation" data-testid={`carte-formation-${m.id}`}>
      <header className="talvor-carte-formation-entete">
        <Icone nom={m.icone} taille={22} />
        <h2>{m.nom}</h2>
        <span className={`talvor-badge${CLASSES_BADGE[badge]}`} data-testid={`badge-formation-${m.id}`}>
          {badge}
        </span>
      </header>
      <p className="talvor-muet">{ligneCarteModule(m.objetCentral, fichesFormation, resultat)}</p>
      <div className="talvor-actions">
        <button type="button" className="talvor-btn talvor-btn-principal" data-testid={`entrainer-${m.id}`} onClick={onEntrainer}>
          S'entraîner en mode formation
        </button>
        <button type="button" className="talvor-btn" data-testid={`evaluer-${m.id}`} onClick={onEvaluer}>
          Passer l'évaluation (/20)
        </button>
        <button type="button" className="talvor-btn" data-testid={`sujet-pdf-${m.id}`} onClick={onSujet}>
          Sujet PDF
        </button>
        {reussi && (
          <>
            <button type="button" className="talvor-btn" data-testid={`corrige-pdf-${m.id}`} onClick={onCorrige}>
              Corrigé PDF
            </button>
            <button type="button" className="talvor-btn" data-testid={`certificat-${m.id}`} onClick={onCertificat}>
              <Icone nom="certificat" taille={18} />
              Certificat officiel
            </button>
          </>
        )}
      </div>
    </article>
  );
}
