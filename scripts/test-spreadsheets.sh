#!/bin/bash
# Exchange with real spreadsheets through the real X clipboard: Orvalen,
# LibreOffice Calc and Gnumeric side by side under Xvfb and openbox, in
# en_US and de_DE. Opt-in, not part of scripts/test.sh: it installs the
# spreadsheets and takes a few minutes.
#
#   scripts/test-spreadsheets.sh [BUILD_FOLDER]     (build/default by default)
#
# Prints one line per locale, spreadsheet and path, and exits 1 when any of
# them did not give the numbers that were meant.
set -u
cd "$(dirname "$0")/.."
build=${1:-build/default}
orvalen=$build/app/orvalen
[ -x "$orvalen" ] || { echo "no $orvalen: build first" >&2; exit 2; }
has_locale() { locale -a 2>/dev/null | grep -qix "$1"; }
if ! has_locale en_US.utf8 || ! has_locale de_DE.utf8 || ! command -v soffice >/dev/null || ! command -v gnumeric >/dev/null || ! command -v xclip >/dev/null \
    || ! command -v xdotool >/dev/null || ! command -v openbox >/dev/null || ! command -v Xvfb >/dev/null; then
    sudo=; [ "$(id -u)" = 0 ] || sudo=sudo
    $sudo apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends \
        libreoffice-calc gnumeric xvfb openbox xdotool xclip locales-all >/dev/null
fi

display=:${ORVALEN_SPREADSHEET_DISPLAY:-73}
work=$(mktemp -d)
pids=()
# Each program in a session of its own, ended with all it started.
cleanup() { for pid in "${pids[@]}"; do kill -- "-$pid" 2>/dev/null; done; rm -rf "$work"; }
trap cleanup EXIT
setsid Xvfb "$display" -screen 0 1280x1024x24 >/dev/null 2>&1 & pids+=($!)
sleep 1
export DISPLAY=$display
setsid openbox >/dev/null 2>&1 & pids+=($!)
sleep 1

failures=0
report() { # locale program path outcome detail
    printf '%-6s %-10s %-38s %s %s\n' "$1" "$2" "$3" "$4" "$5"
    [ "$4" = PASS ] || failures=$((failures + 1))
}
clipboard() { xclip -selection clipboard -o 2>/dev/null; }
window() { xdotool search --name "$1" 2>/dev/null | tail -1; }
activate() { xdotool windowactivate --sync "$1" >/dev/null 2>&1; sleep 0.4; }

# A cell of Orvalen's grids, in the window's own coordinates (its fixed
# layout): grid A's first cell at (63, 46), B's at (343, 46), 35 x 21 each.
click_cell() { # grid row col
    local left=63
    [ "$1" = B ] && left=343
    local x=$((left + 35 * ($3 - 1))) y=$((46 + 21 * ($2 - 1)))
    xdotool mousemove --window "$orvalen_window" $x $y click 1; sleep 0.3
}
# Copies rows 1 .. rows, columns 1 .. cols of an Orvalen grid.
orvalen_copy() { # grid rows cols
    activate "$orvalen_window"; click_cell "$1" 1 1
    for ((i = 1; i < $2; ++i)); do xdotool key shift+Down; done
    for ((i = 1; i < $3; ++i)); do xdotool key shift+Right; done
    xdotool key ctrl+c; sleep 0.5
}
orvalen_paste() { # grid
    activate "$orvalen_window"; click_cell "$1" 1 1; xdotool key ctrl+v; sleep 0.7
    # A refusal shows a message box: note it and close it.
    if [ "$(xdotool getactivewindow getwindowname 2>/dev/null)" != "$(xdotool getwindowname "$orvalen_window")" ]; then
        echo refused; xdotool key Return; sleep 0.3
    fi
}
# The sheet's cell cursor to A1, then a paste, answering LibreOffice's
# Import Options question for HTML with its default.
sheet_paste() { # column offset
    activate "$sheet_window"; xdotool key ctrl+Home
    for ((i = 0; i < $1; ++i)); do xdotool key Right; done
    xdotool key ctrl+v; sleep 2
    case "$(xdotool getactivewindow getwindowname)" in
        *Import*|*mport*) xdotool key Return; sleep 2 ;;
    esac
}
sheet_copy() { # column offset rows cols
    activate "$sheet_window"; xdotool key ctrl+Home
    for ((i = 0; i < $1; ++i)); do xdotool key Right; done
    for ((i = 1; i < $2; ++i)); do xdotool key shift+Down; done
    for ((i = 1; i < $3; ++i)); do xdotool key shift+Right; done
    xdotool key ctrl+c; sleep 1
}

# The operand: values with an exponent, a value below 1 and a large integer.
printf '2 3\r\n0.100000001490116 -2.5 1.23456793517107E-5 \r\n3.40282346638529E38 1.00000002725642E16 7 \r\n' \
    > "$work/a.mtx"

for locale in en_US.UTF-8 de_DE.UTF-8; do
    short=${locale%%.*}
    export LANG=$locale LC_ALL=$locale LANGUAGE=
    if [ "$short" = de_DE ]; then point=','; group='.'; else point='.'; group=','; fi
    local_text() { printf '%s' "$1" | tr '.' "$point"; }
    for program in LibreOffice Gnumeric; do
        mkdir -p "$work/home-$short-$program"
        if [ $program = LibreOffice ]; then
            HOME=$work/home-$short-$program setsid soffice --calc --norestore --nologo >/dev/null 2>&1 & pids+=($!)
            title='LibreOffice Calc'; wait_for=40
        else
            HOME=$work/home-$short-$program setsid gnumeric >/dev/null 2>&1 & pids+=($!)
            title='[.]gnumeric'; wait_for=15
        fi
        setsid "$orvalen" "$work/a.mtx" >/dev/null 2>&1 & pids+=($!)
        for ((t = 0; t < wait_for; ++t)); do
            sheet_window=$(window "$title"); orvalen_window=$(window '^Orvalen [0-9]')
            [ -n "$sheet_window" ] && [ -n "$orvalen_window" ] && break
            sleep 1
        done
        if [ -z "$sheet_window" ] || [ -z "$orvalen_window" ]; then
            report "$short" $program "start" FAIL "no window"; continue
        fi
        sleep 3

        # A block both ways, and the values with an exponent through the sheet.
        orvalen_copy A 2 3; expected=$(clipboard)
        sheet_paste 0; sheet_copy 0 2 3; through=$(clipboard)
        outcome=$(orvalen_paste B); orvalen_copy B 2 3; back=$(clipboard)
        if [ "$back" = "$expected" ] && [ -z "$outcome" ]; then
            report "$short" $program "block, Orvalen -> sheet -> Orvalen" PASS "(6 cells, 3 with an exponent, same singles)"
        else
            report "$short" $program "block, Orvalen -> sheet -> Orvalen" FAIL "sheet gave $(printf %q "$through"), back $(printf %q "$back")"
        fi

        # One cell both ways: no line end, so no import step.
        activate "$orvalen_window"; click_cell A 1 1; sleep 0.5
        xdotool key Right Right; sleep 0.3; xdotool key ctrl+c; sleep 1.5; one=$(clipboard)
        sheet_paste 5; sheet_copy 5 1 1; through=$(clipboard)
        outcome=$(orvalen_paste B); orvalen_copy B 1 1; back=$(clipboard)
        if [ "$back" = "$one" ] && [ -z "$outcome" ]; then
            report "$short" $program "one cell, Orvalen -> sheet -> Orvalen" PASS "($one)"
        else
            report "$short" $program "one cell, Orvalen -> sheet -> Orvalen" FAIL "copied $(printf %q "$one"), sheet gave $(printf %q "$through"), back $(printf %q "$back")"
        fi

        # Numbers typed into the sheet, a block of them into Orvalen.
        activate "$sheet_window"; xdotool key ctrl+Home; for i in 1 2 3 4 5 6 7; do xdotool key Right; done
        xdotool type --delay 40 -- "$(local_text 0.5)"; xdotool key Tab
        xdotool type --delay 40 -- "$(local_text -1.25)"; xdotool key Return
        sleep 0.5; xdotool key ctrl+Home; for i in 1 2 3 4 5 6 7; do xdotool key Right; done; xdotool key Down
        xdotool type --delay 40 -- "3"; xdotool key Tab; xdotool type --delay 40 -- "$(local_text 1e-3)"; xdotool key Return
        sleep 0.5
        sheet_copy 7 2 2
        outcome=$(orvalen_paste B); orvalen_copy B 2 2; back=$(clipboard)
        want=$(local_text "$(printf '0.5\t-1.25\n3\t0.00100000004749745')")
        if [ "$back" = "$want" ] && [ -z "$outcome" ]; then
            report "$short" $program "block typed in the sheet -> Orvalen" PASS "(4 cells)"
        else
            report "$short" $program "block typed in the sheet -> Orvalen" FAIL "got $(printf %q "$back") $outcome"
        fi

        # One cell typed in the sheet.
        sheet_copy 8 1 1
        outcome=$(orvalen_paste B); orvalen_copy B 1 1; back=$(clipboard)
        if [ "$back" = "$(local_text -1.25)" ] && [ -z "$outcome" ]; then
            report "$short" $program "one cell typed in the sheet -> Orvalen" PASS "($back)"
        else
            report "$short" $program "one cell typed in the sheet -> Orvalen" FAIL "got $(printf %q "$back") $outcome"
        fi

        # A column formatted with thousands separators, typed as the sheet
        # shows it.
        activate "$sheet_window"; xdotool key ctrl+Home; for i in $(seq 11); do xdotool key Right; done
        for value in 1,234.50 2,000.00 -3,000.25; do
            xdotool type --delay 40 -- "$(printf '%s' "$value" | tr ',.' "$group$point")"; xdotool key Return
        done
        sleep 0.5
        # LibreOffice takes the typed number without its grouping: Ctrl+Shift+1
        # gives it the format with thousands separators and two decimals.
        # Gnumeric keeps the format typed.
        if [ $program = LibreOffice ]; then
            xdotool key ctrl+Home; for i in $(seq 11); do xdotool key Right; done
            xdotool key shift+Down shift+Down ctrl+shift+1; sleep 0.5
        fi
        sheet_copy 11 3 1; shown=$(clipboard)
        outcome=$(orvalen_paste B); orvalen_copy B 3 1; back=$(clipboard)
        want=$(local_text "$(printf '1234.5\n2000\n-3000.25')")
        if [ "$back" = "$want" ] && [ -z "$outcome" ]; then
            report "$short" $program "formatted column -> Orvalen" PASS "($(printf %q "$shown"))"
        else
            report "$short" $program "formatted column -> Orvalen" FAIL "sheet gave $(printf %q "$shown"), got $(printf %q "$back") $outcome"
        fi

        # Done with this pair: close them without saving.
        kill -- "-${pids[-1]}" "-${pids[-2]}" 2>/dev/null; sleep 3
    done
done
[ $failures = 0 ]
