// Default orientation of A4 documents, per kind, stored on this device.
import { useState } from 'react';
import { stockageLocal } from '../../../core/stockage/stockage';
import {
  MESSAGE_ORIENTATIONS_RETABLIES,
  PARAM_ORIENTATION_EXPLICATION,
  PARAM_ORIENTATION_LIGNES,
  PARAM_ORIENTATION_RETABLIR,
  PARAM_ORIENTATION_TITRE,
  enregistrerOrientation,
  lirePreferencesOrientation,
  messageOrientationEnregistree,
  retablirOrientations,
} from '../../../documents';
import { SelecteurOrientation } from '../../../documents/ecrans';

export function BlocOrientation({ signaler }: { signaler(message: string): void }) {
  const [preferences, setPreferences] = useState(() => lirePreferencesOrientation(stockageLocal()));
  return (
    <section className="talvor-carte talvor-bloc" id="param-orientation" data-testid="bloc-orientation-parametres">
      <h2>{PARAM_ORIENTATION_TITRE}</h2>
      <p className="talvor-muet">{PARAM_ORIENTATION_EXPLICATION}</p>
      {PARAM_ORIENTATION_LIGNES.map((l) => (
        <div key={l.type} className="talvor-ligne-orientation">
          <strong>{l.libelle}</strong>
          <SelecteurOrientation
            type={l.type}
            prefixe={l.prefixe}
            valeur={preferences[l.type]}
            onChange={(o) => {
              setPreferences(enregistrerOrientation(stockageLocal(), l.type, o));
              signaler(messageOrientationEnregistree(l.type, o));
            }}
          />
        </div>
      ))}
      <button
        type="button"
        className="talvor-btn"
        data-testid="btn-reset-orientation"
        onClick={() => {
          setPreferences(retablirOrientations(stockageLocal()));
          signaler(MESSAGE_ORIENTATIONS_RETABLIES);
        }}
      >
        {PARAM_ORIENTATION_RETABLIR}
      </button>
    </section>
  );
}
