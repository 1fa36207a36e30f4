import { it } from 'vitest';
import { banc } from '../harness/demarrage';
import { chargerExemples, ouvrirModule } from './outilsModule';
import { remplirListes } from './outilsListes';
const b = banc({ largeur: 1200, hauteur: 800, preparer: async (p) => { await chargerExemples(p); await remplirListes(p); } });
it('debug', async () => {
  const page = b.page;
  await ouvrirModule(page, 'module1');
  console.log('mesure', JSON.stringify(await page.evaluate(() => {
    const out: Record<string, number> = {};
    for (const [t, w] of [['Participants', 700], ['REU-2026-024', 400], ['En préparation', 600]] as const) {
      const b = document.createElement('div');
      b.style.cssText = `position:absolute;left:-10000px;top:0;visibility:hidden;white-space:pre;font-size:14px;font-weight:${w}`;
      const s = document.createElement('span'); s.textContent = t; b.appendChild(s); document.body.appendChild(b);
      out[t] = s.getBoundingClientRect().width;
      let somme = 0;
      for (const c of t) { s.textContent = c.repeat(10); somme += s.getBoundingClientRect().width / 10; }
      out[t + ' (somme)'] = somme;
      b.remove();
    }
    const th = [...document.querySelectorAll('thead th button')].map((x) => [x.textContent, getComputedStyle(x).fontSize, getComputedStyle(x).fontWeight, getComputedStyle(x).fontFamily]);
    return { out, th: th.slice(0, 3) };
  })));
  const info = () => page.evaluate(() => { const t = document.querySelector<HTMLElement>('[data-testid="liste-module1"]')!; let e: HTMLElement | null = t.parentElement; const out = []; while (e && out.length < 8) { out.push([e.className, e.clientWidth, e.scrollWidth, getComputedStyle(e).display, getComputedStyle(e).minWidth]); e = e.parentElement; } return [t.style.width, document.documentElement.scrollWidth, out]; });
  console.log('A', JSON.stringify(await info()));
  await page.setViewportSize({ width: 1201, height: 800 });
  await page.waitForTimeout(500);
  console.log('B', JSON.stringify(await info()));
  for (const id of ['module1']) {
  await ouvrirModule(page, id);
  await page.getByTestId(`liste-${id}`).locator('tbody tr[data-ligne]').first().waitFor();
  console.log(id, JSON.stringify(await page.evaluate((id) => {
    const t = document.querySelector<HTMLElement>(`[data-testid="liste-${id}"]`)!;
    const cadre = t.parentElement!;
    return {
      cadre: cadre.clientWidth, table: t.getBoundingClientRect().width, styleW: t.style.width,
      cols: [...t.querySelectorAll('col')].map((c) => (c as HTMLElement).style.width),
      ths: [...t.querySelectorAll('thead th')].map((th) => { const b = th.querySelector('button'); return [th.textContent, (th as HTMLElement).scrollHeight, (th as HTMLElement).clientHeight, b?.scrollWidth, b?.clientWidth, th.querySelector('.talvor-module-entete-fin')?.getClientRects().length]; }),
    };
  }, id)));
  }
});
