#!/usr/bin/env python3
"""A CONNECT proxy for the tests: logs each request head (one JSON line), answers 407
without Proxy-Authorization, otherwise tunnels to the target.

usage: connect_proxy.py PORTFILE LOGFILE
"""
import json
import os
import socket
import sys
import threading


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


def handle(conn, logfile, lock):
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
    method, target = lines[0].split(" ")[:2]
    if method != "CONNECT" or "Proxy-Authorization" not in headers:
        conn.sendall(b"HTTP/1.1 407 Proxy Authentication Required\r\nContent-Length: 0\r\n\r\n")
        conn.close()
        return
    host, port = target.rsplit(":", 1)
    upstream = socket.create_connection((host, int(port)))
    conn.sendall(b"HTTP/1.1 200 Connection established\r\n\r\n")
    threading.Thread(target=relay, args=(conn, upstream), daemon=True).start()
    relay(upstream, conn)


def main():
    portfile, logfile = sys.argv[1], sys.argv[2]
    server = socket.socket()
    server.bind(("127.0.0.1", 0))
    server.listen(8)
    with open(portfile + ".tmp", "w") as f:
        f.write(str(server.getsockname()[1]))
    os.rename(portfile + ".tmp", portfile)
    lock = threading.Lock()
    while True:
        conn, _ = server.accept()
        threading.Thread(target=handle, args=(conn, logfile, lock), daemon=True).start()


if __name__ == "__main__":
    main()
