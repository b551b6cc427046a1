#!/bin/sh
# Starts the test peers in the background and waits until they listen, or ends them again:
#   peers.sh start FOLDER      peers.sh stop FOLDER
# Only the process started here is ended, by the id it wrote down.
set -eu
mkdir -p "$2"
folder=$(cd "$2" && pwd)
case $1 in
  start)
    rm -rf "$folder"
    mkdir -p "$folder"
    /usr/bin/python3 "$(dirname "$0")/peers.py" "$folder/root" "$folder/ports" >"$folder/log" 2>&1 &
    echo $! >"$folder/pid"
    for _ in $(seq 100); do
      [ -f "$folder/ports" ] && exit 0
      kill -0 "$(cat "$folder/pid")" 2>/dev/null || { cat "$folder/log" >&2; exit 1; }
      sleep 0.1
    done
    echo "the test peers did not start" >&2
    exit 1 ;;
  stop)
    [ -f "$folder/pid" ] && kill "$(cat "$folder/pid")" 2>/dev/null
    rm -f "$folder/pid"
    exit 0 ;;
esac
