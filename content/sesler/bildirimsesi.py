#!/usr/bin/env python3
"""Writes the notification sound: a short two-note chime, 16-bit mono PCM at 22050 Hz."""
import math
import struct
import sys
import wave

RATE = 22050


def note(freq, seconds, volume=0.45):
    count = int(RATE * seconds)
    fade = int(RATE * 0.01)
    samples = []
    for i in range(count):
        # A soft start and an exponential fall keep the note from clicking.
        envelope = min(1.0, i / fade) * math.exp(-4.0 * i / count)
        samples.append(int(32767 * volume * envelope * math.sin(2 * math.pi * freq * i / RATE)))
    return samples


def main(path):
    samples = note(880.0, 0.18) + note(1318.5, 0.32)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(struct.pack("<%dh" % len(samples), *samples))


if __name__ == "__main__":
    main(sys.argv[1])
