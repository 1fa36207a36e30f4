#!/usr/bin/env python3
"""Reads or writes a TALVOR Velisa Pro backup without the application.

Needs only Python 3 and the `cryptography` package (Debian: python3-cryptography).

  python3 recette_sauvegarde.py dechiffrer FICHIER.talvor.json "phrase secrète" > contenu.json
  python3 recette_sauvegarde.py chiffrer contenu.json "phrase secrète" > FICHIER.talvor.json

The file is JSON: PBKDF2-HMAC-SHA-256 over the UTF-8 passphrase with `sel` and `iterations`
gives a 32-byte key; AES-256-GCM with `iv` decrypts `donnees` (ciphertext followed by the 16-byte
tag, no associated data) into the UTF-8 JSON content.
"""
import hashlib
import json
import os
import sys

from cryptography.hazmat.primitives.ciphers.aead import AESGCM


def cle(phrase, sel, iterations):
    return hashlib.pbkdf2_hmac("sha256", phrase.encode("utf-8"), sel, iterations, 32)


def dechiffrer(chemin, phrase):
    with open(chemin, encoding="utf-8-sig") as f:
        env = json.load(f)
    iterations = env.get("iterations") or 600000
    clair = AESGCM(cle(phrase, bytes(env["sel"]), iterations)).decrypt(bytes(env["iv"]), bytes(env["donnees"]), None)
    return json.loads(clair.decode("utf-8"))


def chiffrer(chemin, phrase, iterations=600000):
    with open(chemin, encoding="utf-8") as f:
        contenu = json.load(f)
    sel, iv = os.urandom(16), os.urandom(12)
    clair = json.dumps(contenu, ensure_ascii=False).encode("utf-8")
    donnees = AESGCM(cle(phrase, sel, iterations)).encrypt(iv, clair, None)
    return {
        "version": 1,
        "algorithme": "AES-256-GCM",
        "kdf": "PBKDF2-SHA-256",
        "iterations": iterations,
        "sel": list(sel),
        "iv": list(iv),
        "donnees": list(donnees),
    }


if __name__ == "__main__":
    action, chemin, phrase = sys.argv[1], sys.argv[2], sys.argv[3]
    if action == "dechiffrer":
        json.dump(dechiffrer(chemin, phrase), sys.stdout, ensure_ascii=False, indent=2)
    elif action == "chiffrer":
        iterations = int(sys.argv[4]) if len(sys.argv) > 4 else 600000
        json.dump(chiffrer(chemin, phrase, iterations), sys.stdout, indent=2)
    else:
        sys.exit("action inconnue : " + action)
