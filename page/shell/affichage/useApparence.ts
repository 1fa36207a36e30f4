// The theme and the form display in force: the signed-in account's own, else the device's.
import { useCallback, useEffect, useState } from 'react';
import { stockageLocal } from '../../core/stockage/stockage';
import type { AffichageFormulaire, Theme } from '../../ui/affichage';
import { appliquerAffichage, enregistrerAffichage, lireAffichage } from './affichageFormulaire';
import { appliquerTheme, enregistrerTheme } from './theme';

interface Options {
  theme: Theme;
  telephone: boolean;
  /** The signed-in account; undefined on the entry screens. */
  compteId: string | undefined;
  /** Undefined until the boot is done. */
  modeCollaborateur: boolean | undefined;
}

export function useApparence({ theme, telephone, compteId, modeCollaborateur }: Options) {
  const [affichage, setAffichage] = useState<AffichageFormulaire>(() => lireAffichage(stockageLocal(), telephone));

  useEffect(() => {
    appliquerTheme(theme);
    enregistrerTheme(stockageLocal(), theme, compteId);
  }, [theme, compteId, modeCollaborateur]);

  useEffect(() => {
    setAffichage(lireAffichage(stockageLocal(), telephone, compteId));
  }, [telephone, compteId]);

  useEffect(() => {
    appliquerAffichage(affichage);
  }, [affichage]);

  const modifierAffichage = useCallback(
    (valeur: AffichageFormulaire) => {
      setAffichage(valeur);
      enregistrerAffichage(stockageLocal(), telephone, valeur, compteId);
    },
    [telephone, compteId],
  );

  return { affichage, modifierAffichage };
}
