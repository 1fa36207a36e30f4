// The settings screen's two backup entries and the dialog they open.
import type { ChangeEvent } from 'react';
import { Icone } from '../../../ui/Icone';
import { lireTexteFichier } from '../lireFichier';
import { DialogueSauvegarde } from './DialogueSauvegarde';
import { MESSAGE_FICHIER_ILLISIBLE } from './textes';
import { useDialogueSauvegarde, type OptionsDialogueSauvegarde } from './useDialogueSauvegarde';

export function BoutonsSauvegarde(p: OptionsDialogueSauvegarde) {
  const d = useDialogueSauvegarde(p);

  const choisirFichier = async (e: ChangeEvent<HTMLInputElement>) => {
    const fichier = e.target.files?.[0];
    e.target.value = '';
    if (!fichier) return;
    try {
      d.ouvrirRestauration(await lireTexteFichier(fichier));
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
      <label className="talvor-btn talvor-btn-fichier">
        <Icone nom="importer" taille={18} />
        Restaurer sauvegarde
        <input type="file" accept="application/json,.json" data-testid="input-restaurer-sauvegarde" onChange={(e) => void choisirFichier(e)} />
      </label>
      {d.etat && <DialogueSauvegarde etat={d.etat} saisir={d.saisir} valider={() => void d.valider()} fermer={d.fermer} />}
    </>
  );
}
