// Links to the outside world: opened by the host with the system's handler, or in a new tab.
import { SUPPORT_WHATSAPP_CHIFFRES } from '../../core/editeur';
import { invoquerHote, trouverInvocation } from '../pont';
import type { ResultatWhatsApp } from './resultats';

function ouvrirOnglet(adresse: string): void {
  try {
    window.open(adresse, '_blank', 'noopener,noreferrer');
  } catch {
    // A blocked pop-up is not an error the user can act on here.
  }
}

/** Opens an https address; anything else is refused at once (false). True once an attempt was made. */
export async function ouvrirLienWeb(adresse: string): Promise<boolean> {
  const texte = String(adresse ?? '');
  if (!/^https:\/\//i.test(texte)) return false;
  if (trouverInvocation()) {
    try {
      await invoquerHote('ouvrir_url_externe', { url: texte });
      return true;
    } catch {
      // The host refused this address: the browser tab is the fall-back.
    }
  }
  ouvrirOnglet(texte);
  return true;
}

export const MESSAGE_WHATSAPP = "WhatsApp s'est ouvert avec votre message : appuyez sur Envoyer dans WhatsApp.";

/** The wa.me address of a message; the publisher's support number when the number has no digit. */
export function adresseWhatsApp(texte: string, telephone = ''): string {
  const chiffres = String(telephone ?? '').replace(/\D/g, '') || SUPPORT_WHATSAPP_CHIFFRES;
  return `https://wa.me/${chiffres}?text=${encodeURIComponent(String(texte ?? ''))}`;
}

export async function ouvrirMessageWhatsApp(texte: string, telephone = ''): Promise<ResultatWhatsApp> {
  const url = adresseWhatsApp(texte, telephone);
  const ok = await ouvrirLienWeb(url);
  return { ok, url, message: MESSAGE_WHATSAPP };
}
