#!/usr/bin/env bash
# Play data in a real store, end to end:
#   run_clickhouse.sh LOOPSTAGE SOURCE_DIR [KEEP_DIR]
# Starts Debian's clickhouse-server on 127.0.0.1 (a free port, a folder of its own), makes the
# table with the statements of docs/analytics.md, and plays scripted sessions of two installs
# with the game writing straight into ClickHouse's HTTP interface (the clickhouse format). Then
# the table must hold every event the games logged, once, in the order of each install (seq),
# and a batch stored twice must collapse. tools/playstats reports the levels from the table and
# from queue files of the same play, with the same numbers; KEEP_DIR keeps its picture.
set -u
game="$1" source="$2" keep="${3:-}"
work="$(mktemp -d)"
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/xdg" MESA_SHADER_CACHE_DISABLE=true SDL_AUDIODRIVER=dummy
unset DISPLAY LC_ALL LC_MESSAGES
export LANG=en_GB.UTF-8
fail() { echo "FAIL: $*"; [ -f "$work/ch/err.log" ] && tail -5 "$work/ch/err.log"; exit 1; }
server=/usr/sbin/clickhouse-server
[ -x "$server" ] || fail "clickhouse-server is not installed (scripts/test installs it)"
key=0f8fad5b-d9cb-469f-a165-70867728950e

port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
http=$(port) tcp=$(port) inter=$(port)
mkdir -p "$work/ch"
cat > "$work/ch/config.xml" <<XML
<?xml version="1.0"?>
<yandex>
  <logger><level>warning</level><log>$work/ch/server.log</log><errorlog>$work/ch/err.log</errorlog></logger>
  <http_port>$http</http_port>
  <tcp_port>$tcp</tcp_port>
  <interserver_http_port>$inter</interserver_http_port>
  <listen_host>127.0.0.1</listen_host>
  <path>$work/ch/data/</path>
  <tmp_path>$work/ch/tmp/</tmp_path>
  <user_files_path>$work/ch/user_files/</user_files_path>
  <format_schema_path>$work/ch/schemas/</format_schema_path>
  <users_config>users.xml</users_config>
  <default_profile>default</default_profile>
  <default_database>default</default_database>
  <mark_cache_size>5368709120</mark_cache_size>
</yandex>
XML
cat > "$work/ch/users.xml" <<XML
<?xml version="1.0"?>
<yandex>
  <profiles><default/></profiles>
  <quotas><default/></quotas>
  <users>
    <default><password></password><networks><ip>127.0.0.1</ip></networks><profile>default</profile><quota>default</quota></default>
    <loopstage><password>$key</password><networks><ip>127.0.0.1</ip></networks><profile>default</profile>
      <quota>default</quota><allow_databases><database>loopstage</database></allow_databases></loopstage>
  </users>
</yandex>
XML
"$server" --config-file="$work/ch/config.xml" > "$work/ch/stdout" 2>&1 &
server_pid=$!
base="http://127.0.0.1:$http/"
for _ in $(seq 1 150); do
  [ "$(curl -s "${base}ping" 2>/dev/null)" = "Ok." ] && break
  kill -0 "$server_pid" 2>/dev/null || fail "clickhouse-server ended: $(tail -3 "$work/ch/stdout")"
  sleep 0.2
done
[ "$(curl -s "${base}ping")" = "Ok." ] || fail "clickhouse-server does not answer on 127.0.0.1:$http"
query() { curl -sS --fail-with-body "$base" --data-binary "$1"; }

# The statements of docs/analytics.md, as a reader would paste them: every sql block that makes
# something.
python3 - "$source/docs/analytics.md" > "$work/schema.sql" <<'PY' || fail "no statements in docs/analytics.md"
import re, sys
blocks = re.findall(r"```sql\n(.*?)```", open(sys.argv[1]).read(), re.S)
made = [b.strip() for b in blocks if b.lstrip().upper().startswith("CREATE")]
if len(made) < 2:
    sys.exit(1)
print("\n;;\n".join(made))
PY
python3 -c 'import sys; [print(s.strip().replace("\n", " ")) for s in open(sys.argv[1]).read().split(";;")]' \
  "$work/schema.sql" > "$work/statements"
while read -r statement; do
  query "$statement" > "$work/answer" || fail "the documented statement failed: $statement: $(cat "$work/answer")"
done < "$work/statements"

# The documented collector URL, on this server.
export LOOPSTAGE_ANALYTICS_URL="${base}?query=INSERT%20INTO%20loopstage.events%20FORMAT%20JSONEachRow&input_format_skip_unknown_fields=1"
export LOOPSTAGE_ANALYTICS_API_KEY="$key" LOOPSTAGE_ANALYTICS_FORMAT=clickhouse LOOPSTAGE_ANALYTICS_USER=loopstage

# Level 1 in its fewest moves (4), from the puzzle's first screen.
level1() {
  cat <<S
drag @Container1 @Container2 0.4
frames 5
drag @Container0 @Container2 0.4
frames 5
drag @Container0 @Container1 0.4
frames 5
drag @Container0 @Container2 0.4
frames 20
wait 7
S
}
# Level 2 in its fewest moves (5).
level2() {
  cat <<S
drag @Container2 @Container1 0.4
frames 5
drag @Container0 @Container2 0.4
frames 5
drag @Container0 @Container1 0.4
frames 5
drag @Container2 @Container0 0.4
frames 5
drag @Container2 @Container1 0.4
frames 20
wait 7
S
}
# Install A, first run: the Music stage (two characters, a flip, a song), then levels 1 and 2
# of the puzzle, then a few moves of level 3 and back to the stage.
{
  echo "frames 10"; echo "tap @Menu/Music"; echo "frames 5"; echo "tap @TutorialClose"; echo "frames 10"
  echo "drag @Pad/Red @Cell1 0.5"; echo "frames 20"; echo "drag @Pad/Orange @Cell2 0.5"; echo "frames 20"
  echo "tap @ModeSwitch"; echo "frames 30"; echo "tap @SaveSongButton"; echo "wait 3"
  echo "tap @HomeButton"; echo "frames 10"; echo "tap @Menu/Sorting"; echo "frames 30"
  level1; echo "tap @NextLevelButton"; echo "frames 20"; level2; echo "tap @NextLevelButton"; echo "frames 20"
  echo "drag @Container0 @Container1 0.4"; echo "frames 5"; echo "tap @UndoButton"; echo "frames 5"
  echo "wait 2"; echo "tap @SettingsButton"; echo "frames 10"; echo "tap @GoToMenuButton"; echo "frames 30"; echo "quit"
} > "$work/a1.script"
# Install B: level 1 with two moves taken back on the way, then a restart of level 2 and quit.
{
  echo "frames 10"; echo "tap @Menu/Sorting"; echo "frames 5"; echo "frames 30"
  echo "drag @Container1 @Container2 0.4"; echo "frames 5"; echo "tap @UndoButton"; echo "frames 5"
  echo "drag @Container1 @Container2 0.4"; echo "frames 5"; echo "tap @UndoButton"; echo "frames 5"
  echo "wait 3"; level1; echo "tap @NextLevelButton"; echo "frames 20"
  echo "drag @Container2 @Container1 0.4"; echo "frames 5"; echo "tap @RestartLevelButton"; echo "frames 20"; echo "quit"
} > "$work/b1.script"
# Install A again: level 3 left at once (quit), after what the first run left is sent.
printf 'frames 10\ntap @Menu/Sorting\nframes 30\nwait 2\nquit\n' > "$work/a2.script"

run() {  # run NAME INSTALL SCRIPT
  "$game" --headless --data-dir "$work/$2" --script "$work/$3" --log "$work/$1.log" --no-ui-sounds \
    > "$work/$1.out" 2>&1 || { tail -5 "$work/$1.log"; fail "the game exited $? in $1"; }
}
run a1 install-a a1.script
run b1 install-b b1.script
run a2 install-a a2.script
# A short start of each install sends whatever its last run could not.
printf 'frames 200\nquit\n' > "$work/flush.script"
run a3 install-a flush.script
run b2 install-b flush.script
for install in install-a install-b; do
  left=$(grep -c . "$work/$install/analytics.jsonl" 2>/dev/null)
  [ "${left:-0}" = 0 ] || fail "$install still queues $left event(s): $(grep 'Analytics:' "$work"/*.log | tail -3)"
done

# What each install's games logged, in order, against the table in seq order.
logged() { for run in "$@"; do grep -o '\[Analytics\] >> [a-z_]*' "$work/$run.log" | awk '{print $3}'; done; }
logged a1 a2 a3 > "$work/want-a"
logged b1 b2 > "$work/want-b"
grep -q level_result "$work/want-a" && grep -q song_saved "$work/want-a" && grep -q side_flipped "$work/want-a" ||
  fail "the scripted play did not raise the events it should: $(tr '\n' ' ' < "$work/want-a")"
install_of() { python3 -c 'import json,sys; print(json.loads(open(sys.argv[1]).read())["install_id"])' "$work/$1/install.json"; }
ida=$(install_of install-a) idb=$(install_of install-b)
[ "$ida" != "$idb" ] || fail "two installs share the id $ida"
for pair in "a $ida" "b $idb"; do
  read -r name id <<< "$pair"
  query "SELECT event FROM loopstage.events FINAL WHERE install_id = '$id' ORDER BY seq" > "$work/got-$name" ||
    fail "query: $(cat "$work/got-$name")"
  diff "$work/want-$name" "$work/got-$name" > "$work/diff-$name" ||
    fail "install $name: the table differs from what the game logged: $(head -20 "$work/diff-$name")"
done
total=$(($(wc -l < "$work/want-a") + $(wc -l < "$work/want-b")))
read -r rows ids sessions <<< "$(query "SELECT count(), uniqExact(event_id), uniqExact(session_id) FROM loopstage.events FINAL" | tr '\t' ' ')"
[ "$rows" = "$total" ] && [ "$ids" = "$total" ] || fail "$rows rows, $ids event ids for $total logged events"
[ "$sessions" = 5 ] || fail "$sessions sessions in the table, not 5"
seqs=$(query "SELECT count() FROM (SELECT install_id, seq FROM loopstage.events FINAL GROUP BY install_id, seq HAVING count() > 1)")
[ "$seqs" = 0 ] || fail "$seqs seq numbers used twice in one install"
query "SELECT toYear(ts) >= 2026, platform, locale, app_version != '' FROM loopstage.events LIMIT 1" | grep -qP '^1\tlinux\ten_GB\t1$' ||
  fail "the envelope did not reach its columns: $(query "SELECT * FROM loopstage.events LIMIT 1")"

# A batch that arrives twice: the same rows stored again collapse on event_id (merges held back
# until the copies are counted, as the server merges small parts within moments).
query "SYSTEM STOP MERGES" > /dev/null || fail "SYSTEM STOP MERGES"
query "INSERT INTO loopstage.events SELECT * FROM loopstage.events WHERE install_id = '$idb'" > /dev/null || fail "copy"
copies=$(query "SELECT count() FROM loopstage.events")
[ "$copies" -gt "$total" ] || fail "the copies were not stored ($copies rows for $total events)"
[ "$(query "SELECT count() FROM loopstage.events FINAL")" = "$total" ] || fail "FINAL did not collapse the copies"
query "SYSTEM START MERGES" > /dev/null || fail "SYSTEM START MERGES"
query "OPTIMIZE TABLE loopstage.events FINAL" > /dev/null || fail "OPTIMIZE"
[ "$(query "SELECT count() FROM loopstage.events")" = "$total" ] || fail "a merge did not drop the copies"

# The level report, from the table.
stats="$source/tools/playstats/playstats"
"$stats" --clickhouse "$base" --user loopstage --key "$key" --png "$work/levels.png" > "$work/report" ||
  fail "playstats failed: $(cat "$work/report")"
cat "$work/report"
expect_row() {  # level started won left attempts moves fewest
  awk -v l="$1" '$1 == l {print $1, $2, $3, $4, $5, $6, $7}' "$work/report" | grep -qx "$*" ||
    fail "level $1 reads '$(awk -v l="$1" '$1 == l' "$work/report")', not '$*'"
}
expect_row 1 2 2 0 2 4 4
expect_row 2 2 1 1 3 5 5
expect_row 3 1 0 1 2 - "$(awk '$1 == 3 {print $7}' "$work/report")"
python3 - "$work/levels.png" <<'PY' || fail "the picture is not a PNG of a report"
import struct, sys
data = open(sys.argv[1], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n"
width, height = struct.unpack(">II", data[16:24])
assert width >= 600 and height >= 600, (width, height)
PY
[ -n "$keep" ] && mkdir -p "$keep" && cp "$work/levels.png" "$keep/levels.png"

# The same play from queue files: a collector that never answers keeps every event queued.
export LOOPSTAGE_ANALYTICS_URL=http://127.0.0.1:9/v1/events LOOPSTAGE_ANALYTICS_FORMAT=lines
run qa1 queue-a a1.script
run qb1 queue-b b1.script
run qa2 queue-a a2.script
"$stats" --queue "$work/queue-a/analytics.jsonl" "$work/queue-b/analytics.jsonl" > "$work/report-queue" ||
  fail "playstats on the queue files failed"
awk '{print $1, $2, $3, $4, $5, $6, $7}' "$work/report" > "$work/r1"
awk '{print $1, $2, $3, $4, $5, $6, $7}' "$work/report-queue" > "$work/r2"
diff "$work/r1" "$work/r2" || fail "the queue files report other numbers than the table"
echo "clickhouse: all checks passed ($total events, $rows rows)"
