#!/usr/bin/env bash
# Sets everything up, builds, and runs the wizard.
#
# Without DSLSETUP_MCFP_TARGET this is the demo: the bundled modem simulator answers on
# loopback, a small web server on loopback stands in for the Internet, and the wizard may send
# to loopback only (DSLSETUP_LOOPBACK_ONLY=1). DSLSETUP_SETUP_OVERRIDES points the Internet test
# at loopback and shortens the waits after the save and the reset; the language folder's
# settings stay as an installation ships them. Nothing on the machine's own network changes.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DDSLSETUP_TESTS=OFF -DDSLSETUP_BENCH=OFF >/dev/null
cmake --build build -j "$(nproc)"

# Waits until `file` holds a line matching `pattern` (five seconds at most).
wait_for_line() {
  for _ in $(seq 50); do
    grep -q "$2" "$1" 2>/dev/null && return 0
    sleep 0.1
  done
  echo "run.sh: $3 did not start:" >&2
  cat "$1" >&2
  return 1
}

if [ -z "${DSLSETUP_MCFP_TARGET:-}" ]; then
  demo=$(mktemp -d "${TMPDIR:-/tmp}/dslsetup-demo.XXXXXX")
  children=()
  # Not exec below: the simulator and the web server must stop when the wizard ends.
  trap 'kill "${children[@]}" 2>/dev/null; rm -rf "$demo"' EXIT

  # The simulator's line and account match the shipped ISP list (PVC 8/35, PPPoE, LLC) and the
  # user name and password the README tells the person to type.
  build/tools/modemsim/modemsim --host 127.0.0.1 --port 0 --line-vpi 8 --line-vci 35 \
    --isp-protocol 3 --isp-encapsulation 1 --isp-user user@isp --isp-password secret \
    --reset-time 2000 >"$demo/modemsim.out" 2>&1 &
  children+=($!)
  wait_for_line "$demo/modemsim.out" '^READY' "the modem simulator"
  read -r _ sim_host sim_port _ <"$demo/modemsim.out"

  mkdir "$demo/www"
  echo "The Internet, as far as this demo goes." >"$demo/www/index.html"
  python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$demo/www" >"$demo/http.out" 2>&1 &
  children+=($!)
  wait_for_line "$demo/http.out" 'port [0-9]' "the web server"
  http_port=$(sed -n 's/.* port \([0-9]*\).*/\1/p' "$demo/http.out" | head -n 1)

  # A ping of 127.0.0.1 answers where the process may ping (root, or ping_group_range);
  # otherwise the Internet test falls back to an HTTP GET of the next address, the web server.
  cat >"$demo/setup.ini" <<EOF
[Setup Parameters]
InternetTestIPAddresses=127.0.0.1;127.0.0.1:$http_port
EnableLocalDHCP=1
ConfigSavedWaitTime=3
ResetWaitTime=4
CheckSWLinkStatusInterval=2
EOF
  export DSLSETUP_MCFP_TARGET="$sim_host:$sim_port"
  export DSLSETUP_SETUP_OVERRIDES="$demo/setup.ini"
  export DSLSETUP_LOOPBACK_ONLY=1
  echo "run.sh: modem simulator on $DSLSETUP_MCFP_TARGET, web server on 127.0.0.1:$http_port"
fi
# The demo only prints what it would do to the PC's network.
export DSLSETUP_HOST_NETWORK=record

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  xvfb-run -a build/dslsetup "$@"
else
  build/dslsetup "$@"
fi
