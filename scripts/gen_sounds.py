#!/usr/bin/env python3
"""Writes the six short sound cues of the installation (dist/tools/*.wav).

Each cue is a plain tone or a glide with a soft attack and decay, 16-bit mono PCM at
22050 Hz, so any player (and the editor's own WAVE reader) takes it. Run it again after
changing a tone: python3 scripts/gen_sounds.py
"""
import math
import os
import struct

RATE = 22050

# name: (start Hz, end Hz, milliseconds, loudness 0..1)
CUES = {
    "ki.wav": (1760, 1760, 60, 0.35),   # a short high tick
    "n.wav": (440, 440, 90, 0.30),      # a soft low note
    "pi.wav": (1320, 1320, 80, 0.30),   # a bright beep
    "pou.wav": (880, 440, 160, 0.35),   # a falling glide
    "pu.wav": (660, 660, 70, 0.30),     # a middle blip
    "to.wav": (330, 330, 50, 0.40),     # a dull knock
}


def samples(start, end, millis, loudness):
    count = RATE * millis // 1000
    attack = max(1, RATE * 5 // 1000)
    phase = 0.0
    for i in range(count):
        freq = start + (end - start) * i / count
        phase += 2 * math.pi * freq / RATE
        envelope = min(1.0, i / attack) * (1 - i / count) ** 2
        yield int(32767 * loudness * envelope * math.sin(phase))


def wave(data):
    fmt = struct.pack("<HHIIHH", 1, 1, RATE, RATE * 2, 2, 16)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt
    body += b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body


def main():
    folder = os.path.join(os.path.dirname(__file__), "..", "dist", "tools")
    os.makedirs(folder, exist_ok=True)
    for name, cue in CUES.items():
        data = b"".join(struct.pack("<h", s) for s in samples(*cue))
        with open(os.path.join(folder, name), "wb") as out:
            out.write(wave(data))


if __name__ == "__main__":
    main()
