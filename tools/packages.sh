# Installs the Debian packages given, when missing: with apt-get as root, otherwise it
# says exactly what to install and stops.
ensure_packages() {
  local missing=()
  local package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "Missing Debian packages. Install them with:" >&2
    echo "  sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
}

build_packages=(g++ cmake ninja-build pkg-config libncurses-dev libgtest-dev libgmock-dev
  libbenchmark-dev libpulse-dev)
# The export formats of blotexport.
build_packages+=(nlohmann-json3-dev libsqlite3-dev libpq-dev)
# clang with its libFuzzer and sanitizer runtimes, for the fuzz preset.
fuzz_packages=(clang libclang-rt-dev)
# The formatting and static checks of tools/test.
check_packages=(clang-format clang-tidy)
