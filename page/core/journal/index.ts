// The SHA-256-chained audit journal.
export { journaliser, type PartieJournal } from './ajout';
export { verifierJournal, lireJournalRecent, lireJournalComplet, type ResultatVerificationJournal } from './lecture';
export { sha256Hex, sha256HexSync, texteEmpreinte } from './empreinte';
export { ACTIONS_JOURNAL, EMPREINTE_INITIALE, type ActionJournal, type EntreeJournal } from './entree';
