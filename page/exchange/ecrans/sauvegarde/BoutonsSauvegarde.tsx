// The settings screen's backup entries (export, restore, check) and the dialog they open.
import type { ChangeEvent } from 'react';
import { Icone } from '../../../ui/Icone';
import { lireTexteFichier } from '../lireFichier';
import { DialogueSauvegarde } from './DialogueSauvegarde';
import { fichierChoisi, LIBELLE_VERIFIER, MESSAGE_FICHIER_ILLISIBLE, TITRE_CHOIX_FICHIER, type FichierChoisi } from './textes';
import { useDialogueSauvegarde, type OptionsDialogueSauvegarde } from './useDialogueSauvegarde';

export function BoutonsSauvegarde(p: OptionsDialogueSauvegarde) {
  const d = useDialogueSauvegarde(p);

  /** Reads the chosen file, resets the picker (the same file can be chosen again), then opens the dialog. */
  const choisirFichier = (ouvrir: (texte: string, fichier: FichierChoisi) => void) => async (e: ChangeEvent<HTMLInputElement>) => {
    const fichier = e.target.files?.[0];
    e.target.value = '';
    if (!fichier) return;
    try {
      ouvrir(await lireTexteFichier(fichier), fichierChoisi(fichier.name, fichier.lastModified));
    } catch {
      p.signaler(MESSAGE_FICHIER_ILLISIBLE, true);
    }
  };

  return (
    <>
      <button type="button" className="talvor-btn talvor-btn-principal" data-testid="btn-exporter-sauvegarde" onClick={d.ouvrirExport}>
        <Icone nom="exporter" taille={18} />
        Exporter sauvegarde AES-256-GCM
      </button>
      <label className="talvor-btn talvor-btn-fichier" title={TITRE_CHOIX_FICHIER}>
        <Icone nom="importer" taille={18} />
        Restaurer sauvegarde
        <input
          type="file"
          accept="application/json,.json"
          title={TITRE_CHOIX_FICHIER}
          data-testid="input-restaurer-sauvegarde"
          onChange={(e) => void choisirFichier(d.ouvrirRestauration)(e)}
        />
      </label>
      <label className="talvor-btn talvor-btn-fichier" title={TITRE_CHOIX_FICHIER}>
        <Icone nom="check" taille={18} />
        {LIBELLE_VERIFIER}
        <input
          type="file"
          accept="application/json,.json"
          title={TITRE_CHOIX_FICHIER}
          data-testid="input-verifier-sauvegarde"
          onChange={(e) => void choisirFichier(d.ouvrirVerification)(e)}
        />
      </label>
      {d.etat && <DialogueSauvegarde etat={d.etat} saisir={d.saisir} valider={() => void d.valider()} fermer={d.fermer} />}
    </>
  );
}
