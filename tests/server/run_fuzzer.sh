#!/usr/bin/env bash
# Builds the server-core fuzz target with clang's libFuzzer (plus ASan and UBSan) and runs it
# for a bounded time, then does the same for the WebSocket frame reader's target.
# Usage: run_fuzzer.sh SOURCE_DIR BUILD_DIR SECONDS [FRAME_READER_SECONDS, default 15]
set -euo pipefail
src="$1"
out="$2"
seconds="$3"
ws_seconds="${4:-15}"
mkdir -p "$out/corpus"
cp -n "$src/tests/server/fuzz_corpus/"* "$out/corpus/" 2>/dev/null || true
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$src/src" \
  "$src/tests/server/server_core_fuzz.cpp" \
  "$src/src/server/server_core.cpp" "$src/src/server/match_referee.cpp" \
  "$src/src/server/text_rules.cpp" "$src/src/server/token_bucket.cpp" \
  "$src/src/net/protocol.cpp" "$src/src/net/fair_dice.cpp" "$src/src/core/"*.cpp \
  -lfmt -lcrypto -o "$out/server_core_fuzzer"
"$out/server_core_fuzzer" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
  -print_final_stats=1 "$out/corpus"

mkdir -p "$out/ws_corpus"
cp -n "$src/tests/server/ws_fuzz_corpus/"* "$out/ws_corpus/" 2>/dev/null || true
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$src/src" \
  "$src/tests/server/ws_frame_reader_fuzz.cpp" "$src/src/server/ws_frame_reader.cpp" \
  -o "$out/ws_frame_reader_fuzzer"
"$out/ws_frame_reader_fuzzer" -max_total_time="$ws_seconds" -max_len=4096 -timeout=10 \
  -print_final_stats=1 "$out/ws_corpus"
