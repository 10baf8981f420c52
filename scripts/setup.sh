# Shared by scripts/run and scripts/test: installs the Debian packages the build needs and
# configures and builds the tree. Sourced, not run.

TORVALA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
TORVALA_BUILD="${TORVALA_BUILD:-$TORVALA_ROOT/build}"

TORVALA_PACKAGES=(
  cmake ninja-build g++ ccache pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-odbc qt6-translations-l10n
  unixodbc unixodbc-dev tdsodbc libsqliteodbc
  libsqlite3-dev libssl-dev libcurl4-openssl-dev libxlsxwriter-dev libkainjow-mustache-dev
  qt6-webengine-dev qt6-httpserver-dev qt6-websockets-dev qt6-multimedia-dev qt6-charts-dev
  python3 python3-aiosmtpd python3-pyftpdlib unzip poppler-utils
  dpkg-dev desktop-file-utils
  libzip-dev
)

torvala_install_packages() {
  local missing=()
  local p
  for p in "${TORVALA_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Eksik paketler var. Şu komutla kurun, sonra yeniden çalıştırın:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  echo "Kuruluyor: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

torvala_build() {
  export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
  # Paths inside the tree are hashed relative to it, so another checkout reuses the cache.
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$TORVALA_ROOT}"
  local jobs
  jobs="$(nproc 2>/dev/null || echo 2)"
  cmake -S "$TORVALA_ROOT" -B "$TORVALA_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
  cmake --build "$TORVALA_BUILD" -j "$jobs"
}
