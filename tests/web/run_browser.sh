#!/usr/bin/env bash
# The web version in the system's Chromium (see browser_test.mjs for what is checked):
#   run_browser.sh SITE REGION_CHECK MIX_CHECK LEVELCHECK CLIPS
# SITE is what scripts/web builds (build-web/site); CLIPS holds the sounds the page plays, as
# Sounds/<Side>/<Kind>.ogg (the site's data/: they may differ from the desktop's). playwright-core
# is installed into tests/web by scripts/test (npm ci), Chromium from Debian's package.
set -u
site="$1" region="$2" mix="$3" levelcheck="$4" clips="$5"
here="$(cd "$(dirname "$0")" && pwd)"
[ -f "$site/loopstage.js" ] && [ -f "$site/index.html" ] ||
  { echo "FAIL: no web build in $site (build it with scripts/web)"; exit 1; }
[ -d "$here/node_modules/playwright-core" ] ||
  { echo "FAIL: playwright-core is not installed in $here (npm ci --prefix $here)"; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home"
# The microphone hears a spoken phrase, over and over.
"$here/../e2e/make_speech.sh" "$work/speech.wav" "Hello! I am the orange singer. La la la la." vol 0.7 || exit 1
node "$here/browser_test.mjs" "$site" "$work" "$region" "$mix" "$levelcheck" "$clips" "$work/speech.wav"
status=$?
if [ -n "${LOOPSTAGE_WEB_KEEP:-}" ]; then mkdir -p "$LOOPSTAGE_WEB_KEEP" && cp "$work"/*.png "$work"/*.wav "$LOOPSTAGE_WEB_KEEP"/ 2>/dev/null; fi
exit $status
