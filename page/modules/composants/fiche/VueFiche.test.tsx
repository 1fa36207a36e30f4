// @vitest-environment jsdom
import { cleanup, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, test } from 'vitest';
import { moduleParId } from '../../../core/catalogue';
import { VueFiche } from './VueFiche';

afterEach(cleanup);

describe('record sheet labels', () => {
  test('a required field is labelled with " *", an optional one is not', () => {
    const m1 = moduleParId('module1')!;
    const fiche = {
      id: 'f-1',
      op_uuid: 'op-1',
      version_enregistrement: 3,
      cree_le: '2026-11-29T10:00:00.000Z',
      modifie_le: '2026-11-29T10:00:00.000Z',
      est_exemple: false,
      est_formation: false,
      code_reunion: 'REU-2026-0001',
      date_reunion: '29/11/2026',
      conducteur_louange: 'Frère Paul',
      montant_verse: 18500,
      statut: 'Tenue',
      observations: 'Bonne participation',
    };
    const rien = () => undefined;
    render(
      <VueFiche
        config={m1}
        fiche={fiche}
        devise="FCFA"
        peutEcrire
        peutSupprimer
        contexte={{ config: m1, devise: 'FCFA', peutEcrire: true, afficherMessage: rien, donneesModifiees: rien, partagerFiche: rien }}
        onModifier={rien}
        onSupprimer={rien}
        onWhatsApp={rien}
      />,
    );
    const libelles = Array.from(screen.getByTestId('fiche-module1').querySelectorAll('dt'), (dt) => dt.textContent);
    expect(libelles).toEqual([
      'Réf. réunion *',
      'Date réunion *',
      'Type de réunion *',
      'Animateur principal *',
      'Thème & passage *',
      'Participants *',
      'Offrande collectée (FCFA) *',
      'Statut *',
      'Notes de réunion',
    ]);
  });
});
