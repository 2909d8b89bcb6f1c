#!/usr/bin/env bash
# The cute/scary flip heard in the mix, through --headless --script --audio-out:
#   run_flip.sh LOOPSTAGE
# On the Music stage three characters sing; the switch is flipped in the middle of a bar, and
# back again in the middle of the scary bar. At neither flip may the mix hold a moment of
# silence (the old band fades out on the sample where the other side's first bar starts), nor
# a step between two samples larger than the largest the band makes on its own before the first
# flip (no click); both sides must be heard after their flip.
set -u
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/xdg" MESA_SHADER_CACHE_DISABLE=true
unset DISPLAY
cat > "$work/flip.script" <<SCRIPT
frames 10
tap @Menu/Music
frames 5
tap @TutorialClose
frames 5
drag @Pad/Orange @Cell1 0.3
drag @Pad/Sky @Cell2 0.3
drag @Pad/Yellow @Cell3 0.3
wait 7.3
tap @ModeSwitch
wait 8.9
tap @ModeSwitch
wait 3
quit
SCRIPT
# Interface sounds off: the switch's own click is not the band.
"$game" --headless --no-ui-sounds --data-dir "$work/d" --script "$work/flip.script" --audio-out "$work/mix.wav" \
  --log "$work/log" || { echo "FAIL: the run exited $?"; tail -5 "$work/log"; exit 1; }
python3 - "$work/mix.wav" <<'PY'
import array, struct, sys

def load(path):
    b = open(path, "rb").read()
    i, fmt, data = 12, None, b""
    while i + 8 <= len(b):
        cid, size = b[i:i + 4], struct.unpack("<I", b[i + 4:i + 8])[0]
        if cid == b"fmt ":
            fmt = struct.unpack("<HHIIHH", b[i + 8:i + 24])
        if cid == b"data":
            data = b[i + 8:i + 8 + size]
            break
        i += 8 + size + (size & 1)
    tag, channels, rate = fmt[0], fmt[1], fmt[2]
    samples = array.array("f" if tag == 3 else "h")
    samples.frombytes(data)
    if tag != 3:
        samples = array.array("f", (s / 32768 for s in samples))
    return samples, channels, rate

s, ch, rate = load(sys.argv[1])
frames = len(s) // ch
loud = [max(abs(s[i * ch + c]) for c in range(ch)) for i in range(frames)]
step = [0.0] + [max(abs(s[i * ch + c] - s[(i - 1) * ch + c]) for c in range(ch)) for i in range(1, frames)]
first = next((i for i, v in enumerate(loud) if v > 0), None)
if first is None:
    sys.exit("FAIL: the mix is silent")
# The flips come at about 8.6 s and 17.6 s of the run; the band alone plays from its first second
# to just before the first.
flips = [int(8.6 * rate), int(17.6 * rate)]
own = max(step[first + rate // 100:flips[0] - rate])
fail = False
for n, at in enumerate(flips, 1):
    lo, hi = at - rate, min(frames, at + rate)
    run, longest, where = 0, 0, lo
    for i in range(lo, hi):
        run = run + 1 if loud[i] < 1e-6 else 0
        if run > longest:
            longest, where = run, i - run + 1
    if longest >= rate // 1000:
        print(f"FAIL: flip {n}: {longest / rate * 1000:.1f} ms of silence at {where / rate:.4f} s")
        fail = True
    worst = max(range(lo, hi), key=lambda i: step[i])
    if step[worst] > own + 1e-4:
        print(f"FAIL: flip {n}: a step of {step[worst]:.4f} at {worst / rate:.4f} s, the band's own largest is {own:.4f}")
        fail = True
    after = max(loud[at + rate // 4:hi])
    if after < 0.01:
        print(f"FAIL: flip {n}: the other side's band is not heard after the flip")
        fail = True
if fail:
    sys.exit(1)
print(f"flip: both flips without silence or a step over the band's own {own:.4f}")
PY
