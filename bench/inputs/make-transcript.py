#!/usr/bin/env python3
"""Writes the benchmarks' long transcript as UTF-8 plain text.

Usage: make-transcript.py OUT.txt [--hours 3] [--speakers 5]

Each paragraph is one turn: the speaker's name, a colon, a time stamp in the default format
(#HH:MM:SS-m#) and one or two sentences; now and then a stamp follows a sentence. At about
10,000 spoken words an hour, three hours give some 35,000 words, 2,000 paragraphs and 2,700
stamps. Names and words hold non-ASCII letters, so characters and bytes differ. The output
depends on the arguments only: the generator below is fixed, not Python's.
"""
import argparse
import sys

sys.dont_write_bytecode = True  # no cache folder in the source tree
from xorshift import Sequence  # noqa: E402

SPEAKERS = ["Interviewer", "Anna", "Björn", "Ольга", "Zoë", "Mehdi", "Tenzin", "Marta"]
WORDS = """
    we recorded the second interview über the summer and spoke about methods of data analysis
    speech recording transcript quality speakers colours waveform editor keyboard pedal playback
    Straße café naïve coördinate résumé déjà façade город данные говорит очень Grüße
    """.split()
MS_PER_WORD = 360  # 10,000 words an hour


def stamp(ms):
    tenths = ms // 100
    return "#%02d:%02d:%02d-%d#" % (tenths // 36000, tenths // 600 % 60, tenths // 10 % 60, tenths % 10)


def sentence(seq):
    words = [WORDS[seq.below(len(WORDS))] for _ in range(seq.between(5, 15))]
    return words[0][:1].upper() + " ".join(words)[1:] + ".", len(words)


def paragraphs(hours, names):
    seq = Sequence(0x5EED2024)
    end = int(hours * 3600000)
    ms = 0
    speaker = -1  # the interviewer opens
    while ms < end:
        # Turns mostly go round; sometimes a speaker answers out of turn.
        speaker = (speaker + 1 + (seq.below(len(names)) if seq.below(5) == 0 else 0)) % len(names)
        parts = ["%s: %s" % (names[speaker], stamp(ms))]
        for _ in range(seq.between(1, 2)):
            text, count = sentence(seq)
            parts.append(text)
            ms += count * MS_PER_WORD
            if seq.below(4) == 0:
                parts.append(stamp(ms))
        yield " ".join(parts)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out")
    parser.add_argument("--hours", type=float, default=3.0)
    parser.add_argument("--speakers", type=int, default=5, choices=range(1, len(SPEAKERS) + 1))
    args = parser.parse_args()
    with open(args.out, "w", encoding="utf-8", newline="\n") as out:
        for paragraph in paragraphs(args.hours, SPEAKERS[: args.speakers]):
            out.write(paragraph + "\n")


if __name__ == "__main__":
    main()
