// Screen parts of the collaborator client, placed by the shell.
export { EcranConnexionCollaborateur } from './EcranConnexionCollaborateur';
export { BanniereCollaborateur } from './BanniereCollaborateur';
