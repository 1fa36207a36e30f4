// The document tools placed in the module screen: list, selection, blank form, sheet and row actions.
import type { ContexteFiche, ContexteOutilsListe, ContexteSelection, Emplacements } from '../../ui/emplacements';
import { titreFiche, titreListe, titreSelection } from '../constructeurs/documentModule';
import { titreVierge } from '../constructeurs/documentVierge';
import { SelecteurOrientation } from '../composants/SelecteurOrientation';
import { BarreAlignement } from '../composants/BarreAlignement';
import { nombreReglagesAlignement } from '../preferences/alignement';
import { ALIGNEMENT_INFOBULLE, texteBoutonAlignement } from '../preferences/textes';
import { useDocumentsModule, type OuvertureDocument } from './contexte';

type Commun = Pick<ContexteFiche, 'config' | 'afficherMessage' | 'partagerFiche'>;

function ouverture(c: Commun, demande: OuvertureDocument['demande']): OuvertureDocument {
  return { config: c.config, demande, afficherMessage: c.afficherMessage, partagerFiche: c.partagerFiche };
}

function OrientationListe(_: ContexteOutilsListe) {
  const d = useDocumentsModule();
  return <SelecteurOrientation type="liste" prefixe="orientation-liste" compact valeur={d.orientations.liste} onChange={(o) => d.changerOrientation('liste', o)} />;
}

function BoutonAlignement(c: ContexteOutilsListe) {
  const { alignement } = useDocumentsModule();
  const e = alignement.etat(c.config);
  const premiere = c.fiches[0] && c.config.colonnes[0] ? { ficheId: c.fiches[0].id, cle: c.config.colonnes[0] } : null;
  return (
    <button
      type="button"
      className={`talvor-btn${e.actif ? ' talvor-btn-principal' : ''}`}
      data-testid={`alignement-cellules-${c.config.id}`}
      aria-pressed={e.actif}
      title={ALIGNEMENT_INFOBULLE}
      onClick={() => {
        c.fermerTiroir();
        alignement.basculer(c.config, premiere);
      }}
    >
      {texteBoutonAlignement(nombreReglagesAlignement(e.preferences))}
    </button>
  );
}

function BarreTableau(c: ContexteOutilsListe) {
  const { alignement } = useDocumentsModule();
  return <BarreAlignement config={c.config} controle={alignement} />;
}

function PdfListe(c: ContexteOutilsListe) {
  const d = useDocumentsModule();
  return (
    <button
      type="button"
      className="talvor-btn"
      data-testid={`apercu-${c.config.id}`}
      disabled={c.fiches.length === 0}
      onClick={() => {
        c.fermerTiroir();
        d.ouvrir(ouverture(c, { type: 'liste', titre: titreListe(c.config), cibles: c.fiches }));
      }}
    >
      PDF / Imprimer la liste
    </button>
  );
}

function FicheVierge(c: ContexteOutilsListe) {
  const d = useDocumentsModule();
  return (
    <button
      type="button"
      className="talvor-btn"
      data-testid={`fiche-vierge-${c.config.id}`}
      title={titreVierge(c.config)}
      onClick={() => {
        c.fermerTiroir();
        d.ouvrir(ouverture(c, { type: 'vierge' }));
      }}
    >
      Fiche vierge papier
    </button>
  );
}

function PdfTelephone(c: ContexteOutilsListe) {
  const d = useDocumentsModule();
  return (
    <button
      type="button"
      className="talvor-btn"
      data-testid={`pdf-liste-mobile-${c.config.id}`}
      disabled={c.fiches.length === 0}
      onClick={() => d.ouvrir(ouverture(c, { type: 'liste', titre: titreListe(c.config), cibles: c.fiches }))}
    >
      PDF
    </button>
  );
}

function PdfSelection(c: ContexteSelection) {
  const d = useDocumentsModule();
  const n = c.fiches.length;
  return (
    <button
      type="button"
      className="talvor-btn"
      data-testid={`apercu-selection-${c.config.id}`}
      onClick={() => d.ouvrir(ouverture(c, { type: 'liste', titre: titreSelection(c.config, n), cibles: c.fiches }))}
    >
      {`PDF / Imprimer la sélection (${n})`}
    </button>
  );
}

function ImprimerSelection(c: ContexteSelection) {
  const d = useDocumentsModule();
  return (
    <button
      type="button"
      className="talvor-btn"
      data-testid={`imprimer-selection-${c.config.id}`}
      onClick={() => void d.imprimer(ouverture(c, { type: 'liste', titre: titreSelection(c.config, c.fiches.length), cibles: c.fiches }))}
    >
      Imprimer
    </button>
  );
}

function OrientationFiche(_: ContexteFiche) {
  const d = useDocumentsModule();
  return <SelecteurOrientation type="fiche" prefixe="orientation-fiche" compact valeur={d.orientations.fiche} onChange={(o) => d.changerOrientation('fiche', o)} />;
}

const demandeFiche = (c: ContexteFiche): OuvertureDocument['demande'] => ({ type: 'fiche', titre: titreFiche(c.config), cibles: [c.fiche] });

function ImprimerFiche(c: ContexteFiche) {
  const d = useDocumentsModule();
  return (
    <button type="button" className="talvor-btn" data-testid={`imprimer-${c.config.id}`} onClick={() => void d.imprimer(ouverture(c, demandeFiche(c)))}>
      Imprimer
    </button>
  );
}

function ApercuFiche(c: ContexteFiche) {
  const d = useDocumentsModule();
  return (
    <button type="button" className="talvor-btn talvor-btn-principal" data-testid={`pdf-${c.config.id}`} onClick={() => d.ouvrir(ouverture(c, demandeFiche(c)))}>
      Aperçu &amp; PDF A4
    </button>
  );
}

function ApercuLigne(c: ContexteFiche) {
  const d = useDocumentsModule();
  return (
    <button
      type="button"
      data-testid={`action-pdf-ligne-${c.config.id}`}
      onClick={() => {
        c.fermer();
        d.ouvrir(ouverture(c, demandeFiche(c)));
      }}
    >
      Aperçu &amp; PDF A4
    </button>
  );
}

function ImprimerLigne(c: ContexteFiche) {
  const d = useDocumentsModule();
  return (
    <button
      type="button"
      data-testid={`action-imprimer-ligne-${c.config.id}`}
      onClick={() => {
        c.fermer();
        void d.imprimer(ouverture(c, demandeFiche(c)));
      }}
    >
      Imprimer A4
    </button>
  );
}

/** The module screen's places filled with the document tools (the shell adds those of other features). */
export const EMPLACEMENTS_DOCUMENTS: Readonly<Emplacements> = {
  outilsListe: [OrientationListe, BoutonAlignement, PdfListe, FicheVierge],
  barresTableau: [BarreTableau],
  pdfTelephone: [PdfTelephone],
  actionsSelection: [PdfSelection, ImprimerSelection],
  actionsFicheAvantWhatsApp: [OrientationFiche],
  actionsFiche: [ImprimerFiche, ApercuFiche],
  actionsLigne: [ApercuLigne, ImprimerLigne],
};
