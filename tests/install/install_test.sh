#!/usr/bin/env bash
# Installs the build to a fresh prefix, moves the prefix, and runs the installed programs from
# another directory: they must read the installed assets (never the source tree's), and stop
# with an error naming the file when the terms table or a data asset is missing.
# Usage: install_test.sh CMAKE BUILD_DIR
set -euo pipefail
cmake_command="$1"
build_dir="$2"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "install_test: $*" >&2
  exit 1
}

"$cmake_command" --install "$build_dir" --prefix "$work/staged" > "$work/install.log"
for file in bin/gallop bin/gallop-server bin/gallop-sim share/gallop/assets/localization/terms.csv \
            share/gallop/assets/AppCommonData.json; do
  [ -e "$work/staged/$file" ] || fail "cmake --install left out $file"
done
# Relative to the program, not to where the prefix was when it was installed.
mv "$work/staged" "$work/prefix"
prefix="$work/prefix"
assets="$prefix/share/gallop/assets"
mkdir "$work/elsewhere"
cd "$work/elsewhere"

# Runs the installed game headless for 100 frames; sets `status` and `output`.
run_game() {
  status=0
  output=$("$prefix/bin/gallop" --headless --frames 100 --data-dir "$work/data" 2>&1) || status=$?
}

run_game
[ "$status" -eq 0 ] || fail "the installed gallop exited $status:"$'\n'"$output"
grep -q -F "App: terms table $assets/localization/terms.csv" <<< "$output" ||
  fail "the installed gallop did not read its terms table:"$'\n'"$output"
if grep -E '^(ERROR|WARNING) ' <<< "$output"; then
  fail "the installed gallop reported problems"
fi
"$prefix/bin/gallop-sim" matches --count 2 --seats bot,bot,bot,bot --seed 1 > /dev/null ||
  fail "the installed gallop-sim failed"
"$prefix/bin/gallop-server" --help > /dev/null || fail "the installed gallop-server failed"

mv "$assets/localization/terms.csv" "$work/terms.csv"
run_game
[ "$status" -ne 0 ] || fail "gallop without its terms table exited 0"
grep -q -F "cannot start without the terms table $assets/localization/terms.csv" <<< "$output" ||
  fail "the error does not name the missing terms table:"$'\n'"$output"
mv "$work/terms.csv" "$assets/localization/terms.csv"

rm "$assets/AppCommonData.json"
run_game
[ "$status" -ne 0 ] || fail "gallop without its AppCommonData asset exited 0"
grep -q -F "cannot run without the asset $assets/AppCommonData.json" <<< "$output" ||
  fail "the error does not name the missing asset:"$'\n'"$output"
echo "install_test: passed"
