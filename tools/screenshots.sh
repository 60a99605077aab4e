#!/bin/sh
# Headless screenshots for the README: a new mine, a mine of five shafts with foremen
# and an open reward box, a grown mine of 30 shafts seen deep down, a toast in English and
# in Korean, the five shafts in Korean, the settings and how to play in four languages, the
# overview; and the shell: the start curtain, the title, an alert over the dim layer, the
# exit confirmation and the welcome-back popup. Each picture comes with the trace of its run
# (NAME.jsonl), which the tests read to check that the picture shows what the run did. The
# mine's runs follow the scripts in tools/mine_scripts, which the interface tests play too.
# Usage: tools/screenshots.sh [EXE] [OUT_DIR]
set -eu
EXE=${1:-build/debug/app/deepvein}
OUT=${2:-docs/screenshots}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$OUT"
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

# shot NAME AT SCRIPT: a run over a fresh data folder, pictured at AT seconds; LANG picks the
# device's language (a new player's texts follow it). A new player is greeted by how to play:
# each script closes it first (CLOSE_HELP).
shot() {
    rm -rf "$WORK/data"
    printf '%s\n' "$3" > "$WORK/$1.txt"
    LANG=${SHOT_LANG:-C.UTF-8} "$EXE" --headless --scene InGameScene --data-dir "$WORK/data" \
        --now 2026-12-30T10:00:00Z --seed 7 --script "$WORK/$1.txt" --trace "$OUT/$1.jsonl" \
        --screenshot "$OUT/$1.png" --at "$2" >/dev/null
}
SCRIPTS=$(dirname "$0")/mine_scripts
CLOSE_HELP="0.1 close-popup"

# A new player's mine, its crews tapped once.
shot new_mine 6 "$(cat "$SCRIPTS/new_mine.txt")"

# Five shafts, every facility with a foreman at work and its boost running.
FIVE=$(cat "$SCRIPTS/five_shafts.txt")
# The same run repeats to the frame (same seed, same script): a first pass finds when
# the first reward box shows, the second opens it and is pictured during its opening.
shot five_shafts 40 "$FIVE"
SHOWN=$(grep '"event":"reward_box"' "$OUT/five_shafts.jsonl" | head -1 | sed 's/.*"t":\([0-9.]*\).*/\1/')
[ -n "$SHOWN" ] || { echo "screenshots: no reward box showed within 40 s" >&2; exit 1; }
OPEN=$(awk "BEGIN { print $SHOWN + 0.5 }")
AT=$(awk "BEGIN { print $SHOWN + 0.85 }")
shot five_shafts "$AT" "$FIVE
$OPEN open-reward"

# Thirty shafts at high levels with their foremen, the view dragged down to the deepest.
shot grown_mine 20 "$(cat "$SCRIPTS/grown_mine.txt")"

# The settings from the top bar's gear, in each of the four languages.
for lang in en ko ja pt; do
    shot "settings_$lang" 1.5 "$CLOSE_HELP
0.3 set-setting language $lang
0.5 open settings"
done
echo "screenshots: $OUT/settings_en.png $OUT/settings_ko.png $OUT/settings_ja.png $OUT/settings_pt.png"

# The overview of a mine of four shafts run by foremen, opened once the gold set at the start has left
# the last minute its header sums; in English and in Korean.
OVERVIEW="$CLOSE_HELP
0.2 set-gold 100000000
0.3 buy-shaft
0.4 buy-shaft
0.5 buy-shaft
1 hire shaft 1
1 hire shaft 2
1 hire shaft 3
1 hire elevator
1 hire warehouse
1.5 activate shaft 1"
shot overview_en 81 "$OVERVIEW
80 open overview"
shot overview_ko 81 "$OVERVIEW
0.1 set-setting language ko
80 open overview"
echo "screenshots: $OUT/overview_en.png $OUT/overview_ko.png"

# How to play from the top bar's help, a different page in each language.
page=0
for lang in en ko ja pt; do
    shot "help_$lang" 2.5 "$CLOSE_HELP
0.3 set-setting language $lang
0.5 open help
1.0 page $page"
    page=$((page + 2 > 5 ? 5 : page + 2))
done
echo "screenshots: $OUT/help_en.png $OUT/help_ko.png $OUT/help_ja.png $OUT/help_pt.png"

# The not-enough-gold toast of an upgrade a new player cannot pay, in English and in Korean.
shot toast 1.2 "$CLOSE_HELP
0.5 upgrade shaft 1"
SHOT_LANG=ko_KR.UTF-8
shot toast_ko 1.2 "$CLOSE_HELP
0.5 upgrade shaft 1"
# The five shafts with their foremen on a Korean phone: every label of the mine translated.
shot five_shafts_ko 40 "$FIVE"
SHOT_LANG=
echo "screenshots: $OUT/new_mine.png $OUT/five_shafts.png $OUT/grown_mine.png $OUT/toast.png $OUT/toast_ko.png $OUT/five_shafts_ko.png"

# --- the shell -------------------------------------------------------------------
# flow NAME AT SCRIPT [OPTIONS...]: a run of the whole start flow, pictured at AT seconds.
flow() {
    name=$1 at=$2
    printf '%s\n' "$3" > "$WORK/$name.txt"
    shift 3
    "$EXE" --headless --data-dir "$WORK/data" --seed 7 --script "$WORK/$name.txt" \
        --trace "$OUT/$name.jsonl" --screenshot "$OUT/$name.png" --at "$at" "$@" >/dev/null || true
}
# The start curtain with its step message, the curtain lifting off the title, and the title.
rm -rf "$WORK/data"
flow start_curtain 1.27 "" --now 2026-12-30T10:00:00Z
rm -rf "$WORK/data"
flow curtain_fade 1.5 "" --now 2026-12-30T10:00:00Z
rm -rf "$WORK/data"
flow title 3 "" --now 2026-12-30T10:00:00Z
# A damaged static document: the alert over the dim layer.
rm -rf "$WORK/data" "$WORK/shipped"
mkdir -p "$WORK/shipped"
printf 'not a document' > "$WORK/shipped/package_statics_converted.json"
flow alert 2 "" --now 2026-12-30T10:00:00Z --shipped-dir "$WORK/shipped"
# The back key in the mine asks whether to leave.
rm -rf "$WORK/data"
flow exit_question 3 "1 close-popup
2 back" --now 2026-12-30T10:00:00Z --scene InGameScene
# A mine whose foremen worked for an hour while the player was away.
rm -rf "$WORK/data"
flow away_first 3 "0.1 close-popup
0.2 set-gold 100000
1 hire shaft 1
1 hire elevator
1 hire warehouse
2 quit" --now 2026-12-30T10:00:00Z --scene InGameScene
rm -f "$OUT/away_first.png" "$OUT/away_first.jsonl"
flow offline_earnings 4 "" --now 2026-12-30T11:00:00Z --scene InGameScene
echo "screenshots: $OUT/start_curtain.png $OUT/curtain_fade.png $OUT/title.png $OUT/alert.png $OUT/exit_question.png $OUT/offline_earnings.png"
