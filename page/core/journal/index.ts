// The SHA-256-chained audit journal.
export { journaliser, journaliserLot, entreesSuivantes, type PartieJournal, type PartiesEntree } from './ajout';
export { verifierJournal, lireJournalRecent, lireJournalComplet, type ResultatVerificationJournal } from './lecture';
export { sha256Hex, sha256HexSync, texteEmpreinte } from './empreinte';
export { ACTIONS_JOURNAL, EMPREINTE_INITIALE, type ActionJournal, type EntreeJournal } from './entree';
