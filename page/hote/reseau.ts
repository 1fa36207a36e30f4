// The page's own HTTP requests, bounded in time. They live beside the host bridge, not in the core:
// like the bridge they reach outside the page, and both the collaborator's transport (team/) and the
// update check (training/) may import this folder, while the core keeps no network code.

export type Recuperation = (url: string, init: RequestInit) => Promise<Response>;

/**
 * One request whose answer is read by `lire` within `delaiMs`: past it the request, or the reading
 * of its body, is aborted and the promise rejects. Rejects too on a network failure.
 */
export async function demanderAvecDelai<T>(
  url: string,
  init: RequestInit,
  delaiMs: number,
  lire: (reponse: Response) => Promise<T>,
  recuperer: Recuperation = (u, i) => fetch(u, i),
): Promise<T> {
  const arret = new AbortController();
  const minuterie = setTimeout(() => arret.abort(), delaiMs);
  try {
    return await lire(await recuperer(url, { ...init, signal: arret.signal }));
  } finally {
    clearTimeout(minuterie);
  }
}
