# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# What the search service's tests share. Source it once `prefix` names where
# Sorvani is installed; a test that reads the clipboard defines `clipboard`
# (prints it as the session's programs paste it).
#   expect NAME EXPECTED ACTUAL    counts a mismatch in $failures and shows both
#   helpers                        the clipboard helpers of that prefix, by pid
#   wait_for_clipboard EXPECTED    waits up to 5 s for the clipboard to hold it; prints it
#   runs SECONDS_APART ID...       Run calls on one connection without waiting
#                                  for their answers, as KRunner sends them
#   service_pid                    the running search service's pid, if any
#   service_language LANG          ends the service, if it runs, so that the
#                                  bus starts it anew in the language LANG, as
#                                  a desktop session hands its LANG to the bus

failures=0

expect() { # NAME EXPECTED ACTUAL
    if [ "$2" != "$3" ]; then
        printf 'FAIL %s\n  expected: %s\n  found:    %s\n' "$1" "$2" "$3"
        failures=$((failures + 1))
    fi
}

helpers() {
    local entry
    for entry in /proc/[0-9]*; do
        [ "$(readlink "$entry/exe" 2>/dev/null)" = "$prefix/libexec/sorvani-search-clipboard" ] && echo "${entry#/proc/}"
    done
}

wait_for_clipboard() { # EXPECTED
    local _
    for _ in $(seq 1 50); do
        [ "$(clipboard)" = "$1" ] && break
        sleep 0.1
    done
    clipboard
}

service_pid() {
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.GetConnectionUnixProcessID example.sorvani.Sorvani.SearchProvider 2>/dev/null \
        | sed -n 's/^(uint32 \([0-9]*\),)$/\1/p'
}

service_language() { # LANG
    local pid _
    pid=$(service_pid)
    if [ -n "$pid" ]; then
        kill "$pid"
        for _ in $(seq 1 50); do [ -z "$(service_pid)" ] && break; sleep 0.1; done
    fi
    dbus-update-activation-environment LC_ALL= LC_NUMERIC= "LANG=$1"
}

runs() { # SECONDS_APART ID...
    /usr/bin/python3 - "$@" <<'PY'
import sys, time
from gi.repository import Gio, GLib
bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
gap = float(sys.argv[1])
for match_id in sys.argv[2:]:
    bus.call("example.sorvani.Sorvani.SearchProvider", "/example/sorvani/Sorvani/SearchProvider",
             "org.kde.krunner1", "Run", GLib.Variant("(ss)", (match_id, "")), None,
             Gio.DBusCallFlags.NONE, -1, None, None)
    bus.flush_sync(None)
    time.sleep(gap)
PY
}
