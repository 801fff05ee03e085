#!/usr/bin/env python3
"""A USB/serial bridge on a pseudo-terminal that passes the first COUNT SPI
transactions on to another bridge (the emulator's pseudo-terminal) and then
goes silent, as a device that is unplugged or loses power mid-command.

    vanishing_bridge.py TARGET_PTY COUNT

Prints "vanishing bridge on /dev/pts/N" once it is up; runs until killed.
"""
import os
import select
import sys
import tty


def main():
    target_path, count = sys.argv[1], int(sys.argv[2])
    master, slave = os.openpty()
    tty.setraw(slave)  # the program reconfigures it when it opens the port
    target = os.open(target_path, os.O_RDWR | os.O_NOCTTY)
    tty.setraw(target)
    print("vanishing bridge on " + os.ttyname(slave), flush=True)

    pending = b""  # request bytes not yet a whole frame
    passed = 0
    while True:
        ready, _, _ = select.select([master, target], [], [])
        if master in ready:
            try:
                data = os.read(master, 4096)
            except OSError:
                data = b""
            pending += data
            # A request: 16, 1, N, N bytes, 16, 4.
            while len(pending) >= 3 and len(pending) >= pending[2] + 5:
                frame, pending = pending[: pending[2] + 5], pending[pending[2] + 5 :]
                if passed < count:
                    os.write(target, frame)
                passed += 1
        if target in ready:
            answer = os.read(target, 4096)
            if passed <= count:
                os.write(master, answer)


if __name__ == "__main__":
    main()
