// Screen text with its bold parts.
import type { Segment } from '../../aide/contenuAide';

export function Segments({ segments }: { segments: readonly Segment[] }) {
  return (
    <>
      {segments.map((s, i) => (typeof s === 'string' ? <span key={i}>{s}</span> : <strong key={i}>{s.gras}</strong>))}
    </>
  );
}
