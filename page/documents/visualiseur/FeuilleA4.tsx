// One on-screen A4 sheet, laid out like the PDF: band, header, title, boxes, table, sections,
// amount in words, signature and footer.
import { forwardRef } from 'react';
import { tailleFeuillePx } from '../geometrie';
import { libelleOrientation } from '../preferences/orientation';
import {
  TEXTE_ARRETE_SOMME,
  TEXTE_SIGNATURE_IMPORTEE,
  TEXTE_SIGNATURE_MAIN,
  afficherLogo,
  fonctionSignataire,
  imagesSignature,
  nomSignataire,
  textePiedPage,
  texteFaitA,
} from '../textes';
import type { ModeOfficielTalvor, OptionsDocument } from '../types';
import { BlocDecerne, EnteteOfficiel, SignatureOfficielle, piedOfficiel } from './FeuilleOfficielle';
import { sousTitreVisualiseur, type PageVisualiseur } from './pagination';
import { TableauFeuille } from './TableauFeuille';
import { orientationDepuis } from '../../core/orientation';

interface Props {
  options: OptionsDocument;
  page: PageVisualiseur;
  numero: number;
  total: number;
  date: string;
  /** The publisher's official layout (certificates, diploma). */
  officiel?: ModeOfficielTalvor;
}

function Entete({ options, date }: { options: OptionsDocument; date: string }) {
  const s = options.structure;
  const reference = String(options.reference ?? '').trim();
  const droite = [
    s.mentionsDroite,
    reference ? `Réf. : ${reference}` : '',
    `Date : ${date}`,
    `Format : A4 ${options.orientation === 'landscape' ? 'Paysage' : 'Portrait'}`,
  ].filter((l) => String(l ?? '').trim() !== '');
  return (
    <header className="talvor-a4-entete" data-testid="doc-a4-header-3col">
      <div className="talvor-a4-entete-gauche">
        <div className="talvor-a4-organisme">{s.nomOrganisme}</div>
        {(s.niveaux ?? []).filter((n) => String(n ?? '').trim() !== '').map((n, i) => (
          <div key={i} className="talvor-a4-niveau">
            {n}
          </div>
        ))}
      </div>
      <div className="talvor-a4-entete-centre">{afficherLogo(s) && <img src={s.logoDataUrl} alt="Logo entreprise" />}</div>
      <div className="talvor-a4-entete-droite">{droite.join('\n')}</div>
    </header>
  );
}

function Signature({ options, date }: { options: OptionsDocument; date: string }) {
  const s = options.structure;
  const images = imagesSignature(s);
  const nom = nomSignataire(s);
  return (
    <div className="talvor-a4-signature">
      <div className="talvor-a4-fait-a">{texteFaitA(s, date)}</div>
      <div className="talvor-a4-fonction">{fonctionSignataire(s)}</div>
      {images.signature || images.cachet ? (
        <>
          <div className="talvor-a4-images">
            {images.signature && <img src={images.signature} alt="Signature" className="talvor-a4-img-signature" />}
            {images.cachet && <img src={images.cachet} alt="Cachet" className="talvor-a4-img-cachet" />}
          </div>
          <div className="talvor-a4-importee">{TEXTE_SIGNATURE_IMPORTEE}</div>
        </>
      ) : (
        <div className="talvor-a4-signer">{TEXTE_SIGNATURE_MAIN}</div>
      )}
      {String(s.signataireNom ?? '').trim() !== '' && nom && <div className="talvor-a4-nom">{nom}</div>}
    </div>
  );
}

export const FeuilleA4 = forwardRef<HTMLDivElement, Props>(function FeuilleA4({ options, page, numero, total, date, officiel }, ref) {
  const orientation = orientationDepuis(options.orientation);
  const taille = tailleFeuillePx(orientation);
  const paires = options.pairesFiche ?? [];
  return (
    <div
      ref={ref}
      className="talvor-a4-feuille"
      data-testid="apercu-feuille-a4"
      data-orientation={orientation}
      style={{ width: taille.largeur, minHeight: taille.hauteur }}
    >
      <div className="talvor-a4-bande" />
      {officiel ? (
        <EnteteOfficiel reference={String(options.reference ?? '').trim()} officiel={officiel} date={date} />
      ) : (
        <Entete options={options} date={date} />
      )}
      <h1 className="talvor-a4-titre" style={{ fontSize: orientation === 'landscape' ? 16 : 15.5 }}>
        {options.titre}
      </h1>
      <p className="talvor-a4-sous-titre">{sousTitreVisualiseur(options, libelleOrientation(orientation))}</p>
      {officiel && <BlocDecerne officiel={officiel} />}
      {paires.length > 0 && (
        <div className={`talvor-a4-boites talvor-a4-boites-${orientation}`} data-testid="doc-a4-fiche-structuree">
          {paires.map((p, i) => (
            <div
              key={i}
              className={`talvor-a4-boite${p.estMontant ? ' talvor-a4-montant' : ''}${p.pleineLargeur ? ' talvor-a4-pleine' : ''}`}
            >
              <div className="talvor-a4-libelle">{p.libelle}</div>
              <div className="talvor-a4-valeur">{p.valeur}</div>
            </div>
          ))}
        </div>
      )}
      {options.entetes.length > 0 && <TableauFeuille options={options} page={page} />}
      {page.derniere && options.mentionSommeEnLettres && (
        <div className="talvor-a4-somme" data-testid="doc-a4-somme-lettres">
          <strong>{TEXTE_ARRETE_SOMME}</strong> {options.mentionSommeEnLettres}.
        </div>
      )}
      {(options.sections ?? []).length > 0 && (
        <div className="talvor-a4-sections">
          {(options.sections ?? []).map((s, i) => (
            <section key={i} className={`talvor-a4-section${s.encadre ? ` talvor-a4-section-${s.encadre}` : ''}`}>
              <h2>{s.titre}</h2>
              {s.paragraphes.map((t, j) => (
                <p key={j}>{t}</p>
              ))}
              {s.points && s.points.length > 0 && (
                <ul>
                  {s.points.map((t, j) => (
                    <li key={j}>{t}</li>
                  ))}
                </ul>
              )}
            </section>
          ))}
        </div>
      )}
      {page.derniere && options.signable !== false && (officiel ? <SignatureOfficielle date={date} /> : <Signature options={options} date={date} />)}
      <div className="talvor-a4-espace" />
      <footer className="talvor-a4-pied">
        <span>{officiel ? piedOfficiel() : options.structure.nomOrganisme}</span>
        <strong>{textePiedPage(orientation, numero, total)}</strong>
      </footer>
    </div>
  );
});
