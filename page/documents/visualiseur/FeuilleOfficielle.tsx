// The parts of the on-screen sheet that change in the publisher's official layout: header, the
// learner's block, signature box and footer text.
import { MARQUE_EDITEUR, NOM_MANAGER_EDITEUR, SLOGAN_EDITEUR, SUPPORT_WHATSAPP, VILLE_EDITEUR } from '../../core/editeur';
import { SVG_CACHET_EDITEUR, SVG_LOGO_EDITEUR, SVG_SIGNATURE_EDITEUR, adresseSvg } from '../titres/visuelsEditeur';
import type { ModeOfficielTalvor } from '../types';

export const piedOfficiel = (): string => `${MARQUE_EDITEUR} — ${SLOGAN_EDITEUR}`;

export function EnteteOfficiel({ reference, officiel, date }: { reference: string; officiel: ModeOfficielTalvor; date: string }) {
  return (
    <header className="talvor-a4-entete talvor-a4-officiel" data-testid="doc-a4-header-3col">
      <div className="talvor-a4-entete-gauche">
        <div className="talvor-a4-marque">{MARQUE_EDITEUR}</div>
        <div className="talvor-a4-slogan">{SLOGAN_EDITEUR}</div>
        <div className="talvor-a4-contact">{`WhatsApp officiel : ${SUPPORT_WHATSAPP}`}</div>
      </div>
      <div className="talvor-a4-entete-centre">
        <img src={adresseSvg(SVG_LOGO_EDITEUR)} alt={`Logo ${MARQUE_EDITEUR}`} className="talvor-a4-logo-editeur" />
      </div>
      <div className="talvor-a4-entete-droite talvor-a4-droite-officielle">
        {reference && (
          <div>
            <strong>Réf. :</strong> {reference}
          </div>
        )}
        <div>{`Réussite : ${officiel.dateReussite}`}</div>
        <div>{`Délivré le : ${date}`}</div>
      </div>
    </header>
  );
}

export function BlocDecerne({ officiel }: { officiel: ModeOfficielTalvor }) {
  return (
    <div className="talvor-a4-decerne" data-testid="doc-a4-decerne">
      <div className="talvor-a4-decerne-a">Décerné à</div>
      <div className="talvor-a4-apprenant">{officiel.apprenant}</div>
      <p className="talvor-a4-corps-officiel">{officiel.corpsTexte}</p>
    </div>
  );
}

export function SignatureOfficielle({ date }: { date: string }) {
  return (
    <div className="talvor-a4-signature talvor-a4-signature-officielle">
      <div className="talvor-a4-fait-a">{`Fait à ${VILLE_EDITEUR}, le ${date}`}</div>
      <div className="talvor-a4-pour">{`POUR ${MARQUE_EDITEUR}`}</div>
      <div className="talvor-a4-manager">Le Manager</div>
      <div className="talvor-a4-images talvor-a4-images-officielles">
        <img src={adresseSvg(SVG_SIGNATURE_EDITEUR)} alt="Signature" className="talvor-a4-sig-editeur" />
        <img src={adresseSvg(SVG_CACHET_EDITEUR)} alt="Cachet" className="talvor-a4-cachet-editeur" />
      </div>
      <div className="talvor-a4-filet-or" />
      <div className="talvor-a4-manager talvor-a4-nom-manager">{NOM_MANAGER_EDITEUR}</div>
    </div>
  );
}
