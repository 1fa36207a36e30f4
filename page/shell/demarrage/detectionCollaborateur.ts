// First answer of the collaborator detection: the cases that are decided without asking the sharing server.

export interface IndicesPage {
  dansHote: boolean;
  cheminRejoindre: boolean;
  codeInvitation: string;
  marqueurServeur: boolean;
}

export function lireIndicesPage(dansHote: boolean): IndicesPage {
  const params = new URLSearchParams(window.location.search);
  return {
    dansHote,
    cheminRejoindre: window.location.pathname.includes('/rejoindre-equipe'),
    codeInvitation: (params.get('invite') ?? '').trim(),
    marqueurServeur: document.querySelector('meta[name="talvor-wifi-host"]') !== null,
  };
}

/** True when the page is certainly the owner's own copy (inside the host, or served without any marker). */
export function certainementProprietaire(i: IndicesPage): boolean {
  const sansInvitation = !i.cheminRejoindre && i.codeInvitation === '';
  if (i.dansHote && sansInvitation) return true;
  return !i.marqueurServeur && sansInvitation;
}
