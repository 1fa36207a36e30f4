// The publisher's contact points, defined once for the page.

/** Publisher web site; links to it are the only ones the host opens besides WhatsApp. */
export const SITE_EDITEUR = 'https://www.talvor-app.com/';

/** Publisher support number on WhatsApp, as shown to users. */
export const SUPPORT_WHATSAPP = '+242 06 612 34 56';

/** The same number reduced to its digits, as wa.me links need it. */
export const SUPPORT_WHATSAPP_CHIFFRES = '242066123456';
