// Test helpers: a blank database and an in-memory Web Storage.
import { db } from '../core/db';

/** Empties every table. */
export async function viderBase(): Promise<void> {
  await Promise.all(db.tables.map((t) => t.clear()));
}

export class StockageMemoire implements Storage {
  private valeurs = new Map<string, string>();
  get length(): number {
    return this.valeurs.size;
  }
  clear(): void {
    this.valeurs.clear();
  }
  getItem(cle: string): string | null {
    return this.valeurs.get(cle) ?? null;
  }
  key(i: number): string | null {
    return [...this.valeurs.keys()][i] ?? null;
  }
  removeItem(cle: string): void {
    this.valeurs.delete(cle);
  }
  setItem(cle: string, valeur: string): void {
    this.valeurs.set(cle, String(valeur));
  }
}
