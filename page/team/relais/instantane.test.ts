// The snapshot collaborators receive: real records only, and rebuilt where the store changed.
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { enregistrerFiche } from '../../core/store';
import { viderBase } from '../../essais/base';
import { SourceInstantane } from './instantane';

const T = 'reunions_priere';
let source: SourceInstantane;

beforeEach(async () => {
  await viderBase();
  source = new SourceInstantane();
});
afterEach(() => source.fermer());

const codes = (texte: string) =>
  ((JSON.parse(texte) as { tables: Record<string, { code_reunion?: string }[]> }).tables[T] ?? []).map((f) => f.code_reunion);

describe('SourceInstantane', () => {
  it('leaves training records out, and sees a new save at the next build', async () => {
    await enregistrerFiche(T, { code_reunion: 'REU-R-1' }, 'awa');
    await enregistrerFiche(T, { code_reunion: 'REU-F-1' }, 'awa', true);
    const premier = await source.construire();
    expect(codes(premier.texte)).toEqual(['REU-R-1']);

    expect((await source.construire()).change).toBe(false);

    await enregistrerFiche(T, { code_reunion: 'REU-F-2' }, 'awa', true);
    await enregistrerFiche(T, { code_reunion: 'REU-R-2' }, 'awa');
    const second = await source.construire();
    expect(second.change).toBe(true);
    expect(codes(second.texte).sort()).toEqual(['REU-R-1', 'REU-R-2']);
  });
});
