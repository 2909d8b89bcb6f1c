#!/usr/bin/env bash
# The Debian package, checked from the outside:
#   run_package.sh BUILD_DIR VERSION
# - `cpack -G DEB` in the build tree makes loopstage_VERSION_ARCH.deb;
# - its dependencies come from dpkg-shlibdeps (SDL2, libcurl...) plus the font and GL drivers;
# - it holds the binary, the desktop entry, the icons, the metainfo and the resources under /usr;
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
for path in ./usr/bin/loopstage ./usr/share/applications/ ./usr/share/metainfo/ \
    ./usr/share/icons/hicolor/512x512/apps/loopstage.png ./usr/share/loopstage/resources/Configuration.json; do
  grep -q " $path" "$work/contents" || fail "the package lacks $path"
done

dpkg-deb -x "$deb" "$work/root" || fail "the package does not unpack"
out="$("$work/root/usr/bin/loopstage" --version)" || fail "the packaged --version exited $?"
[ "$out" = "loopstage $version" ] || fail "the packaged --version printed '$out'"
(cd "$work" && "$work/root/usr/bin/loopstage" --headless --frames 30 --data-dir "$work/data" --log "$work/run.log") \
  || fail "the packaged game exited $?"
if grep -E "Resource not found|Template not found" "$work/run.log"; then fail "the packaged game misses resources"; fi
echo "package: all checks passed"
