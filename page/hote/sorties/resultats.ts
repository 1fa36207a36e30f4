export interface ResultatOperation {
  ok: boolean;
  message: string;
}

export interface ResultatEnregistrement extends ResultatOperation {
  /** The saved file's full path, or the file name for a browser download. */
  chemin: string;
}

export interface ResultatWhatsApp extends ResultatOperation {
  url: string;
}
