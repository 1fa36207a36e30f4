// Invitations of the team screen: the code, the link, its validity and the message sent to the collaborator.
import { DUREE_INVITATION_MS, NOMBRE_MAX_INVITATIONS, type Invitation } from '../../core/partage/invitation';
import { MESSAGES_EQUIPE } from './messages';

/** Six digits from one random unsigned 32-bit value of the platform's cryptographic generator. */
export function genererCodeInvitation(): string {
  const v = new Uint32Array(1);
  crypto.getRandomValues(v);
  return String(v[0] % 1_000_000).padStart(6, '0');
}

/** The join link: the base address without its trailing "/", then the join path and the code. */
export function lienInvitation(base: string, code: string): string {
  return `${String(base).replace(/\/+$/, '')}/rejoindre-equipe?invite=${code}`;
}

export interface CompteInvite {
  id: string;
  identifiant: string;
  nom_complet: string;
  telephone_whatsapp?: string;
}

export function creerInvitation(compte: CompteInvite, base: string, maintenant = new Date(), code = genererCodeInvitation()): Invitation {
  const expire = new Date(maintenant.getTime() + DUREE_INVITATION_MS);
  return {
    code,
    collaborateur_id: compte.id,
    identifiant: compte.identifiant,
    nom_complet: compte.nom_complet,
    telephone_whatsapp: compte.telephone_whatsapp ?? '',
    lien_local: lienInvitation(base, code),
    cree_le: maintenant.toISOString(),
    expire_le: expire.toISOString(),
    expire_le_ms: expire.getTime(),
    statut: 'active',
  };
}

/** The list with `invitation` in front, cut to the newest 30. */
export function ajouterInvitation(liste: readonly Invitation[], invitation: Invitation): Invitation[] {
  return [invitation, ...liste].slice(0, NOMBRE_MAX_INVITATIONS);
}

export type Validite = { valide: true } | { valide: false; raison: string };

export function validiteInvitation(invitation: Invitation, code: string, maintenant = new Date()): Validite {
  if (invitation.statut === 'annulee') return { valide: false, raison: MESSAGES_EQUIPE.invitationAnnulee };
  if (invitation.statut === 'consommee') return { valide: false, raison: MESSAGES_EQUIPE.invitationUtilisee };
  if (maintenant.getTime() > Date.parse(invitation.expire_le)) return { valide: false, raison: MESSAGES_EQUIPE.invitationExpiree };
  if (invitation.code !== String(code).trim()) return { valide: false, raison: MESSAGES_EQUIPE.codeIncorrect };
  return { valide: true };
}

const deuxChiffres = (n: number) => String(n).padStart(2, '0');

/** "HH:MM" of an instant in local time. */
export function heureMinute(iso: string): string {
  const d = new Date(iso);
  return Number.isNaN(d.getTime()) ? '--:--' : `${deuxChiffres(d.getHours())}:${deuxChiffres(d.getMinutes())}`;
}

/** "HH:MM:SS" of an instant in milliseconds, local time. */
export function heureMinuteSeconde(ms: unknown): string {
  const d = new Date(typeof ms === 'number' ? ms : Number.NaN);
  if (Number.isNaN(d.getTime())) return '—';
  return `${deuxChiffres(d.getHours())}:${deuxChiffres(d.getMinutes())}:${deuxChiffres(d.getSeconds())}`;
}

/** The ready-made message (WhatsApp bold marks included) that takes a collaborator through joining. */
export function messageInvitation(nomApplication: string, i: Invitation, nomWifi: string, nomProprietaire: string): string {
  const reseau = nomWifi.trim() || "le réseau Wi-Fi de l'équipe";
  return [
    "*TALVOR | Invitation à rejoindre l'équipe*",
    '',
    `Bonjour *${i.nom_complet}*,`,
    '',
    `Votre accès collaborateur à *${nomApplication}* est prêt.`,
    '',
    "*1. Rejoignez le Wi-Fi de l'équipe*",
    `Connectez votre appareil à ${reseau}. L'appareil maître doit être allumé et le partage local actif.`,
    '',
    '*2. Ouvrez votre invitation*',
    i.lien_local,
    `Code d'invitation : *${i.code}*`,
    `Valable jusqu'à *${heureMinute(i.expire_le)}*, soit 15 minutes après sa génération.`,
    '',
    '*3. Connectez-vous à votre compte*',
    `Sur « Rejoindre l'équipe », saisissez le code d'invitation. Sur « Connexion collaborateur », utilisez votre identifiant *${i.identifiant}*, votre mot de passe et votre PIN personnel à six chiffres.`,
    '',
    `Si votre invitation a expiré, demandez-en une nouvelle à ${nomProprietaire}.`,
  ].join('\n');
}
