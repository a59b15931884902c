#!/usr/bin/python3
"""How long each stretch of speech in a recording lasts: from its first
sound to its last, where a silence longer than GAP seconds ends it.

Usage: tools/speech_lengths.py [--gap SECONDS] [--last N [--of I,J,...]] build/orca-session/speech.wav

Reads what tools/orca_session.sh records; with steps that leave more than
GAP seconds after each key's speech, each line is one key's. With --last N,
a last line gives the mean, the shortest and the longest of the last N
stretches: the keys a step script measures, after those that set it up;
with --of, another line gives the same for the I-th, J-th... of those N
(counted from 1), such as the moves of a pass that go along a line.
On a busy machine Orca may pause longer between the messages of one key;
a longer --gap, shorter than the silence between keys, keeps them one.
"""

import array
import sys
import wave

GAP = 0.7  # longer than the pauses between one utterance's sentences
LOUD = 300  # of 32767: above the silent sink's noise
STEP = 0.01


def main():
    args = sys.argv[1:]
    last, gap, of = 0, GAP, []
    while len(args) > 2 and args[0] in ("--last", "--gap", "--of"):
        if args[0] == "--last":
            last = int(args[1])
        elif args[0] == "--of":
            of = [int(i) for i in args[1].split(",")]
        else:
            gap = float(args[1])
        args = args[2:]
    if len(args) != 1:
        sys.exit(__doc__)
    with wave.open(args[0]) as recording:
        rate, channels = recording.getframerate(), recording.getnchannels()
        samples = array.array("h", recording.readframes(recording.getnframes()))[::channels]
    window = int(rate * STEP)
    heard = [i * STEP for i, start in enumerate(range(0, len(samples) - window, window))
             if max(abs(s) for s in samples[start:start + window]) > LOUD]
    stretches = []
    for t in heard:
        if stretches and t - stretches[-1][1] <= gap:
            stretches[-1][1] = t
        else:
            stretches.append([t, t])
    lengths = [end - first + STEP for first, end in stretches]
    for (first, _), length in zip(stretches, lengths):
        print("%7.2f s  %5.2f s long" % (first, length))
    if last:
        if len(lengths) < last:
            sys.exit("only %d stretches of speech, not %d" % (len(lengths), last))
        measured = lengths[-last:]
        print("last %d: mean %.2f s, %.2f to %.2f s" % (last, sum(measured) / last, min(measured), max(measured)))
        if of:
            picked = [measured[i - 1] for i in of]
            print("%d of them: mean %.2f s, %.2f to %.2f s"
                  % (len(picked), sum(picked) / len(picked), min(picked), max(picked)))


if __name__ == "__main__":
    main()
