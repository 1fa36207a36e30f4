// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Orientation } from '../../core/orientation';
import {
  MESSAGE_FENETRE_IMPRESSION,
  MESSAGE_IMPRESSION_ENVOYEE,
  MESSAGE_WHATSAPP,
  PREFIXE_ECHEC_IMPRESSION,
  enregistrerFichier,
  imprimerPage,
  nomDossierApplication,
  ouvrirLienWeb,
  ouvrirMessageWhatsApp,
  partagerFichier,
} from '.';

const BONJOUR_B64 = 'Qm9uam91ciDDoCB0b3Vz'; // "Bonjour à tous" in UTF-8

function hote(reponse: (commande: string, args: Record<string, unknown>) => Promise<unknown>) {
  const invoquer = vi.fn(reponse);
  window.talvorHote = { invoquer: (c, a) => invoquer(c, a as Record<string, unknown>) };
  return invoquer;
}

function lireBlob(blob: Blob): Promise<string> {
  return new Promise((resolve, reject) => {
    const lecteur = new FileReader();
    lecteur.onload = () => resolve(new TextDecoder().decode(lecteur.result as ArrayBuffer));
    lecteur.onerror = () => reject(lecteur.error);
    lecteur.readAsArrayBuffer(blob);
  });
}

afterEach(() => {
  delete window.talvorHote;
  vi.useRealTimers();
  vi.restoreAllMocks();
  document.body.innerHTML = '';
});

describe('nomDossierApplication', () => {
  it.each([
    [undefined, 'TALVOR Velisa Pro'],
    ['TALVOR Velisa Pro', 'TALVOR Velisa Pro'],
    ['Église Évangélique', 'Eglise Evangelique'],
    ['  Café/Prière: 2026 ', 'CafePriere 2026'],
    ['mon_groupe-01', 'mon_groupe-01'],
    ['../..', 'TALVOR'],
    ['', 'TALVOR'],
    ['祈り', 'TALVOR'],
  ])('%j → %j', (nom, attendu) => {
    expect(nomDossierApplication(nom)).toBe(attendu);
  });
});

describe('enregistrer un fichier', () => {
  describe('sans hôte : téléchargement du navigateur', () => {
    let blobs: Blob[];
    let clics: { download: string; href: string; dansLaPage: boolean }[];

    beforeEach(() => {
      blobs = [];
      clics = [];
      URL.createObjectURL = vi.fn((b: Blob) => {
        blobs.push(b);
        return `blob:talvor/${blobs.length}`;
      });
      URL.revokeObjectURL = vi.fn();
      vi.spyOn(HTMLAnchorElement.prototype, 'click').mockImplementation(function (this: HTMLAnchorElement) {
        clics.push({ download: this.download, href: this.href, dansLaPage: document.body.contains(this) });
      });
    });

    it('télécharge les octets décodés sous le nom du fichier, puis nettoie', async () => {
      vi.useFakeTimers();
      const r = await enregistrerFichier('Synthese-vxq.txt', 'text/plain', 'Qm9uam91\nciDDoCB0\r\nb3Vz', true);
      expect(r).toEqual({ ok: true, chemin: 'Synthese-vxq.txt', message: 'Fichier « Synthese-vxq.txt » téléchargé.' });
      expect(clics).toEqual([{ download: 'Synthese-vxq.txt', href: 'blob:talvor/1', dansLaPage: true }]);
      expect(blobs[0].type).toBe('text/plain');

      vi.advanceTimersByTime(1499);
      expect(URL.revokeObjectURL).not.toHaveBeenCalled();
      vi.advanceTimersByTime(1);
      expect(URL.revokeObjectURL).toHaveBeenCalledWith('blob:talvor/1');
      expect(document.querySelectorAll('a')).toHaveLength(0);
      vi.useRealTimers(); // the file reader runs on real timers
      expect(await lireBlob(blobs[0])).toBe('Bonjour à tous');
    });

    it('un contenu base64 invalide échoue avec un message, sans téléchargement', async () => {
      const r = await enregistrerFichier('a.pdf', 'application/pdf', 'QUJD*');
      expect(r.ok).toBe(false);
      expect(r.message).toMatch(/^Échec du téléchargement : ./);
      expect(clics).toEqual([]);
    });

    it('partager revient à enregistrer', async () => {
      expect(await partagerFichier('a.csv', 'text/csv', BONJOUR_B64, 'Liste')).toEqual({
        ok: true,
        message: 'Fichier prêt à partager : a.csv',
      });
    });
  });

  describe('avec hôte', () => {
    it('passe le dossier, le nom, le contenu et l’ouverture à l’hôte', async () => {
      const invoquer = hote(async () => '/home/u/Documents/TALVOR Velisa Pro/recu.pdf');
      const r = await enregistrerFichier('recu.pdf', 'application/pdf', BONJOUR_B64, true);
      expect(invoquer).toHaveBeenCalledWith('enregistrer_fichier_local', {
        dossierApp: 'TALVOR Velisa Pro',
        nomFichier: 'recu.pdf',
        contenuBase64: BONJOUR_B64,
        ouvrirApres: true,
      });
      expect(r).toEqual({
        ok: true,
        chemin: '/home/u/Documents/TALVOR Velisa Pro/recu.pdf',
        message: 'Fichier enregistré dans : /home/u/Documents/TALVOR Velisa Pro/recu.pdf',
      });
    });

    it('un refus de l’hôte est rapporté avec son texte', async () => {
      hote(async () => {
        throw new Error('Écriture fichier impossible : Permission non accordée');
      });
      expect(await enregistrerFichier('recu.pdf', 'application/pdf', BONJOUR_B64)).toEqual({
        ok: false,
        chemin: '',
        message: "Échec d'enregistrement Windows : Écriture fichier impossible : Permission non accordée",
      });
    });

    it('partager enregistre sans ouvrir et donne le chemin', async () => {
      const invoquer = hote(async () => '/home/u/Documents/TALVOR Velisa Pro/a.csv');
      expect(await partagerFichier('a.csv', 'text/csv', BONJOUR_B64, 'Liste')).toEqual({
        ok: true,
        message: 'Fichier prêt à partager : /home/u/Documents/TALVOR Velisa Pro/a.csv',
      });
      expect(invoquer.mock.calls[0][1]).toMatchObject({ ouvrirApres: false });
    });

    it('un partage refusé garde le message de l’enregistrement', async () => {
      hote(async () => {
        throw 'Création dossier impossible : disque plein';
      });
      expect(await partagerFichier('a.csv', 'text/csv', BONJOUR_B64)).toEqual({
        ok: false,
        message: "Échec d'enregistrement Windows : Création dossier impossible : disque plein",
      });
    });
  });
});

describe('liens web et WhatsApp', () => {
  let ouvertures: unknown[][];
  beforeEach(() => {
    ouvertures = [];
    vi.spyOn(window, 'open').mockImplementation((...args: unknown[]) => {
      ouvertures.push(args);
      return null;
    });
  });

  it.each(['http://www.talvor-app.com/', 'javascript:alert(1)', 'ftp://x', '', ' https://x'])(
    '%j est refusé avant l’hôte',
    async (adresse) => {
      const invoquer = hote(async () => null);
      expect(await ouvrirLienWeb(adresse)).toBe(false);
      expect(invoquer).not.toHaveBeenCalled();
      expect(ouvertures).toEqual([]);
    },
  );

  it('sans hôte, un nouvel onglet sans référent', async () => {
    expect(await ouvrirLienWeb('HTTPS://www.talvor-app.com/aide')).toBe(true);
    expect(ouvertures).toEqual([['HTTPS://www.talvor-app.com/aide', '_blank', 'noopener,noreferrer']]);
  });

  it('avec hôte, l’hôte ouvre ; s’il refuse, le nouvel onglet prend le relais', async () => {
    const invoquer = hote(async () => null);
    expect(await ouvrirLienWeb('https://www.talvor-app.com/')).toBe(true);
    expect(invoquer).toHaveBeenCalledWith('ouvrir_url_externe', { url: 'https://www.talvor-app.com/' });
    expect(ouvertures).toEqual([]);

    hote(async () => {
      throw new Error('Adresse refusée');
    });
    expect(await ouvrirLienWeb('https://exemple.org/')).toBe(true);
    expect(ouvertures).toEqual([['https://exemple.org/', '_blank', 'noopener,noreferrer']]);
  });

  it.each([
    ['Bonjour & merci', '+242 06 541 27 83', 'https://wa.me/242065412783?text=Bonjour%20%26%20merci'],
    ['Réunion à 17h30 ?', '', 'https://wa.me/242066123456?text=R%C3%A9union%20%C3%A0%2017h30%20%3F'],
    ['x', 'pas de numéro', 'https://wa.me/242066123456?text=x'],
  ])('WhatsApp %j au %j', async (texte, telephone, url) => {
    const invoquer = hote(async () => null);
    expect(await ouvrirMessageWhatsApp(texte, telephone)).toEqual({ ok: true, url, message: MESSAGE_WHATSAPP });
    expect(invoquer).toHaveBeenCalledWith('ouvrir_url_externe', { url });
  });
});

const aImprimer = (htmlImprimable: string, nomTache = '', orientation: Orientation = 'portrait') => ({
  pdfBase64: '',
  htmlImprimable,
  nomTache,
  orientation,
  margeMm: orientation === 'landscape' ? 10 : 12,
});

describe('imprimer une page avec l’hôte', () => {
  it('confie la page, son nom, son orientation et sa marge à l’hôte, sans cadre dans la page', async () => {
    const invoquer = hote(async () => null);
    const impressionPage = vi.spyOn(window, 'print').mockImplementation(() => {});
    const r = await imprimerPage(aImprimer('<h1>Journal</h1>', 'Journal', 'landscape'));
    expect(r).toEqual({ ok: true, message: MESSAGE_IMPRESSION_ENVOYEE });
    expect(invoquer).toHaveBeenCalledWith('imprimer_page', {
      htmlImprimable: '<h1>Journal</h1>',
      nomTache: 'Journal',
      orientation: 'landscape',
      margeMm: 10,
    });
    expect(document.querySelector('iframe')).toBeNull();
    expect(impressionPage).not.toHaveBeenCalled();
  });

  it('un refus de l’hôte est rapporté tel quel, sans rien imprimer d’autre', async () => {
    hote(async () => {
      throw new Error('la page à imprimer est vide.');
    });
    const impressionPage = vi.spyOn(window, 'print').mockImplementation(() => {});
    expect(await imprimerPage(aImprimer(''))).toEqual({
      ok: false,
      message: `${PREFIXE_ECHEC_IMPRESSION}la page à imprimer est vide.`,
    });
    expect(document.querySelector('iframe')).toBeNull();
    expect(impressionPage).not.toHaveBeenCalled();
  });
});

describe('imprimer une page sans hôte', () => {
  it('écrit la page dans un cadre invisible, imprime après 180 ms, retire le cadre 3 s plus tard', async () => {
    vi.useFakeTimers();
    const impressionPage = vi.spyOn(window, 'print').mockImplementation(() => {});
    const r = await imprimerPage(aImprimer('<html><body><h1>Reçu A4</h1></body></html>', 'recu-offrande-a4', 'portrait'));
    expect(r).toEqual({ ok: true, message: MESSAGE_IMPRESSION_ENVOYEE });

    const cadre = document.querySelector('iframe')!;
    expect(cadre).not.toBeNull();
    expect(cadre.style).toMatchObject({ position: 'fixed', width: '0px', height: '0px', visibility: 'hidden' });
    // Sandboxed without scripts: nothing in the printed HTML can run.
    expect(cadre.getAttribute('sandbox')).toBe('allow-same-origin allow-modals');
    expect(cadre.contentDocument?.querySelector('h1')?.textContent).toBe('Reçu A4');
    vi.spyOn(cadre.contentWindow!, 'focus').mockImplementation(() => {});
    const impressionCadre = vi.spyOn(cadre.contentWindow!, 'print').mockImplementation(() => {});

    vi.advanceTimersByTime(179);
    expect(impressionCadre).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(impressionCadre).toHaveBeenCalledTimes(1);
    expect(impressionPage).not.toHaveBeenCalled();
    vi.advanceTimersByTime(2999);
    expect(document.querySelector('iframe')).not.toBeNull();
    vi.advanceTimersByTime(1);
    expect(document.querySelector('iframe')).toBeNull();
  });

  it('si le cadre ne peut imprimer, la page entière est imprimée', async () => {
    vi.useFakeTimers();
    const impressionPage = vi.spyOn(window, 'print').mockImplementation(() => {});
    await imprimerPage(aImprimer('<p>x</p>', 'journal', 'landscape'));
    const cadre = document.querySelector('iframe')!;
    vi.spyOn(cadre.contentWindow!, 'focus').mockImplementation(() => {});
    vi.spyOn(cadre.contentWindow!, 'print').mockImplementation(() => {
      throw new Error('bloqué');
    });
    vi.advanceTimersByTime(180);
    expect(impressionPage).toHaveBeenCalledTimes(1);
  });

  it('une erreur à la préparation imprime la page entière', async () => {
    const impressionPage = vi.spyOn(window, 'print').mockImplementation(() => {});
    vi.spyOn(document.body, 'appendChild').mockImplementation(() => {
      throw new Error('DOM indisponible');
    });
    expect(await imprimerPage(aImprimer('<p>x</p>'))).toEqual({ ok: true, message: MESSAGE_FENETRE_IMPRESSION });
    expect(impressionPage).toHaveBeenCalledTimes(1);
  });
});
