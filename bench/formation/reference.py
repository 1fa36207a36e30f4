#!/usr/bin/env python3
"""Reference side of the manifest check: the same Ed25519 work over the same bytes, in one process.

  reference.py MANIFESTE.json CLE_A_HEX CLE_B_HEX N TOURS

CLE_B signs the manifest; CLE_A is the other trusted key, tried first as the page does. Prints one
JSON object of median microseconds per operation: `verification` (one Ed25519 check by the signing
key) and `validation` (parse the manifest, rebuild the signed text, try the keys in order). Ed25519
comes from the `cryptography` package (OpenSSL underneath).
"""
import base64
import json
import statistics
import sys
import time

from cryptography.exceptions import InvalidSignature
from cryptography.hazmat.primitives.asymmetric.ed25519 import Ed25519PublicKey


def b64url(texte):
    t = texte.strip()
    return base64.urlsafe_b64decode(t + "=" * (-len(t) % 4))


def valider(corps, cles):
    m = json.loads(corps)
    if m.get("statut_certification") != "CERTIFIEE_100_POURCENT":
        return False
    message = f"{m['slug']}|{m['latest_version']}|{m['version_code']}|{m['sha256_binaire'].strip().lower()}".encode("utf-8")
    signature = b64url(m["signature_ed25519_v2"])
    for cle in cles:
        try:
            Ed25519PublicKey.from_public_bytes(cle).verify(signature, message)
            return m["slug"] == "velisa"
        except InvalidSignature:
            continue
    return False


def main():
    chemin, cle_a, cle_b, n, tours = sys.argv[1], bytes.fromhex(sys.argv[2]), bytes.fromhex(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5])
    with open(chemin, encoding="utf-8") as f:
        corps = f.read()
    cles = [cle_a, cle_b]
    if not valider(corps, cles):
        sys.exit("manifeste refusé par la référence")
    m = json.loads(corps)
    message = f"{m['slug']}|{m['latest_version']}|{m['version_code']}|{m['sha256_binaire'].strip().lower()}".encode("utf-8")
    signature = b64url(m["signature_ed25519_v2"])
    publique = Ed25519PublicKey.from_public_bytes(cle_b)
    validation, verification = [], []
    for _ in range(tours):
        t0 = time.perf_counter()
        for _ in range(n):
            valider(corps, cles)
        validation.append((time.perf_counter() - t0) * 1e6 / n)
        t0 = time.perf_counter()
        for _ in range(n):
            publique.verify(signature, message)
        verification.append((time.perf_counter() - t0) * 1e6 / n)
    print(json.dumps({"validation": statistics.median(validation), "verification": statistics.median(verification)}))


main()
