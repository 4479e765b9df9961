#!/usr/bin/env python3
"""Writes the client's sounds: resources/ui/shell/Classic/Sound/*.wav and sounds.qrc.

Every sound is a short mono 16-bit PCM tone at 16 kHz, built from sine partials with linear
fades so that loops and clicks start and end at silence. The oscillators use only additions and
multiplications (no libm), so the output is the same byte for byte on every machine: run this
script after changing a sound and commit what it writes. Standard library only.

    tools/sounds/make_sounds.py            write the sounds and the resource list
    tools/sounds/make_sounds.py --check    exit 1 when the committed files differ
"""

import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import generated_files  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "resources", "ui", "shell")
SOUNDS = os.path.join(OUT, "Classic", "Sound")

RATE = 16000
PI = 3.14159265358979311600


def cos_sin(x):
    """cos and sin of a small angle by their series: exact IEEE arithmetic, no libm."""
    c, s, term = 0.0, 0.0, 1.0
    for k in range(0, 24):
        if k % 2 == 0:
            c += term if k % 4 == 0 else -term
        else:
            s += term if k % 4 == 1 else -term
        term = term * x / (k + 1)
    return c, s


def tone(partials, seconds, fade=0.005):
    """A sum of (frequency, amplitude) sine partials with fades in and out, as floats."""
    n = int(round(seconds * RATE))
    out = [0.0] * n
    for freq, amp in partials:
        c, s = cos_sin(2.0 * PI * freq / RATE)
        re, im = 1.0, 0.0
        for i in range(n):
            out[i] += amp * im
            re, im = re * c - im * s, re * s + im * c
    ramp = max(1, int(round(fade * RATE)))
    for i in range(min(ramp, n)):
        g = i / ramp
        out[i] *= g
        out[n - 1 - i] *= g
    return out


def decay(samples, half_life):
    """An exponential fade (amplitude halves every half_life seconds), for struck sounds."""
    step = 0.5 ** (1.0 / (half_life * RATE))
    g = 1.0
    result = []
    for v in samples:
        result.append(v * g)
        g *= step
    return result


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def wav(samples):
    """A RIFF WAVE file: PCM, one channel, 16 bits."""
    data = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(v * 32767))))) for v in samples)
    fmt = struct.pack("<HHIIHH", 1, 1, RATE, RATE * 2, 2, 16)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body


def sounds():
    table = {}
    # The alert: a hard two-note call, looped while messages are shown.
    high = tone([(1320.0, 0.45), (2640.0, 0.12)], 0.16)
    low = tone([(990.0, 0.45), (1980.0, 0.12)], 0.16)
    table["ed_alarm_light_hard.wav"] = high + silence(0.04) + low + silence(0.24)
    # The door phone: a two-tone ring burst and a pause, looped while it rings.
    table["ed_domofon.wav"] = tone([(440.0, 0.3), (480.0, 0.3)], 0.5, fade=0.02) + silence(0.4)
    # The touch click: a very short high tick.
    table["touch3.wav"] = decay(tone([(3000.0, 0.5)], 0.03, fade=0.002), 0.006)
    # The confirmation: two rising notes.
    table["confirm.wav"] = (tone([(880.0, 0.4)], 0.07, fade=0.004)
                            + tone([(1175.0, 0.4)], 0.09, fade=0.004))
    # The spare sounds of the folder: a slower alarm call and two other clicks.
    table["alarm.wav"] = tone([(700.0, 0.45), (1400.0, 0.1)], 0.3, fade=0.01) + silence(0.2)
    table["touch.wav"] = decay(tone([(2200.0, 0.5)], 0.025, fade=0.002), 0.005)
    table["touch_new.wav"] = decay(tone([(1600.0, 0.4), (3200.0, 0.15)], 0.04, fade=0.002), 0.008)
    return table


def outputs():
    files = {}
    for name, samples in sounds().items():
        files[os.path.join(SOUNDS, name)] = wav(samples)
    lines = ['<!DOCTYPE RCC><RCC version="1.0">', '<qresource prefix="/">']
    for name in sorted(sounds()):
        lines.append("    <file>Classic/Sound/%s</file>" % name)
    lines += ["</qresource>", "</RCC>", ""]
    files[os.path.join(OUT, "sounds.qrc")] = "\n".join(lines).encode("utf-8")
    return files


def main():
    files = outputs()
    status = generated_files.sync(files, SOUNDS, ROOT, "--check" in sys.argv[1:])
    print("%d sounds" % (len(files) - 1))
    return status


if __name__ == "__main__":
    sys.exit(main())
