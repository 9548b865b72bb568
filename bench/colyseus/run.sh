#!/usr/bin/env bash
# Compares gallop-server with a Colyseus 0.16 relay room on the same workload: R rooms x 4
# clients, each sending a small event to the others every T ms. Each server runs alone on one
# core (taskset); the load drivers run on the other cores.
#
#   bench/colyseus/run.sh [ROOMS] [INTERVAL_MS] [CORE]
#
# Needs node and npm (the pinned packages are installed here with `npm ci`) and a release
# build of gallop-server and gallop-loadgen (BUILD_DIR, default build/release).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
rooms=${1:-250}
interval=${2:-100}
core=${3:-1}
duration=${DURATION:-8}
# Load-driver threads (gallop-loadgen) and worker processes (the Node driver): enough that
# the drivers never limit what a server can deliver.
drivers=${DRIVERS:-8}
build=${BUILD_DIR:-$repo/build/release}
server_bin=$build/src/server/gallop-server
loadgen_bin=$build/bench/net/gallop-loadgen
for binary in "$server_bin" "$loadgen_bin"; do
    [[ -x $binary ]] || { echo "missing $binary: build the release preset's gallop-server and benchmarks first" >&2; exit 1; }
done

cores=$(nproc)
(( cores >= 2 )) || { echo "needs at least two cores" >&2; exit 1; }
# Every core but the server's, for the drivers.
others=$(seq 0 $((cores - 1)) | grep -vx "$core" | paste -sd, -)

cd "$here"
npm ci --no-audit --no-fund --loglevel=error >/dev/null

server_pid=
port=
# Starts a server that prints "listening on ws://HOST:PORT/" first; sets server_pid and port.
start_server() {
    exec 3< <("$@" & echo "pid $!"; wait)
    read -r _ server_pid <&3
    local line=
    read -r line <&3 || true
    port=${line##*:}
    port=${port%/}
    [[ $line == "listening on "* ]] || { echo "server did not start: $*" >&2; exit 1; }
}
# Waits until the server has gone, so it does not share the core with the next one (a
# Node server takes a while to shut down thousands of connections).
stop_server() {
    if [[ -n $server_pid ]]; then
        kill "$server_pid" 2>/dev/null || true
        for _ in $(seq 100); do
            kill -0 "$server_pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -9 "$server_pid" 2>/dev/null || true
        server_pid=
    fi
    exec 3<&- 2>/dev/null || true
}
trap stop_server EXIT

start_server taskset -c "$core" node server.js 0
colyseus=$(taskset -c "$others" node driver.js --port "$port" --rooms "$rooms" \
    --interval-ms "$interval" --duration "$duration" --workers "$drivers" --server-pid "$server_pid")
stop_server

start_server taskset -c "$core" "$server_bin" --port 0 --quiet --threads 1
gallop=$(taskset -c "$others" "$loadgen_bin" --port "$port" --rooms "$rooms" \
    --interval-ms "$interval" --duration "$duration" --threads "$drivers" --server-pid "$server_pid")
stop_server

COLYSEUS="$colyseus" GALLOP="$gallop" node -e '
const c = JSON.parse(process.env.COLYSEUS), g = JSON.parse(process.env.GALLOP);
const rows = [
  ["clients", "clients", 0], ["delivered/s", "deliveredPerSecond", 0], ["p50 ms", "p50Ms", 2],
  ["p99 ms", "p99Ms", 2], ["max ms", "maxMs", 2], ["loss %", "lossRatio", 2, 100],
  ["reordered", "reordered", 0], ["server CPU (cores)", "serverCpuCores", 2],
  ["server RSS MB", "serverRssMb", 1], ["RSS/conn KB", "serverRssPerConnectionKb", 1],
];
console.log(`R=${g.rooms} rooms x 4, T=${g.intervalMs} ms, one core each`);
console.log("metric".padEnd(20) + "colyseus 0.16".padStart(16) + "gallop-server".padStart(16));
for (const [label, key, digits, scale = 1] of rows) {
  const f = (r) => (r[key] === undefined ? "-" : (r[key] * scale).toFixed(digits));
  console.log(label.padEnd(20) + f(c).padStart(16) + f(g).padStart(16));
}
console.log(`delivered ratio gallop/colyseus: ${(g.deliveredPerSecond / c.deliveredPerSecond).toFixed(2)}`);
console.log(JSON.stringify({ colyseus: c, gallop: g }));
'
