#!/usr/bin/env bash
# The game installed like a desktop application, checked from the outside:
#   run_install.sh BUILD_DIR VERSION
# - `cmake --install BUILD_DIR --prefix P` lays out the binary, the resources, the desktop entry,
#   the hicolor icons and the AppStream metainfo, and both validators accept them;
# - the installed copy, moved elsewhere, prints its version and plays a short session headless,
#   finding every resource under its own share folder: it logs no missing resource and writes
#   the same mix as the binary of the build tree.
set -u
build="$(cd "$1" && pwd)" version="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/xdg" MESA_SHADER_CACHE_DISABLE=true SDL_AUDIODRIVER=dummy
unset DISPLAY
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$work/prefix" > "$work/install.log" || fail "cmake --install failed: $(tail -5 "$work/install.log")"
# The installed tree must not lean on where it was installed: move it.
mv "$work/prefix" "$work/moved"
p="$work/moved"

desktop=("$p"/share/applications/*.desktop)
metainfo=("$p"/share/metainfo/*.metainfo.xml)
[ -f "${desktop[0]}" ] || fail "no desktop entry installed"
[ -f "${metainfo[0]}" ] || fail "no metainfo installed"
desktop-file-validate "${desktop[0]}" || fail "desktop-file-validate refused ${desktop[0]}"
appstreamcli validate --no-net "${metainfo[0]}" || fail "appstreamcli refused ${metainfo[0]}"

python3 - "$p" "${desktop[0]}" "${metainfo[0]}" "$version" <<'PY' || fail "the installed desktop files do not fit together"
import configparser, os, struct, sys, xml.etree.ElementTree as ET
prefix, desktop, metainfo, version = sys.argv[1:]
entry = configparser.ConfigParser(interpolation=None)
entry.read(desktop)
d = entry["Desktop Entry"]
assert os.path.isfile(os.path.join(prefix, "bin", d["Exec"].split()[0])), "Exec names no installed binary"
for size in (16, 22, 24, 32, 48, 64, 128, 256, 512):
    png = os.path.join(prefix, "share/icons/hicolor/%dx%d/apps/%s.png" % (size, size, d["Icon"]))
    data = open(png, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", png + " is not a PNG"
    w, h = struct.unpack(">II", data[16:24])
    assert (w, h) == (size, size), "%s is %dx%d" % (png, w, h)
root = ET.parse(metainfo).getroot()
app_id = root.findtext("id")
assert os.path.basename(desktop) == app_id + ".desktop", "the desktop entry is not named after the id"
assert root.find("launchable").text == app_id + ".desktop"
assert root.find("description/p") is not None, "no description"
shots = root.findall("screenshots/screenshot/image")
assert shots and all(s.text.startswith("https://") for s in shots), "no screenshots"
assert root.find("releases/release").get("version") == version, "the release is not the project version"
PY

out="$("$p/bin/loopstage" --version)" || fail "--version exited $?"
[ "$out" = "loopstage $version" ] || fail "--version printed '$out', not 'loopstage $version'"

cat > "$work/play.script" <<'S'
frames 10
tap @Menu/Cute
frames 5
tap @TutorialClose
frames 10
drag @Pad/Orange @Cell2 0.5
wait 2
quit
S
for who in installed built; do
  game="$p/bin/loopstage"
  [ "$who" = built ] && game="$build/loopstage"
  (cd "$work" && "$game" --headless --data-dir "$work/data-$who" --script "$work/play.script" \
    --audio-out "$work/$who.wav" --log "$work/$who.log") || fail "the $who game exited $?: $(tail -5 "$work/$who.log")"
done
grep -q 'use_character : {"Orange":"Cute"}' "$work/installed.log" || fail "the installed game did not place Orange"
if grep -E "Resource not found|Template not found|not valid JSON" "$work/installed.log"; then
  fail "the installed game misses resources"
fi
cmp -s "$work/installed.wav" "$work/built.wav" || fail "the installed game does not sound as the built one"
python3 - "$work/installed.wav" <<'PY' || fail "the installed game played no sound"
import array, struct, sys
data = open(sys.argv[1], "rb").read()
fmt = data.index(b"fmt ") + 8
tag, _, _, _, _, bits = struct.unpack("<HHIIHH", data[fmt:fmt + 16])
at = data.index(b"data")
size = struct.unpack("<I", data[at + 4:at + 8])[0]
body = data[at + 8:at + 8 + size]
peak = max(abs(v) for v in array.array("f" if tag == 3 else "h", body)) / (1.0 if tag == 3 else 32768.0)
assert peak > 0.03, "the mix is silent (peak %f)" % peak
PY
echo "install: all checks passed"
