// Page count of a PDF made by the PDF library (its page tree is written in clear).

export function nombrePagesPdf(base64: string): number | undefined {
  let texte: string;
  try {
    texte = atob(String(base64 ?? '').replace(/\s/g, ''));
  } catch {
    return undefined;
  }
  const m = /\/Type\s*\/Pages\b[^>]*?\/Count\s+(\d+)/.exec(texte);
  return m ? Number(m[1]) : undefined;
}
