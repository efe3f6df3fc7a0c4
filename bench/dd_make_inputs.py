#!/usr/bin/env python3
"""Writes N solved deals as .PBB and .PDD (the same deals in the same order) by
varying the records of a fixture .PBB: each pass over the fixture permutes the
suits and turns the deal, so the big file holds many distinct deals.

usage: dd_make_inputs.py FIXTURE.PBB COUNT OUT_BASE
"""
import itertools
import struct
import sys

RANKS = "AKQJT98765432"
DIGITS = "0123456789ABCD"


def variants():
    for turn in range(4):
        for perm in itertools.permutations(range(4)):
            yield turn, perm


def transform(rec, turn, perm):
    words = struct.unpack("<21H", rec)
    hands = [words[4 * h:4 * h + 4] for h in range(4)]
    tricks = [[(words[16 + d] >> (12 - 4 * g)) & 15 for d in range(5)] for g in range(4)]
    # Suit s of the new deal is suit perm[s] of the old one (denomination d = s + 1).
    hands = [[h[perm[s]] for s in range(4)] for h in hands]
    tricks = [[t[0]] + [t[perm[s] + 1] for s in range(4)] for t in tricks]
    # Turn clockwise: new hand p is old hand p - turn; new group k is old group k + turn.
    hands = [hands[(p - turn) % 4] for p in range(4)]
    tricks = [tricks[(k + turn) % 4] for k in range(4)]
    return hands, tricks


def pbb(hands, tricks):
    words = [m for h in hands for m in h]
    for d in range(5):
        words.append(tricks[0][d] << 12 | tricks[1][d] << 8 | tricks[2][d] << 4 | tricks[3][d])
    return struct.pack("<21H", *words)


def pdd(hands, tricks):
    text = " ".join(".".join("".join(RANKS[r] for r in range(13) if m >> r & 1) for m in h) for h in hands)
    digits = "".join(DIGITS[tricks[g][d]] for g in range(4) for d in range(5))
    return (text + "!" + digits + "\n").encode()


def main():
    fixture, count, out = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    data = open(fixture, "rb").read()
    records = [data[i:i + 42] for i in range(0, len(data) - 41, 42)]
    # Each variant of the fixture is built once; a big file repeats them.
    cache = {}
    written = 0
    with open(out + ".PBB", "wb") as fb, open(out + ".PDD", "wb") as ft:
        for v in itertools.cycle(list(variants())):
            if v not in cache:
                binary, text = [], []
                for rec in records:
                    hands, tricks = transform(rec, *v)
                    binary.append(pbb(hands, tricks))
                    text.append(pdd(hands, tricks))
                cache[v] = (binary, text)
            binary, text = cache[v]
            n = min(len(records), count - written)
            fb.write(b"".join(binary[:n]))
            ft.write(b"".join(text[:n]))
            written += n
            if written == count:
                return


if __name__ == "__main__":
    main()
