#!/usr/bin/env python3
"""Reference side of the backup and CSV benchmark: the same work over the same bytes, in Python.

  reference.py sauvegarde FICHIER PHRASE TOURS   -> export and restore of the page's backup file
  reference.py csv FICHIER_CSV DONNEES.json TOURS -> CSV writing and reading of the same members

Prints one JSON object of median milliseconds per step. PBKDF2 and AES-GCM come from the
`cryptography` package (OpenSSL underneath); JSON and CSV from the standard library.
"""
import base64
import csv
import io
import json
import os
import re
import statistics
import sys
import time

from cryptography.hazmat.primitives import hashes
from cryptography.hazmat.primitives.ciphers.aead import AESGCM
from cryptography.hazmat.primitives.kdf.pbkdf2 import PBKDF2HMAC


def ms(t0):
    return (time.perf_counter() - t0) * 1000


def deriver(phrase, sel, iterations):
    return PBKDF2HMAC(algorithm=hashes.SHA256(), length=32, salt=sel, iterations=iterations).derive(phrase.encode("utf-8"))


MOTIFS = ["    %d" % o for o in range(256)]


def tableau(octets):
    return "[\n" + ",\n".join(MOTIFS[o] for o in octets) + "\n  ]"


def texte_enveloppe(iterations, sel, iv, donnees):
    """The page's file layout (two-space indentation, one byte per line), written directly."""
    return (
        '{\n  "version": 1,\n  "algorithme": "AES-256-GCM",\n  "kdf": "PBKDF2-SHA-256",\n'
        f'  "iterations": {iterations},\n  "sel": {tableau(sel)},\n  "iv": {tableau(iv)},\n'
        f'  "donnees": {tableau(donnees)}\n}}'
    )


def sauvegarde(chemin, phrase, tours):
    with open(chemin, encoding="utf-8") as f:
        texte_fichier = f.read()
    mesures = {k: [] for k in ("export", "export_cle", "export_hors_cle", "restauration", "restauration_cle",
                               "restauration_hors_cle", "aes_chiffrement", "aes_dechiffrement")}
    contenu = None
    for _ in range(tours):
        # Restore: file text -> envelope -> key -> plaintext -> content.
        t0 = time.perf_counter()
        env = json.loads(texte_fichier)
        sel, iv, donnees = bytes(env["sel"]), bytes(env["iv"]), bytes(env["donnees"])
        t_cle = time.perf_counter()
        cle = deriver(phrase, sel, env.get("iterations") or 600000)
        d_cle = ms(t_cle)
        t_aes = time.perf_counter()
        clair = AESGCM(cle).decrypt(iv, donnees, None)
        mesures["aes_dechiffrement"].append(ms(t_aes))
        contenu = json.loads(clair.decode("utf-8"))
        total = ms(t0)
        mesures["restauration"].append(total)
        mesures["restauration_cle"].append(d_cle)
        mesures["restauration_hors_cle"].append(total - d_cle)

        # Export: content -> JSON text -> key -> ciphertext -> file bytes, as the page hands them over.
        t0 = time.perf_counter()
        clair = json.dumps(contenu, ensure_ascii=False, separators=(",", ":")).encode("utf-8")
        sel, iv = os.urandom(16), os.urandom(12)
        t_cle = time.perf_counter()
        cle = deriver(phrase, sel, 600000)
        d_cle = ms(t_cle)
        t_aes = time.perf_counter()
        donnees = AESGCM(cle).encrypt(iv, clair, None)
        mesures["aes_chiffrement"].append(ms(t_aes))
        fichier = texte_enveloppe(600000, sel, iv, donnees).encode("ascii")
        base64.b64encode(fichier)
        total = ms(t0)
        mesures["export"].append(total)
        mesures["export_cle"].append(d_cle)
        mesures["export_hors_cle"].append(total - d_cle)
    resultat = {k: statistics.median(v) for k, v in mesures.items()}
    resultat["octets_clairs"] = len(clair)
    resultat["fiches"] = sum(len(v) for v in contenu.values() if isinstance(v, list))
    return resultat


# The page's formula guard: an apostrophe wherever a spreadsheet splitting at , ; tab, a line break
# or a quote could begin a cell with a formula sign; reading removes exactly that apostrophe.
FORMULE = re.compile(r"""(?:^|(?<=[,;\t\r\n"]))(?='*[=+\-@\t\r])""")
NEUTRALISEE = re.compile(r"""(?:^|(?<=[,;\t\r\n"]))'(?='*[=+\-@\t\r])""")
BLANCS = re.compile(r"[\s\u00a0\u202f]")
NOMBRE = re.compile(r"^[+-]?(\d+\.?\d*|\.\d+)(e[+-]?\d+)?$", re.I)


def cellule(v):
    if v is None:
        return ""
    if isinstance(v, bool):
        return "true" if v else "false"
    if isinstance(v, float) and v.is_integer():
        return str(int(v))
    if isinstance(v, (int, float)):
        return str(v)
    t = str(v)
    return FORMULE.sub("'", t)


def nombre(c):
    t = BLANCS.sub("", c).replace(",", ".", 1)
    return float(t) if NOMBRE.match(t) else 0


def csv_ref(chemin_csv, chemin_donnees, tours):
    with open(chemin_donnees, encoding="utf-8") as f:
        donnees = json.load(f)
    with open(chemin_csv, "rb") as f:
        octets = f.read()
    champs, fiches = donnees["champs"], donnees["fiches"]
    mesures = {"ecriture": [], "lecture": []}
    lignes = 0
    for _ in range(tours):
        # Writing: records -> cells -> CSV text (";", CR LF, minimal quoting) -> UTF-8 with BOM -> Base64.
        t0 = time.perf_counter()
        sortie = io.StringIO()
        w = csv.writer(sortie, delimiter=";", lineterminator="\r\n")
        w.writerow([cellule(c["libelle"]) for c in champs])
        for fiche in fiches:
            w.writerow([cellule(fiche.get(c["cle"])) for c in champs])
        base64.b64encode(("\ufeff" + sortie.getvalue()[:-2]).encode("utf-8"))
        mesures["ecriture"].append(ms(t0))

        # Reading the page's file: bytes -> text -> rows -> values of the records, numbers converted.
        t0 = time.perf_counter()
        texte = octets.decode("utf-8-sig")
        lecteur = csv.reader(io.StringIO(texte, newline=""), delimiter=";")
        entetes = next(lecteur)
        par_libelle = {}
        for c in champs:
            par_libelle[c["cle"].lower()] = c
            par_libelle[c["libelle"].lower()] = c
        colonnes = [par_libelle.get(NEUTRALISEE.sub("", e).lower()) for e in entetes]
        valeurs = []
        for ligne in lecteur:
            if not "".join(ligne).strip():
                continue
            v = {}
            for c, x in zip(colonnes, ligne):
                if c is None:
                    continue
                x = x.strip()
                x = NEUTRALISEE.sub("", x)
                v[c["cle"]] = nombre(x) if c["type"] in ("entier", "montant") else x
            valeurs.append(v)
        mesures["lecture"].append(ms(t0))
        lignes = len(valeurs)
    resultat = {k: statistics.median(v) for k, v in mesures.items()}
    resultat["lignes"] = lignes
    return resultat


def paquet_ref(chemin, tours):
    """The synchronisation file: parsed, then written again as the page writes it (two-space JSON) in Base64."""
    with open(chemin, encoding="utf-8") as f:
        texte = f.read()
    mesures = {"lecture": [], "ecriture": []}
    fiches = 0
    for _ in range(tours):
        t0 = time.perf_counter()
        donnees = json.loads(texte)
        mesures["lecture"].append(ms(t0))
        fiches = sum(len(v) for v in donnees["tables"].values())
        t0 = time.perf_counter()
        base64.b64encode(json.dumps(donnees, ensure_ascii=False, indent=2).encode("utf-8"))
        mesures["ecriture"].append(ms(t0))
    resultat = {k: statistics.median(v) for k, v in mesures.items()}
    resultat["fiches"] = fiches
    return resultat


if __name__ == "__main__":
    if sys.argv[1] == "sauvegarde":
        print(json.dumps(sauvegarde(sys.argv[2], sys.argv[3], int(sys.argv[4]))))
    elif sys.argv[1] == "paquet":
        print(json.dumps(paquet_ref(sys.argv[2], int(sys.argv[3]))))
    elif sys.argv[1] == "csv":
        print(json.dumps(csv_ref(sys.argv[2], sys.argv[3], int(sys.argv[4]))))
    else:
        sys.exit("usage : reference.py sauvegarde|csv …")
