// Style sheet of the print page.
import { geometrieA4 } from '../geometrie';
import type { Orientation } from '../types';

export function feuilleStyle(orientation: Orientation): string {
  const g = geometrieA4(orientation);
  const paysage = orientation === 'landscape';
  return `
@page { size: A4 ${paysage ? 'landscape' : 'portrait'}; margin: ${g.margeCssMm}mm; }
* { box-sizing: border-box; -webkit-print-color-adjust: exact; print-color-adjust: exact; }
body { font-family: Inter, Arial, sans-serif; color: #111318; background: #fff; margin: 0; }
.bande { height: 5px; margin-bottom: 10px; background: linear-gradient(to right, #1D3F91 0, #1D3F91 74%, #E8A808 74%, #E8A808 100%); }
.entete { display: grid; grid-template-columns: 1fr auto 1fr; gap: 14px; align-items: center; padding: 12px; border-bottom: 2px solid #1D3F91; margin-bottom: 16px; }
.organisme { font-weight: 800; color: #1D3F91; font-size: 15px; }
.logo { max-height: 54px; max-width: 110px; object-fit: contain; }
.mentions { text-align: right; font-size: 11.5px; color: #334155; white-space: pre-line; }
h1 { text-align: center; font-size: 16px; text-transform: uppercase; color: #1D3F91; margin: 0 0 12px; }
.boites { display: grid; grid-template-columns: repeat(${paysage ? 3 : 2}, 1fr); row-gap: 8px; column-gap: 10px; margin-bottom: 12px; }
.boite { border: 0.75pt solid #CBD5E1; border-radius: 5px; padding: 6px 9px; background: #F8FAFC; break-inside: avoid; page-break-inside: avoid; }
.boite.pleine { grid-column: 1 / -1; }
.boite.montant { background: #EEF2FF; }
.libelle { font-size: 9.5px; font-weight: bold; color: #475569; text-transform: uppercase; }
.valeur { font-size: 12px; font-weight: 600; color: #111318; margin-top: 2px; white-space: pre-line; }
.boite.montant .valeur { font-weight: 800; color: #1D3F91; text-align: right; }
table { width: 100%; border-collapse: collapse; border: 1pt solid #64748B; font-size: ${paysage ? 11 : 12}px; table-layout: auto; }
thead { display: table-header-group; }
tr { break-inside: avoid; page-break-inside: avoid; }
th { background: #1D3F91; color: #fff; border: 0.75pt solid #93A8D8; overflow-wrap: anywhere; }
td { border: 0.75pt solid #94A3B8; }
tr.pair td { background: #F8FAFC; }
tr.totaux td { background: #E4E7EC; font-weight: bold; }
tr.totaux.repartition td { font-weight: normal; }
.section { margin-bottom: 10px; break-inside: avoid; page-break-inside: avoid; }
.section.simple, .section.juridique { border: 0.75pt solid #CBD5E1; border-radius: 6px; padding: 8px 10px; background: #F8FAFC; }
.section.juridique { border-color: #E8A808; background: #FFFBEB; }
.section h2 { font-size: 12.5px; color: #1D3F91; margin: 0 0 4px; }
.section p, .section li { font-size: 11.5px; line-height: 1.45; margin: 0 0 4px; }
.somme { margin: 10px 0; padding: 8px 10px; border: 0.75pt solid #1D3F91; border-radius: 5px; background: #EEF2FF; font-size: 11.5px; }
.signature { margin: 20px 0 0 auto; width: 270px; text-align: center; font-size: 12px; break-inside: avoid; page-break-inside: avoid; }
.fonction { font-weight: bold; margin-top: 4px; }
.images { display: flex; justify-content: center; align-items: center; gap: 12px; margin: 8px 0; }
.images .sig { max-height: 66px; max-width: 130px; }
.images .cachet { max-height: 76px; max-width: 76px; }
.importee { font-size: 10px; color: #64748B; font-style: italic; }
.a-signer { color: #64748B; font-size: 11px; margin: 26px 0 34px; }
.nom { font-weight: 800; color: #1D3F91; margin-top: 6px; }
.cloture { margin-top: 18px; padding-top: 8px; border-top: 1px solid #CBD5E1; display: flex; justify-content: space-between; font-size: 10.5px; color: #5A6070; }
`;
}
