#!/usr/bin/env bash
# A spoken phrase for the microphone of the recorder tests, made with espeak-ng and turned into
# 16-bit mono at the capture rate (44100 Hz), so that a take can be compared with it sample for
# sample (a resampled input would be compared against the resampler instead):
#   make_speech.sh OUT.wav "TEXT" [sox effects, e.g. vol 0.7]
set -u
out="$1" text="$2"
shift 2
command -v espeak-ng >/dev/null && command -v sox >/dev/null ||
  { echo "FAIL: needs espeak-ng and sox (`scripts/packages test` installs them)"; exit 1; }
espeak-ng -w "$out.espeak.wav" "$text" || exit 1
sox "$out.espeak.wav" -r 44100 -b 16 -c 1 "$out" "$@" || exit 1
rm -f "$out.espeak.wav"
