// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { catalogueModules } from '../../../core/catalogue';
import { STRUCTURE_DEFAUT } from '../../../core/structure/structure';
import type { ApercusDocuments, ProprietesApercuContenu } from '../../../ui/documentsFormation';
import { EcranAide } from './EcranAide';

const guides: ProprietesApercuContenu[] = [];
const APERCUS: ApercusDocuments = {
  Contenu: (p) => {
    guides.push(p);
    return <div data-testid="apercu-guide">{p.contenu.titre}</div>;
  },
  Titre: () => null,
};

function monter(avecMisesAJour = true) {
  const rappels = { ouvrirModule: vi.fn(), ouvrirFormation: vi.fn(), ouvrirMisesAJour: vi.fn() };
  render(
    <EcranAide
      modules={catalogueModules}
      structure={STRUCTURE_DEFAUT}
      apercus={APERCUS}
      ouvrirModule={rappels.ouvrirModule}
      ouvrirFormation={rappels.ouvrirFormation}
      ouvrirMisesAJour={avecMisesAJour ? rappels.ouvrirMisesAJour : undefined}
      aujourdhui={() => '01/12/2026'}
    />,
  );
  return rappels;
}

afterEach(cleanup);

describe('écran d’aide', () => {
  it('entête, onglets tirés du catalogue, prise en main sélectionnée', () => {
    monter();
    const ecran = screen.getByTestId('ecran-aide');
    expect(ecran.textContent).toContain('Aide interactive hors ligne — TALVOR Velisa Pro');
    expect(ecran.textContent).toContain('Guide pas-à-pas disponible sans Internet · Assistance WhatsApp : +242');
    const onglets = within(screen.getByRole('tablist')).getAllByRole('tab');
    expect(onglets.map((o) => o.textContent)).toEqual(['Prise en main', ...catalogueModules.map((m) => m.nomCourt || m.nom)]);
    expect(onglets[0].getAttribute('aria-selected')).toBe('true');
    expect(screen.getByTestId('aide-demarrage').querySelectorAll('h2')).toHaveLength(3);
    expect(screen.getByText('1. Travail 100 % hors ligne et données locales')).toBeTruthy();
    expect(screen.getByText('3. Sauvegardes chiffrées et sécurité')).toBeTruthy();
  });

  it('chaque onglet de module et ses liens', () => {
    const r = monter();
    for (const m of catalogueModules) {
      fireEvent.click(screen.getByTestId(`onglet-aide-${m.id}`));
      const sujet = screen.getByTestId(`aide-module-${m.id}`);
      expect(sujet.textContent).toContain(`Module : ${m.nom}`);
      expect(sujet.textContent).toContain(`Objet géré : ${m.objetCentral} · Document associé : ${m.documents[0].nom}.`);
      expect(sujet.querySelectorAll('li')).toHaveLength(4);
      fireEvent.click(screen.getByTestId(`aide-ouvrir-${m.id}`));
      expect(r.ouvrirModule).toHaveBeenLastCalledWith(m.id);
    }
    fireEvent.click(screen.getByTestId('aide-ouvrir-formation'));
    expect(r.ouvrirFormation).toHaveBeenCalled();
    fireEvent.click(screen.getByTestId('onglet-aide-demarrage'));
    fireEvent.click(screen.getByTestId('aide-ouvrir-mises-a-jour'));
    expect(r.ouvrirMisesAJour).toHaveBeenCalled();
  });

  it('appareil collaborateur : pas de bouton vers les mises à jour', () => {
    monter(false);
    expect(screen.getByTestId('aide-sujet-mises_a_jour').textContent).toContain('Mises à jour & Nouveautés');
    expect(screen.queryByTestId('aide-ouvrir-mises-a-jour')).toBeNull();
  });

  it('le guide s’ouvre sous son nom fixe, avec ses messages', () => {
    monter();
    fireEvent.click(screen.getByTestId('btn-pdf-aide'));
    expect(screen.getByTestId('apercu-guide').textContent).toBe("Guide d'utilisation hors ligne — TALVOR Velisa Pro");
    const g = guides.at(-1)!;
    expect(g.nomFichier).toBe('Guide-Aide-vxq.pdf');
    expect(g.messages).toMatchObject({ impression: 'Impression prête.', impressionImpossible: 'Impression impossible.', enregistre: 'Guide PDF enregistré.', exportImpossible: "Échec de l'export PDF." });
    expect(g.contenu.sections).toHaveLength(2 + catalogueModules.length);
  });
});
