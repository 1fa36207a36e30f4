/**
 * A collaborator's view of the owner's PC over the Wi-Fi, without leaving 127.0.0.1: Chromium is
 * given this proxy and opens the page at a plain-HTTP address of the local network
 * (ADRESSE_RESEAU_LOCAL, a documentation address never reached); the proxy hands every request to
 * 127.0.0.1 on the same port. The page's origin is then what a phone sees — not a secure context,
 * so no crypto.subtle and no crypto.randomUUID — and its Host header an address, as the sharing
 * server expects.
 *
 *   const reseau = await lancerReseauLocal();
 *   const session = await lancerChromium({ largeur: 390, hauteur: 844, tactile: true, proxy: reseau.proxy });
 *   const page = await session.ouvrir(adresseReseauLocal('http://127.0.0.1:47820/rejoindre-equipe?invite=123456'));
 *   await reseau.fermer();
 *
 * When nothing listens on 127.0.0.1 at that port (the owner's program closed), the connection is
 * dropped without an answer: the page sees a network failure, as on a phone, not an HTTP error.
 */
import { createServer, request, type IncomingHttpHeaders } from 'node:http';

export const ADRESSE_RESEAU_LOCAL = '192.0.2.10';

/** `lien` (any origin) moved to ADRESSE_RESEAU_LOCAL, keeping its port, path and query. */
export function adresseReseauLocal(lien: string): string {
  const u = new URL(lien);
  u.hostname = ADRESSE_RESEAU_LOCAL;
  return u.toString();
}

export interface ReseauLocal {
  /** The proxy's address, for Chromium ("http://127.0.0.1:<port>"). */
  proxy: string;
  fermer(): Promise<void>;
}

const SAUT_PAR_SAUT = ['connection', 'keep-alive', 'proxy-connection', 'proxy-authorization', 'te', 'trailer', 'upgrade'];

function sansSautParSaut(entetes: IncomingHttpHeaders): IncomingHttpHeaders {
  const copie = { ...entetes };
  for (const nom of SAUT_PAR_SAUT) delete copie[nom];
  return copie;
}

export async function lancerReseauLocal(): Promise<ReseauLocal> {
  const serveur = createServer((req, res) => {
    let cible: URL;
    try {
      cible = new URL(req.url ?? '');
    } catch {
      req.socket.destroy();
      return;
    }
    const amont = request(
      {
        host: '127.0.0.1',
        port: Number(cible.port || 80),
        method: req.method,
        path: `${cible.pathname}${cible.search}`,
        headers: sansSautParSaut(req.headers),
        agent: false,
      },
      (reponse) => {
        res.writeHead(reponse.statusCode ?? 502, sansSautParSaut(reponse.headers));
        reponse.pipe(res);
        reponse.on('error', () => res.destroy());
      },
    );
    amont.on('error', () => req.socket.destroy());
    req.pipe(amont);
  });
  await new Promise<void>((ok) => serveur.listen(0, '127.0.0.1', ok));
  const adresse = serveur.address();
  const port = typeof adresse === 'object' && adresse ? adresse.port : 0;
  return {
    proxy: `http://127.0.0.1:${port}`,
    fermer: () =>
      new Promise<void>((ok) => {
        serveur.closeAllConnections();
        serveur.close(() => ok());
      }),
  };
}
