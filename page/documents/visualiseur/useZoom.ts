// The viewer's zoom: follows the stage's size in the fit modes, stays put in manual mode.
import { useCallback, useLayoutEffect, useState, type RefObject } from 'react';
import { cadreZoom, zoomApplique, zoomCible, zoomMoins, zoomPlus, type ModeZoom } from './zoom';

export function useZoom(scene: RefObject<HTMLElement | null>, feuille: RefObject<HTMLElement | null>, largeurFeuille: number, hauteurMin: number, cle: string) {
  const [mode, setMode] = useState<ModeZoom>('width');
  const [facteur, setFacteur] = useState(1);
  const [hauteur, setHauteur] = useState(hauteurMin);

  const mesurer = useCallback(() => {
    const s = scene.current;
    if (!s) return;
    const contenu = Math.max(hauteurMin, feuille.current?.offsetHeight ?? 0);
    setHauteur(contenu);
    const style = getComputedStyle(s);
    const largeurScene = s.clientWidth - parseFloat(style.paddingLeft || '0') - parseFloat(style.paddingRight || '0');
    const hauteurScene = s.clientHeight - parseFloat(style.paddingTop || '0') - parseFloat(style.paddingBottom || '0');
    setFacteur((actuel) => zoomApplique(mode, actuel, zoomCible(mode, actuel, { largeurScene, hauteurScene, largeurFeuille, hauteurContenu: contenu })));
  }, [scene, feuille, mode, largeurFeuille, hauteurMin]);

  useLayoutEffect(() => {
    mesurer();
    const s = scene.current;
    const observateur = typeof ResizeObserver === 'undefined' ? null : new ResizeObserver(() => mesurer());
    if (s) observateur?.observe(s);
    window.addEventListener('resize', mesurer);
    return () => {
      observateur?.disconnect();
      window.removeEventListener('resize', mesurer);
    };
  }, [mesurer, cle]);

  return {
    mode,
    facteur,
    cadre: cadreZoom(largeurFeuille, hauteur, facteur),
    plus: () => {
      setMode('manual');
      setFacteur(zoomPlus);
    },
    moins: () => {
      setMode('manual');
      setFacteur(zoomMoins);
    },
    choisir: setMode,
  };
}
