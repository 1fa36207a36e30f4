// The owner checks by hand a code a collaborator reads out.
import { useState } from 'react';

interface Props {
  occupe: boolean;
  /** True once the code was accepted: the field is emptied. */
  valider(code: string): Promise<boolean>;
}

export function VerificationCode({ occupe, valider }: Props) {
  const [code, setCode] = useState('');
  return (
    <form
      className="talvor-carte talvor-equipe-verification"
      noValidate
      onSubmit={(e) => {
        e.preventDefault();
        void valider(code).then((ok) => ok && setCode(''));
      }}
    >
      <h2>Vérifier un code d'invitation (15 minutes)</h2>
      <div className="talvor-equipe-verification-ligne">
        <input
        data-testid="input-rejoindre-code"
        aria-label="Code d'invitation"
        inputMode="numeric"
        maxLength={6}
        placeholder="Code à 6 chiffres"
        value={code}
        onChange={(e) => setCode(e.target.value.replace(/\D/g, '').slice(0, 6))}
      />
        <button type="submit" className="talvor-btn" data-testid="btn-valider-code" disabled={occupe}>
          Valider l'invitation
        </button>
      </div>
    </form>
  );
}
