#!/usr/bin/env python3
"""A CONNECT proxy for the tests: logs each request head (one JSON line), then acts by
its mode:
  tunnel   answers 407 without Proxy-Authorization, otherwise tunnels to the target;
           a target host named in a HOST=ADDRESS mapping is reached at ADDRESS instead
           (so the tests can name a host where nothing listens except through here)
  407, 502 answers with that status
  close    closes the connection without an answer
  silent   keeps the connection open and never answers

usage: connect_proxy.py PORTFILE LOGFILE [MODE [HOST=ADDRESS ...]]
"""
import json
import os
import socket
import sys
import threading

REFUSALS = {
    "407": b"HTTP/1.1 407 Proxy Authentication Required\r\nContent-Length: 0\r\n\r\n",
    "502": b"HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\n\r\n",
}


def relay(a, b):
    try:
        while True:
            data = a.recv(65536)
            if not data:
                break
            b.sendall(data)
    except OSError:
        pass
    for s in (a, b):
        try:
            s.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass


def handle(conn, logfile, lock, mode, mapping, held):
    head = b""
    while b"\r\n\r\n" not in head:
        data = conn.recv(4096)
        if not data:
            conn.close()
            return
        head += data
    text = head.split(b"\r\n\r\n", 1)[0].decode("latin-1")
    lines = text.split("\r\n")
    headers = dict(line.split(": ", 1) for line in lines[1:] if ": " in line)
    with lock, open(logfile, "a") as log:
        log.write(json.dumps({"request": lines[0], "headers": headers}) + "\n")
    if mode == "silent":
        held.append(conn)
        return
    if mode == "close":
        conn.close()
        return
    method, target = lines[0].split(" ")[:2]
    if mode != "tunnel" or method != "CONNECT" or "Proxy-Authorization" not in headers:
        conn.sendall(REFUSALS.get(mode, REFUSALS["407"]))
        conn.close()
        return
    host, port = target.rsplit(":", 1)
    upstream = socket.create_connection((mapping.get(host, host), int(port)))
    conn.sendall(b"HTTP/1.1 200 Connection established\r\n\r\n")
    threading.Thread(target=relay, args=(conn, upstream), daemon=True).start()
    relay(upstream, conn)


def main():
    portfile, logfile = sys.argv[1], sys.argv[2]
    mode = sys.argv[3] if len(sys.argv) > 3 else "tunnel"
    mapping = dict(pair.split("=", 1) for pair in sys.argv[4:])
    server = socket.socket()
    server.bind(("127.0.0.1", 0))
    server.listen(8)
    with open(portfile + ".tmp", "w") as f:
        f.write(str(server.getsockname()[1]))
    os.rename(portfile + ".tmp", portfile)
    lock = threading.Lock()
    held = []
    while True:
        conn, _ = server.accept()
        threading.Thread(target=handle, args=(conn, logfile, lock, mode, mapping, held),
                         daemon=True).start()


if __name__ == "__main__":
    main()
