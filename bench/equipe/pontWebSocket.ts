// The bench's stand-in for the desktop host's bridge channel: one WebSocket from the page to this
// process on 127.0.0.1. The page encodes each call as the host's bridge script does (one JSON
// message text holding the arguments, the answer a JSON text); a WebSocket carries a multi-megabyte
// snapshot message at a cost close to a script message channel's, where Playwright's bindings or a
// fetch body would add their own serialisation to the page's main thread.
import { createHash } from 'node:crypto';
import { createServer, type Server } from 'node:http';
import type { Duplex } from 'node:stream';

/** `envoiMs`: the page's cumulative main-thread time spent in the WebSocket's send before this call
 *  (the bench's transport, not the page's work: reported apart). */
export type Executeur = (commande: string, args: Record<string, unknown>, envoiMs: number) => Promise<string>;

const GUID = '258EAFA5-E914-47DA-95CA-C5AB0DC85B11';

/** Bytes received and not yet read, kept as chunks (a large message is not copied at every chunk). */
class Octets {
  private morceaux: Buffer[] = [];
  longueur = 0;
  ajouter(b: Buffer) {
    this.morceaux.push(b);
    this.longueur += b.length;
  }
  voir(n: number): Buffer {
    if (this.morceaux[0].length < n) this.morceaux = [Buffer.concat(this.morceaux)];
    return this.morceaux[0].subarray(0, n);
  }
  prendre(n: number): Buffer {
    const tout = Buffer.concat(this.morceaux);
    this.morceaux = tout.length > n ? [tout.subarray(n)] : [];
    this.longueur -= n;
    return tout.subarray(0, n);
  }
}

function trame(texte: string): Buffer {
  const charge = Buffer.from(texte, 'utf8');
  const n = charge.length;
  const tete = n < 126 ? Buffer.from([0x81, n]) : n < 65536 ? Buffer.from([0x81, 126, n >> 8, n & 255]) : Buffer.alloc(10);
  if (n >= 65536) {
    tete[0] = 0x81;
    tete[1] = 127;
    tete.writeBigUInt64BE(BigInt(n), 2);
  }
  return Buffer.concat([tete, charge]);
}

function servirConnexion(socket: Duplex, executer: Executeur): void {
  const recu = new Octets();
  let fragments: Buffer[] = [];
  socket.on('data', (b: Buffer) => {
    recu.ajouter(b);
    for (;;) {
      if (recu.longueur < 2) return;
      const [b0, b1] = recu.voir(2);
      let longueur = b1 & 127;
      let tete = 2;
      if (longueur === 126) tete = 4;
      if (longueur === 127) tete = 10;
      const masque = (b1 & 128) !== 0;
      if (recu.longueur < tete + (masque ? 4 : 0)) return;
      const entete = recu.voir(tete + (masque ? 4 : 0));
      if (longueur === 126) longueur = entete.readUInt16BE(2);
      if (longueur === 127) longueur = Number(entete.readBigUInt64BE(2));
      const total = tete + (masque ? 4 : 0) + longueur;
      if (recu.longueur < total) return;
      const brut = recu.prendre(total);
      const charge = Buffer.from(brut.subarray(total - longueur));
      if (masque) {
        const cle = brut.subarray(tete, tete + 4);
        for (let i = 0; i < charge.length; i++) charge[i] ^= cle[i & 3];
      }
      const code = b0 & 15;
      if (code === 8) return void socket.end();
      if (code !== 1 && code !== 0) continue;
      fragments.push(charge);
      if ((b0 & 128) === 0) continue;
      const message = Buffer.concat(fragments).toString('utf8');
      fragments = [];
      const { n, envoiMs, commande, args } = JSON.parse(message) as { n: number; envoiMs: number; commande: string; args: Record<string, unknown> };
      executer(commande, args, envoiMs).then(
        (resultat) => socket.write(trame(JSON.stringify({ n, resultat }))),
        (e: unknown) => socket.write(trame(JSON.stringify({ n, erreur: e instanceof Error ? e.message : String(e) }))),
      );
    }
  });
  socket.on('error', () => socket.destroy());
}

/** What the host tells the page on its own (a collaborator's change accepted): dispatched on its window. */
export interface EvenementPont {
  evenement: string;
  revision?: number;
}

export async function lancerPontWebSocket(executer: Executeur): Promise<{ url: string; signaler(e: EvenementPont): void; fermer(): Promise<void> }> {
  const serveur: Server = createServer((_req, res) => res.writeHead(426).end());
  const sockets = new Set<Duplex>();
  serveur.on('upgrade', (req, socket) => {
    const accepte = createHash('sha1').update(`${req.headers['sec-websocket-key']}${GUID}`).digest('base64');
    socket.write(`HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Accept: ${accepte}\r\n\r\n`);
    sockets.add(socket);
    socket.on('close', () => sockets.delete(socket));
    servirConnexion(socket, executer);
  });
  await new Promise<void>((ok) => serveur.listen(0, '127.0.0.1', ok));
  const adresse = serveur.address();
  return {
    url: `ws://127.0.0.1:${typeof adresse === 'object' && adresse ? adresse.port : 0}/`,
    signaler: (e) => sockets.forEach((s) => s.write(trame(JSON.stringify(e)))),
    fermer: () =>
      new Promise<void>((ok) => {
        sockets.forEach((s) => s.destroy());
        serveur.close(() => ok());
      }),
  };
}

/** The page's side, run before any page script: window.talvorHote over that WebSocket. */
export function scriptPontPage(url: string): void {
  let numero = 0;
  let envoiMs = 0;
  const attente = new Map<number, { ok(v: unknown): void; ko(e: Error): void }>();
  const ws = new WebSocket(url);
  const ouvert = new Promise<void>((ok) => ws.addEventListener('open', () => ok()));
  ws.addEventListener('message', (e) => {
    const r = JSON.parse(String(e.data)) as { n: number; resultat?: unknown; erreur?: string; evenement?: string; revision?: number };
    // The host's own events are dispatched on the window, as the desktop host's script does.
    if (typeof r.evenement === 'string') return void window.dispatchEvent(new CustomEvent(r.evenement, { detail: { revision: r.revision } }));
    const p = attente.get(r.n);
    attente.delete(r.n);
    if (r.erreur !== undefined) p?.ko(new Error(r.erreur));
    else p?.ok(r.resultat);
  });
  const invoquer = async (commande: string, args: object) => {
    const n = ++numero;
    const message = `{"n":${n},"envoiMs":${envoiMs},"commande":${JSON.stringify(String(commande))},"args":${JSON.stringify(args ?? {})}}`;
    await ouvert;
    return new Promise((ok, ko) => {
      attente.set(n, { ok, ko });
      const debut = performance.now();
      ws.send(message);
      envoiMs += performance.now() - debut;
    });
  };
  (window as unknown as { talvorHote: unknown }).talvorHote = Object.freeze({ invoquer });
}
