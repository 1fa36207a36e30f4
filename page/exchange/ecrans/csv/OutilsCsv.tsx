// The module screen's CSV tools: export of the listed or selected records, import from a file.
import { type ChangeEvent, useRef, useState } from 'react';
import type { Fiche } from '../../../core/store/fiche';
import type { ContexteOutilsListe, ContexteSelection } from '../../../ui/emplacements';
import { Icone } from '../../../ui/Icone';
import { exporterFichesCsv, importerFichierCsv } from './operationsCsv';

/** One run at a time per button: a double click writes one file. */
function useOccupation() {
  const [occupe, setOccupe] = useState(false);
  const courant = useRef(false);
  const executer = async (travail: () => Promise<void>) => {
    if (courant.current) return;
    courant.current = true;
    setOccupe(true);
    try {
      await travail();
    } finally {
      courant.current = false;
      setOccupe(false);
    }
  };
  return { occupe, executer };
}

function BoutonExport({ c, fiches, testId, libelle, avant }: { c: ContexteSelection; fiches: readonly Fiche[]; testId: string; libelle: string; avant?(): void }) {
  const { occupe, executer } = useOccupation();
  const arret = useRef<AbortController | null>(null);
  const exporter = () =>
    executer(async () => {
      avant?.();
      const controleur = new AbortController();
      arret.current = controleur;
      try {
        const message = await exporterFichesCsv(c.config, fiches, controleur.signal);
        if (message) c.afficherMessage(message);
      } finally {
        arret.current = null;
      }
    });
  return (
    <>
      <button type="button" className="talvor-btn" data-testid={testId} disabled={fiches.length === 0 || occupe} onClick={() => void exporter()}>
        <Icone nom="exporter" taille={18} />
        {libelle}
      </button>
      {occupe && (
        <button type="button" className="talvor-btn" data-testid={`${testId}-annuler`} onClick={() => arret.current?.abort()}>
          Annuler
        </button>
      )}
    </>
  );
}

/** "CSV": the list as shown (search, filter and sort applied). */
export function ExportCsv(c: ContexteOutilsListe) {
  return <BoutonExport c={c} fiches={c.fiches} testId={`csv-export-${c.config.id}`} libelle="CSV" avant={c.fermerTiroir} />;
}

/** The selected records only, beside the selection's other actions. */
export function ExportCsvSelection(c: ContexteSelection) {
  return <BoutonExport c={c} fiches={c.fiches} testId={`csv-export-selection-${c.config.id}`} libelle={`CSV (${c.fiches.length})`} />;
}

/** "Importer CSV": for roles that may write, where the screen can create records. */
export function ImportCsv(c: ContexteOutilsListe) {
  const { occupe, executer } = useOccupation();
  const { creerFiche } = c;
  if (!c.peutEcrire || !creerFiche) return null;

  const choisir = (e: ChangeEvent<HTMLInputElement>) => {
    const fichier = e.target.files?.[0];
    e.target.value = '';
    if (!fichier) return;
    c.fermerTiroir();
    void executer(async () => {
      const r = await importerFichierCsv(c.config, fichier, c.peutEcrire, creerFiche);
      c.afficherMessage(r.message);
      if (r.importees > 0) c.donneesModifiees();
    });
  };

  return (
    <label className={`talvor-btn talvor-btn-fichier${occupe ? ' talvor-btn-occupe' : ''}`} aria-disabled={occupe || undefined}>
      <Icone nom="importer" taille={18} />
      Importer CSV
      <input type="file" accept=".csv,text/csv" data-testid={`csv-import-${c.config.id}`} disabled={occupe} onChange={choisir} />
    </label>
  );
}

/** What the CSV feature places in the module screen. */
export const OUTILS_LISTE_CSV = [ImportCsv, ExportCsv] as const;
export const ACTIONS_SELECTION_CSV = [ExportCsvSelection] as const;
