// Applied before the first render, so a dark-theme or phone user never sees the light desktop frame flash by.
import { appliquerTheme, lireTheme } from './theme';
import { appliquerAffichage, lireAffichage } from './affichageFormulaire';
import { estDispositionTelephone } from './disposition';
import { stockageLocal } from '../../core/stockage/stockage';

export function preparerAffichageInitial(): void {
  const grossier = typeof window.matchMedia === 'function' && window.matchMedia('(pointer: coarse)').matches;
  const telephone = estDispositionTelephone(window.innerWidth, window.innerHeight, grossier);
  document.documentElement.classList.toggle('talvor-apk-phone', telephone);
  appliquerTheme(lireTheme(stockageLocal()));
  appliquerAffichage(lireAffichage(stockageLocal(), telephone));
}
