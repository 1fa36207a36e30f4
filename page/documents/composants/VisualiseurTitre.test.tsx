// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { SLOGAN_EDITEUR } from '../../core/editeur';
import type { TitreImprimable } from '../../ui/documentsFormation';
import { VisualiseurTitre } from './VisualiseurTitre';

const TITRE: TitreImprimable = {
  textes: {
    marque: 'TALVOR',
    slogan: SLOGAN_EDITEUR,
    ligneContact: 'WhatsApp officiel : +242 06 612 34 56',
    reference: 'Réf. : CERT-VXQ-MODULE1-3978',
    reussite: 'Réussite : 01/12/2026',
    delivrance: 'Délivré le : 02/12/2026',
    titre: 'CERTIFICAT OFFICIEL DE RÉUSSITE DE MODULE',
    decerneA: 'Décerné à',
    apprenant: 'Awa Mbemba',
    faitA: 'Fait à Brazzaville, le 02/12/2026',
    pourEditeur: 'POUR TALVOR',
    fonctionSignataire: 'Le Manager',
    nomSignataire: 'Grâce-Divine Mabiala',
    piedGauche: `TALVOR — ${SLOGAN_EDITEUR}`,
    piedDroit: 'Réf. CERT-VXQ-MODULE1-3978 · Page 1 sur 1',
  },
  corps: { pdf: 'corps pdf', impression: 'corps impression', visualiseur: 'TALVOR certifie que Awa Mbemba a réussi le module « M » de TALVOR Velisa Pro avec la note vérifiée de 16/20.' },
  lignes: [['Module validé', 'M — Note 16/20']],
  reference: 'CERT-VXQ-MODULE1-3978',
  dateReussite: '01/12/2026',
  dateDelivrance: '02/12/2026',
  orientation: 'portrait',
  nomFichier: 'Certificat-TALVOR-CERT-VXQ-MODULE1-3978.pdf',
};

const MESSAGES = { impression: 'Impression du titre officiel prête.', enregistre: 'Titre PDF enregistré.', ouvert: 'Titre PDF ouvert.' };

afterEach(() => {
  cleanup();
  delete window.talvorHote;
});

describe('titre officiel dans le visualiseur', () => {
  it('mise en page de l’éditeur sur une page', () => {
    render(<VisualiseurTitre titre={TITRE} messages={MESSAGES} onFermer={() => undefined} />);
    const feuille = screen.getByTestId('apercu-feuille-a4');
    const entete = screen.getByTestId('doc-a4-header-3col').textContent ?? '';
    for (const t of ['TALVOR', SLOGAN_EDITEUR, 'WhatsApp officiel : +242', 'Réf. : CERT-VXQ-MODULE1-3978', 'Réussite : 01/12/2026', 'Délivré le : 02/12/2026']) expect(entete).toContain(t);
    expect(screen.getByTestId('doc-a4-decerne').textContent).toBe(`Décerné àAwa Mbemba${TITRE.corps.visualiseur}`);
    expect(feuille.textContent).toContain('Fait à Brazzaville, le 02/12/2026POUR TALVORLe Manager');
    expect(feuille.textContent).toContain(`TALVOR — ${SLOGAN_EDITEUR}`);
    expect(screen.getByTestId('doc-page-ind').textContent).toBe('Page 1 sur 1');
    expect(screen.getByRole('dialog').getAttribute('aria-label')).toBe('Visualiseur PDF A4 : CERTIFICAT OFFICIEL DE RÉUSSITE DE MODULE');
    fireEvent.click(screen.getByTestId('orientation-apercu-landscape'));
    expect(screen.getByTestId('apercu-feuille-a4').getAttribute('data-orientation')).toBe('landscape');
  });

  it('enregistrer : le PDF du titre sous son nom, sans ouverture ; le message de l’hôte', async () => {
    const appels: Record<string, unknown>[] = [];
    window.talvorHote = {
      invoquer: async (commande: string, args: object) => {
        appels.push({ commande, ...(args as Record<string, unknown>) });
        return '/home/awa/Documents/TALVOR Velisa Pro/Certificat-TALVOR-CERT-VXQ-MODULE1-3978.pdf';
      },
    };
    render(<VisualiseurTitre titre={TITRE} messages={MESSAGES} onFermer={() => undefined} />);
    fireEvent.click(screen.getByTestId('apercu-telecharger-pdf'));
    await waitFor(() => expect(screen.getByTestId('doc-statut').textContent).toContain('Fichier enregistré dans : /home/awa/Documents'), { timeout: 15000 });
    expect(appels[0]).toMatchObject({ commande: 'enregistrer_fichier_local', nomFichier: 'Certificat-TALVOR-CERT-VXQ-MODULE1-3978.pdf', ouvrirApres: false });
    expect(String(appels[0].contenuBase64).startsWith('JVBERi')).toBe(true);
  });
});
