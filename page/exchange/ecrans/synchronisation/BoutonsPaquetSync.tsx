// Export and import of the synchronisation package: the file carried by hand between two
// installations that cannot reach each other over the network.
import { useState, type ChangeEvent } from 'react';
import { enregistrerFichier } from '../../../hote/sorties/enregistrer';
import { Icone } from '../../../ui/Icone';
import { ajouterConflitsEnAttente } from '../../conflits/enAttente';
import { importerPaquetSync, preparerPaquetSync } from '../../synchronisation';
import { MESSAGE_PAQUET_INVALIDE, messageExportPaquet } from '../../synchronisation/messages';
import { lireTexteFichier } from '../lireFichier';
import { texteErreur } from '../../../hote/pont';

interface Props {
  /** The signed-in account's identifier, written in the journal. */
  utilisateur: string;
  /** One sentence for the screen's message line. */
  signaler(message: string): void;
  /** Records changed: the counts and the sharing relay follow. */
  donneesModifiees(): void;
}

export function BoutonsPaquetSync({ utilisateur, signaler, donneesModifiees }: Props) {
  const [occupe, setOccupe] = useState(false);

  const exporter = async () => {
    setOccupe(true);
    try {
      const p = await preparerPaquetSync();
      const r = await enregistrerFichier(p.nomFichier, p.typeMedia, p.contenuBase64, false);
      signaler(r.ok ? messageExportPaquet(p.suppressions, r.message) : r.message);
    } catch (e) {
      signaler(`Export du paquet impossible : ${texteErreur(e)}`);
    } finally {
      setOccupe(false);
    }
  };

  const importer = async (e: ChangeEvent<HTMLInputElement>) => {
    const fichier = e.target.files?.[0];
    e.target.value = '';
    if (!fichier) return;
    setOccupe(true);
    try {
      const r = await importerPaquetSync(await lireTexteFichier(fichier), utilisateur);
      if (r.ok) {
        ajouterConflitsEnAttente(r.listeConflits);
        donneesModifiees();
      }
      signaler(r.message);
    } catch {
      signaler(MESSAGE_PAQUET_INVALIDE);
    } finally {
      setOccupe(false);
    }
  };

  return (
    <>
      <button type="button" className="talvor-btn" data-testid="btn-exporter-paquet-sync" disabled={occupe} onClick={() => void exporter()}>
        <Icone nom="exporter" taille={18} />
        Exporter paquet sync (.json)
      </button>
      <label className="talvor-btn talvor-btn-fichier" data-testid="label-importer-paquet-sync">
        <Icone nom="importer" taille={18} />
        Importer paquet sync (.json)
        <input type="file" accept="application/json" data-testid="input-importer-paquet-sync" disabled={occupe} onChange={(e) => void importer(e)} />
      </label>
    </>
  );
}
