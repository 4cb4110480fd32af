#!/usr/bin/env python3
"""A small HTTPS server for the update tests: serves the files below a folder on 127.0.0.1 and
prints its port on the first line. Paths below /abbruch/ stop halfway through the body (the
announced length is the whole file), paths below /umleitung/ redirect to the same path over plain
http, and paths below /stumm/ send their headers and then nothing. Below /endlos/ the body never
ends (no length announced), below /riesig/ it announces a terabyte, and below /tropfen/ it comes
one byte every 0.2 s."""
import http.server
import os
import ssl
import sys
import time


class Bearbeiter(http.server.SimpleHTTPRequestHandler):
    def __init__(self, *args, **kwargs):
        super().__init__(*args, directory=Bearbeiter.wurzel, **kwargs)

    def log_message(self, *args):
        pass

    def do_GET(self):
        if self.path.startswith("/umleitung/"):
            self.send_response(302)
            self.send_header("Location", "http://127.0.0.1:%d/gut/%s" % (
                self.server.server_address[1], self.path[len("/umleitung/"):]))
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        if self.path.startswith(("/endlos/", "/riesig/", "/tropfen/")):
            self.ohne_ende(self.path.split("/")[1])
            return
        for vorsilbe, art in (("/abbruch/", "abbruch"), ("/stumm/", "stumm")):
            if self.path.startswith(vorsilbe):
                datei = os.path.join(Bearbeiter.wurzel, "gut", self.path[len(vorsilbe):])
                with open(datei, "rb") as f:
                    inhalt = f.read()
                self.send_response(200)
                self.send_header("Content-Length", str(len(inhalt)))
                self.end_headers()
                if art == "abbruch":
                    self.wfile.write(inhalt[: len(inhalt) // 2])
                    self.wfile.flush()
                    self.close_connection = True
                else:
                    self.wfile.flush()
                    time.sleep(5)
                return
        super().do_GET()


    def ohne_ende(self, art):
        self.send_response(200)
        if art == "riesig":
            self.send_header("Content-Length", str(10 ** 12))
        elif art == "tropfen":
            self.send_header("Content-Length", "100000")
        self.end_headers()
        stueck = b"x" * (1 if art == "tropfen" else 65536)
        try:
            while True:
                self.wfile.write(stueck)
                self.wfile.flush()
                if art == "tropfen":
                    time.sleep(0.2)
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError, OSError):
            self.close_connection = True


def main():
    wurzel, zertifikat, schluessel = sys.argv[1:4]
    Bearbeiter.wurzel = wurzel
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Bearbeiter)
    server.daemon_threads = True
    kontext = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    kontext.load_cert_chain(zertifikat, schluessel)
    server.socket = kontext.wrap_socket(server.socket, server_side=True)
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
