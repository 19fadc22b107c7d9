#!/usr/bin/env bash
# Redraws the pictures in docs/ that the README shows, with the built gyrocap
# tool (the first argument, default build/default/tool/gyrocap) and renders
# each to PNG with rsvg-convert. A test checks that the SVGs are current.
# The two-lane example's HTML page is shot in headless Chromium (chromium, or
# the one GYROCAP_CHROMIUM names) at 1280 px, its top 1700 px; so is the
# browser page (the second argument, default build/wasm/web/index.html, from
# the wasm preset) with the same example and both methods side by side, its
# top 900 px.
set -euo pipefail
cd "$(dirname "$0")/.."
tool=$(realpath "${1:-build/default/tool/gyrocap}")
page=${2:-build/wasm/web/index.html}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The docs' pictures are English, whatever the locale of whoever redraws them.
unset GYROCAP_LANGUAGE LC_ALL LC_MESSAGES LANG

"$tool" --svg "$scratch/worked.svg" examples/worked-example.json >/dev/null 2>&1
"$tool" --svg "$scratch/two-lane.svg" examples/two-lane-roundabout.json >/dev/null 2>&1
"$tool" reserve --svg "$scratch/reserve.svg" examples/two-lane-roundabout.json >/dev/null 2>&1
"$tool" --method hcm7 --svg "$scratch/bypass.svg" examples/bypass-roundabout.json >/dev/null 2>&1
cp "$scratch/worked.svg" docs/worked-example-roundabout.svg
cp "$scratch/two-lane-2.svg" docs/two-lane-roundabout-pm.svg
cp "$scratch/reserve-1.svg" docs/two-lane-roundabout-reserve-am.svg
cp "$scratch/bypass-2.svg" docs/bypass-roundabout-hcm7-pm.svg
for picture in worked-example-roundabout two-lane-roundabout-pm two-lane-roundabout-reserve-am \
  bypass-roundabout-hcm7-pm; do
  rsvg-convert -o "docs/$picture.png" "docs/$picture.svg"
done

# The page of a fixed date, so that only a change of the page changes the shot.
SOURCE_DATE_EPOCH=1796083200 "$tool" --html "$scratch/two-lane.html" \
  examples/two-lane-roundabout.json >/dev/null 2>&1
sandbox=()
if [ "$(id -u)" = 0 ]; then sandbox=(--no-sandbox); fi
# Chromium as both shots run it; each adds its profile, size and address.
headless=("${GYROCAP_CHROMIUM:-chromium}" --headless --disable-gpu --no-first-run
  --disable-background-networking --disable-component-update --disable-sync --hide-scrollbars
  "${sandbox[@]}")
"${headless[@]}" --user-data-dir="$scratch/profile" --window-size=1280,1700 \
  --screenshot="$scratch/page.png" "file://$scratch/two-lane.html" >/dev/null 2>&1
cp "$scratch/page.png" docs/two-lane-roundabout-page.png

# The browser page: the example in the address, both methods chosen; the
# page's time runs until the module has loaded and evaluated.
if [ -f "$page" ]; then
  fragment="method=compare&json=$(base64 -w0 examples/two-lane-roundabout.json | tr '+/' '-_' | tr -d '=')"
  "${headless[@]}" --user-data-dir="$scratch/page-profile" --window-size=1280,900 --virtual-time-budget=10000 \
    --screenshot="$scratch/browser-page.png" "file://$(realpath "$page")#$fragment" >/dev/null 2>&1
  cp "$scratch/browser-page.png" docs/page-two-lane-roundabout.png
else
  echo "redraw-pictures: no $page (cmake --build --preset wasm): docs/page-two-lane-roundabout.png left as it is" >&2
fi
