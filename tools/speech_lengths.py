#!/usr/bin/python3
"""How long each stretch of speech in a recording lasts: from its first
sound to its last, where a silence longer than GAP seconds ends it.

Usage: tools/speech_lengths.py build/orca-session/speech.wav

Reads what tools/orca_session.sh records; with steps that leave more than
GAP seconds after each key's speech, each line is one key's.
"""

import array
import sys
import wave

GAP = 0.7  # longer than the pauses between one utterance's sentences
LOUD = 300  # of 32767: above the silent sink's noise
STEP = 0.01


def main():
    with wave.open(sys.argv[1]) as recording:
        rate, channels = recording.getframerate(), recording.getnchannels()
        samples = array.array("h", recording.readframes(recording.getnframes()))[::channels]
    window = int(rate * STEP)
    heard = [i * STEP for i, start in enumerate(range(0, len(samples) - window, window))
             if max(abs(s) for s in samples[start:start + window]) > LOUD]
    stretches = []
    for t in heard:
        if stretches and t - stretches[-1][1] <= GAP:
            stretches[-1][1] = t
        else:
            stretches.append([t, t])
    for first, last in stretches:
        print("%7.2f s  %5.2f s long" % (first, last - first + STEP))


if __name__ == "__main__":
    main()
