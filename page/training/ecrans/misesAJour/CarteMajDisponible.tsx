// The available update: version, digest and size, the install button and, while installing, progress.
import { Icone } from '../../../ui/Icone';
import type { ManifesteMaj } from '../../miseAJour/manifeste';
import { largeurBarre, libelleInstaller, ligneEmpreinteTaille, texteProgressionMaj, titreCarteDisponible, type ProgressionMaj } from '../../nouveautes/progression';

interface Props {
  manifeste: ManifesteMaj;
  installation: boolean;
  occupe: boolean;
  progression: ProgressionMaj | null;
  onInstaller(): void;
}

export function CarteMajDisponible({ manifeste, installation, occupe, progression, onInstaller }: Props) {
  return (
    <div className="talvor-carte talvor-carte-maj" data-testid="carte-maj-disponible">
      <h2>{titreCarteDisponible(manifeste)}</h2>
      <p className="talvor-muet">{ligneEmpreinteTaille(manifeste)}</p>
      <button type="button" className="talvor-btn talvor-btn-principal" data-testid="btn-installer-maj" disabled={occupe} onClick={onInstaller}>
        <Icone nom="exporter" taille={18} className="talvor-icone-inverse" />
        {installation ? 'Téléchargement sécurisé…' : libelleInstaller(manifeste)}
      </button>
      {installation && progression && (
        <div className="talvor-progression-maj" data-testid="barre-progression-maj">
          <div className="talvor-progression-textes">
            <span>{progression.etape}</span>
            <span>{texteProgressionMaj(progression)}</span>
          </div>
          <div className="talvor-progression-piste" role="progressbar" aria-valuemin={0} aria-valuemax={100} aria-valuenow={progression.pct}>
            <div className="talvor-progression-barre" style={{ width: `${largeurBarre(progression.pct)}%` }} />
          </div>
        </div>
      )}
    </div>
  );
}
