#!/usr/bin/env bash
# The game's window carries its icon, as the window system shows it in the title bar and the task
# switcher: run in a real X window (Xvfb), its _NET_WM_ICON must hold the 64x64 icon, with
# pixels of more than one colour, and its WM_CLASS must match the desktop entry.
#   run_window_icon.sh LOOPSTAGE
set -u
game="$1"
for tool in xvfb-run xdotool xprop; do command -v "$tool" > /dev/null || { echo "$tool missing"; exit 77; }; done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/xdg" MESA_SHADER_CACHE_DISABLE=true SDL_AUDIODRIVER=dummy
cat > "$work/inside.sh" <<INSIDE
#!/usr/bin/env bash
"$game" --data-dir "$work/data" --frames 400 > "$work/game.out" 2>&1 &
pid=\$!
for _ in \$(seq 1 100); do
  window=\$(xdotool search --pid \$pid 2>/dev/null | head -1)
  [ -n "\$window" ] && break
  sleep 0.1
done
[ -n "\$window" ] || { echo "no window"; kill \$pid; exit 1; }
sleep 0.5
xprop -id "\$window" -notype 32c _NET_WM_ICON > "$work/icon"
xprop -id "\$window" WM_CLASS > "$work/class"
wait \$pid
INSIDE
chmod +x "$work/inside.sh"
xvfb-run -a -s "-screen 0 1280x720x24" "$work/inside.sh" || { echo "FAIL: the game did not run in Xvfb: $(tail -3 "$work/game.out")"; exit 1; }
python3 - "$work/icon" <<'PY' || { echo "FAIL: no window icon"; head -c 300 "$work/icon"; exit 1; }
import sys
text = open(sys.argv[1]).read()
values = [int(v) for v in text.split("=", 1)[1].replace(",", " ").split()]
width, height, pixels = values[0], values[1], values[2:]
assert (width, height) == (64, 64), (width, height)
assert len(pixels) >= width * height, len(pixels)
colours = {p & 0xffffff for p in pixels[: width * height] if p >> 24}
assert len(colours) > 20, "the icon is one flat colour"
PY
grep -q '"loopstage"' "$work/class" || { echo "FAIL: WM_CLASS is $(cat "$work/class"), not loopstage (StartupWMClass)"; exit 1; }
echo "window icon: all checks passed"
