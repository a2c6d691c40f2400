#!/usr/bin/env bash
# Installs the framework from the release build into build/prefix, builds the
# example game against the installed package alone, runs it and checks its log;
# then checks that asking for a newer framework than the installed one fails.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
prefix=$PWD/build/prefix
example=$PWD/build/example

rm -rf "$prefix" "$example" "$example-newer"
cmake --install build/release --prefix "$prefix" >/dev/null
cmake -S examples/minimal -B "$example" -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$example" -j "$jobs" >/dev/null
"$example/minimal" | tee "$example/log.txt"
grep -q "Game Ended. Was Level Completed: True" "$example/log.txt" || {
  echo "example: the level did not end won" >&2
  exit 1
}

if cmake -S examples/minimal -B "$example-newer" -DCMAKE_PREFIX_PATH="$prefix" -DACTION_FRAMEWORK_VERSION=0.3 \
  >"$example-newer.log" 2>&1; then
  echo "example: a configure asking for 0.3 against the installed 0.2 succeeded" >&2
  exit 1
fi
grep -q 'The following configuration files were considered but not accepted' "$example-newer.log" || {
  cat "$example-newer.log" >&2
  echo "example: the configure asking for 0.3 failed for another reason" >&2
  exit 1
}
echo "example: built against the installed package and won; a request for 0.3 is refused"
