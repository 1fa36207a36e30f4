// Every command the desktop host answers, by the name the page calls it with. The host checks
// that the commands it registers are exactly these (host/tests/page_commands_test.cpp): a name
// added or renamed on one side only fails that test.
export const COMMANDES_HOTE = [
  'enregistrer_fichier_local',
  'ouvrir_url_externe',
  'verifier_manifeste_maj_http',
  'telecharger_et_lancer_maj_exe',
  'imprimer_page',
  'demarrer_serveur_wifi',
  'arreter_serveur_wifi',
  'etat_serveur_wifi',
  'maj_snapshot_wifi',
  'appliquer_delta_wifi',
  'tirer_mutations_wifi',
  'revoquer_session_wifi',
] as const;

export type CommandeHote = (typeof COMMANDES_HOTE)[number];
