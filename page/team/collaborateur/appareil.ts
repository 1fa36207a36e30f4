// The label a collaborator's device gives itself at join and sign-in, from the browser's user agent.

export function libelleAppareil(agent: string): string {
  if (/android/i.test(agent)) return 'Téléphone / Tablette Android';
  if (/iPhone|iPad|iOS/.test(agent)) return 'iPhone / iPad';
  if (agent.includes('Windows')) return 'Ordinateur Windows';
  if (agent.includes('Mac')) return 'Ordinateur Mac';
  return 'Navigateur collaborateur';
}
