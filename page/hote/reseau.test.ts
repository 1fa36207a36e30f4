import { afterEach, expect, it, vi } from 'vitest';
import { demanderAvecDelai, type Recuperation } from './reseau';

afterEach(() => vi.useRealTimers());

/** Answers only when aborted: a server that never replies. */
const muet: Recuperation = (_url, init) =>
  new Promise((_ok, ko) => init.signal?.addEventListener('abort', () => ko(new Error('abandonnée'))));

it('passes the request on with a signal, returns what the reader makes of the answer and leaves no timer', async () => {
  vi.useFakeTimers();
  const appels: Array<[string, RequestInit]> = [];
  const recuperer: Recuperation = async (url, init) => (appels.push([url, init]), new Response('corps', { status: 201 }));
  const r = await demanderAvecDelai('http://127.0.0.1/x', { method: 'GET', cache: 'no-store' }, 1000, async (rep) => `${rep.status} ${await rep.text()}`, recuperer);
  expect(r).toBe('201 corps');
  expect(appels[0][0]).toBe('http://127.0.0.1/x');
  expect(appels[0][1]).toMatchObject({ method: 'GET', cache: 'no-store' });
  expect(appels[0][1].signal).toBeInstanceOf(AbortSignal);
  expect(vi.getTimerCount()).toBe(0);
});

/** The request's signal, kept so that the reader can wait on it as a body that never ends would. */
let signal: AbortSignal | undefined;
const garderSignal: Recuperation = async (_url, init) => ((signal = init.signal ?? undefined), new Response('x'));

it.each<[string, Recuperation, () => Promise<unknown>]>([
  ['no answer', muet, async () => 'jamais'],
  ['a body that never ends', garderSignal, () => muet('', { signal })],
])('%s: aborted once the time limit is reached', async (_cas, recuperer, lire) => {
  vi.useFakeTimers();
  const attente = demanderAvecDelai('http://127.0.0.1/muet', {}, 500, lire, recuperer);
  const rejet = expect(attente).rejects.toThrow('abandonnée');
  await vi.advanceTimersByTimeAsync(500);
  await rejet;
});
