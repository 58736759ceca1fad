#!/usr/bin/env bash
# Starts the real application on a desktop (Xvfb) the way a clerk would:
#  - a missing database, a file that is no database, a short or missing config.txt each end
#    start-up with a message, a non-zero exit and nothing written (a missing one names
#    every place looked and the command that makes a demo plant);
#  - with the demo database the main window appears with its menus;
#  - a second copy says "This application is already running." and ends, the first goes on;
#  - File > Exit ends the first copy, keeping the frame's size and position;
#  - a config.txt in the user's configuration folder alone starts it as well.
set -u
quelby="$1"; admin="$2"
work=$(mktemp -d); trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/app" "$work/run"; chmod 700 "$work/run"
cp "$quelby" "$work/app/quelby"
export XDG_RUNTIME_DIR="$work/run"
# The real executable draws on the X server that Xvfb provides, whatever platform the
# calling environment names (the Qt tests run offscreen), and keeps its settings (the
# frame's size and position) in the work folder.
export QT_QPA_PLATFORM=xcb
export XDG_CONFIG_HOME="$work/config"
fail() { echo "FAIL: $*"; exit 1; }

run_on_desktop() {
  xvfb-run -a -s "-screen 0 1280x1024x24" bash -c "$1"
}

# 1. Start-up failures: each ends with a message box (dismissed with Enter), the error
#    number on stderr, a non-zero exit code, and the files left as they were.
startup_fails() {  # name, expected error number; config.txt prepared by the caller
  local name="$1" number="$2"
  rm -f "$work/err.txt" "$work/code.txt"
  run_on_desktop "
    '$work/app/quelby' 2> '$work/err.txt' & pid=\$!
    w=\$(timeout 20 xdotool search --sync --name '^Quelby\$' | head -1) || { kill \$pid; exit 90; }
    xdotool key --window \$w Return 2>/dev/null; sleep 0.3; xdotool key Return 2>/dev/null
    wait \$pid; echo \$? > '$work/code.txt'"
  local code; code=$(cat "$work/code.txt" 2>/dev/null || echo none)
  [ "$code" != "none" ] && [ "$code" != "0" ] || fail "$name: exit code $code"
  grep -q "^$number: " "$work/err.txt" || fail "$name: no error $number on stderr: $(cat "$work/err.txt")"
  # In the sanitizer build a report also ends the run with a non-zero code: look for it.
  ! grep -q "Sanitizer" "$work/err.txt" || fail "$name: sanitizer report: $(grep -m1 -A4 Sanitizer "$work/err.txt")"
  echo "ok - $name ends start-up with: $(head -1 "$work/err.txt")"
}

printf 'Quelby\nDatabase,%s\n' "$work/missing.db" > "$work/app/config.txt"
startup_fails "missing database" 3024
[ ! -e "$work/missing.db" ] || fail "missing database: a file was created"

printf 'These are the plant notes, not a database.\n%.0s' $(seq 1 100) > "$work/notes.db"
before=$(md5sum < "$work/notes.db")
printf 'Quelby\nDatabase,%s\n' "$work/notes.db" > "$work/app/config.txt"
startup_fails "file that is not a database" 3343
[ "$(md5sum < "$work/notes.db")" = "$before" ] || fail "file that is not a database: it was changed"

printf 'Quelby\nDatabase,"postgresql://quelby:secret@localhost/plant"\n' > "$work/app/config.txt"
startup_fails "a server's password in config.txt" 3049
grep -q "password" "$work/err.txt" || fail "a server's password in config.txt: the message does not say why"

printf 'Quelby\nDatabase,"host=%s dbname=plant"\n' "$work/no-server-here" > "$work/app/config.txt"
startup_fails "a server that cannot be reached" 3049
grep -qF "$work/no-server-here" "$work/err.txt" || fail "a server that cannot be reached: the server is not named"

printf 'Quelby only one value' > "$work/app/config.txt"
startup_fails "config.txt with too few values" 62

rm -f "$work/app/config.txt"
startup_fails "missing config.txt" 53
grep -qF "$work/app/config.txt" "$work/err.txt" && grep -qF "$work/config/Quelby/config.txt" "$work/err.txt" &&
  grep -q "quelby-admin demo" "$work/err.txt" || fail "missing config.txt: the places looked and the demo command are not named"

# 2. Demo database: main window, second copy, File > Exit.
"$admin" demo "$work/app/demo.db" >/dev/null || fail "quelby-admin demo failed"
printf 'Quelby\nDatabase,"%s"\n' "$work/app/demo.db" > "$work/app/config.txt"
run_on_desktop "
  '$work/app/quelby' & first=\$!
  w=\$(timeout 20 xdotool search --sync --name '^Quelby\$' | head -1) || exit 91
  echo main-window > '$work/steps.txt'
  '$work/app/quelby' & second=\$!
  m=\$(timeout 20 xdotool search --sync --name '^Application Already Running\$' | head -1) || exit 92
  echo second-copy-message >> '$work/steps.txt'
  xdotool key --window \$m Return 2>/dev/null; sleep 0.3; xdotool key Return 2>/dev/null
  wait \$second; echo second-copy-exit=\$? >> '$work/steps.txt'
  kill -0 \$first && echo first-still-running >> '$work/steps.txt'
  # Open the File menu at the left of the menu bar and choose its first command, Exit.
  xdotool mousemove --window \$w 12 10 click 1; sleep 0.5
  xdotool key Down Return
  for i in \$(seq 1 50); do kill -0 \$first 2>/dev/null || break; sleep 0.2; done
  if kill -0 \$first 2>/dev/null; then kill \$first; echo exit-by-menu-failed >> '$work/steps.txt'
  else wait \$first; echo first-exit=\$? >> '$work/steps.txt'; fi"
cat "$work/steps.txt" 2>/dev/null
grep -q '^main-window$' "$work/steps.txt" || fail "the main window did not appear"
grep -q '^second-copy-message$' "$work/steps.txt" || fail "the second copy showed no message"
grep -q '^second-copy-exit=0$' "$work/steps.txt" || fail "the second copy did not end"
grep -q '^first-still-running$' "$work/steps.txt" || fail "the first copy was affected by the second"
grep -q '^first-exit=0$' "$work/steps.txt" || fail "File > Exit did not end the application"
grep -q '^geometry=' "$work/config/Quelby/Quelby.conf" 2>/dev/null || fail "the frame's size and position were not kept"
# 3. config.txt in the user's configuration folder, none beside the executable.
rm -f "$work/app/config.txt"
mkdir -p "$work/config/Quelby"
printf 'Quelby\nDatabase,"%s"\n' "$work/app/demo.db" > "$work/config/Quelby/config.txt"
run_on_desktop "
  '$work/app/quelby' & pid=\$!
  if timeout 20 xdotool search --sync --name '^Quelby\$' >/dev/null; then echo user-config-window > '$work/steps.txt'; fi
  kill \$pid; wait \$pid"
grep -q '^user-config-window$' "$work/steps.txt" || fail "config.txt in the user's folder did not start the application"
echo "ok - config.txt in ~/.config/Quelby starts the application"

# 4. Two office PCs on one server (when the test run has one): two copies, each with its
#    own folder, configuration and runtime folder, open the same plant at once.
if [ -n "${QUELBY_PG_SERVER:-}" ]; then
  plant="quelby_smoke_$$"
  psql "$QUELBY_PG_SERVER" -qc "CREATE DATABASE $plant" || fail "no database on the test server"
  trap 'kill $(jobs -p) 2>/dev/null; psql "$QUELBY_PG_SERVER" -qc "DROP DATABASE IF EXISTS $plant WITH (FORCE)"; rm -rf "$work"' EXIT
  "$admin" demo "$QUELBY_PG_SERVER dbname=$plant" >/dev/null || fail "quelby-admin demo on the server failed"
  rm -f "$work/config/Quelby/config.txt"
  for pc in pc1 pc2; do
    mkdir -p "$work/$pc/app" "$work/$pc/run"; chmod 700 "$work/$pc/run"
    cp "$quelby" "$work/$pc/app/quelby"
    printf 'Quelby\nDatabase,"%s dbname=%s"\n' "$QUELBY_PG_SERVER" "$plant" > "$work/$pc/app/config.txt"
  done
  run_on_desktop "
    XDG_RUNTIME_DIR='$work/pc1/run' XDG_CONFIG_HOME='$work/pc1' '$work/pc1/app/quelby' & one=\$!
    XDG_RUNTIME_DIR='$work/pc2/run' XDG_CONFIG_HOME='$work/pc2' '$work/pc2/app/quelby' & two=\$!
    for i in \$(seq 1 100); do
      [ \$(xdotool search --name '^Quelby\$' 2>/dev/null | wc -l) -ge 2 ] && { echo two-windows > '$work/steps.txt'; break; }
      sleep 0.2
    done
    kill \$one \$two; wait"
  grep -q '^two-windows$' "$work/steps.txt" || fail "two copies did not both open the plant on the server"
  echo "ok - two copies, two folders, one plant on the server"
fi
echo "1 passed, 0 failed"
