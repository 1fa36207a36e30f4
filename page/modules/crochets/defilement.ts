// The list may scroll with the window or inside a scrolling area of the shell: both are handled.

function zoneDefilante(depuis: Element | null): Element {
  for (let e = depuis?.parentElement ?? null; e; e = e.parentElement) {
    const oy = getComputedStyle(e).overflowY;
    if ((oy === 'auto' || oy === 'scroll') && e.scrollHeight > e.clientHeight) return e;
  }
  return document.scrollingElement ?? document.documentElement;
}

export function lirePositionDefilement(element: Element | null): number {
  return zoneDefilante(element).scrollTop;
}

export function restaurerPositionDefilement(element: Element | null, position: number): void {
  const zone = zoneDefilante(element);
  if (zone === document.scrollingElement || zone === document.documentElement) window.scrollTo(0, position);
  else zone.scrollTop = position;
}
