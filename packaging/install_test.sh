#!/bin/bash
# Installs the build into a temporary prefix: the programs, their man pages and the
# sample files are there, every man page renders with man -l without a warning and names
# the version given, and the installed blotbook answers --version with it. Then cpack -G
# DEB: the package declares its dependencies and version, lintian finds no error in it,
# and it holds the same files. Skips (77) without man or dpkg-deb, and without lintian
# where it cannot be installed (not root).
# Usage: install_test.sh BUILD_DIRECTORY VERSION
set -euo pipefail
build=$1
version=$2
command -v man >/dev/null 2>&1 || { echo "man is not installed: skipped"; exit 77; }
command -v dpkg-deb >/dev/null 2>&1 || { echo "dpkg-deb is not installed: skipped"; exit 77; }
if ! command -v lintian >/dev/null 2>&1; then
  [[ "$(id -u)" -ne 0 ]] || { echo "FAILED: lintian is not installed (tools/test installs it)"; exit 1; }
  echo "lintian is not installed: skipped"
  exit 77
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/blotbook-install-XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; exit 1; }

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
programs=(blotbook blotxfer)
[[ -x "$prefix/bin/blotexport" ]] && programs+=(blotexport)
for program in "${programs[@]}"; do
  [[ -x "$prefix/bin/$program" ]] || fail "bin/$program is not installed"
  page="$prefix/share/man/man1/$program.1.gz"
  [[ -f "$page" ]] || fail "the man page of $program is not installed"
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [[ -z "$warnings" ]] || fail "man -l $program.1 warns: $warnings"
  rendered=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null | sed 's/.\x08//g')
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS ENVIRONMENT FILES "EXIT STATUS"; do
    grep -q "^$section" <<<"$rendered" || fail "the man page of $program has no $section"
  done
  grep -q "^BLOTBOOK $version " <<<"$rendered" || fail "the man page of $program is not of $version"
done
for file in BLOTBOOK.DEF ARREST91.DAT department.sql; do
  [[ -s "$prefix/share/blotbook/$file" ]] || fail "share/blotbook/$file is not installed"
done
(( $(stat -c %s "$prefix/share/blotbook/ARREST91.DAT") % 339 == 0 )) ||
  fail "the sample year is not whole records"
[[ "$("$prefix/bin/blotbook" --version)" == "blotbook $version" ]] || fail "the installed blotbook --version"

(cd "$build" && cpack -G DEB -B "$work/package" >/dev/null) || fail "cpack -G DEB failed"
package=$(ls "$work"/package/*.deb)
findings=$(lintian --fail-on error "$package" 2>&1) || fail "lintian finds errors: $findings"
[[ "$(dpkg-deb -f "$package" Version)" == "$version".* ]] ||
  fail "the package's version is not $version: $(dpkg-deb -f "$package" Version)"
depends=$(dpkg-deb -f "$package" Depends)
[[ "$depends" == *libncursesw* || "$depends" == *libtinfo* ]] ||
  fail "the package does not declare ncurses: Depends: $depends"
installed=$(cd "$prefix" && find . -type f | sed 's|^\./|./usr/|' | sort)
packaged=$(dpkg-deb --contents "$package" | awk '$1 !~ /^d/ { print $6 }' | sort)
[[ "$installed" == "$packaged" ]] ||
  fail "the package holds other files than the install: $(diff <(echo "$installed") <(echo "$packaged"))"
# The sound server's library is opened only when a tone goes to it: beside ncurses the
# programs link only the C and C++ runtimes (and a sanitized build's own).
for program in blotbook blotxfer; do
  others=$(ldd "$prefix/bin/$program" | awk '{ print $1 }' |
    grep -Ev '^(linux-vdso\.so|/.*/ld-linux|lib(ncursesw|tinfo|stdc\+\+|gcc_s|c|m|asan|ubsan)\.so)' || true)
  [[ -z "$others" ]] || fail "$program links other libraries: ${others//$'\n'/ }"
done
echo "passed"
