// The table of the drawn sheet: headings on every page, the page's rows, totals on the last page.
import type { CSSProperties } from 'react';
import {
  aLigneTotaux,
  alignementCorpsDocument,
  alignementEnteteDocument,
  alignementTotalDocument,
  densiteDocument,
  texteRepartition,
  type AlignementDessin,
} from '../alignementDocument';
import { espacement } from '../geometrie';
import type { OptionsDocument } from '../types';
import type { PageVisualiseur } from './pagination';

function style(a: AlignementDessin, options: OptionsDocument): CSSProperties {
  return { textAlign: a.h, verticalAlign: a.v ?? 'middle', padding: espacement(a.pad ?? densiteDocument(options)).ecran };
}

export function TableauFeuille({ options, page }: { options: OptionsDocument; page: PageVisualiseur }) {
  const paysage = options.orientation === 'landscape';
  return (
    <table className="talvor-a4-table" style={{ fontSize: paysage ? 11.5 : 12 }}>
      <thead>
        <tr>
          {options.entetes.map((e, col) => (
            <th key={col} style={style(alignementEnteteDocument(options, col), options)}>
              {e}
            </th>
          ))}
        </tr>
      </thead>
      <tbody>
        {page.lignes.map((ligne, i) => (
          <tr key={page.debut + i} className={i % 2 === 1 ? 'talvor-a4-rayure' : undefined}>
            {ligne.map((cellule, col) => (
              <td key={col} style={style(alignementCorpsDocument(options, page.debut + i, col), options)}>
                {cellule}
              </td>
            ))}
          </tr>
        ))}
      </tbody>
      {page.derniere && aLigneTotaux(options) && (
        <tfoot>
          <tr>
            {(options.ligneTotaux ?? []).map((cellule, col) => (
              <td
                key={col}
                style={{
                  textAlign: options.alignements?.[col] ? alignementTotalDocument(options, col) : col === 0 ? 'left' : 'right',
                  padding: espacement(densiteDocument(options)).ecran,
                }}
              >
                {cellule}
              </td>
            ))}
          </tr>
          {texteRepartition(options) !== undefined && (
            <tr className="talvor-a4-repartition" data-testid="ligne-repartition-a4">
              <td colSpan={options.entetes.length} style={{ textAlign: 'right', padding: espacement(densiteDocument(options)).ecran }}>
                {texteRepartition(options)}
              </td>
            </tr>
          )}
        </tfoot>
      )}
    </table>
  );
}
