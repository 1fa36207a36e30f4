// Dashboard total: the sum of the per-module counts.
export function totalFiches(modules: readonly { id: string }[], compteurs: Readonly<Record<string, number>>): number {
  return modules.reduce((s, m) => s + (compteurs[m.id] ?? 0), 0);
}
