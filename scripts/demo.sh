#!/usr/bin/env bash
# The main job, end to end: installs what is missing, builds the programs (a normal
# build in build/demo), starts the loopback test Gateway, writes a sample return with
# the storage engine's tool, registers the COM servers in a registry of the demo's own,
# and starts the filing program on the return with URL= pointing at the Gateway. Type
# any user ID and password in the filing dialog and press Continue: the return is
# accepted. Then the SA100 template opens in form_filler_host; closing its window ends
# the demo. Without a display the IRmark-only road runs, the stored mark is printed and
# the demo says how to open the form on a display.
# Before that, a person's forms-data return is written onto the templates of SA100 to
# SA109 and filed with ff_client, through the form-content component.
#
#   scripts/demo.sh [--keep]
#
# The demo's files (returns, registry, the component's copy) are removed at the end,
# or kept with --keep.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

keep=no
case "$*" in
  "") ;;
  --keep) keep=yes ;;
  *)
    echo "usage: scripts/demo.sh [--keep]" >&2
    exit 2
    ;;
esac

bash scripts/setup.sh
build=build/demo
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLOMUX_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target FendrakeLomux Skeiner Ostrel regsvr TestGateway qvz_tool \
  Calyx forms_data_tool ff_client person_form_templates form_filler_host

find_built() { find "$root/$build" -name "$1" -type f | head -n 1; }
program=$(find_built FendrakeLomux)
skeiner=$(find_built libSkeiner.so)
ostrel=$(find_built libOstrel.so)
regsvr=$(find_built regsvr)
gateway=$(find_built TestGateway)
qvz_tool=$(find_built qvz_tool)
calyx=$(find_built libCalyx.so)
forms_data_tool=$(find_built forms_data_tool)
ff_client=$(find_built ff_client)
form_filler_host=$(find_built form_filler_host)
templates=$root/$build/formcontent/person_forms

run=$(mktemp -d "${TMPDIR:-/tmp}/lomux-demo-XXXXXX")
gateway_pid=""
cleanup() {
  exec 4>&- 2>/dev/null || true
  if [ -n "$gateway_pid" ]; then wait "$gateway_pid" 2>/dev/null || true; fi
  if [ "$keep" = yes ]; then
    echo "demo: keeping its files in $run (LOMUX_REGISTRY_DIR=$run/registry reaches its registry):"
  else
    echo "demo: removing its files in $run (scripts/demo.sh --keep keeps them):"
  fi
  (cd "$run" && ls -A) | sed 's/^/demo:   /'
  if [ "$keep" = no ]; then rm -rf "$run"; fi
}
trap cleanup EXIT

export LOMUX_REGISTRY_DIR=$run/registry
mkdir -p "$LOMUX_REGISTRY_DIR" "$run/component" "$run/temp"

# The component as installed: the files its build lists in Skeiner.files, beside it.
while IFS= read -r name; do
  cp "$(dirname "$skeiner")/$name" "$run/component/"
done <"$(dirname "$skeiner")/Skeiner.files"
"$regsvr" "$ostrel" >/dev/null
"$regsvr" "$run/component/libSkeiner.so" >/dev/null
"$regsvr" "$calyx" >/dev/null

return_file="$run/My Return.qvz"
consumer_fixture=app/tests/fixtures/consumer/tax_return.txt
echo "demo: writing the return '$return_file' from $consumer_fixture"
"$qvz_tool" write "$consumer_fixture" "$return_file"

# The Gateway serves until its standard input closes.
mkfifo "$run/gateway.in"
"$gateway" <"$run/gateway.in" >"$run/gateway.out" &
gateway_pid=$!
exec 4>"$run/gateway.in"
for _ in $(seq 100); do
  [ "$(wc -l <"$run/gateway.out")" -ge 2 ] && break
  sleep 0.1
done
port=$(sed -n 1p "$run/gateway.out")
export LOMUX_EXTRA_CA_FILE=$(sed -n 2p "$run/gateway.out")
url="https://127.0.0.1:$port/submission/ggsubmission.asp"

# The registry's hive files, for the settings a consumer installation would hold.
registry() {
  python3 - "$LOMUX_REGISTRY_DIR" "$@" <<'PY'
import os, sqlite3, sys
folder, command, hive, path = sys.argv[1:5]
# The registry holds 8-bit names as Windows-1252 text, so a path's UTF-8 bytes are
# each one character there; the five bytes Windows-1252 leaves out are C1 controls.
def ansi(text):
    return "".join(bytes([b]).decode("cp1252", errors="ignore") or chr(b) for b in os.fsencode(text))
path = ansi(path)
db = sqlite3.connect(f"{folder}/{hive}.db")
db.executescript("CREATE TABLE IF NOT EXISTS keys(id INTEGER PRIMARY KEY AUTOINCREMENT,"
                 " parent INTEGER NOT NULL, name TEXT NOT NULL COLLATE NOCASE, UNIQUE(parent, name));"
                 "CREATE TABLE IF NOT EXISTS key_values(position INTEGER PRIMARY KEY AUTOINCREMENT,"
                 " key INTEGER NOT NULL, name TEXT NOT NULL COLLATE NOCASE, type INTEGER NOT NULL,"
                 " data BLOB NOT NULL, UNIQUE(key, name));")
key = 0
for part in [p for p in path.split("\\") if p]:
    row = db.execute("SELECT id FROM keys WHERE parent=? AND name=?", (key, part)).fetchone()
    if row is None:
        if command != "create":
            sys.exit(0)
        key = db.execute("INSERT INTO keys(parent, name) VALUES(?, ?)", (key, part)).lastrowid
    else:
        key = row[0]
if command == "read":
    row = db.execute("SELECT data FROM key_values WHERE key=? AND name=''", (key,)).fetchone()
    print(bytes(row[0]).rstrip(b"\0").decode("cp1252") if row else "")
db.commit()
PY
}
# A person's return as forms data, filed through the component's COM class as an
# outside program files it.
forms_data="$run/Person.qvx"
forms_data_fixture=app/tests/fixtures/forms_data/person.txt
echo "demo: writing the forms-data return '$forms_data' from $forms_data_fixture"
"$forms_data_tool" write "$forms_data_fixture" "$templates" "$forms_data"
echo "demo: filing the forms-data return '$forms_data' to the test Gateway at $url"
echo demo-password | "$ff_client" file "$forms_data" "$templates" "$url" DEMOUSER - |
  grep -o -e '^submitted.*' -e '<Qualifier>[a-z]*</Qualifier>' | sed 's/^/demo: /'

registry create local_machine 'SOFTWARE\Morvex\Morvex Fendrake 2004 Plenary\3011'

sa100=$templates/sa100.qvf
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "demo: filing '$return_file' to the test Gateway at $url"
  echo "demo: type any user ID and password, press Continue, then Close"
  "$program" "LOMUX=$return_file" "URL=$url"
  echo "demo: opening the SA100 template in form_filler_host; close its window to end the demo"
  "$form_filler_host" "$sa100"
else
  echo "demo: there is no display here, so the filing dialog cannot be shown;"
  echo "demo: running the IRmark-only road instead"
  LOMUX_PRESENTER=headless QT_QPA_PLATFORM=offscreen TMPDIR=$run/temp \
    "$program" "LOMUX=$return_file" IRMARK
  mark=$(registry read local_machine \
    "SOFTWARE\\Morvex\\Morvex Fendrake 2004 Plenary\\3011\\IRMarks\\$(printf '%s' "$return_file" | tr / '\\')")
  echo "demo: IRmark stored for '$return_file': ${mark:-<none>}"
  echo "demo: to see the SA100 form, run on a display:"
  echo "demo:   ${form_filler_host#"$root"/} ${sa100#"$root"/}"
fi
