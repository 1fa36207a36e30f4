// About page: the publisher, the application's visuals and how to reach support.
import { useState } from 'react';
import { AppDescriptor } from '../../../core/application';
import { SITE_EDITEUR, SUPPORT_WHATSAPP } from '../../../core/editeur';
import { ouvrirLienWeb, ouvrirMessageWhatsApp } from '../../../hote/sorties';
import { CarteMessage } from '../../../ui/CarteMessage';
import { Icone } from '../../../ui/Icone';
import type { ProprietesEcran } from '../../../ui/proprietesEcran';

const siteAffiche = SITE_EDITEUR.replace(/^https:\/\//, '').replace(/\/$/, '');

export function EcranAPropos({ c, allerA, disponible }: ProprietesEcran) {
  const [message, setMessage] = useState('');
  const ecrireSupport = async () => {
    const r = await ouvrirMessageWhatsApp(
      `Bonjour TALVOR, j'utilise ${AppDescriptor.nom} ${AppDescriptor.version} pour « ${c.structure.nomOrganisme} ». `,
    );
    setMessage(r.message);
  };
  return (
    <section className="talvor-ecran talvor-apropos" data-testid="ecran-apropos">
      <CarteMessage message={message} onFermer={() => setMessage('')} />
      <div className="talvor-carte talvor-apropos-entete">
        <img className="talvor-apropos-logo" src="./favicon.svg" alt={`Logo ${AppDescriptor.nom}`} width={88} height={88} />
        <div>
          <h1>{AppDescriptor.nom}</h1>
          <p className="talvor-muet">
            Version {AppDescriptor.version} · Code produit {AppDescriptor.codeProduit} · {AppDescriptor.identifiantPaquet}
          </p>
          <p>{AppDescriptor.finalite}</p>
        </div>
      </div>

      <div className="talvor-grille-2">
        <div className="talvor-carte talvor-bloc">
          <h2>L'éditeur</h2>
          <p>
            <strong>TALVOR</strong> conçoit des logiciels de gestion hors ligne pour les organisations d'Afrique centrale et de
            l'Ouest : vos données restent sur votre ordinateur et ne quittent jamais votre réseau local.
          </p>
          <figure className="talvor-visuels-officiels">
            <div className="talvor-visuels-rangee">
              <img src="./medias/logos/logo-velisa-hdr.svg" alt="Logo officiel TALVOR Velisa Pro" />
              <img className="talvor-visuel-carre" src="./medias/logos/logo-velisa-512.png" alt="Icône officielle de l'application" />
              <img className="talvor-visuel-carre" src="./medias/logos/favicon.svg" alt="Emblème TALVOR Velisa" />
            </div>
            <figcaption className="talvor-muet">Visuels officiels de l'application</figcaption>
          </figure>
        </div>
        <div className="talvor-carte talvor-bloc">
          <h2>Contact et assistance</h2>
          <dl className="talvor-contact">
            <dt>Site web</dt>
            <dd>{siteAffiche}</dd>
            <dt>WhatsApp assistance</dt>
            <dd>{SUPPORT_WHATSAPP}</dd>
          </dl>
          <div className="talvor-actions">
            <button type="button" className="talvor-btn talvor-btn-principal" data-testid="apropos-site" onClick={() => void ouvrirLienWeb(SITE_EDITEUR)}>
              <Icone nom="partage" taille={18} className="talvor-icone-inverse" />
              Visiter le site
            </button>
            <button type="button" className="talvor-btn" data-testid="apropos-whatsapp" onClick={() => void ecrireSupport()}>
              Écrire à l'assistance
            </button>
            {disponible('mises_a_jour') && (
              <button type="button" className="talvor-btn" onClick={() => allerA('mises_a_jour')}>
                Mises à jour & Nouveautés
              </button>
            )}
          </div>
        </div>
      </div>
    </section>
  );
}
