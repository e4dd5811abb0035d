#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the alarm beep, res/sounds/beep.wav: a 1,000 Hz tone of 5,167
samples (about 0.47 s) at 11,025 Hz, 8-bit unsigned mono, with 10 ms fades so
that it starts and ends without a click.

    scripts/make-beep.py [OUTPUT]
"""
import math
import pathlib
import sys
import wave

RATE = 11025
SAMPLES = 5167
FREQUENCY = 1000.0
AMPLITUDE = 0.8
FADE = RATE // 100


def sample(n):
    envelope = min(1.0, n / FADE, (SAMPLES - 1 - n) / FADE)
    value = AMPLITUDE * envelope * math.sin(2 * math.pi * FREQUENCY * n / RATE)
    return 128 + round(127 * value)


def main():
    default = pathlib.Path(__file__).resolve().parent.parent / "res" / "sounds" / "beep.wav"
    output = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else default
    with wave.open(str(output), "wb") as beep:
        beep.setnchannels(1)
        beep.setsampwidth(1)
        beep.setframerate(RATE)
        beep.writeframes(bytes(sample(n) for n in range(SAMPLES)))


if __name__ == "__main__":
    main()
