#!/usr/bin/env python3
"""A local update server for the tests.

usage: update_server.py PORTFILE LOGFILE CONFIG CERT KEY   (TLS)
       update_server.py PORTFILE LOGFILE silent [ADDRESS PORT]
           (accepts on 127.0.0.1, or the given address and port, logs each connection
           as one JSON line and never speaks)

CONFIG is JSON: {"v"|"u"|"s": {"file": path, "mode": "normal"|"nolength"|"short"}}; the
query field present in a request picks the reply ("u" and "s" before "v"). Each request
is logged as one JSON line with its path and headers.
"""
import http.server
import json
import socket
import ssl
import sys
import threading
import time
import urllib.parse


def write_port(portfile, port):
    with open(portfile + ".tmp", "w") as f:
        f.write(str(port))
    import os
    os.rename(portfile + ".tmp", portfile)


def silent(portfile, logfile, address, port):
    server = socket.socket()
    server.bind((address, port))
    server.listen(8)
    write_port(portfile, server.getsockname()[1])
    held = []
    while True:
        conn, peer = server.accept()
        with open(logfile, "a") as log:
            log.write(json.dumps({"connection from": peer[0]}) + "\n")
        held.append(conn)


def main():
    portfile, logfile = sys.argv[1], sys.argv[2]
    if sys.argv[3] == "silent":
        address, port = (sys.argv[4], int(sys.argv[5])) if len(sys.argv) > 5 else ("127.0.0.1", 0)
        silent(portfile, logfile, address, port)
        return
    with open(sys.argv[3]) as f:
        config = json.load(f)
    lock = threading.Lock()

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.0"

        def log_message(self, *args):
            pass

        def finish(self):
            super().finish()
            # A clean TLS end (close_notify): without it the end of a reply that
            # announced no length could not be told from a cut connection.
            if config.get("abrupt"):
                return
            try:
                self.connection.settimeout(5)
                self.connection.unwrap()
            except (OSError, ValueError):
                pass

        def do_GET(self):
            with lock, open(logfile, "a") as log:
                log.write(json.dumps({"path": self.path, "headers": dict(self.headers)}) + "\n")
            query = urllib.parse.urlsplit(self.path).query
            fields = [part.split("=", 1)[0] for part in query.split("&")]
            key = next((k for k in ("u", "s", "v") if k in fields), None)
            entry = config.get(key) if key else None
            if entry is None:
                self.send_response(404)
                self.end_headers()
                return
            with open(entry["file"], "rb") as f:
                body = f.read()
            mode = entry.get("mode", "normal")
            self.send_response(200)
            if mode == "normal":
                self.send_header("Content-Length", str(len(body)))
            elif mode == "short":
                self.send_header("Content-Length", str(len(body) + 1000))
            self.end_headers()
            self.wfile.write(body)

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(sys.argv[4], sys.argv[5])
    server.socket = context.wrap_socket(server.socket, server_side=True)
    write_port(portfile, server.server_address[1])
    server.serve_forever()


if __name__ == "__main__":
    main()
