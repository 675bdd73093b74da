#!/usr/bin/env python3
"""Writes a gzip-compressed tar update package for the tests.

usage: make_package.py OUT KIND   KIND: good | dotdot | absolute | symlink | hardlink | fifo
Every kind holds the good package's members; the others add one bad member.
"""
import io
import sys
import tarfile


def add_file(tar, name, data):
    info = tarfile.TarInfo(name)
    info.size = len(data)
    info.mtime = 1700000000
    info.mode = 0o644
    tar.addfile(info, io.BytesIO(data))


def main():
    out, kind = sys.argv[1], sys.argv[2]
    with tarfile.open(out, "w:gz", format=tarfile.GNU_FORMAT) as tar:
        folder = tarfile.TarInfo("Zettora/bin")
        folder.type = tarfile.DIRTYPE
        folder.mode = 0o755
        folder.mtime = 1700000000
        tar.addfile(folder)
        add_file(tar, "Zettora/bin/zettora-new", b"new build\n")
        add_file(tar, "Zettora/presets/first preset.txt", b"preset\n")
        if kind == "dotdot":
            add_file(tar, "Zettora/../../escaped.txt", b"escaped\n")
        elif kind == "absolute":
            add_file(tar, "/tmp/zt-absolute-member.txt", b"escaped\n")
        elif kind in ("symlink", "hardlink", "fifo"):
            info = tarfile.TarInfo("Zettora/link")
            info.type = {"symlink": tarfile.SYMTYPE, "hardlink": tarfile.LNKTYPE,
                         "fifo": tarfile.FIFOTYPE}[kind]
            info.linkname = "/etc/passwd" if kind != "hardlink" else "Zettora/bin/zettora-new"
            info.mtime = 1700000000
            tar.addfile(info)


if __name__ == "__main__":
    main()
