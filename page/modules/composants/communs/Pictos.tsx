// The few pictograms of the screen, drawn inline so they show on machines without an emoji font.
const trait = { fill: 'none', stroke: 'currentColor', strokeWidth: 2, strokeLinecap: 'round', strokeLinejoin: 'round' } as const;

export function PictoCalendrier() {
  return (
    <svg width="20" height="20" viewBox="0 0 24 24" aria-hidden="true" {...trait}>
      <rect x="3" y="5" width="18" height="16" rx="2" />
      <path d="M3 10h18M8 3v4M16 3v4" />
    </svg>
  );
}

export function PictoCrayon() {
  return (
    <svg width="16" height="16" viewBox="0 0 24 24" aria-hidden="true" {...trait}>
      <path d="M4 20h4L19 9l-4-4L4 16v4zM13.5 6.5l4 4" />
    </svg>
  );
}
