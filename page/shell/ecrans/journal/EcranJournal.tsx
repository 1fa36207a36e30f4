// Audit journal: the 80 newest entries and a check of the whole chain.
import { useEffect, useState } from 'react';
import { useServices } from '../../../ui/services';
import { CarteMessage } from '../../../ui/CarteMessage';
import { Icone } from '../../../ui/Icone';
import type { ProprietesEcran } from '../../../ui/proprietesEcran';
import { BoutonEmpreinte } from './BoutonEmpreinte';
import { DocumentsJournal } from './DocumentsJournal';
import { horodatageAffiche, texteVerification } from './presentationJournal';
import type { EntreeJournal } from '../../../core/journal/entree';

export function EcranJournal({ c }: ProprietesEcran) {
  const services = useServices();
  const [entrees, setEntrees] = useState<EntreeJournal[] | null>(null);
  const [resultat, setResultat] = useState('');
  const [intact, setIntact] = useState(true);
  const [message, setMessage] = useState('');
  const [verification, setVerification] = useState(false);

  useEffect(() => {
    let actif = true;
    services
      .journalRecent(80)
      .then((e) => actif && setEntrees(e))
      .catch((e: unknown) => {
        if (!actif) return;
        setEntrees([]);
        setMessage(`Lecture du journal impossible : ${e instanceof Error ? e.message : String(e)}`);
      });
    return () => {
      actif = false;
    };
  }, [services]);

  const verifier = async () => {
    setVerification(true);
    try {
      const r = await services.verifierJournal();
      setIntact(r.intact);
      setResultat(texteVerification(r));
    } catch (e) {
      setMessage(`Vérification impossible : ${e instanceof Error ? e.message : String(e)}`);
    } finally {
      setVerification(false);
    }
  };

  return (
    <section className="talvor-ecran" data-testid="ecran-journal">
      <CarteMessage message={message} erreur onFermer={() => setMessage('')} />
      <div className="talvor-carte talvor-barre-outils">
        <button type="button" className="talvor-btn talvor-btn-principal" data-testid="btn-verifier-journal" disabled={verification} onClick={() => void verifier()}>
          <Icone nom="check" taille={18} className="talvor-icone-inverse" />
          Vérifier l'intégrité SHA-256
        </button>
        <DocumentsJournal entrees={entrees} dernierControle={resultat} structure={c.structure} />
        <span className="talvor-muet">{entrees ? `${entrees.length} entrée(s) récente(s) affichée(s)` : ''}</span>
      </div>
      {resultat && (
        <p className={`talvor-carte talvor-resultat ${intact ? 'talvor-ok' : 'talvor-ko'}`} role="status" data-testid="resultat-journal">
          {resultat}
        </p>
      )}
      <div className="talvor-carte talvor-table-cadre">
        {entrees === null ? (
          <p className="talvor-muet talvor-vide">Chargement du journal…</p>
        ) : entrees.length === 0 ? (
          <p className="talvor-muet talvor-vide">Aucune entrée dans le journal.</p>
        ) : (
          <table className="talvor-table" data-testid="table-journal">
            <thead>
              <tr>
                <th scope="col">Horodatage UTC</th>
                <th scope="col">Utilisateur</th>
                <th scope="col">Action</th>
                <th scope="col">Cible</th>
                <th scope="col">Empreinte</th>
              </tr>
            </thead>
            <tbody>
              {entrees.map((e) => (
                <tr key={e.id}>
                  <td className="talvor-nowrap">{horodatageAffiche(e.horodatage)}</td>
                  <td>{e.utilisateur}</td>
                  <td>
                    <span className="talvor-code-action">{e.action}</span>
                  </td>
                  <td className="talvor-coupe">{e.cible}</td>
                  <td>
                    <BoutonEmpreinte hash={e.hash_courant} />
                  </td>
                </tr>
              ))}
            </tbody>
          </table>
        )}
      </div>
    </section>
  );
}
