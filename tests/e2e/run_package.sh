#!/usr/bin/env bash
# The Debian package, checked from the outside:
#   run_package.sh BUILD_DIR VERSION
# - `cpack -G DEB` in the build tree makes loopstage_VERSION_ARCH.deb;
# - its dependencies come from dpkg-shlibdeps (SDL2, libcurl...) plus the font and GL drivers;
# - it holds the binary (in /usr/games, as the section says), the desktop entry, the icons at
#   every size, the metainfo, the resources, the copyright file, the changelog and the manual
#   page under /usr;
# - lintian at the pedantic level reports no error and no warning;
# - unpacked into an empty root, its binary prints the version and runs a few frames headless.
set -u
build="$(cd "$1" && pwd)" version="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/xdg" MESA_SHADER_CACHE_DISABLE=true SDL_AUDIODRIVER=dummy
unset DISPLAY
fail() { echo "FAIL: $*"; exit 1; }

(cd "$build" && cpack -G DEB -B "$work/out" > "$work/cpack.log" 2>&1) || fail "cpack failed: $(tail -5 "$work/cpack.log")"
debs=("$work"/out/loopstage_"$version"_*.deb)
deb="${debs[0]}"
[ -f "$deb" ] || fail "no loopstage_${version}_*.deb made: $(ls "$work/out")"

[ "$(dpkg-deb -f "$deb" Package)" = loopstage ] || fail "the package is not named loopstage"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package version is not $version"
depends="$(dpkg-deb -f "$deb" Depends)"
for needed in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsndfile1 libepoxy0 libcurl4 fonts-dejavu-core libc6; do
  grep -q "\b$needed\b" <<< "$depends" || fail "Depends lacks $needed: $depends"
done

dpkg-deb -c "$deb" > "$work/contents"
for path in ./usr/games/loopstage ./usr/share/applications/ ./usr/share/metainfo/ \
    ./usr/share/icons/hicolor/{16x16,22x22,24x24,32x32,48x48,512x512}/apps/loopstage.png \
    ./usr/share/loopstage/resources/Configuration.json ./usr/share/loopstage/resources/UI/WindowIcon.png \
    ./usr/share/doc/loopstage/copyright ./usr/share/doc/loopstage/changelog.gz ./usr/share/man/man6/loopstage.6.gz; do
  grep -q " $path\$" "$work/contents" || grep -q " $path/\?$" "$work/contents" || fail "the package lacks $path"
done
if grep -q " ./usr/bin/" "$work/contents"; then fail "the package still has /usr/bin"; fi
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the section is not games"
awk 'length > 80' <(dpkg-deb -f "$deb" Description) | grep . && fail "the description has lines over 80 columns"

command -v lintian > /dev/null || fail "lintian is not installed (scripts/test installs it)"
lintian --pedantic --display-info "$deb" > "$work/lintian.log" 2>&1
if grep -E '^[EW]: ' "$work/lintian.log"; then fail "lintian reports errors or warnings"; fi
grep -E '^(I|P): ' "$work/lintian.log" | sed 's/^/lintian: /'

dpkg-deb -x "$deb" "$work/root" || fail "the package does not unpack"
out="$("$work/root/usr/games/loopstage" --version)" || fail "the packaged --version exited $?"
[ "$out" = "loopstage $version" ] || fail "the packaged --version printed '$out'"
(cd "$work" && "$work/root/usr/games/loopstage" --headless --frames 30 --data-dir "$work/data" --log "$work/run.log") \
  || fail "the packaged game exited $?"
if grep -E "Resource not found|Template not found" "$work/run.log"; then fail "the packaged game misses resources"; fi
echo "package: all checks passed"
