#!/usr/bin/env python3
"""HTTPS server for the update channel's tests.

Serves one folder on 127.0.0.1 with the given certificate and key, ignoring query strings; a file
"<path>.redirection" answers <path> with a 302 to the address it holds. Prints its port on the
first line of standard output, then serves until killed.
usage: serveur_https_essai.py FOLDER CERTIFICATE KEY
"""
import functools
import http.server
import os
import ssl
import sys


class Gestionnaire(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_GET(self):
        chemin = self.path.split("?", 1)[0].lstrip("/")
        redirection = os.path.join(self.directory, chemin + ".redirection")
        if chemin and os.path.isfile(redirection):
            with open(redirection, encoding="utf-8") as f:
                cible = f.read().strip()
            self.send_response(302)
            self.send_header("Location", cible)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        super().do_GET()


def main():
    dossier, certificat, cle = sys.argv[1:4]
    serveur = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(Gestionnaire, directory=dossier)
    )
    contexte = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    contexte.load_cert_chain(certificat, cle)
    serveur.socket = contexte.wrap_socket(serveur.socket, server_side=True)
    print(serveur.server_address[1], flush=True)
    serveur.serve_forever()


if __name__ == "__main__":
    main()
