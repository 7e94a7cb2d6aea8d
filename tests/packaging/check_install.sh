#!/usr/bin/env bash
# Installs the build into a scratch root (as the package does) and checks what a desktop sees:
# the commands (the converter qbconvert too), the desktop entries that start them, the .qb file
# type with its icon, the manual pages, the exam session, the help books' links and the Debian
# documents.
set -euo pipefail
build=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
usr=$root/usr
fail() { echo "FAIL: $*" >&2; exit 1; }

for program in creator tester results; do
  command=vornet-$program
  [ -x "$usr/bin/$command" ] || fail "no /usr/bin/$command"
  [ ! -e "$usr/bin/$program" ] || fail "/usr/bin/$program installed under its build name"
  file -b "$usr/bin/$command" | grep -q ', stripped' || fail "$command is not stripped"
  entry=$usr/share/applications/$command.desktop
  desktop-file-validate "$entry" || fail "$entry does not validate"
  exec_line=$(sed -n 's/^Exec=//p' "$entry")
  [ -x "$usr/bin/${exec_line%% *}" ] || fail "$entry starts '$exec_line', which is not installed"
  icon=$(sed -n 's/^Icon=//p' "$entry")
  [ -f "$usr/share/icons/hicolor/48x48/apps/$icon.png" ] || fail "no icon $icon"
  # Neither program opens a file named on its command line: a MimeType would promise it.
  if grep -q '^MimeType=' "$entry"; then
    grep -Eq '^Exec=.*%[fFuU]' "$entry" || fail "$entry declares MimeType without a file argument"
  fi
  for page in "$usr/share/man/man1/$command.1.gz" "$usr/share/man/ru/man1/$command.1.gz"; do
    [ -f "$page" ] || fail "no $page"
    warnings=$(zcat "$page" | LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l - 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$page: $warnings"
  done
done

# The exam session: a valid session entry whose command is installed, offered only where cage
# is, with the command's manual pages.
session=$usr/share/wayland-sessions/vornet-exam.desktop
desktop-file-validate "$session" || fail "$session does not validate"
grep -qx 'Name=Vornet — экзамен' "$session" || fail "$session is not named Vornet — экзамен"
grep -qx 'TryExec=cage' "$session" || fail "$session is offered without cage"
exec_line=$(sed -n 's/^Exec=//p' "$session")
[ -x "$root$exec_line" ] || fail "$session starts '$exec_line', which is not installed"
sh -n "$root$exec_line" || fail "$exec_line is no valid shell script"
grep -q '/usr/bin/vornet-tester' "$root$exec_line" || fail "$exec_line does not start vornet-tester"
for page in "$usr/share/man/man1/vornet-exam-session.1.gz" "$usr/share/man/ru/man1/vornet-exam-session.1.gz"; do
  [ -f "$page" ] || fail "no $page"
  warnings=$(zcat "$page" | LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l - 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$page: $warnings"
done

# The converter: under its own name, stripped, with both manual pages, answering --version.
[ -x "$usr/bin/qbconvert" ] || fail "no /usr/bin/qbconvert"
file -b "$usr/bin/qbconvert" | grep -q ', stripped' || fail "qbconvert is not stripped"
"$usr/bin/qbconvert" --version | grep -q '^qbconvert (Vornet) 1\.0$' || fail "qbconvert --version"
for page in "$usr/share/man/man1/qbconvert.1.gz" "$usr/share/man/ru/man1/qbconvert.1.gz"; do
  [ -f "$page" ] || fail "no $page"
  warnings=$(zcat "$page" | LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l - 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$page: $warnings"
done

# The help books: every page the contents and the index name is installed, with its anchor.
for book in "$usr"/share/vornet/help/*/; do
  for target in $(sed -n 's/.*name="Local" value="\([^"]*\)".*/\1/p' "$book"*.hhc "$book"*.hhk | sort -u); do
    page=${target%%#*}
    [ -f "$book$page" ] || fail "the help book names $book$page, which is not installed"
    if [ "$page" != "$target" ]; then
      grep -q "name=\"${target#*#}\"" "$book$page" || fail "no anchor $target in $book"
    fi
  done
done

# The file type: a valid definition, found by name and by the magic at offset 0, described in
# Russian, with the creator's drawing as its icon.
definition=$usr/share/mime/packages/vornet.xml
xmllint --noout "$definition"
update-mime-database "$usr/share/mime" 2>/dev/null
grep -q '<comment xml:lang="ru">Тест Vornet</comment>' \
  "$usr/share/mime/application/x-vornet-test.xml" || fail "no Russian comment for the type"
[ -f "$usr/share/icons/hicolor/48x48/mimetypes/application-x-vornet-test.png" ] ||
  fail "no icon for the type"
cmp -s "$usr/share/icons/hicolor/48x48/mimetypes/application-x-vornet-test.png" \
  "$usr/share/icons/hicolor/48x48/apps/vornet-creator.png" || fail "the type's icon is not the creator's"
samples=$root/samples
mkdir -p "$samples"
printf 'QBv1.0\0\0\0\0' >"$samples/test.qb"
cp "$samples/test.qb" "$samples/no-extension"
printf 'QBv1.0\0\0\0\0' >"$samples/test.bin"
printf 'plain text\n' >"$samples/notes.txt"
content_type() {
  XDG_DATA_HOME=$root/none XDG_DATA_DIRS=$usr/share:/usr/share \
    gio info -a standard::content-type "$1" | sed -n 's/^ *standard::content-type: //p'
}
for sample in test.qb no-extension test.bin; do
  [ "$(content_type "$samples/$sample")" = application/x-vornet-test ] ||
    fail "$sample is $(content_type "$samples/$sample")"
done
[ "$(content_type "$samples/notes.txt")" = text/plain ] || fail "notes.txt is not text any more"

# Debian's documents: a machine-readable copyright file and the native changelog, compressed.
doc=$usr/share/doc/vornet
head -1 "$doc/copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not machine-readable"
zcat "$doc/changelog.gz" | head -1 | grep -q '^vornet (1\.0) ' || fail "changelog.gz does not start with vornet (1.0)"
echo "installed layout OK"
