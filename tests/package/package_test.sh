#!/usr/bin/env bash
# The Debian package: builds from the build directory, holds what a desktop and
# an operator expect where they expect it, passes lintian (with the explained
# overrides), unpacks into an empty root with dpkg, and the game installed there
# starts headless and finds its content.
#   package_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail

src=$1
build=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

deb=$("$src/scripts/package" "$build" "$tmp/out" | tail -n 1)
[ -f "$deb" ] || { echo "FAIL: no package built" >&2; exit 1; }

# What it holds.
dpkg-deb -c "$deb" | awk '{print $1, $6}' >"$tmp/list"
expect_file() {  # MODE PATH
  grep -qx -- "$1 ./$2" "$tmp/list" || fail "no $2 with mode $1 in the package"
}
expect_file -rwxr-xr-x usr/games/railwind-rush
expect_file -rwxr-xr-x usr/games/railwind-server
expect_file -rw-r--r-- usr/share/games/railwind-rush/content/text/languages.json
expect_file -rw-r--r-- usr/share/games/railwind-rush/content/scenes/main_game.json
expect_file -rw-r--r-- usr/share/applications/railwind-rush.desktop
expect_file -rw-r--r-- usr/share/icons/hicolor/256x256/apps/railwind-rush.png
expect_file -rw-r--r-- usr/share/icons/hicolor/48x48/apps/railwind-rush.png
expect_file -rw-r--r-- usr/share/metainfo/io.railwind.RailwindRush.metainfo.xml
expect_file -rw-r--r-- usr/share/man/man6/railwind-rush.6.gz
expect_file -rw-r--r-- usr/share/man/man6/railwind-server.6.gz
expect_file -rw-r--r-- lib/systemd/system/railwind-server.service
expect_file -rw------- etc/default/railwind-server
expect_file -rw-r--r-- usr/share/doc/railwind-rush/copyright
if grep -q 'etc/systemd/system/.*wants' "$tmp/list"; then fail "the service is enabled by the package"; fi
if grep -q '/build/\|/content/.*\.pyc' "$tmp/list"; then fail "build files in the package"; fi
# Every content file is shipped.
shipped=$(grep -c '^-.* \./usr/share/games/railwind-rush/content/' "$tmp/list" || true)
in_tree=$(find "$src/content" -type f | wc -l)
[ "$shipped" -eq "$in_tree" ] || fail "$shipped content files shipped, $in_tree in the tree"

# Control fields: the libraries linked and the packages loaded at run time.
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libsdl2-2.0-0 libbullet3.24 libopenal1 libcurl4 libenet7 libsqlite3-0 libpq5 libgl1 \
              fonts-noto-core fonts-noto-cjk fonts-font-awesome adduser; do
  case ", $depends," in
    *", $needed "* | *", $needed,"*) ;;
    *) fail "Depends lacks $needed: $depends" ;;
  esac
done
[ "$(dpkg-deb -f "$deb" Package)" = railwind-rush ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section"

# Lintian: nothing but what the overrides explain.
if command -v lintian >/dev/null; then
  lintian --fail-on none "$deb" 2>/dev/null | grep -E '^[EW]: ' >"$tmp/lintian" || true
  if [ -s "$tmp/lintian" ]; then fail "lintian: $(cat "$tmp/lintian")"; fi
else
  fail "lintian is not installed (scripts/install-deps installs it)"
fi

# Unpacked into an empty root by dpkg (its dependencies are the host's: the root
# holds only this package, so no maintainer script can run there).
root=$tmp/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
dpkg --root="$root" --force-depends --force-not-root --unpack "$deb" >"$tmp/dpkg.log" 2>&1 ||
  fail "dpkg --unpack: $(cat "$tmp/dpkg.log")"
dpkg --root="$root" -s railwind-rush 2>/dev/null | grep -q '^Status: install ok unpacked$' ||
  fail "dpkg does not list the package as unpacked"
for script in postinst prerm postrm; do
  sh -n "$root/var/lib/dpkg/info/railwind-rush.$script" || fail "$script does not parse"
done

appstreamcli validate --no-net "$root/usr/share/metainfo/io.railwind.RailwindRush.metainfo.xml" >"$tmp/as.log" 2>&1 ||
  fail "AppStream metadata: $(cat "$tmp/as.log")"

# The desktop entry names the installed program and icon.
entry=$root/usr/share/applications/railwind-rush.desktop
exec_name=$(sed -n 's/^Exec=//p' "$entry")
icon_name=$(sed -n 's/^Icon=//p' "$entry")
[ -x "$root/usr/games/$exec_name" ] || fail "Exec=$exec_name is not an installed program"
[ -f "$root/usr/share/icons/hicolor/256x256/apps/$icon_name.png" ] || fail "Icon=$icon_name has no icon"
grep -q '^Categories=.*Game;' "$entry" || fail "the entry is not in the game menu"

# The icon: a 256 x 256 PNG of the game's scene (many colours, not a flat square).
python3 - "$root/usr/share/icons/hicolor/256x256/apps/railwind-rush.png" <<'PY' || fail "icon"
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
w, h, depth, kind = struct.unpack(">IIBB", data[16:26])
assert (w, h) == (256, 256), (w, h)
idat, pos = b"", 8
while pos < len(data):
    n, tag = struct.unpack(">I4s", data[pos:pos + 8])
    if tag == b"IDAT":
        idat += data[pos + 8:pos + 8 + n]
    pos += 12 + n
raw = zlib.decompress(idat)
assert len(set(raw[i:i + 3] for i in range(1, len(raw) - 3, 97))) > 50, "too few colours"
PY

# The manual pages come from --help.
zcat "$root/usr/share/man/man6/railwind-rush.6.gz" | grep -q -- 'headless' || fail "game manual lacks --headless"
zcat "$root/usr/share/man/man6/railwind-server.6.gz" | grep -q -- 'serve' || fail "server manual lacks serve"

# The service runs as its own user with its own data directory.
unit=$root/lib/systemd/system/railwind-server.service
grep -qx 'User=railwind-server' "$unit" || fail "service user"
grep -qx 'StateDirectory=railwind-server' "$unit" || fail "service data directory"
grep -q '^ExecStart=/usr/games/railwind-server serve' "$unit" || fail "service command"

# The installed game starts headless, finds its content in the root and reaches the menu.
home=$tmp/home
mkdir -p "$home"
env -u RAILWIND_CONTENT_DIR HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" \
  "$root/usr/games/railwind-rush" --headless --seconds 9 --dump-state "$tmp/state.json" >"$tmp/game.log" 2>&1 ||
  fail "the installed game failed: $(cat "$tmp/game.log")"
python3 - "$tmp/state.json" <<'PY' || fail "the installed game did not reach the menu"
import json, sys
state = json.load(open(sys.argv[1]))
assert state["Modules"]["statusGame"] == 0, state["Modules"]["statusGame"]
assert state["terrain"], "no track"
PY
# Moved away from its share folder, it says where it looked instead of starting.
cp "$root/usr/games/railwind-rush" "$tmp/railwind-rush"
if env -u RAILWIND_CONTENT_DIR "$tmp/railwind-rush" --headless --frames 1 >"$tmp/lost.log" 2>&1; then
  fail "a game without content started"
fi
grep -q 'no game content found' "$tmp/lost.log" || fail "no clear message without content: $(cat "$tmp/lost.log")"

[ "$failures" -eq 0 ]
