// The shell's services on the owner's device: the local store, the host bridge and the catalogue.
import { catalogueModules } from '../core/catalogue';
import { db } from '../core/db';
import { lireComptes } from '../core/comptes/acces';
import { deverrouiller } from '../core/comptes/deverrouillage';
import { premierDemarrage } from '../core/comptes/premierDemarrage';
import { droitsRole, libelleRole } from '../core/comptes/roles';
import { lireStructure, enregistrerStructure } from '../core/structure/enregistrement';
import { abonnerStructure, definirStructureCourante } from '../core/structure/courante';
import { paysParCode, paysZone } from '../core/structure/pays';
import { appliquerPays, STRUCTURE_DEFAUT, type Structure } from '../core/structure/structure';
import { genererExemples, effacerExemples } from '../core/store/exemples';
import { lireJournalRecent, verifierJournal } from '../core/journal/lecture';
import { hotePresent, invoquerHote } from '../hote/pont';
import { certainementProprietaire, lireIndicesPage } from './demarrage/detectionCollaborateur';
import { interrogerServeur, transportFetch } from '../team/collaborateur';
import type { ServicesShell } from '../ui/services';
import type { StatutPartage } from '../core/partage/statut';
import { lireInvitations } from '../core/partage/invitationsStockees';
import { CompteursModules } from '../modules/tableauDeBord/compteurs';

// Recounts follow the change feed instead of reading every table whole.
const compteurs = new CompteursModules(db, catalogueModules);
const compterParModule = () => compteurs.compter();

async function compterParModuleRapide(): Promise<Record<string, number>> {
  const comptes = await Promise.all(catalogueModules.map(async (m) => [m.id, await db.tableModule(m.table).count()] as const));
  return Object.fromEntries(comptes);
}

async function lireStatutPartage(): Promise<StatutPartage | null> {
  if (!hotePresent()) return null;
  return invoquerHote('etat_serveur_wifi');
}

export const servicesLocaux: ServicesShell = {
  modules: catalogueModules,
  // The owner's window is recognised without asking anyone; otherwise the sharing server describes itself.
  detecterModeCollaborateur: async () => {
    const indices = lireIndicesPage(hotePresent());
    if (certainementProprietaire(indices)) return { collaborateur: false };
    return interrogerServeur(indices, transportFetch());
  },
  lireComptes,
  lireStructure: async () => {
    const s = await lireStructure();
    definirStructureCourante(s);
    return s;
  },
  structureParDefaut: () => ({ ...STRUCTURE_DEFAUT, niveaux: [...STRUCTURE_DEFAUT.niveaux] }),
  lireInvitations,
  lireStatutPartage,
  compterParModule,
  compterParModuleRapide,
  initialiser: (d) => premierDemarrage(d),
  deverrouiller,
  droitsRole,
  libelleRole,
  paysZone: () => paysZone,
  paysParCode,
  genererExemples,
  effacerExemples,
  journalRecent: (n) => lireJournalRecent(n),
  verifierJournal,
  enregistrerStructure: (s, message, utilisateur) => enregistrerStructure(s as Structure, message, utilisateur),
  abonnerStructure,
  appliquerPays: (s, code) => appliquerPays(s as Structure, code),
};
