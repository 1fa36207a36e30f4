// @vitest-environment jsdom
// The page carries the system's theme colour from its first byte, and both themes keep it.
import { readFileSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { beforeEach, describe, expect, it } from 'vitest';
import type { Theme } from '../../ui/affichage';
import { appliquerTheme } from './theme';

// Under jsdom the global URL is jsdom's: the path is built from the file address by hand.
const INDEX = resolve(dirname(fileURLToPath(import.meta.url)), '../../index.html');

describe('couleur de thème', () => {
  beforeEach(() => {
    const page = new DOMParser().parseFromString(readFileSync(INDEX, 'utf8'), 'text/html');
    document.head.innerHTML = page.head.innerHTML;
  });

  it('index.html déclare une seule couleur de thème, #1D3F91', () => {
    const metas = document.querySelectorAll('meta[name="theme-color"]');
    expect(metas.length).toBe(1);
    expect(metas[0].getAttribute('content')).toBe('#1D3F91');
  });

  it.each<Theme>(['clair', 'sombre'])('le thème %s la garde', (theme) => {
    document.querySelector('meta[name="theme-color"]')?.setAttribute('content', '#000000');
    appliquerTheme(theme);
    expect(document.documentElement.getAttribute('data-theme')).toBe(theme);
    expect(document.querySelector('meta[name="theme-color"]')?.getAttribute('content')).toBe('#1D3F91');
  });
});
