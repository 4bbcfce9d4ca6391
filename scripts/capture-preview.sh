#!/usr/bin/env bash
# Records a Roll left preview as the program plays it, on a virtual X screen:
# starts ravokit in a folder of its own with a settings file holding one
# message ("Ravokit", Big font, Roll left, Normal speed), clicks the preview
# button and grabs the LED surface over and over while the message rolls by.
# Writes docs/preview-roll-left.gif (the LED surface, animated) and
# docs/preview-roll-left.png (the whole window during the preview).
# Usage: scripts/capture-preview.sh
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh xdotool imagemagick
cmake --preset default >/dev/null
cmake --build --preset default --target ravokit ravokit_fonts >/dev/null

work=$(mktemp -d)
cleanup() {
  [ -n "${program:-}" ] && kill "$program" 2>/dev/null || true
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

cp build/bin/ravokit "$work/"
cp -r build/bin/Fonts "$work/"
cat >"$work/ravokit.ini" <<'INI'
[message0]
text=Ravokit
font=0
showmode=0
speed=1
[message1]
text=
[message2]
text=
INI

# Xvfb picks a free display and writes its number once it is ready.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display")

"$work/ravokit" &
program=$!
window=$(timeout 20 xdotool search --sync --class '^ravokit$' | head -1)
sleep 1

# The preview button's centre, in the window (button at 703,33, 185 x 40).
xdotool mousemove --window "$window" 795 53 click 1
mkdir "$work/frames"
for i in $(seq -w 1 60); do
  # The LED surface PLED lies at 200,0 in the window, 489 x 161.
  import -silent -window "$window" -crop 489x161+200+0 +repage "$work/frames/$i.png"
  [ "$i" = 20 ] && import -silent -window "$window" docs/preview-roll-left.png
done
convert -delay 10 -loop 0 "$work"/frames/*.png -layers Optimize docs/preview-roll-left.gif
echo "wrote docs/preview-roll-left.gif and docs/preview-roll-left.png"
