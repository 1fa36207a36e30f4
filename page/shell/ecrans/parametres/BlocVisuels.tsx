// Logo, signature and stamp images for A4 documents.
import type { ChangeEvent } from 'react';
import type { Structure } from '../../../core/structure/structure';
import { lireImageDataUrl, MESSAGE_IMAGE_ILLISIBLE, TYPES_IMAGE } from './lireImage';

type CleImage = 'logoDataUrl' | 'signatureDataUrl' | 'cachetDataUrl';
type CleDrapeau = 'afficherLogo' | 'apposerSignature' | 'apposerCachet';

const RANGEES: { image: CleImage; drapeau: CleDrapeau; importer: string; case: string; apercu: string; id: string }[] = [
  { image: 'logoDataUrl', drapeau: 'afficherLogo', importer: 'Importer mon logo', case: 'Afficher mon logo sur les PDF', apercu: 'Aperçu logo', id: 'logo' },
  { image: 'signatureDataUrl', drapeau: 'apposerSignature', importer: 'Importer ma signature', case: 'Apposer ma signature', apercu: 'Aperçu signature', id: 'signature' },
  { image: 'cachetDataUrl', drapeau: 'apposerCachet', importer: 'Importer mon cachet', case: 'Apposer mon cachet', apercu: 'Aperçu cachet', id: 'cachet' },
];

interface Props {
  structure: Structure;
  enregistrer(s: Structure, message?: string): Promise<void>;
  signalerErreur(message: string): void;
}

export function BlocVisuels({ structure: s, enregistrer, signalerErreur }: Props) {
  const importer = (image: CleImage, drapeau: CleDrapeau) => async (e: ChangeEvent<HTMLInputElement>) => {
    const fichier = e.target.files?.[0];
    e.target.value = '';
    if (!fichier) return;
    try {
      const url = await lireImageDataUrl(fichier);
      await enregistrer({ ...s, [image]: url, [drapeau]: true }, 'Visuel importé et activé pour vos documents A4.');
    } catch {
      signalerErreur(MESSAGE_IMAGE_ILLISIBLE);
    }
  };

  return (
    <section className="talvor-carte talvor-bloc" data-testid="bloc-visuels">
      <h2>Logo, signature et cachet client sur vos documents A4 (UNI-17)</h2>
      <div className="talvor-visuels">
        {RANGEES.map((r) => (
          <div key={r.id} className="talvor-visuel">
            <div className="talvor-visuel-apercu">
              {s[r.image] ? <img src={s[r.image]} alt={r.apercu} /> : <span className="talvor-muet">Aucune image</span>}
            </div>
            <label className="talvor-btn talvor-btn-fichier">
              {r.importer}
              <input type="file" accept={TYPES_IMAGE.join(',')} data-testid={`param-import-${r.id}`} onChange={importer(r.image, r.drapeau)} />
            </label>
            <label className="talvor-case">
              <input
                type="checkbox"
                data-testid={`param-case-${r.id}`}
                checked={s[r.drapeau]}
                onChange={(e) => void enregistrer({ ...s, [r.drapeau]: e.target.checked })}
              />
              <span>{r.case}</span>
            </label>
          </div>
        ))}
      </div>
      <div className="talvor-actions">
        <button
          type="button"
          className="talvor-btn"
          data-testid="param-retour-manuscrit"
          onClick={() =>
            void enregistrer(
              { ...s, apposerSignature: false, apposerCachet: false },
              'Retour au manuscrit activé : vos documents laissent un espace libre pour signature manuelle.',
            )
          }
        >
          Retour au manuscrit
        </button>
      </div>
    </section>
  );
}
