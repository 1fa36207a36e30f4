// Identity of the application, shared by the whole page.

export interface DescripteurApplication {
  nom: string;
  /** One-paragraph purpose text (also the page's meta description). */
  finalite: string;
  identifiantPaquet: string;
  /** Three-letter product code; lower-cased as the prefix of document file names. */
  codeProduit: string;
  version: string;
  /** Trusted Ed25519 public keys of the update channel, 32 bytes each, base64url without padding. */
  clesPubliquesBase64Url: readonly string[];
}

export const AppDescriptor: Readonly<DescripteurApplication> = Object.freeze({
  nom: 'TALVOR Velisa Pro',
  finalite:
    "TALVOR Velisa Pro aide un groupe de prière à tenir ses réunions hebdomadaires et ses temps de louange, " +
    "son cahier d'intercession et de témoignages, le registre de ses membres et de ses ministères, le programme " +
    "de ses enseignements bibliques et de ses retraites, ainsi que ses offrandes, sa solidarité et sa caisse. " +
    "Tout fonctionne hors ligne sur l'ordinateur du groupe, imprime des documents A4 officiels et partage le " +
    'travail avec les téléphones des collaborateurs par le Wi-Fi local, sans que les données ne quittent le réseau.',
  identifiantPaquet: 'com.talvor.velisa',
  codeProduit: 'VXQ',
  version: '2.1.0',
  clesPubliquesBase64Url: Object.freeze([
    'wnoU3Uxs4uM-SqrjPopUH0IxU8UBmVy-4C_j_5-X2uE',
    'toRVhoXXM_ti-gt-zHd0CwjX7ehOUE4_LBnc0T7D8S4',
  ]),
});

/** Product code as written in document file names ("vxq"). */
export const prefixeFichiers = (): string => AppDescriptor.codeProduit.toLowerCase();
