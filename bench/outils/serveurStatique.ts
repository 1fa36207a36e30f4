// A built page served from a folder on 127.0.0.1 (a free port), for the benchmarks that load one.
import { readFile } from 'node:fs/promises';
import { createServer } from 'node:http';
import { extname, join } from 'node:path';

const TYPES: Record<string, string> = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css' };

export async function servir(dossier: string) {
  const serveur = createServer(async (req, res) => {
    const chemin = (req.url ?? '/').split('?')[0].replace(/\.\.+/g, '');
    const fichier = join(dossier, chemin === '/' ? 'index.html' : chemin);
    try {
      const corps = await readFile(fichier);
      res.writeHead(200, { 'Content-Type': `${TYPES[extname(fichier)] ?? 'application/octet-stream'}; charset=utf-8` }).end(corps);
    } catch {
      res.writeHead(404).end();
    }
  });
  await new Promise<void>((ok) => serveur.listen(0, '127.0.0.1', ok));
  const a = serveur.address();
  return { url: `http://127.0.0.1:${typeof a === 'object' && a ? a.port : 0}/`, serveur };
}
