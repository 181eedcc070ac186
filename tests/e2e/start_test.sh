#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Réfraction developers
# SPDX-License-Identifier: GPL-3.0-or-later

# start_test.sh <program>
#
# How the built program starts. Without any display: --help and --version
# answer and exit 0 (1 where the answer cannot be written), a mistake on the
# command line exits 2 with the reason, and a plain start says in one line
# that there is no display to open and exits 1 (no abort, no core file), all
# in French, or in the language of the settings or of --language;
# any other failure to start names its cause, then passes Qt's own lines on.
# In an X server of its own: Qt's own options reach Qt, the window carries
# its names (title "Réfraction", X11 class "refraction"), and where Qt cannot
# start its threads the program ends with the reason.
set -euo pipefail

program=${1:?usage: start_test.sh <program>}

e2e_name=start
source "$(dirname "$0")/x11.sh"

# The locales of the users' settings below exist, as on a German or a
# British user's machine (ctest builds them where LOCPATH points): where the
# locale of LANG is missing, Qt 6.8 says on stderr that it takes C.UTF-8
# instead.
for locale in de_DE.UTF-8 en_GB.UTF-8; do
    [ -z "$(LC_ALL=$locale locale 2>&1 >/dev/null)" ] ||
        skip "the locale $locale is missing (ctest builds it: locale.build_users)"
done

no_display=$(cat <<'EOF2'
refraction : aucun affichage à ouvrir (ni serveur X ni compositeur Wayland joignable).
EOF2
)

# run <env assignments...> -- <arguments...>: the program with no display of
# any kind (nor a runtime folder holding a Wayland socket), plus the given
# environment; sets status, out and err.
mkdir -p "$work/runtime"
chmod 700 "$work/runtime"
run() {
    local -a assignments=()
    while [ "$1" != -- ]; do assignments+=("$1"); shift; done
    shift
    status=0
    (
        cd "$work"
        exec env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM \
            XDG_RUNTIME_DIR="$work/runtime" "${assignments[@]}" "$program" "$@"
    ) >"$work/out" 2>"$work/err" || status=$?
    out=$(cat "$work/out")
    err=$(cat "$work/err")
}

# expect <what> <status> <stdout test> <stderr test>: the tests are
# "empty", "= <text>" (the whole stream) or "~ <text>" (a part of it).
expect() {
    local what=$1 want_status=$2 stream name text
    [ "$status" = "$want_status" ] ||
        fail "$what: exit status $status, expected $want_status; stdout: $out; stderr: $err"
    for name in out err; do
        stream=${!name}
        case $name in out) text=$3 ;; err) text=$4 ;; esac
        case $text in
            empty) [ -z "$stream" ] || fail "$what: std$name not empty: $stream" ;;
            "= "*) [ "$stream" = "${text#= }" ] || fail "$what: std$name is '$stream', expected '${text#= }'" ;;
            "~ "*) [[ $stream == *"${text#\~ }"* ]] || fail "$what: std$name lacks '${text#\~ }': $stream" ;;
        esac
    done
    echo "ok: $what"
}

run -- --version
expect "--version" 0 "= refraction 1.0.0.0" empty
run -- -v
expect "-v" 0 "= refraction 1.0.0.0" empty
run -- --help
expect "--help" 0 "~ -v, --version      Affiche la version et quitte." empty
[[ $out == "Utilisation : refraction [options]"$'\n'* ]] ||
    fail "--help: the usage line does not name the program as called, without its folder: $out"
run -- -h -platform xcb
expect "-h beside a Qt option" 0 "~ -h, --help         Affiche cette aide et quitte." empty
run -- --help-all
expect "--help-all" 0 "~ --style <style>" empty

run -- --bogus
expect "an unknown option" 2 empty "~ bogus"
[[ $err == "refraction : "*$'\n'"Essayez « refraction --help »." ]] ||
    fail "an unknown option: stderr is not the reason and the hint: $err"
run -- schema.png
expect "an argument" 2 empty "~ argument inattendu « schema.png »"
run -- -style
expect "Qt's option without its value" 2 empty "~ -style"

# In the language of the user's settings, as the window is: --help, a
# mistake and the lines written before any window opens, --language's where
# the line gives it; French in the C locale. (x11.sh's LC_ALL is cleared.)
run LC_ALL= LANG=de_DE.UTF-8 -- --help
expect "--help, LANG=de_DE.UTF-8" 0 "~ -v, --version      Zeigt die Version an und beendet sich." empty
[[ $out == "Aufruf: refraction [Optionen]"$'\n'* ]] || fail "--help, LANG=de_DE.UTF-8: not in German: $out"
run LC_ALL= LANG=C LANGUAGE=de -- --help
# There Qt 6.8 says on stderr, in these words, that it takes C.UTF-8
# instead, which Qt 6.4 does silently: that notice or nothing.
c_notice='Detected locale "C" with character encoding "ANSI_X3.4-1968", which is not UTF-8.
Qt depends on a UTF-8 locale, and has switched to "C.UTF-8" instead.
If this causes problems, reconfigure your locale. See the locale(1) manual
for more information.'
[ "$err" != "$c_notice" ] || err=
expect "--help, LANG=C" 0 "~ -v, --version      Affiche la version et quitte." empty
[[ $out == "Utilisation : refraction [options]"$'\n'* ]] || fail "--help, LANG=C: not in French: $out"
run LC_ALL= LANG=en_GB.UTF-8 LANGUAGE=it -- --bogus
expect "an unknown option, LANGUAGE=it" 2 empty "= refraction: Opzione sconosciuta «bogus».
Provare «refraction --help»."
run LC_ALL= LANG=de_DE.UTF-8 -- --zoom 9 --language en
expect "--zoom 9 --language en" 2 empty "= refraction: --zoom takes a whole number from 1 to 8, not '9'.
Try 'refraction --help'."
run LC_ALL= LANG=en_GB.UTF-8 -- --language es
expect "no display, --language es" 1 empty "= refraction: no hay pantalla que abrir (no se alcanza ni un servidor X ni un compositor Wayland)."
run LC_ALL= LANG=de_DE.UTF-8 QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=0 --
expect "QT_SCALE_FACTOR=0, LANG=de_DE.UTF-8" 1 empty "= refraction: QT_SCALE_FACTOR ist „0“; nötig ist eine endliche positive Zahl (zum Beispiel 1, 1.5 oder 2)."

# An answer that cannot be written: a full device, stdout closed. The
# program says so on stderr and fails, as any command-line tool does.
write_fails() {
    local what=$1 cause=$2; shift 2
    status=0
    (
        cd "$work"
        exec env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$work/runtime" "$@"
    ) 2>"$work/err" || status=$?
    err=$(cat "$work/err")
    [ "$status" = 1 ] || fail "$what: exit status $status, expected 1; stderr: $err"
    [[ $err == *"la réponse n'a pu être écrite sur la sortie standard"* ]] ||
        fail "$what: stderr does not say the answer was not written: $err"
    [[ $err == *"($cause)"* ]] || fail "$what: stderr does not give the cause ($cause) in French: $err"
    echo "ok: $what"
}
write_fails "--help >/dev/full" "le disque est plein" sh -c 'exec "$0" --help >/dev/full' "$program"
write_fails "--version, stdout closed" "la sortie est fermée" sh -c 'exec "$0" --version >&-' "$program"
write_fails "--help-all, stdout closed" "la sortie est fermée" sh -c 'exec "$0" --help-all >&-' "$program"

# No display: unset, one nobody serves, Wayland asked for with no
# compositor, both in turn; and Qt's own platform option pointing nowhere.
unused_display=":$((RANDOM % 1000 + 5000))"
run --
expect "DISPLAY unset" 1 empty "= $no_display"
run DISPLAY="$unused_display" --
expect "DISPLAY=$unused_display, no X server there" 1 empty "= $no_display"
run QT_QPA_PLATFORM=wayland --
expect "QT_QPA_PLATFORM=wayland, no compositor" 1 empty "= $no_display"
run QT_QPA_PLATFORM="wayland;xcb" --
expect "QT_QPA_PLATFORM=wayland;xcb, neither there" 1 empty "= $no_display"
run -- -platform xcb -display "$unused_display"
expect "-display $unused_display, no X server there" 1 empty "= $no_display"
# No display, but Qt said more before it gave up: its lines follow.
run QT_SCALE_FACTOR_ROUNDING_POLICY=bogus --
expect "no display after another warning" 1 empty "~ Unknown scale factor rounding policy: bogus"

# Other failures to start say their own cause, then pass Qt's lines on: a
# platform Qt does not have, one whose plugin is not installed (a copy of
# the program whose qt.conf points at plugins holding xcb alone, as after an
# installation without qt6-wayland), plugins that cannot be read for want of
# file descriptors.
run -- -platform nosuch
expect "-platform nosuch" 1 empty "~ Qt n'a pas de plateforme « nosuch »."
expect "-platform nosuch: Qt's line" 1 empty '~ Could not find the Qt platform plugin "nosuch"'
mkdir -p "$work/copy/bin" "$work/copy/plugins/platforms"
cp "$program" "$work/copy/bin/refraction"
qt_plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || true)
[ -f "$qt_plugins/platforms/libqxcb.so" ] || fail "Qt's xcb plugin not found (qtpaths6 says '$qt_plugins')"
ln -s "$qt_plugins/platforms/libqxcb.so" "$work/copy/plugins/platforms/"
printf '[Paths]\nPlugins=%s\n' "$work/copy/plugins" >"$work/copy/bin/qt.conf"
program_itself=$program
program=$work/copy/bin/refraction
run QT_QPA_PLATFORM=wayland --
expect "no wayland plugin" 1 empty "~ le greffon de la plateforme « wayland » de Qt n'est pas installé (paquet qt6-wayland)."
expect "no wayland plugin: Qt's line" 1 empty '~ Could not find the Qt platform plugin "wayland"'
program=$program_itself
status=0
(
    # Four descriptors: the three streams and one for the C library; any
    # other the caller left open (ctest's) is closed first.
    for fd in $(ls "/proc/$BASHPID/fd"); do
        if [ "$fd" -gt 2 ]; then eval "exec $fd>&-" 2>/dev/null || true; fi
    done
    ulimit -n 4
    exec env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$work/runtime" "$program"
) >"$work/out" 2>"$work/err" || status=$?
out=$(cat "$work/out")
err=$(cat "$work/err")
expect "ulimit -n 4" 1 empty "~ Qt n'a pu ouvrir aucune plateforme d'affichage ; ses messages suivent."
expect "ulimit -n 4: Qt's lines" 1 empty "~ cannot open: Too many open files"
# Made to abort at Qt's first warning, it still shows that warning.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR QT_FATAL_WARNINGS=1 \
    "$program" >"$work/out" 2>"$work/err" || status=$?
out=$(cat "$work/out")
err=$(cat "$work/err")
expect "QT_FATAL_WARNINGS=1" 134 empty "~ could not connect to display"

# An explicit platform that needs no display still starts: the window
# stays open until it is ended.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/runtime" \
    timeout 2 "$program" >"$work/out" 2>"$work/err" || status=$?
[ "$status" = 124 ] || fail "offscreen: the program ended by itself ($status): $(cat "$work/err")"
echo "ok: offscreen, no display needed"

# Qt's lines held while it starts are passed on once it has started.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/runtime" \
    timeout 2 "$program" -style nosuch >"$work/out" 2>"$work/err" || status=$?
out=$(cat "$work/out")
err=$(cat "$work/err")
expect "-style nosuch: Qt's warning once started" 124 empty "~ invalid style override 'nosuch'"

start_xvfb

# The names the window carries.
start_program "$program"
window=$(find_window)
[ "$(xprop -id "$window" WM_CLASS)" = 'WM_CLASS(STRING) = "refraction", "refraction"' ] ||
    fail "the X11 class is $(xprop -id "$window" WM_CLASS)"
[ "$(xprop -id "$window" _NET_WM_NAME)" = '_NET_WM_NAME(UTF8_STRING) = "Réfraction"' ] ||
    fail "the window's name is $(xprop -id "$window" _NET_WM_NAME)"
echo "ok: class refraction, title Réfraction"
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true

# Qt's options reach Qt: -display names the server (DISPLAY unset), -name
# the instance part of the class.
x_display=$DISPLAY
start_program -u DISPLAY "$program" -display "$x_display" -name demo -style Fusion -reverse
window=$(find_window)
[ "$(xprop -id "$window" WM_CLASS)" = 'WM_CLASS(STRING) = "demo", "refraction"' ] ||
    fail "-name demo: the X11 class is $(xprop -id "$window" WM_CLASS)"
echo "ok: Qt's options -display, -name, -style, -reverse"
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=

# Where Qt cannot start its threads (a stack limit of 1 TiB, which each new
# thread's stack would take; a tight memory limit, ulimit -v, does the same
# but leaves no room for the sanitizer build), the program ends within 10 s
# with the reason and status 1, instead of waiting for ever with no window.
status=0
(
    ulimit -s 1073741824
    export QT_QPA_PLATFORM=xcb
    exec timeout 10 "$program"
) >"$work/out" 2>"$work/err" || status=$?
out=$(cat "$work/out")
err=$(cat "$work/err")
[ "$status" != 124 ] ||
    fail "1 TiB stack limit: still waiting after 10 s (does this kernel map any stack? vm.overcommit_memory=$(cat /proc/sys/vm/overcommit_memory)); stderr: $err"
expect "1 TiB stack limit" 1 empty "~ refraction : Qt n'a pu lancer un de ses fils d'exécution"
expect "1 TiB stack limit: Qt's line" 1 empty "~ QThread::start: Thread creation error"

# Scale factors no window can be shown at: refused at once, status 1, with
# the variable named (the offscreen platform, whose screen is 800 x 600):
# not a finite positive number; too small to see; a window that would be
# enlarged beyond 8 times, or whose top-left quarter fits no screen.
while read -r factor arguments line; do
    [ "$arguments" = - ] && arguments=
    # shellcheck disable=SC2086
    run QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR="$factor" -- $arguments
    expect "QT_SCALE_FACTOR=$factor $arguments" 1 empty "~ $line"
done <<'EOF2'
0 - QT_SCALE_FACTOR vaut « 0 » ; il faut un nombre fini et positif
nan - QT_SCALE_FACTOR vaut « nan »
inf - QT_SCALE_FACTOR vaut « inf »
-1 - QT_SCALE_FACTOR vaut « -1 »
1e-300 - QT_SCALE_FACTOR=1e-300 ne laisse à la fenêtre que
1e9 - QT_SCALE_FACTOR=1e9 agrandirait la fenêtre
1000 --zoom=8 QT_SCALE_FACTOR=1000 avec --zoom 8 agrandirait la fenêtre 8000 fois
4 - QT_SCALE_FACTOR=4 donne une fenêtre de 2708 × 1676 pixels, dont aucun écran ne peut montrer même le quart.
EOF2
