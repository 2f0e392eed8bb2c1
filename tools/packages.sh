# Sourced by the tools: install_missing PACKAGE... installs those of Debian's packages that are not
# installed yet (as root; otherwise it says what to run and fails).
install_missing() {
  local missing=() p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  ((${#missing[@]})) || return 0
  if [ "$(id -u)" = 0 ]; then
    echo "setup: installing ${missing[*]}" >&2
    DEBIAN_FRONTEND=noninteractive apt-get update -qq >&2
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
  else
    echo "setup: missing packages; as root (for example with sudo or su -c), run this once, then try again:" >&2
    echo "  apt-get install -y ${missing[*]}" >&2
    return 1
  fi
}

# build_jobs prints how many compiles to run at once: one per core, but no more than memory holds
# (a sanitized compile of a large test file takes about 1.5 GiB); GAME_JOBS overrides both.
build_jobs() {
  local jobs mem_kib by_mem
  jobs=$(nproc)
  mem_kib=$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo 2>/dev/null || echo 0)
  if [ "${mem_kib:-0}" -gt 0 ]; then
    by_mem=$((mem_kib / (1536 * 1024)))
    ((by_mem < 1)) && by_mem=1
    ((by_mem < jobs)) && jobs=$by_mem
  fi
  echo "${GAME_JOBS:-$jobs}"
}
