// Record boxes: label/value boxes in rows of 2 (portrait) or 3 (landscape); a full-width box
// interrupts the rows.
import type { Content, CustomTableLayout } from 'pdfmake/interfaces';
import type { Orientation, PaireFiche } from '../types';
import { ARDOISE, BLEU, ENCRE, FOND_CLAIR, FOND_MONTANT, GRIS_BORDURE } from './couleurs';

function cadre(horizontal: number, vertical: number): CustomTableLayout {
  return {
    hLineWidth: () => 0.65,
    vLineWidth: () => 0.65,
    hLineColor: () => GRIS_BORDURE,
    vLineColor: () => GRIS_BORDURE,
    paddingLeft: () => horizontal,
    paddingRight: () => horizontal,
    paddingTop: () => vertical,
    paddingBottom: () => vertical,
  };
}

function libelle(paire: PaireFiche): Content {
  return { text: String(paire.libelle ?? '').toUpperCase(), fontSize: 7.5, bold: true, color: ARDOISE, margin: [0, 0, 0, 2] };
}

function boiteDeRangee(paire: PaireFiche): Content {
  const montant = paire.estMontant === true;
  return {
    table: {
      widths: ['*'],
      body: [
        [
          {
            stack: [
              libelle(paire),
              {
                text: String(paire.valeur ?? ''),
                fontSize: 9.5,
                bold: montant,
                color: montant ? BLEU : ENCRE,
                alignment: montant ? 'right' : 'left',
              },
            ],
            fillColor: montant ? FOND_MONTANT : FOND_CLAIR,
          },
        ],
      ],
    },
    layout: cadre(6, 5),
  };
}

function boitePleineLargeur(paire: PaireFiche): Content {
  return {
    table: {
      widths: ['*'],
      body: [
        [
          {
            stack: [libelle(paire), { text: String(paire.valeur ?? ''), fontSize: 9.2, color: ENCRE }],
            fillColor: FOND_CLAIR,
          },
        ],
      ],
    },
    layout: cadre(7, 5),
    margin: [0, 0, 0, 6],
  };
}

function rangee(boites: Content[], parRangee: number): Content {
  const colonnes: Content[] = [...boites];
  while (colonnes.length < parRangee) colonnes.push({ text: '' });
  return { columns: colonnes.map((c) => ({ width: '*', stack: [c] })), columnGap: 8, margin: [0, 0, 0, 6] };
}

export function boitesFiche(paires: readonly PaireFiche[], orientation: Orientation | undefined): Content[] {
  const parRangee = orientation === 'landscape' ? 3 : 2;
  const blocs: Content[] = [];
  let courante: Content[] = [];
  for (const paire of paires) {
    if (paire.pleineLargeur === true) {
      if (courante.length > 0) blocs.push(rangee(courante, parRangee));
      courante = [];
      blocs.push(boitePleineLargeur(paire));
      continue;
    }
    courante.push(boiteDeRangee(paire));
    if (courante.length === parRangee) {
      blocs.push(rangee(courante, parRangee));
      courante = [];
    }
  }
  if (courante.length > 0) blocs.push(rangee(courante, parRangee));
  return blocs;
}
