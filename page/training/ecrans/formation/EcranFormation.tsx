// "Formation hors ligne": practice per module in training mode, the five-question evaluations, the
// subjects and corrections, the certificates and the end-of-training diploma.
import { useEffect, useMemo, useRef, useState } from 'react';
import type { DefinitionModule } from '../../../core/catalogue';
import type { Structure } from '../../../core/structure/structure';
import type { ApercusDocuments } from '../../../ui/documentsFormation';
import { CarteMessage } from '../../../ui/CarteMessage';
import { Icone } from '../../../ui/Icone';
import { CARTE_DIPLOME, diplomeAcquis, ligneProgression, nombreReussis } from '../../formation/resultat';
import { CarteModuleFormation } from './CarteModuleFormation';
import { documentCertificat, documentDiplome, documentEvaluation, type DocumentOuvert } from './documentsFormation';
import { QuizFormation } from './QuizFormation';
import { HORLOGE_SYSTEME, useFormation, type Horloge } from './useFormation';
import '../commun.css';
import './formation.css';

export interface ProprietesFormation {
  modules: readonly DefinitionModule[];
  /** The signed-in account's full name. */
  apprenant: string;
  structure: Structure;
  apercus: ApercusDocuments;
  /** Switches training mode on and opens the module's screen. */
  commencerEntrainement(moduleId: string): void;
  horloge?: Horloge;
}

export function EcranFormation({ modules, apprenant, structure, apercus, commencerEntrainement, horloge = HORLOGE_SYSTEME }: ProprietesFormation) {
  const f = useFormation(modules, apprenant, horloge);
  const ecran = useRef<HTMLElement>(null);
  // The result of a quiz (and any other outcome) is said at the top, far above the submit button.
  useEffect(() => {
    if (!f.banniere) return;
    ecran.current?.querySelector('[data-testid="banniere-formation"]')?.scrollIntoView?.({ block: 'start', behavior: 'smooth' });
  }, [f.banniere]);
  const [document, setDocument] = useState<DocumentOuvert | null>(null);
  const ids = useMemo(() => modules.map((m) => m.id), [modules]);
  const reussis = nombreReussis(f.resultats, ids);
  const evaluation = (nature: 'sujet' | 'corrige', m: DefinitionModule) =>
    setDocument(documentEvaluation(nature, m, apprenant, f.resultats.get(m.id), horloge.aujourdhui()));

  return (
    <section ref={ecran} className="talvor-ecran talvor-formation" data-testid="ecran-formation">
      <header className="talvor-carte">
        <h1>
          <Icone nom="formation" taille={24} /> Formation officielle — TALVOR Velisa Pro
        </h1>
        <p className="talvor-muet" data-testid="progression-formation">
          {ligneProgression(apprenant, reussis, modules.length)}
        </p>
      </header>
      <CarteMessage message={f.banniere} onFermer={() => f.setBanniere('')} testId="banniere-formation" />
      {f.quiz && (
        <QuizFormation
          quiz={f.quiz}
          onRepondre={f.repondre}
          onSujet={() => f.quiz && evaluation('sujet', f.quiz.module)}
          onAnnuler={f.fermerQuiz}
          onSoumettre={() => void f.soumettre()}
        />
      )}
      <div className="talvor-cartes-formation">
        {modules.map((m) => (
          <CarteModuleFormation
            key={m.id}
            module={m}
            resultat={f.resultats.get(m.id)}
            fichesFormation={f.fiches.get(m.id) ?? 0}
            onEntrainer={() => commencerEntrainement(m.id)}
            onEvaluer={() => {
              f.ouvrirQuiz(m);
              window.scrollTo?.({ top: 0 });
            }}
            onSujet={() => evaluation('sujet', m)}
            onCorrige={() => evaluation('corrige', m)}
            onCertificat={() => setDocument(documentCertificat(m, apprenant, f.resultats.get(m.id), horloge.aujourdhui()))}
          />
        ))}
      </div>
      {diplomeAcquis(f.resultats, ids) && (
        <div className="talvor-carte talvor-carte-diplome" data-testid="carte-diplome">
          <Icone nom="diplome" taille={28} />
          <div>
            <h2>{CARTE_DIPLOME.titre}</h2>
            <p>{CARTE_DIPLOME.texte}</p>
          </div>
          <button
            type="button"
            className="talvor-btn talvor-btn-principal"
            data-testid="ouvrir-diplome-officiel"
            onClick={() => setDocument(documentDiplome(apprenant, horloge.aujourdhui(), horloge.maintenantMs()))}
          >
            {CARTE_DIPLOME.bouton}
          </button>
        </div>
      )}
      {document?.sorte === 'contenu' && (
        <apercus.Contenu contenu={document.contenu} structure={structure} nomFichier={document.nomFichier} messages={document.messages} onFermer={() => setDocument(null)} />
      )}
      {document?.sorte === 'titre' && <apercus.Titre titre={document.titre} messages={document.messages} onFermer={() => setDocument(null)} />}
    </section>
  );
}
