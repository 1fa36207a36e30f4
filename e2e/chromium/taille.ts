// Resizing the viewport the way a user does: the shell swaps its layout on the resize event a frame
// later, so measures and clicks wait for that frame instead of catching the old layout half-removed.
import type { Page } from 'playwright-core';

export async function changerTaille(page: Page, taille: { width: number; height: number }): Promise<void> {
  await page.setViewportSize(taille);
  await page.evaluate(() => new Promise((ok) => requestAnimationFrame(() => requestAnimationFrame(ok))));
}
