// Shrinks a one-line title until it fits its box, between two font sizes.

export function tailleAjustee(
  mesurer: (taillePx: number) => number,
  largeurDisponible: number,
  minPx: number,
  maxPx: number,
): number {
  if (largeurDisponible <= 0 || mesurer(maxPx) <= largeurDisponible) return maxPx;
  let bas = minPx;
  let haut = maxPx;
  for (let i = 0; i < 10 && haut - bas > 0.25; i++) {
    const milieu = (bas + haut) / 2;
    if (mesurer(milieu) <= largeurDisponible) bas = milieu;
    else haut = milieu;
  }
  return Math.round(bas * 2) / 2;
}

export function ajusterTaillePolice(el: HTMLElement | null, minPx: number, maxPx: number): void {
  if (!el) return;
  const largeur = el.clientWidth;
  const blanc = el.style.whiteSpace;
  el.style.whiteSpace = 'nowrap';
  const taille = tailleAjustee(
    (t) => {
      el.style.fontSize = `${t}px`;
      return el.scrollWidth;
    },
    largeur,
    minPx,
    maxPx,
  );
  el.style.fontSize = `${taille}px`;
  el.style.whiteSpace = blanc || 'nowrap';
}
