// The publisher's contact points, defined once for the page.

/** Publisher web site; links to it are the only ones the host opens besides WhatsApp. */
export const SITE_EDITEUR = 'https://www.talvor-app.com/';

/** Publisher support number on WhatsApp, as shown to users. */
export const SUPPORT_WHATSAPP = '+242 06 612 34 56';

/** The same number reduced to its digits, as wa.me links need it. */
export const SUPPORT_WHATSAPP_CHIFFRES = '242066123456';

/** The publisher's brand word, as printed on its certificates and diplomas. */
export const MARQUE_EDITEUR = 'TALVOR';

/** The publisher's slogan, under its brand word on official titles. */
export const SLOGAN_EDITEUR = 'Des outils simples et fiables pour les communautés qui servent';

/** The publisher's contact line, in the footer of official titles. */
export const CONTACT_EDITEUR = `www.talvor-app.com · WhatsApp ${SUPPORT_WHATSAPP}`;

/** The publisher's manager, who signs certificates and diplomas. */
export const NOM_MANAGER_EDITEUR = 'Grâce-Divine Mabiala';

/** The town where official titles are issued. */
export const VILLE_EDITEUR = 'Brazzaville';
