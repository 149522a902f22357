#!/usr/bin/env bash
# The X display of the GL tests, as a CTest fixture.
#
#   x_display.sh start STATE_DIR       (the fixture's setup test)
#   x_display.sh stop STATE_DIR        (its cleanup test)
#   x_display.sh run STATE_DIR CMD...  (wraps each GL test)
#
# When DISPLAY is set, every step uses it as it is. Otherwise `start` starts a private Xvfb
# and writes its display and process id into STATE_DIR, `run` gives that display to the
# command, and `stop` ends the server.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/common.sh"

step="${1:?usage: x_display.sh start|stop|run STATE_DIR [CMD...]}"
state="${2:?usage: x_display.sh start|stop|run STATE_DIR [CMD...]}"
shift 2
display_file="$state/display"
pid_file="$state/xvfb.pid"

# Stops the server named in the pid file, if that process is still an Xvfb (the id may have
# been given to another process since).
stop_recorded_server() {
  local pid
  pid="$(cat "$pid_file" 2>/dev/null || true)"
  if [ -n "$pid" ] && [ "$(cat "/proc/$pid/comm" 2>/dev/null || true)" = "Xvfb" ]; then
    stop_private_xvfb "$pid"
    echo "Stopped the private Xvfb (process $pid)"
  fi
}

case "$step" in
  start)
    mkdir -p "$state"
    # A server left behind by an interrupted run of the same build tree.
    stop_recorded_server
    rm -f "$display_file" "$pid_file"
    if [ -n "${DISPLAY:-}" ]; then
      echo "GL tests use the X display $DISPLAY"
      exit 0
    fi
    start_private_xvfb
    echo "$XVFB_PID" >"$pid_file"
    echo "$XVFB_DISPLAY" >"$display_file"
    echo "GL tests use a private Xvfb on $XVFB_DISPLAY (process $XVFB_PID)"
    ;;
  stop)
    stop_recorded_server
    rm -f "$display_file" "$pid_file"
    ;;
  run)
    if [ -z "${DISPLAY:-}" ]; then
      if [ ! -s "$display_file" ]; then
        echo "No X display: DISPLAY is not set and the x_display fixture has not started one" >&2
        exit 1
      fi
      DISPLAY="$(cat "$display_file")"
      export DISPLAY
    fi
    exec "$@"
    ;;
  *)
    echo "x_display.sh: unknown step '$step'" >&2
    exit 2
    ;;
esac
