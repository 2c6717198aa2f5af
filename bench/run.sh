#!/bin/bash
# What the desktop game costs where nothing happens, beside a bare SDL2
# window (bench/bare_window.cpp) measured the same way in the same run, and
# how fast the scenario runner plays game time.
#
#   bench/run.sh [--build DIR] [--compare DIR] [--scale N] [--repeat N] [--area N]...
#                [--hours N] [--starts N] [--user NAME]
#
# --compare DIR measures another build of the game (an earlier one, say) the
# same way in the same run, on lines of its own ("before"); its data folder
# is the one beside it.
#
# Needs Xvfb and xdotool (scripts/packages.txt), and setpriv (util-linux). Runs its own X
# server on a free display, with no sound device, and a throw-away HOME. The
# programs run as the user who runs the script, or as --user; started by
# root, they run as "nobody" unless --user root is given: players do not play
# as root.
#
# It prints, in this order:
#   first frame, median of N starts
#             --starts (10) alternating starts of the bare window, the game,
#             and the game with SDL's dummy sound device (as on a machine
#             with sound: the mixer opens the device and the intro asks for
#             its theme); each start's ms from starting the program to its
#             first frame on the X server, by the program's own report (the
#             wall clock once the update that shows it has returned; the
#             window is mapped by then), and the largest ratio of a start to
#             the bare window's start just before it
# then for each of --repeat repetitions, one line per program:
#   first     ms to the first frame of that start, as above; "seen" is when
#             this script read the program's report
#   title     CPU seconds over 10 s idle on the title (the bare window: idle)
#   world     CPU seconds over 10 s idle on the overworld after a new game
#   held      CPU seconds over 10 s with the up arrow held down (the hero
#             stands under the top row of the frame: nothing moves)
#   frames    pictures shown during the idle overworld and the held key
#   peak      peak resident memory (MB)
# one line for the game standing idle in the busiest area (a saved game
# loaded from the title, the hero in cell 30 of the first --area):
#   busy      CPU seconds over 10 s there, with the pictures shown
# and, for every area, the runner's game-seconds per CPU-second (and per
# wall-second) for --hours of game time on that area, every timer running:
# each game minute the hero is healed and the area laid out again, so he
# never dies and the shooters never fall silent for good. The machine may be
# shared: repeat, and read the spread (the first line gives the load).
#
# Areas: 6 has four shooters by the sea (the busiest: shooters, bullets,
# water and the seashore's sounds), 1 has four scouts, 0 has no enemy.
set -u

build=build
compare=""
scale=2
repeat=3
starts=10
hours=1
areas=()
user=""
while [ $# -gt 0 ]; do
    case "$1" in
        --build) build=$2; shift 2 ;;
        --compare) compare=$2; shift 2 ;;
        --scale) scale=$2; shift 2 ;;
        --repeat) repeat=$2; shift 2 ;;
        --starts) starts=$2; shift 2 ;;
        --area) areas+=("$2"); shift 2 ;;
        --hours) hours=$2; shift 2 ;;
        --user) user=$2; shift 2 ;;
        *) echo "usage: bench/run.sh [--build DIR] [--compare DIR] [--scale N] [--repeat N] [--area N]... [--hours N] [--starts N] [--user NAME]" >&2; exit 2 ;;
    esac
done
[ ${#areas[@]} -eq 0 ] && areas=(6 1 0)
here=$(cd "$(dirname "$0")/.." && pwd)
case "$build" in /*) ;; *) build=$here/$build ;; esac
game=$build/pellam2
bare=$build/bare_window
cmake --build "$build" --target pellam2 bare_window >/dev/null || exit 1
before=""
if [ -n "$compare" ]; then
    case "$compare" in /*) ;; *) compare=$here/$compare ;; esac
    before=$compare/pellam2
    [ -x "$before" ] || { echo "bench: no program $before" >&2; exit 1; }
fi
[ -z "$user" ] && { [ "$(id -u)" = 0 ] && user=nobody || user=$(id -un); }
id -u "$user" >/dev/null 2>&1 || { echo "bench: no user $user" >&2; exit 1; }
for tool in Xvfb xdotool setpriv; do
    command -v $tool >/dev/null || { echo "bench: $tool is missing (scripts/setup.sh installs it)" >&2; exit 1; }
done

# What runs a command as the benchmark's user (setpriv execs it: the
# process id stays the program's).
as_user=()
[ "$user" != "$(id -un)" ] && as_user=(setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups --)

work=$(mktemp -d /tmp/pellam2-bench-XXXXXX)
# The programs write only in the work folder: their HOME.
[ "$user" != "$(id -un)" ] && chown "$user" "$work"
xpid=""
apid=""
cleanup() {
    [ -n "$apid" ] && kill "$apid" 2>/dev/null
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# A display of our own.
display=""
for n in $(seq 140 199); do
    [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] && continue
    # -noreset: a server left without clients resets, and drops whoever
    # connects meanwhile (the next program started).
    Xvfb :$n -screen 0 1920x1080x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
    xpid=$!
    for _ in $(seq 50); do [ -e /tmp/.X11-unix/X$n ] && break; sleep 0.1; done
    if kill -0 $xpid 2>/dev/null && [ -e /tmp/.X11-unix/X$n ]; then display=:$n; break; fi
    xpid=""
done
[ -n "$display" ] || { echo "bench: no X server could start" >&2; exit 1; }
export DISPLAY=$display
export SDL_AUDIODRIVER=none
export PELLAM2_REPORT_FRAMES=1
"${as_user[@]}" mkdir -p "$work/home"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/config XDG_DATA_HOME=$work/home/data XDG_CACHE_HOME=$work/home/cache

tick=$(getconf CLK_TCK)
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
# CPU time of a process so far, in clock ticks (user + system).
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo 0; }
frames() { grep -c '^frame ' "$1" 2>/dev/null; }
seconds() { awk -v t="$1" -v k="$tick" 'BEGIN { printf "%.2f", t / k }'; }
# Waits (up to 20 s) until the file has a frame line matching the pattern,
# after its first $3 lines (none when not given).
wait_frame() {
    for _ in $(seq 200); do
        tail -n +$(( ${3:-0} + 1 )) "$1" 2>/dev/null | grep -q "$2" && return 0
        sleep 0.1
    done
    echo "bench: no frame matching '$2'" >&2
    return 1
}
lines() { wc -l <"$1"; }
# Runs the program in the background and waits for its first frame. Nothing
# polls meanwhile (on two cores a poller's own processes would slow down the
# start it times): the program's standard error comes through a FIFO, and
# the first frame's line wakes the read.
#   first  from the start to the wall clock in the frame's line
#   seen   from the start to this script reading that line
start() {
    local log=$1; shift
    local fifo=$work/stderr.fifo t0 line=""
    rm -f "$fifo"
    mkfifo "$fifo"
    : >"$log"
    t0=$(now_ms)
    "${as_user[@]}" "$@" 2>"$fifo" &
    apid=$!
    exec 3<"$fifo"
    while IFS= read -r line <&3; do
        printf '%s\n' "$line" >>"$log"
        case $line in "frame 1 "*) break ;; esac
    done
    seen=$(( $(now_ms) - t0 ))
    cat <&3 >>"$log" &  # the rest of its lines, for as long as it runs
    exec 3<&-
    case $line in "frame 1 "*) ;; *) echo "bench: $1 ended before its first frame" >&2; return 1 ;; esac
    first=$(( $(awk '/^frame 1 / { print $4; exit }' "$log") - t0 ))
    # SDL shows the window before the frame's update returns.
    wid=$(xdotool search --onlyvisible --pid $apid 2>/dev/null | head -1)
    [ -n "$wid" ] || { echo "bench: $1 shows no window" >&2; return 1; }
}
# CPU ticks and frames over 10 s, while "$@" (a command, maybe empty) runs first.
measure() {
    local log=$1; shift
    local c0 f0
    c0=$(cpu_ticks $apid)
    f0=$(frames "$log")
    "$@"
    sleep 10
    used=$(( $(cpu_ticks $apid) - c0 ))
    shown=$(( $(frames "$log") - f0 ))
}
peak_mb() { awk '/^VmHWM/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }
stop() {
    kill $apid 2>/dev/null
    wait $apid 2>/dev/null
    apid=""
}
keyup_all() { xdotool keyup Up 2>/dev/null; }

# One program's line: its name, CPU ticks idle on the title, on the world and
# with the key held, then the frames shown idle and with the key held.
report() {
    printf '%-6s first %4d ms (seen %d)  title %s s  world %s s  held %s s  frames %d/%d  peak %s MB\n' \
        "$1" "$first" "$seen" "$(seconds "$2")" "$(seconds "$3")" "$(seconds "$4")" "$5" "$6" "$(peak_mb $apid)"
}

run_bare() {
    local log=$work/bare.log
    start "$log" "$bare" $((450 * scale)) $((330 * scale)) || return 1
    sleep 1
    xdotool windowfocus --sync "$wid" 2>/dev/null
    measure "$log"
    local idle=$used idleFrames=$shown
    measure "$log" xdotool keydown Up
    keyup_all
    report bare "$idle" "$idle" "$used" "$idleFrames" "$shown"
    stop
}

# The game's line, for the program $1 (default: the game) under the name $2.
run_game() {
    local program=${1:-$game} name=${2:-game}
    local log=$work/game.log
    start "$log" "$program" --scale "$scale" --seed 1 --saves "$work/home/saves" || return 1
    wait_frame "$log" ' frmtitle$' || { stop; return 1; }
    sleep 1
    xdotool windowfocus --sync "$wid" 2>/dev/null
    measure "$log"
    local title=$used
    # Enter starts a new game; Enter again closes the story.
    xdotool key Return
    wait_frame "$log" ' modal$' || { stop; return 1; }
    xdotool key Return
    wait_frame "$log" ' frmgame$' || { stop; return 1; }
    sleep 1
    measure "$log"
    local world=$used worldFrames=$shown
    measure "$log" xdotool keydown Up
    keyup_all
    report "$name" "$title" "$world" "$used" "$worldFrames" "$shown"
    stop
}

median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

# One start to the first frame, which leaves its time in "$first"; the
# program is stopped either way.
first_of() {
    local ok=0
    start "$work/first.log" "$@" || ok=1
    stop
    return $ok
}

# The time to the first frame varies by 10 ms and more from one start to the
# next: --starts alternating starts of each program, and their medians. The
# game starts a third time with SDL's dummy sound device, as on a machine
# with sound: the mixer and FluidSynth load and the device opens while the
# display does, and the intro asks for its theme before its first frame.
# The largest ratio of a start (the list after the first argument) to the
# bare window's start before it (the first argument, a list).
worst_ratio() {
    awk -v b="$1" -v g="$2" 'BEGIN { n = split(b, bs, " "); split(g, gs, " "); w = 0
        for (i = 1; i <= n; i++) if (bs[i] > 0 && gs[i] / bs[i] > w) w = gs[i] / bs[i]
        printf "%.2f", w }'
}

run_firsts() {
    local bare_ms=() game_ms=() sound_ms=() before_ms=() i
    for i in $(seq "$starts"); do
        first_of "$bare" $((450 * scale)) $((330 * scale)) || return 1
        bare_ms+=("$first")
        first_of "$game" --scale "$scale" --seed 1 --saves "$work/home/saves" || return 1
        game_ms+=("$first")
        SDL_AUDIODRIVER=dummy first_of "$game" --scale "$scale" --seed 1 --saves "$work/home/saves" || return 1
        sound_ms+=("$first")
        if [ -n "$before" ]; then
            first_of "$before" --scale "$scale" --seed 1 --saves "$work/home/saves" || return 1
            before_ms+=("$first")
        fi
    done
    printf 'first frame, median of %d starts: bare %d ms, game %d ms, game with sound %d ms' "$starts" \
        "$(median "${bare_ms[@]}")" "$(median "${game_ms[@]}")" "$(median "${sound_ms[@]}")"
    [ -n "$before" ] && printf ', before %d ms' "$(median "${before_ms[@]}")"
    printf '\n'
    printf '  %-6s %s\n' bare "${bare_ms[*]}"
    printf '  %-6s %s  (at most %sx the bare window)\n' game "${game_ms[*]}" "$(worst_ratio "${bare_ms[*]}" "${game_ms[*]}")"
    printf '  %-6s %s  (at most %sx)\n' sound "${sound_ms[*]}" "$(worst_ratio "${bare_ms[*]}" "${sound_ms[*]}")"
    [ -n "$before" ] && printf '  %-6s %s  (at most %sx)\n' before "${before_ms[*]}" "$(worst_ratio "${bare_ms[*]}" "${before_ms[*]}")"
    return 0
}

# The opening of a scenario that stands in an area with a hero who cannot die.
busy_start() { printf 'start\nmusic-done theme\nclick Command3\nset MaxHP=800 HP=800\nwarp %s 30\n' "$1"; }

# The busiest area saved as "busy.pqs" in the saves folder, by the runner.
save_busy() {
    { busy_start "$1"; printf 'answer file "busy.pqs"\nmenu "Save Game"\n'; } >"$work/save.scn"
    "${as_user[@]}" "$game" --script "$work/save.scn" --saves "$work/home/saves" >/dev/null
}

# The desktop loads the busy game from the title and stands there for 10 s.
run_busy() {
    local log=$work/busy.log n
    start "$log" "$game" --scale "$scale" --seed 1 --saves "$work/home/saves" || return 1
    wait_frame "$log" ' frmtitle$' || { stop; return 1; }
    sleep 1
    xdotool windowfocus --sync "$wid" 2>/dev/null
    # "Load A saved game..." (240, 160, 193 x 33 pixels at 1x), then the name.
    n=$(lines "$log")
    xdotool mousemove --window "$wid" $((336 * scale)) $((176 * scale)) click 1
    wait_frame "$log" ' modal$' "$n" || { stop; return 1; }
    n=$(lines "$log")
    xdotool type busy
    xdotool key Return
    wait_frame "$log" ' frmgame$' "$n" || { stop; return 1; }
    sleep 1
    measure "$log"
    printf 'game   busy  %s s  frames %d  (area %s)\n' "$(seconds $used)" "$shown" "${areas[0]}"
    stop
}

run_runner() {
    local area=$1 scn=$work/hour.scn
    { busy_start "$area"; for _ in $(seq $((hours * 60))); do printf 'set HP=800\nwarp %s 30\nwait 60000\n' "$area"; done; } >"$scn"
    local t
    t=$( { TIMEFORMAT='%R %U %S'; time "${as_user[@]}" "$game" --script "$scn" --saves "$work/home/saves" >/dev/null; } 2>&1 | tail -1)
    awk -v t="$t" -v s=$((hours * 3600)) -v a="$area" 'BEGIN {
        split(t, f, " "); cpu = f[2] + f[3]; wall = f[1];
        printf "runner area %-3s %7.0f game-s per CPU-s  (%7.0f per wall-s, %.2f s CPU)\n", a,
            (cpu > 0 ? s / cpu : 0), (wall > 0 ? s / wall : 0), cpu }'
}

echo "bench: display $DISPLAY, scale $scale, no sound device, user $user, $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
save_busy "${areas[0]}" || { echo "bench: the busy game could not be saved" >&2; exit 1; }
run_firsts
for r in $(seq "$repeat"); do
    echo "-- run $r"
    run_bare
    run_game
    [ -n "$before" ] && run_game "$before" before
    run_busy
    for a in "${areas[@]}"; do run_runner "$a"; done
done

# ---- The runner's hour, without the start
# How fast the scenario runner plays game time where the core works hardest:
# the busy overworld area (the first --area) and the busiest room of each
# built dungeon. Each target is played for --hours of game time, and the same
# scenario without its waits (the start, the layouts, nothing else) is taken
# off: game-seconds per CPU-second of the ticks alone, the median of five
# such pairs. Every game minute the hero is healed and the place laid out
# again, as above; in a dungeon he comes up from the room below, so every
# room is laid out as a player walking in would find it.
#
# One row a dungeon: its screen, the way in from a new game (";" between
# lines), the room measured and the room below it ("" for a place without
# rooms).
runner_rooms=(
    "frmTree|set Timer3Solved=1 DefeatedPolyquine=1;warp 31 13;press UP|19|18"              # live fences and their bolts
    "frmpolylair|warp 34 52;press LEFT|5|4"                                                 # Polyquine's arena, the fight on
    "frmCult|set HasPry=1 HasCross=1;warp 39 46;press DOWN|6|5"                             # four cultists, the fastest tick
    "frmSerpant|set Timer3Solved=1 HasMicrophone=1 HasWiffle=1;warp 24 24;press UP|4|3"    # Serpant and his fireballs
    "frmAngler|set Timer3Solved=1 BombCount=4 HasToken=1 HasMasterKey=1;warp 72 58;press UP|6|12"  # the fireball's ring
    "rabbittunnel|set HasAntigrav=1;warp 33 52;press UP|1|0"                                # seven rabbits
    "frmlostdesert|warp 67 21;press UP|7|5"                                                 # no timer of its own: rooms alike
    "frmbugwrld|warp 35 51;press LEFT||"                                                    # the shop, its 16 ms puzzle check
)

# The scenario of one target: $1 the opening lines, $2 what every game
# minute does before its wait, $3 "wait" or "" (the start alone).
runner_hour() {
    printf '%b\n' "$1"
    local minute
    for minute in $(seq $((hours * 60))); do
        printf '%b\n' "$2"
        [ -n "$3" ] && printf 'wait 60000\n'
    done
    return 0
}

# CPU ms (user + system) the runner spends on a scenario file.
runner_cpu_ms() {
    local t
    t=$( { TIMEFORMAT='%3U %3S'; time "${as_user[@]}" "$game" --script "$1" --saves "$work/home/saves" >/dev/null; } 2>&1 | tail -1)
    awk -v t="$t" 'BEGIN { split(t, f, " "); printf "%d", (f[1] + f[2]) * 1000 + 0.5 }'
}

# Five pairs for one target: $1 its name, then as runner_hour's $1 and $2.
runner_figure() {
    local name=$1 full=$work/runner-full.scn bare=$work/runner-bare.scn figures=() i with without
    runner_hour "$2" "$3" wait >"$full"
    runner_hour "$2" "$3" "" >"$bare"
    "${as_user[@]}" "$game" --script "$full" --saves "$work/home/saves" >/dev/null ||
        { echo "bench: the runner's scenario for $name stops short" >&2; return 1; }
    for i in 1 2 3 4 5; do
        with=$(runner_cpu_ms "$full")
        without=$(runner_cpu_ms "$bare")
        figures+=("$(awk -v w="$with" -v b="$without" -v s=$((hours * 3600)) 'BEGIN { printf "%d", (w > b ? s * 1000 / (w - b) : 0) }')")
    done
    printf 'runner %-22s %7d game-s per CPU-s  (median of 5: %s)\n' "$name" "$(median "${figures[@]}")" "${figures[*]}"
}

run_runner_hours() {
    local heal='set HP=32767' row screen way room below
    echo "-- the runner's ticks: an hour of game time less its start"
    runner_figure "area ${areas[0]}" "$(busy_start "${areas[0]}")" "set HP=800\nwarp ${areas[0]} 30"
    for row in "${runner_rooms[@]}"; do
        IFS='|' read -r screen way room below <<<"$row"
        local open="start\nmusic-done theme\nclick Command3\nset MaxHP=32767 HP=32767\n${way//;/\\n}"
        if [ -n "$room" ]; then
            runner_figure "$screen room $room" "$open" "$heal RoomNumber=$below HeroCell=4\npress UP"
        else
            runner_figure "$screen" "$open" "$heal"
        fi
    done
}
run_runner_hours
