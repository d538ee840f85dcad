#!/usr/bin/env bash
# Installs a build into a temporary prefix, moves the prefix, and plays the
# installed game headless from a folder outside the source tree: it must find
# its assets beside itself and its data folder by the XDG rule.
#
#   tests/install/install-test.sh BUILD_DIR [CMAKE]
set -euo pipefail
build="$(cd "$1" && pwd)"
cmake="${2:-cmake}"
work="$(mktemp -d -t tessarine-install.XXXXXX)"
trap 'rm -rf "$work"' EXIT
fail() { echo "install test: $*" >&2; exit 1; }

# Width and height from a PNG's header, or nothing when it is not a PNG.
png_size() {
  [ "$(od -An -tx1 -N8 "$1" | tr -d ' \n')" = "89504e470d0a1a0a" ] || return 0
  od -An -tu1 -j16 -N8 "$1" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 "x" $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }'
}

"$cmake" --install "$build" --prefix "$work/prefix" >"$work/install.log" || fail "cmake --install failed: $(cat "$work/install.log")"
# Nothing may depend on where the prefix was when it was installed.
mv "$work/prefix" "$work/moved"
prefix="$work/moved"

[ -x "$prefix/bin/tessarine" ] || fail "no bin/tessarine"
for f in share/tessarine/manifest.txt share/tessarine/NOTICE.txt share/tessarine/database \
         share/applications/tessarine.desktop share/icons/hicolor/scalable/apps/tessarine.svg \
         share/doc/tessarine/LICENSE share/doc/tessarine/CREDITS.md; do
  [ -e "$prefix/$f" ] || fail "no $f"
done
for size in 48 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/tessarine.png"
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  [ "$(png_size "$icon")" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $(png_size "$icon")"
done
entry="$prefix/share/applications/tessarine.desktop"
for line in '[Desktop Entry]' 'Type=Application' 'Name=Tessarine' 'Exec=tessarine' 'Icon=tessarine'; do
  grep -qxF "$line" "$entry" || fail "the desktop entry has no line $line"
done

mkdir "$work/elsewhere"
cd "$work/elsewhere"
printf 'wait 0.5\nscreenshot shots/start.png\nquit\n' >short.script
status=0
env -u DISPLAY -u WAYLAND_DISPLAY HOME="$work/home" XDG_DATA_HOME="$work/xdg" \
  "$prefix/bin/tessarine" --headless --virtual-clock --seed 1 --script short.script >run.log 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "the installed game ended with status $status: $(cat run.log)"
grep -qF "assets from $prefix/share/tessarine" run.log || fail "the installed game did not play its own assets: $(cat run.log)"
[ "$(png_size shots/start.png)" = "1280x800" ] || fail "no 1280x800 screenshot"
[ -n "$(ls -A "$work/xdg/tessarine" 2>/dev/null)" ] || fail "nothing written under \$XDG_DATA_HOME/tessarine"
echo "install test: the installed game ran from $PWD"
