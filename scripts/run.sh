#!/usr/bin/env bash
# Sets everything up, builds, and runs the wizard. Without a modem on the wire the bundled modem
# simulator answers on loopback.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DDSLSETUP_TESTS=OFF -DDSLSETUP_BENCH=OFF >/dev/null
cmake --build build -j "$(nproc)"
if [ -x build/tools/modemsim/modemsim ] && [ -z "${DSLSETUP_MCFP_TARGET:-}" ]; then
  build/tools/modemsim/modemsim --host 127.0.0.1 --port 0 > /tmp/dslsetup-modemsim.out &
  sim=$!
  trap 'kill $sim 2>/dev/null' EXIT
  for _ in $(seq 50); do grep -q '^READY' /tmp/dslsetup-modemsim.out && break; sleep 0.1; done
  read -r _ host port _ < /tmp/dslsetup-modemsim.out
  export DSLSETUP_MCFP_TARGET="$host:$port"
fi
# The demo only prints what it would do to the PC's network.
export DSLSETUP_HOST_NETWORK=record
# Not exec: the simulator must be stopped when the wizard ends.
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  xvfb-run -a build/dslsetup "$@"
else
  build/dslsetup "$@"
fi
