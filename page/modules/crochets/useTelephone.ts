import { useEffect, useState } from 'react';

export const LARGEUR_TELEPHONE = 640;

const estTelephone = () => typeof window !== 'undefined' && window.innerWidth < LARGEUR_TELEPHONE;

/** True while the window is narrower than 640 px, followed on resize. */
export function useTelephone(): boolean {
  const [telephone, setTelephone] = useState(estTelephone);
  useEffect(() => {
    const suivre = () => setTelephone(estTelephone());
    window.addEventListener('resize', suivre);
    window.addEventListener('orientationchange', suivre);
    return () => {
      window.removeEventListener('resize', suivre);
      window.removeEventListener('orientationchange', suivre);
    };
  }, []);
  return telephone;
}
