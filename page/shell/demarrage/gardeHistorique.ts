// History guard: two entries of our own so that the browser's back gesture becomes a "popstate" we handle.

export const estPageRejoindre = (chemin: string): boolean => chemin.includes('rejoindre-equipe');

export function installerGardeHistorique(): void {
  if (estPageRejoindre(window.location.pathname)) return;
  try {
    window.history.replaceState({ talvorGuard: 1 }, '');
    window.history.pushState({ talvorGuard: 1 }, '');
  } catch {
    /* some embedded views refuse history changes: back then only comes from our own buttons */
  }
}

export function reposerGardeHistorique(): void {
  try {
    window.history.pushState({ talvorGuard: 1 }, '');
  } catch {
    /* see above */
  }
}
