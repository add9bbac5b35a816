#!/usr/bin/env bash
# GIORNATA.EXE in its window under Wine, on a private Xvfb display with openbox, driven by
# xdotool: the picture equals the headless machine's after the same hand (the arrow masked);
# resting on each "-" and "+" steps its field; the pointer gone outside, the window minimised, or
# another window over it, while on a "+" steps nothing; Alt+Enter to fullscreen and back; the program's close box, the
# window manager's close button and Alt+F4 each end it with status 0.
#   window_test.sh WINE_SH GIORNATA.EXE HEADLESS_PICTURES.EXE BARE.EXE WORKDIR
set -euo pipefail
wine_sh=$1 exe=$2 pictures_exe=$3 bare_exe=$4
. "$(dirname "$0")/../app/hostile/hostile.sh" "$exe" /dev/null "$5"

. "$(dirname "$0")/wine_window.sh"

# The window's screen as a 640 x 480 picture, the driver's arrow (hot spot at x, y) painted
# black, as on the headless pictures.
#   grab NAME X Y
mask() { echo "-fill black -draw \"rectangle $1,$2 $(($1 + 10)),$(($2 + 18))\""; }
grab() {
    import -window root "$work/$1.root.png"
    eval convert "$work/$1.root.png" -crop "$((640 * SCALE))x$((480 * SCALE))+$ORIGIN_X+$ORIGIN_Y" +repage \
        -sample 640x480 "$(mask "$2" "$3")" "$work/$1.png"
}
# The number of day steps whose headless picture equals the grab NAME (arrow at the away place),
# or empty.
day_steps() {
    local n
    for n in $(seq 0 60); do
        [ "$(compare -metric AE "$work/$1.png" "$work/headless/$n.png" null: 2>&1 || true)" = 0 ] && { echo "$n"; return 0; }
    done
    return 0
}

start_xvfb "$work" 1600x1200
start_openbox
start_wine_server
# What the headless machine shows after resting on day "+" for 0..60 turns.
mkdir -p "$work/headless"
"$wine_sh" "$pictures_exe" "$(winepath -w "$work/headless" 2>/dev/null)" 310 150 60 ||
    fail "the headless pictures could not be made"
away_x=250 away_y=120  # in the window, on no button: where the arrow is in every grab
for n in $(seq 0 60); do
    eval convert "$work/headless/$n.ppm" "$(mask $away_x $away_y)" "$work/headless/$n.png"
done

xdotool mousemove 800 600  # where the window opens: the program's 04h at start moves it
start_exe
echo "window $WIN: ${WIN_W}x$WIN_H at ($WIN_X, $WIN_Y), scale $SCALE"
[ "$SCALE" -eq 2 ] || fail "scale $SCALE on a 1600 x 1200 desktop, want 2"
# mouseimpostaposizione(100, 100): the system pointer on the middle of screen pixel (100, 100).
want="x:$(root_x 100 100) y:$(root_y 100 100)"
for i in $(seq 40); do
    [ "$(xdotool getmouselocation | cut -d' ' -f1-2)" = "$want" ] && break
    sleep 0.05
done
[ "$(xdotool getmouselocation | cut -d' ' -f1-2)" = "$want" ] ||
    fail "after the program's 04h the pointer is at $(xdotool getmouselocation | cut -d' ' -f1-2), not $want"
echo "04h: the system pointer moved to screen pixel (100, 100)"

point_at $away_x $away_y
sleep 0.5
grab start $away_x $away_y
[ "$(day_steps start)" = 0 ] || fail "the start picture is not the headless machine's"
echo "start: the headless machine's picture"

point_at 310 150
sleep 0.6
point_at $away_x $away_y
sleep 0.4
grab day $away_x $away_y
steps=$(day_steps day)
[ -n "$steps" ] && [ "$steps" -gt 0 ] || fail "after resting on day +, no headless picture of day steps equals the window's"
echo "day +: the headless machine's picture after $steps steps"

# On day "+", then the window goes away with the pointer still there: the driver must not stay
# on the button. steps_while ACTION: sets STEPS to how many day steps the away time saw.
steps_while() {
    point_at $away_x $away_y
    sleep 0.3
    grab before $away_x $away_y
    local before
    before=$(day_steps before)
    [ -n "$before" ] || fail "$1: the picture before is no day picture"
    point_at 310 150
    "$@"
    sleep 1
    ! declare -F "$1_back" >/dev/null || "$1_back"
    local back=$((ORIGIN_X + away_x * SCALE)),$((ORIGIN_Y + away_y * SCALE))
    xdotool mousemove "${back%,*}" "${back#*,}"
    # Restored through the window manager (mapping the window behind its back would leave Wine
    # thinking it minimised).
    xdotool windowactivate --sync "$WIN" 2>/dev/null || true
    sleep 0.5
    find_window
    grab after $away_x $away_y
    local after
    after=$(day_steps after)
    [ -n "$after" ] || fail "$1: the picture after is no day picture"
    # The day wraps after 31 steps, and its pictures with it.
    STEPS=$(((after - before + 31) % 31))
}
outside() { xdotool mousemove $((WIN_X - 40)) $((WIN_Y + 300)); }
minimise() { xdotool windowminimize --sync "$WIN"; }
# Another program's window (the bare Win32 program, kept aside until now) moved over the window
# under the pointer, and aside again.
cover() { xdotool windowmove --sync "$COVER" 0 0 windowraise "$COVER"; }
cover_back() { xdotool windowmove --sync "$COVER" 1500 0; }
"$wine_sh" "$bare_exe" </dev/null >/dev/null 2>&1 &
COVER_PID=$!
await_window bare 60
COVER=$(xdotool search --onlyvisible --name '^bare$' | head -n1)
cover_back
xdotool windowactivate --sync "$WIN"
sleep 0.3
# A turn is about 75 ms: 1 s on the button would be some 13 steps (fewer than the 31 after which
# the day's pictures come round again). The pointer reaches the button a moment before it
# leaves: a step or two may come then.
for action in outside minimise cover; do
    steps_while $action
    [ "$STEPS" -le 2 ] || fail "$action: $STEPS day steps while the pointer was on no visible window"
    echo "$action: $STEPS steps in 1 s"
done
kill "$COVER_PID" 2>/dev/null || true
for i in $(seq 100); do  # its window gone, and the focus settled, before the keys below
    xdotool search --onlyvisible --name '^bare$' >/dev/null 2>&1 || break
    sleep 0.05
done

# Alt+Enter: the whole display, the picture letterboxed, then back. Keys go to the focused
# window, as a user's do; the window takes a moment to change.
# On a loaded machine Wine may still be busy with a change of focus when the keys come, and then
# they go to nobody: a second press is made, and said, when the first changed nothing in 2 s.
alt_enter() {  # SIZE: the window's size to wait for
    local press i
    for press in first second; do
        xdotool windowactivate --sync "$WIN" 2>/dev/null || true
        sleep 0.3  # Wine hears of the focus a moment after the X server gives it
        xdotool key alt+Return
        for i in $(seq 40); do
            find_window
            [ "${WIN_W}x$WIN_H" = "$1" ] && return 0
            sleep 0.05
        done
        echo "Alt+Enter: the $press press changed nothing in 2 s"
    done
}
alt_enter 1600x1200
[ "${WIN_W}x$WIN_H" = 1600x1200 ] || fail "Alt+Enter: the window is ${WIN_W}x$WIN_H, not the display's 1600x1200"
point_at $away_x $away_y
sleep 0.3
grab fullscreen $away_x $away_y
[ -n "$(day_steps fullscreen)" ] || fail "fullscreen: the picture is not the headless machine's"
alt_enter 1280x960
[ "${WIN_W}x$WIN_H" = 1280x960 ] || fail "Alt+Enter again: the window is ${WIN_W}x$WIN_H, not 1280x960"
echo "Alt+Enter: fullscreen 1600x1200 with the picture letterboxed, and back to 1280x960"

# Resized to a size that is no multiple of the screen: the same picture at 2x, centred, in black.
xdotool windowsize --sync "$WIN" 1500 1000
for i in $(seq 60); do
    find_window
    [ "${WIN_W}x$WIN_H" = 1500x1000 ] && break
    sleep 0.05
done
[ "${WIN_W}x$WIN_H" = 1500x1000 ] || fail "resized: the window is ${WIN_W}x$WIN_H, not 1500x1000"
point_at $away_x $away_y
sleep 0.5
grab resized $away_x $away_y
[ -n "$(day_steps resized)" ] || fail "resized to 1500x1000: the picture is not the headless machine's at 2x, centred"
border=$(convert "$work/resized.root.png" -crop "$((ORIGIN_X - WIN_X))x$WIN_H+$WIN_X+$WIN_Y" +repage -format '%[fx:maxima]' info:)
[ "$border" = 0 ] || fail "resized: the letterbox left of the picture is not black"
echo "resized to 1500x1000: the picture at 2x, centred, letterboxed in black"

# Last, as the date then leaves the headless pictures: each button changes its field's box (day 240,140; month 240,180; year 240,220).
box_of() { convert "$work/$1.png" -crop "$3x20+240+$2" +repage -format '%#' info:; }
previous=day
for b in "210 150 140 30 day-" "310 190 180 30 month+" "210 190 180 30 month-" "310 230 220 46 year+" "210 230 220 46 year-"; do
    set -- $b
    point_at "$1" "$2"
    sleep 0.4
    point_at $away_x $away_y
    sleep 0.3
    grab "$5" $away_x $away_y
    [ "$(box_of "$5" "$3" "$4")" != "$(box_of "$previous" "$3" "$4")" ] || fail "$5 did not step"
    previous=$5
done
echo "every - and + steps its field"

ends_from_close_box "the close box"
[ ! -s "$work/out.txt" ] || fail "wrote to standard output: $(cat "$work/out.txt")"
echo "the close box: status 0"

# The window manager's close button (a WM_DELETE_WINDOW request), then Alt+F4.
start_exe
extents=$(xprop -id "$WIN" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
read -r left right top bottom <<<"$extents"
xdotool mousemove $((WIN_X + WIN_W + right - 8)) $((WIN_Y - top / 2)) click 1
wait_end 5
[ "$STATUS" = 0 ] || fail "the close button: status '${STATUS}' (empty: still running)"
echo "the window manager's close button: status 0 after $WAITED_MS ms"
start_exe
sleep 0.5
find_window
xdotool windowactivate --sync "$WIN"
xdotool key alt+F4
wait_end 5
[ "$STATUS" = 0 ] || fail "Alt+F4: status '${STATUS}' (empty: still running)"
echo "Alt+F4: status 0 after $WAITED_MS ms"
