#!/usr/bin/env python3
"""Writes an upgrade file (Intel HEX records) as the upgrade expects one:
RECORDS data records of 16 bytes from 0x4000 of segment 0, one record below
0x4000 (the boot loader's, not sent), the upper segment with its version
record at 0xFFF0, and the end record.

    make_upgrade_file.py FILE RECORDS VERSION [--corrupt-line N]

VERSION is four digits ("3206" for 3.2.06). --corrupt-line spoils the record
checksum of line N (counted from 1).
"""
import sys


def line(kind, address, data):
    body = bytes([len(data), address >> 8, address & 0xFF, kind]) + data
    checksum = (256 - sum(body) % 256) % 256
    return ":" + (body + bytes([checksum])).hex().upper()


def main():
    path, records, version = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    corrupt = int(sys.argv[5]) if len(sys.argv) > 5 and sys.argv[4] == "--corrupt-line" else 0
    lines = [line(2, 0, bytes.fromhex("0000")),
             line(0, 0x3000, bytes((0x3000 + k) & 0xFF for k in range(16)))]
    for r in range(records):
        address = 0x4000 + r * 16
        lines.append(line(0, address, bytes((address + k) & 0xFF for k in range(16))))
    lines += [line(2, 0, bytes.fromhex("1000")), line(0, 0xFFF0, bytes.fromhex(version)),
              ":00000001FF"]
    if corrupt:
        spoiled = lines[corrupt - 1]
        last = (int(spoiled[-2:], 16) + 1) % 256
        lines[corrupt - 1] = spoiled[:-2] + "%02X" % last
    with open(path, "w", newline="") as out:
        out.write("".join(l + "\r\n" for l in lines))


if __name__ == "__main__":
    main()
