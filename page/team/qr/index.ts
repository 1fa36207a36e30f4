// The page's own QR encoder.
export { qrCodeSvg, matriceQr, TAILLE_QR_DEFAUT, MESSAGE_QR_TROP_LONG, MESSAGE_QR_ILLISIBLE, type ResultatQr } from './qrCode';
export { OCTETS_MAX, OCTETS_MAX_UTF8 } from './versions';
