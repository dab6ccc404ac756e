#!/bin/sh
# Checks the Debian package on this machine (as root): lintian shows no error,
# dpkg -i installs it with its dependencies met, the installed programs work from
# a directory holding only the sample chart, and dpkg -r removes every file again.
# Usage: package/check_deb.sh build-deb/astro-package_<version>_<arch>.deb
set -eu
deb=$1
name=astro-package
fail() { echo "check_deb: $*" >&2; exit 1; }

[ "$(id -u)" = 0 ] || fail "run as root (dpkg -i installs into the system)"
if dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q "install ok installed"; then
  fail "$name is installed already; remove it first (dpkg -r $name)"
fi

echo "== lintian"
lintian --fail-on error "$deb"

echo "== dpkg -i"
dpkg -i "$deb"
files=$(dpkg -L "$name")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/chart" "$work/home"
cp /usr/share/doc/$name/sample-chart/* "$work/chart/"
(cd "$work/chart" &&
  env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_DATA_HOME HOME="$work/home" chart --png w.png &&
  printf '\r\r\r21.03.1995\r ' |
    env -u XDG_DATA_HOME HOME="$work/home" TERM=dumb forecast > /dev/null) ||
  fail "the installed programs did not run"
[ -s "$work/chart/w.png" ] && [ -s "$work/chart/MO2103-5.TXT" ] ||
  fail "the installed programs wrote no picture or report"
mkdir "$work/cast"
(cd "$work/cast" &&
  env -u XDG_DATA_HOME HOME="$work/home" natal --name "ИВАНОВ ИВАН" --date 12.04.1961 \
    --time 09.07 --place МОСКВА --residence КАЗАНЬ --force > /dev/null &&
  env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_DATA_HOME HOME="$work/home" chart --png w.png) ||
  fail "the installed natal did not cast a chart that chart draws"
chart --version
LC_ALL=C.UTF-8 MANWIDTH=80 man chart > /dev/null
LC_ALL=C.UTF-8 MANWIDTH=80 man -L ru forecast > /dev/null
LC_ALL=C.UTF-8 MANWIDTH=80 man natal > /dev/null
LC_ALL=C.UTF-8 MANWIDTH=80 man -L ru natal > /dev/null

echo "== dpkg -r"
dpkg -r "$name"
left=""
for f in $files; do
  [ -f "$f" ] && left="$left $f"
done
[ -z "$left" ] || fail "files left after dpkg -r:$left"
if dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q "installed"; then
  fail "$name still known to dpkg"
fi
echo "check_deb: $deb installs, runs and removes cleanly"
