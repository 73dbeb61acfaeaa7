#!/usr/bin/env python3
"""Seeds of fuzz_pkware: small members, stored and deflated, encrypted with the
fuzz targets' password in the traditional zip encryption."""
import os, struct, sys, zlib

PASSWORD = b"Fuzz-Pack-Password"
out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../corpus/fuzz_pkware")

def crc_step(crc, b):
    return zlib.crc32(bytes([b]), crc ^ 0xffffffff) ^ 0xffffffff

def encrypt(plain):
    k = [0x12345678, 0x23456789, 0x34567890]
    def update(c):
        k[0] = crc_step(k[0], c)
        k[1] = ((k[1] + (k[0] & 0xff)) * 134775813 + 1) & 0xffffffff
        k[2] = crc_step(k[2], k[1] >> 24)
    for c in PASSWORD:
        update(c)
    cipher = bytearray()
    for c in plain:
        t = (k[2] & 0xffff) | 2
        cipher.append(c ^ (((t * (t ^ 1)) >> 8) & 0xff))
        update(c)
    return bytes(cipher)

def seed(name, data, deflate):
    crc = zlib.crc32(data)
    body = zlib.compress(data, 9)[2:-4] if deflate else data
    header = bytes(range(11)) + bytes([crc >> 24])
    member = encrypt(header + body)
    with open(os.path.join(out, name), "wb") as f:
        f.write(bytes([1 if deflate else 0]) + struct.pack("<II", crc, len(data)) + member)

os.makedirs(out, exist_ok=True)
text = b"Name,ID,Species\nWolf,3,1\nBoar,4,1\n" * 20
seed("stored", text, False)
seed("deflated", text, True)
seed("empty", b"", False)
