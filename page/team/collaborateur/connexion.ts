// The join and sign-in steps of a collaborator's device: checks in the order the screen shows them,
// the PIN and passwords hashed here with the account's salt (they never cross the network in clear).
import { objet, ECHEC_RESEAU, type CompteDistant } from './protocole';
import { ROUTES_WIFI } from './routes';
import { normaliserIdentifiant } from '../../core/comptes/identifiant';
import type { Transport } from './transport';

export const TEXTES_CONNEXION = {
  codeInvalide: 'Saisissez le code d\'invitation à 6 chiffres fourni par le Propriétaire.',
  codeRefuse: "Code d'invitation refusé par l'appareil maître.",
  rejoindreReseau: "Impossible de joindre l'appareil maître sur le réseau Wi-Fi local.",
  identifiantVide: 'Saisissez votre identifiant collaborateur.',
  pinInvalide: 'Saisissez votre code PIN à 6 chiffres.',
  compteIntrouvable: "Compte collaborateur introuvable sur l'appareil maître.",
  premierAcces: 'Premier accès détecté : définissez votre nouveau mot de passe personnel et votre nouveau PIN à 6 chiffres ci-dessous.',
  motDePasseVide: 'Saisissez votre mot de passe.',
  nouveauMdpCourt: 'Votre nouveau mot de passe personnel doit contenir au moins 6 caractères.',
  confirmationMdp: 'La confirmation du nouveau mot de passe ne correspond pas.',
  mdpIdentique: 'Choisissez un mot de passe différent du mot de passe initial.',
  nouveauPinInvalide: 'Votre nouveau PIN personnel doit comporter exactement 6 chiffres.',
  confirmationPin: 'La confirmation du nouveau PIN ne correspond pas.',
  pinIdentique: 'Choisissez un PIN personnel différent du PIN initial.',
  connexionRefusee: "Connexion refusée par l'appareil maître.",
  connexionReseau: "Erreur de communication avec l'appareil maître sur le Wi-Fi local.",
  verificationEnCours: 'Vérification sécurisée de vos identifiants en cours…',
} as const;

/** What the screen knows of the account before signing in. */
export interface CompteConnu {
  identifiant: string;
  nom: string;
  /** The account's salt; "" while unknown. */
  sel: string;
  aMotDePasse: boolean;
  premierAcces: boolean;
  /** The invitation code accepted by the server; "" without one. */
  code: string;
}

export interface Outils {
  transport: Transport;
  hacher(secret: string, selHex: string): Promise<string>;
  nouveauSel(): string;
  libelleAppareil: string;
}

const texte = (v: unknown): string => (typeof v === 'string' ? v : '');
const sixChiffres = (v: string) => /^\d{6}$/.test(v);

export type IssueInvitation = { ok: true; compte: CompteConnu; message: string } | { ok: false; message: string };

export async function validerInvitation(code: string, o: Outils): Promise<IssueInvitation> {
  const c = code.trim();
  if (!sixChiffres(c)) return { ok: false, message: TEXTES_CONNEXION.codeInvalide };
  const r = await o.transport({ methode: 'POST', chemin: ROUTES_WIFI.rejoindre, corps: { code: c, device_label: o.libelleAppareil } });
  if (r === ECHEC_RESEAU) return { ok: false, message: TEXTES_CONNEXION.rejoindreReseau };
  const j = objet(r.corps);
  if (j.ok !== true || !texte(j.identifiant) || !texte(j.sel_hex)) return { ok: false, message: texte(j.erreur) || TEXTES_CONNEXION.codeRefuse };
  const nom = texte(j.nom_complet) || texte(j.identifiant);
  const premierAcces = j.premier_acces === true;
  const message = premierAcces
    ? `Invitation validée pour ${nom}. Connectez-vous et personnalisez immédiatement votre mot de passe et votre PIN.`
    : `Invitation validée pour ${nom}. Saisissez vos identifiants.`;
  return {
    ok: true,
    message,
    compte: { identifiant: texte(j.identifiant), nom, sel: texte(j.sel_hex), aMotDePasse: j.a_mot_de_passe === true, premierAcces, code: c },
  };
}

export interface SaisieConnexion {
  identifiant: string;
  motDePasse: string;
  pin: string;
  nouveauMdp: string;
  confirmationMdp: string;
  nouveauPin: string;
  confirmationPin: string;
}

export type IssueConnexion =
  | { ok: true; jeton: string; compte: CompteDistant; structure: unknown }
  /** `compte`: what the screen knows now (the salt answer may have told it more). */
  | { ok: false; message: string; compte: CompteConnu };

/** The checks after the salt is known, first failing one's message; null when all pass. */
export function verifierSaisie(s: SaisieConnexion, c: CompteConnu): string | null {
  if (c.aMotDePasse && !s.motDePasse) return TEXTES_CONNEXION.motDePasseVide;
  if (!c.premierAcces) return null;
  if (s.nouveauMdp.length < 6) return TEXTES_CONNEXION.nouveauMdpCourt;
  if (s.confirmationMdp !== s.nouveauMdp) return TEXTES_CONNEXION.confirmationMdp;
  if (s.motDePasse && s.nouveauMdp === s.motDePasse) return TEXTES_CONNEXION.mdpIdentique;
  if (!sixChiffres(s.nouveauPin)) return TEXTES_CONNEXION.nouveauPinInvalide;
  if (s.confirmationPin !== s.nouveauPin) return TEXTES_CONNEXION.confirmationPin;
  if (s.nouveauPin === s.pin) return TEXTES_CONNEXION.pinIdentique;
  return null;
}

export async function seConnecter(s: SaisieConnexion, connu: CompteConnu, o: Outils): Promise<IssueConnexion> {
  const identifiant = normaliserIdentifiant(s.identifiant);
  let c = connu;
  if (!identifiant) return { ok: false, message: TEXTES_CONNEXION.identifiantVide, compte: c };
  if (!sixChiffres(s.pin)) return { ok: false, message: TEXTES_CONNEXION.pinInvalide, compte: c };
  if (!c.sel) {
    const r = await o.transport({ methode: 'GET', chemin: `${ROUTES_WIFI.sel}?identifiant=${encodeURIComponent(identifiant)}` });
    if (r === ECHEC_RESEAU) return { ok: false, message: TEXTES_CONNEXION.connexionReseau, compte: c };
    const j = objet(r.corps);
    if (j.ok !== true || !texte(j.sel_hex)) return { ok: false, message: texte(j.erreur) || TEXTES_CONNEXION.compteIntrouvable, compte: c };
    c = { ...c, identifiant, sel: texte(j.sel_hex), aMotDePasse: j.a_mot_de_passe === true, premierAcces: j.premier_acces === true };
    if (c.premierAcces && (!s.nouveauMdp || !s.nouveauPin)) return { ok: false, message: TEXTES_CONNEXION.premierAcces, compte: c };
  }
  const refus = verifierSaisie(s, c);
  if (refus) return { ok: false, message: refus, compte: c };

  const nouveauSel = c.premierAcces ? o.nouveauSel() : '';
  // Asked together: on a phone without WebCrypto each takes seconds, and each can have a core.
  const [pin, motDePasse, nouveauPin, nouveauMdp] = await Promise.all([
    o.hacher(s.pin, c.sel),
    s.motDePasse ? o.hacher(s.motDePasse, c.sel) : '',
    nouveauSel ? o.hacher(s.nouveauPin, nouveauSel) : '',
    nouveauSel ? o.hacher(s.nouveauMdp, nouveauSel) : '',
  ]);
  const corps: Record<string, string> = {
    identifiant,
    pin_hash_hex: pin,
    mot_de_passe_hash_hex: motDePasse,
    code_invite: c.code,
    nouveau_sel_hex: nouveauSel,
    nouveau_pin_hash_hex: nouveauPin,
    nouveau_mdp_hash_hex: nouveauMdp,
    device_label: o.libelleAppareil,
  };
  const r = await o.transport({ methode: 'POST', chemin: ROUTES_WIFI.connexion, corps });
  if (r === ECHEC_RESEAU) return { ok: false, message: TEXTES_CONNEXION.connexionReseau, compte: c };
  const j = objet(r.corps);
  if (j.ok !== true || !texte(j.token) || !j.compte || typeof j.compte !== 'object') {
    return { ok: false, message: texte(j.erreur) || TEXTES_CONNEXION.connexionRefusee, compte: c };
  }
  return { ok: true, jeton: texte(j.token), compte: j.compte as CompteDistant, structure: j.structure };
}
