#!/usr/bin/env python3
"""Synthesises the game's sounds into assets/audio/ as 16-bit mono WAV files, and the music as
OGG Vorbis (encoded by oggenc, from vorbis-tools), which the game streams instead of holding
decoded.

Soft sine and triangle tones with short attack/decay envelopes, so the effects stay gentle; the
music is a slow pentatonic loop over four chords that joins seamlessly end to start. Run from the
repository root; the output is deterministic.
"""
import math
import os
import random
import struct
import subprocess
import wave

# The mixer's rate (AudioDevice::kFrequency): sounds at any other rate are resampled when they
# load, which for the music alone held the first frame back by tens of milliseconds.
RATE = 44100


def env(t, dur, attack=0.005, release=0.08):
    if t < attack:
        return t / attack
    if t > dur - release:
        return max(0.0, (dur - t) / release)
    return 1.0


def tone(freq, dur, vol=0.5, shape="sine", attack=0.005, release=0.08, glide=0.0):
    out = []
    n = int(dur * RATE)
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = freq * (1 + glide * t / dur)
        phase += 2 * math.pi * f / RATE
        if shape == "sine":
            s = math.sin(phase)
        else:  # triangle: softer than a square, brighter than a sine
            s = 2 / math.pi * math.asin(math.sin(phase))
        out.append(s * vol * env(t, dur, attack, release))
    return out


def mix(*tracks, offsets=None):
    offsets = offsets or [0] * len(tracks)
    length = max(int(o * RATE) + len(t) for t, o in zip(tracks, offsets))
    out = [0.0] * length
    for t, o in zip(tracks, offsets):
        start = int(o * RATE)
        for i, s in enumerate(t):
            out[start + i] += s
    return out


def write(name, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = min(1.0, 0.9 / peak)
    with wave.open(os.path.join("assets", "audio", name + ".wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(s * scale * 32767)) for s in samples))


def note(semitones_from_a4):
    return 440.0 * 2 ** (semitones_from_a4 / 12)


def music():
    # Four bars of eight beats at 84 bpm; chords I-vi-IV-V in C, a pentatonic melody on top.
    beat = 60 / 84
    bars = [[-9, -5, -2], [-12, -9, -5], [-16, -12, -9], [-14, -10, -7]]  # C, Am, F, G (below A4)
    penta = [3, 5, 7, 10, 12, 15, 17]  # C D E G A C D above A4
    rng = random.Random(7)
    total = int(len(bars) * 8 * beat * RATE)
    out = [0.0] * total
    for b, chord in enumerate(bars):
        start = b * 8 * beat
        for k, semi in enumerate(chord):
            pad = tone(note(semi), 8 * beat, 0.10, "sine", attack=0.6, release=0.9)
            s0 = int((start + k * 0.02) * RATE)
            for i, s in enumerate(pad):
                if s0 + i < total:
                    out[s0 + i] += s
        for step in range(8):
            if rng.random() < 0.3:
                continue
            semi = rng.choice(penta) - 12
            pluck = tone(note(semi), beat * 1.6, 0.12, "tri", attack=0.01, release=beat * 1.2)
            s0 = int((start + step * beat) * RATE)
            for i, s in enumerate(pluck):
                out[(s0 + i) % total] += s  # wrap the tail so the loop joins
    return out


def main():
    os.makedirs(os.path.join("assets", "audio"), exist_ok=True)
    write("button_click", tone(880, 0.06, 0.5, "sine", release=0.04))
    write("popup_appear", mix(tone(523, 0.12, 0.35), tone(784, 0.16, 0.35), offsets=[0, 0.06]))
    write("stone_collect", tone(660, 0.12, 0.5, "tri", release=0.09, glide=0.25))
    # A soft, low knock: a covered stone cannot be taken.
    write("stone_covered", tone(220, 0.09, 0.3, "sine", release=0.07, glide=-0.2))
    write("stone_match", mix(tone(659, 0.1, 0.4), tone(784, 0.1, 0.4), tone(1047, 0.22, 0.4),
                             offsets=[0, 0.07, 0.14]))
    # The triple's burst: a soft high shimmer that fades out, quieter than the match itself.
    write("stone_clear", mix(tone(1568, 0.32, 0.22, attack=0.01, release=0.28),
                             tone(2093, 0.28, 0.14, attack=0.01, release=0.25, glide=0.04),
                             tone(2637, 0.22, 0.08, attack=0.01, release=0.2), offsets=[0, 0.03, 0.06]))
    write("booster_undo", tone(600, 0.2, 0.45, "tri", release=0.12, glide=-0.35))
    write("booster_match", mix(tone(523, 0.12, 0.4), tone(1047, 0.2, 0.35), offsets=[0, 0.05]))
    write("booster_shuffle", mix(*[tone(500 + 120 * k, 0.07, 0.3, "tri") for k in range(5)],
                                 offsets=[k * 0.045 for k in range(5)]))
    write("level_win", mix(tone(523, 0.18, 0.4), tone(659, 0.18, 0.4), tone(784, 0.18, 0.4),
                           tone(1047, 0.5, 0.45, release=0.35), offsets=[0, 0.15, 0.3, 0.45]))
    write("level_lose", mix(tone(440, 0.25, 0.4, "tri"), tone(392, 0.25, 0.4, "tri"),
                            tone(330, 0.5, 0.4, "tri", release=0.35), offsets=[0, 0.22, 0.44]))
    write("music_main", music())
    wav = os.path.join("assets", "audio", "music_main.wav")
    subprocess.run(["oggenc", "-Q", "-q", "4", wav, "-o", wav[:-4] + ".ogg"], check=True)
    os.remove(wav)
    print("sounds written to assets/audio/")


if __name__ == "__main__":
    main()
