#!/usr/bin/env bash
# Starts the real application on a desktop (Xvfb) the way a clerk would:
#  - a missing database, a file that is no database, a short or missing config.txt each end
#    start-up with a message, a non-zero exit and nothing written (a missing one names
#    every place looked and the command that makes a demo plant);
#  - with the demo database the main window appears with its menus;
#  - a second copy says "This application is already running." and ends, the first goes on;
#  - File > Exit ends the first copy, keeping the frame's size and position;
#  - a config.txt in the user's configuration folder alone starts it as well;
#  - with a test server, two copies on two desktops (two office PCs) enter and ship
#    orders on one plant at the same time, from the keyboard (clerk.sh), and nothing is lost.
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
#    own desktop, folder, configuration and runtime folder, open the same plant at once,
#    and a clerk at each enters three orders and ships them, both at the same time.
if [ -n "${QUELBY_PG_SERVER:-}" ]; then
  plant="quelby_smoke_$$"
  address="$QUELBY_PG_SERVER dbname=$plant"
  psql "$QUELBY_PG_SERVER" -qc "CREATE DATABASE $plant" || fail "no database on the test server"
  trap 'kill $(jobs -p) 2>/dev/null; psql "$QUELBY_PG_SERVER" -qc "DROP DATABASE IF EXISTS $plant WITH (FORCE)"; rm -rf "$work"' EXIT
  "$admin" demo "$address" >/dev/null || fail "quelby-admin demo on the server failed"
  rm -f "$work/config/Quelby/config.txt"
  orders_before=$(psql "$address" -tAc 'SELECT count(*) FROM "Orders"')
  for pc in pc1 pc2; do
    mkdir -p "$work/$pc/app" "$work/$pc/run"; chmod 700 "$work/$pc/run"
    cp "$quelby" "$work/$pc/app/quelby"
    printf 'Quelby\nDatabase,"%s"\n' "$address" > "$work/$pc/app/config.txt"
  done
  at_pc() {  # pc, order-number prefix: the copy and its clerk on a desktop of their own
    run_on_desktop "
      XDG_RUNTIME_DIR='$work/$1/run' XDG_CONFIG_HOME='$work/$1' '$work/$1/app/quelby' 2> '$work/$1/err.txt' & app=\$!
      date +%s.%N > '$work/$1/start.txt'
      bash '$(dirname "$0")/clerk.sh' '$2' 3 '$address' > '$work/$1/clerk.txt' 2>&1; echo \$? >> '$work/$1/clerk.txt'
      date +%s.%N > '$work/$1/end.txt'
      kill -0 \$app && echo running-after-clerk >> '$work/$1/clerk.txt'
      kill \$app; wait"
  }
  at_pc pc1 GUI-A & first=$!
  sleep 2  # each xvfb-run picks a free display; one at a time
  at_pc pc2 GUI-B & second=$!
  wait $first $second
  for pc in pc1 pc2; do
    cat "$work/$pc/clerk.txt"
    grep -q '^0$' "$work/$pc/clerk.txt" && grep -q '^running-after-clerk$' "$work/$pc/clerk.txt" ||
      fail "$pc: the clerk's road did not finish: $(cat "$work/$pc/err.txt")"
  done
  # The two clerks worked at the same time: each began before the other finished.
  awk -v s1="$(cat "$work/pc1/start.txt")" -v e1="$(cat "$work/pc1/end.txt")" \
      -v s2="$(cat "$work/pc2/start.txt")" -v e2="$(cat "$work/pc2/end.txt")" \
      'BEGIN { exit !(s1 < e2 && s2 < e1) }' || fail "the two clerks did not work at the same time"
  # Nothing lost: six new orders, each with its line, each shipped once in full and closed.
  rows=$(psql "$address" -tAc "
    SELECT o.\"OrderNumber\", o.\"Status\", count(DISTINCT i.\"ItemNumber\"), sum(DISTINCT i.\"Qty\"),
           count(DISTINCT s.\"ID\"), sum(si.\"Qty\")
      FROM \"Orders\" o JOIN \"OrderItems\" i ON i.\"OrderID\" = o.\"ID\"
      JOIN \"Shipments\" s ON s.\"OrderID\" = o.\"ID\" JOIN \"ShipmentItems\" si ON si.\"ShipmentID\" = s.\"ID\"
     WHERE left(o.\"OrderNumber\", 4) = 'GUI-' GROUP BY o.\"OrderNumber\", o.\"Status\" ORDER BY 1" | tr '\n' ' ')
  expected=""
  for p in A B; do for n in 1 2 3; do expected+="GUI-$p$n|Closed|1|6|1|6 "; done; done
  [ "$rows" = "$expected" ] || fail "the plant after both clerks: $rows (expected $expected)"
  [ "$(psql "$address" -tAc 'SELECT count(*) FROM "Orders"')" = "$((orders_before + 6))" ] ||
    fail "the plant holds other new orders than the six entered"
  echo "ok - two copies on two desktops, one plant on the server: six orders entered and shipped at once"
fi
echo "1 passed, 0 failed"
