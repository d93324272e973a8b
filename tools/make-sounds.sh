#!/usr/bin/env bash
# Makes every sound of the game with sox, into assets/sounds/ (48 kHz Ogg Vorbis), and lists them under the
# "sounds" label of assets/labels.json by hand. The .ogg files are committed, so the build needs no sox; run
# this after changing a sound here, then tests/audio/ShippedSoundsTest.cpp, which measures what came out. Effects
# are mono and short (decoded when they load); the music tracks are stereo loops of about 24 s (decoded while
# they play). Names: the file's stem is the sound's name.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$root/assets/sounds"

if ! command -v sox >/dev/null || ! sox -h 2>/dev/null | grep -q vorbis; then
    if [[ $(id -u) -ne 0 ]]; then
        echo "make-sounds needs sox with Ogg Vorbis; install it with:" >&2
        echo "  sudo apt-get install -y --no-install-recommends sox libsox-fmt-all" >&2
        exit 1
    fi
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends sox libsox-fmt-all
fi

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"
rate=48000
# Every random source starts from the same seed, so a rerun makes the same files. Noise is made 9 dB down so
# that filters do not clip on the way. Every sound goes through a 20 Hz high-pass at the end, which takes out
# the DC offset that noise and overdrive leave.
s() { sox -R "$@"; }
g() { s "$@"; }

# Levels, as RMS over the active part of a sound, against the music at about -20 dBFS: buttons and goals at
# the music's level, moves a little above it, explosions well above it. Every file keeps its peaks at or
# under -1 dBFS; the game's groups and its limiter make room for what plays at once.
music_rms=-20

# rms FILE / peak FILE: the file's RMS and peak level in dBFS, as sox measures them.
rms() { sox "$1" -n stats 2>&1 | awk '/^RMS lev dB/ {print $4}'; }
peak() { sox "$1" -n stats 2>&1 | awk '/^Pk lev dB/ {print $4}'; }
# level IN OUT TARGET QUALITY: the whole of IN brought to an RMS of TARGET dBFS (for loops, which are active
# all through), refused when that would put a peak above -1 dBFS.
level() {
    local gain
    gain=$(echo "$3 - $(rms "$1")" | bc -l)
    if (($(echo "$(peak "$1") + $gain > -1" | bc -l))); then
        echo "make-sounds: $(basename "$2") would peak at $(echo "$(peak "$1") + $gain" | bc -l) dBFS at $3 dBFS RMS" >&2
        exit 1
    fi
    s "$1" -C "$4" "$2" gain "$gain"
}
# seamless IN OUT SECONDS OVERLAP: a loop of SECONDS from IN, which runs OVERLAP seconds longer: the part past
# the loop point fades out over the loop's start as the start fades in (equal power, for noise), so the end
# runs into the start as it would into its own continuation.
seamless() {
    local in="$1" out="$2" length="$3" overlap="$4"
    s "$in" "$tmp/head.wav" trim 0 "$length" fade q "$overlap"
    s "$in" "$tmp/tail.wav" trim "$length" "$overlap" fade q 0 "$overlap" "$overlap" pad 0 "$(echo "$length - $overlap" | bc -l)"
    s -m -v 1 "$tmp/head.wav" -v 1 "$tmp/tail.wav" "$out"
}
# wrap IN OUT SECONDS: a loop of SECONDS from IN, whose ringing past the loop point (the reverb of the last
# bar) is added onto the start, as it sounds when the loop comes round.
wrap() {
    local in="$1" out="$2" length="$3"
    s "$in" "$tmp/head.wav" trim 0 "$length"
    s "$in" "$tmp/tail.wav" trim "$length"
    # A mix is as long as its longest input: the tail is laid over the start only.
    s -m -v 1 "$tmp/head.wav" -v 1 "$tmp/tail.wav" "$out"
}

# effect NAME GAIN SOX-SYNTH-AND-EFFECTS...: a mono effect at quality 3, normalised to -1 dB and then given
# its own gain, so that the gains set the sounds against each other.
effect() {
    local name="$1" gain="$2"
    shift 2
    g -n -r $rate -c 1 "$tmp/$name.wav" "$@"
    s "$tmp/$name.wav" -C 3 "$out/$name.ogg" gain -6 highpass 20 norm -1 gain "$gain"
}
# loop NAME SECONDS RMS SOX-SYNTH-ARGUMENTS...: a mono noise loop of SECONDS at that RMS. The noise is made
# half a second longer before (so the filters have settled) and a quarter second longer after (the overlap
# that crosses into the start). Tremolo rates are whole numbers of cycles over the loop's length, so the
# overlap has the phase of the start.
loop() {
    local name="$1" length="$2" target="$3"
    shift 3
    local kind="$1"
    shift
    g -n -r $rate -c 1 "$tmp/$name.raw.wav" synth "$(echo "$length + 0.75" | bc -l)" "$kind" "$@"
    s "$tmp/$name.raw.wav" "$tmp/$name.cut.wav" gain -6 highpass 20 trim 0.5
    seamless "$tmp/$name.cut.wav" "$tmp/$name.wav" "$length" 0.25
    level "$tmp/$name.wav" "$out/$name.ogg" "$target" 6
}

# ---- moves: a short scrape in each material's colour ----
effect MoveWood -2.5 synth 0.22 brownnoise gain -9 bandpass 500 300 tremolo 28 70 fade q 0.01 0.22 0.12
effect MoveStone -7.5 synth 0.26 brownnoise gain -9 lowpass 350 tremolo 22 85 fade q 0.01 0.26 0.14
effect MoveCardboard -3 synth 0.2 pinknoise gain -9 bandpass 1100 700 tremolo 35 60 fade q 0.01 0.2 0.1
effect MovePaper -2.5 synth 0.18 whitenoise gain -9 highpass 2500 tremolo 40 50 fade q 0.01 0.18 0.12
effect MoveCandle -5.5 synth 0.18 pinknoise gain -9 bandpass 800 400 fade q 0.01 0.18 0.1

# ---- buttons and goals ----
effect ButtonSelect -14 synth 0.09 sine 880 fade q 0.002 0.09 0.07
effect ButtonCancel -14 synth 0.16 sine 660:440 fade q 0.002 0.16 0.1
g -n -r $rate -c 1 "$tmp/p1.wav" synth 0.07 sine 660 fade q 0.002 0.07 0.03
g -n -r $rate -c 1 "$tmp/p2.wav" synth 0.12 sine 990 fade q 0.002 0.12 0.09
s "$tmp/p1.wav" "$tmp/p2.wav" -C 3 "$out/ButtonProceed.ogg" gain -6 highpass 20 norm -1 gain -14
g -n -r $rate -c 1 "$tmp/g.wav" synth 0.6 pluck E5 pluck B5 remix 1,2 fade q 0.002 0.6 0.4
s "$tmp/g.wav" -C 3 "$out/GoalComplete.ogg" gain -6 highpass 20 norm -1 gain -3.5
for n in C5 E5 G5; do s -n -r $rate -c 1 "$tmp/lc_$n.wav" synth 0.14 pluck $n fade q 0.002 0.14 0.05; done
g -n -r $rate -c 1 "$tmp/lc_end.wav" synth 1.0 pluck C6 pluck G5 remix 1,2 fade q 0.002 1.0 0.7
s "$tmp/lc_C5.wav" "$tmp/lc_E5.wav" "$tmp/lc_G5.wav" "$tmp/lc_end.wav" -C 3 "$out/LevelComplete.ogg" gain -6 reverb 30 \
    highpass 20 norm -1 gain -3.5

# ---- fire, sparks, explosions, rockets ----
effect Spark -6 synth 0.14 whitenoise gain -9 highpass 3500 tremolo 60 90 fade q 0.001 0.14 0.12
effect Explosion -0.5 synth 1.3 brownnoise gain -9 lowpass 700 overdrive 12 gain -8 fade q 0.003 1.3 1.15 reverb 40
effect ExplosionBig 0 synth 2.2 brownnoise gain -9 lowpass 380 overdrive 20 gain -10 fade q 0.003 2.2 2.0 reverb 70 bass +6
effect RocketFuse -8 synth 0.9 whitenoise gain -9 highpass 4500 tremolo 45 60 fade q 0.02 0.9 0.2
# The fire layers stand close in level, so that each fire that joins adds to the sound.
loop RocketFlight 2 -18 pinknoise gain -9 bandpass 1400 900 tremolo 8 35
loop FireLayer1 4 -15 brownnoise gain -9 lowpass 450 tremolo 3 40
loop FireLayer2 4 -16 pinknoise gain -9 bandpass 1800 1200 tremolo 11 60
loop FireLayer3 4 -16 whitenoise gain -9 highpass 3000 tremolo 17 70
loop FireBig 4 -15 brownnoise gain -9 lowpass 260 overdrive 6 tremolo 2 30

# ---- music: chords and a melody line, plucked, over a soft pad, looping on the bar ----
# track NAME BEAT-SECONDS BARS "CHORD..." "MELODY..." [RMS]: each chord lasts a bar of four beats and is played
# under the melody's notes (one a beat; "-" rests); the progression and melody repeat for BARS bars. A pad
# holds each bar's chord, so the rests and the plucks' decay leave no holes.
track() {
    local name="$1" beat="$2" bars="$3" chords=($4) melody=($5) target="${6:-$music_rms}"
    local parts=() pads=() tune=()
    local bar
    bar=$(echo "$beat * 4" | bc -l)
    for ((b = 0; b < bars; b++)); do
        local chord="${chords[$((b % ${#chords[@]}))]}" i=0
        local notes=(${chord//+/ })
        local synth=() pad=()
        for n in "${notes[@]}"; do
            synth+=(pluck "$n")
            pad+=(triangle "$n")
        done
        local mix
        mix=$(seq -s, 1 ${#notes[@]})
        g -n -r $rate -c 1 "$tmp/${name}_c$b.wav" synth "$bar" "${synth[@]}" remix "$mix" fade q 0.005 "$bar" 0.3 gain -8
        g -n -r $rate -c 1 "$tmp/${name}_p$b.wav" synth "$bar" "${pad[@]}" remix "$mix" lowpass 900 \
            fade q 0.08 "$bar" 0.08 gain -16
        parts+=("$tmp/${name}_c$b.wav")
        pads+=("$tmp/${name}_p$b.wav")
        for ((i = 0; i < 4; i++)); do
            local m="${melody[$(((b * 4 + i) % ${#melody[@]}))]}"
            if [[ "$m" == "-" ]]; then
                g -n -r $rate -c 1 "$tmp/${name}_m$b$i.wav" trim 0 "$beat"
            else
                g -n -r $rate -c 1 "$tmp/${name}_m$b$i.wav" synth "$beat" pluck "$m" fade q 0.003 "$beat" $(echo "$beat * 0.6" | bc -l)
            fi
            tune+=("$tmp/${name}_m$b$i.wav")
        done
    done
    # Three seconds of silence after the last bar take the ringing of the reverb, which wrap lays over the start.
    g "${parts[@]}" "$tmp/${name}_chords.wav" pad 0 3
    g "${pads[@]}" "$tmp/${name}_pads.wav" pad 0 3
    g "${tune[@]}" "$tmp/${name}_tune.wav" pad 0 3
    # Chords on the left of centre, the tune on the right, the pad in the middle, a soft room.
    g -M "$tmp/${name}_chords.wav" "$tmp/${name}_tune.wav" "$tmp/${name}_pads.wav" "$tmp/${name}_st.wav" \
        remix 1v0.8,2v0.4,3v0.6 1v0.4,2v0.8,3v0.6
    g "$tmp/${name}_st.wav" "$tmp/${name}_rv.wav" gain -6 reverb 35 50 60 highpass 20
    wrap "$tmp/${name}_rv.wav" "$tmp/${name}_loop.wav" "$(echo "$bar * $bars" | bc -l)"
    level "$tmp/${name}_loop.wav" "$out/$name.ogg" "$target" 2
}

track MusicTitle 0.75 8 "C3+G3+E4 A2+E3+C4 F2+C3+A3 G2+D3+B3" "E5 G5 C6 - A5 G5 E5 - F5 A5 C6 A5 G5 - D5 -"
track MusicLevelSelect 0.5 12 "F3+A3+C4 D3+F3+A3 A#2+D3+F3 C3+E3+G3" "A4 C5 F5 C5 A4 D5 F5 - D5 F5 A#5 F5 E5 G5 C5 -"
track MusicLevel1 0.6 10 "A2+E3+C4 F2+C3+A3 C3+G3+E4 G2+D3+B3" "E5 - A5 - C6 B5 A5 - F5 - A5 - G5 E5 D5 -"
track MusicLevel2 0.55 11 "D3+A3+F4 A#2+F3+D4 F2+C3+A3 C3+G3+E4" "D5 F5 A5 - A#5 A5 F5 - C5 F5 A5 - G5 E5 C5 -"
track MusicLevel3 0.65 9 "E2+B2+G3 C3+G3+E4 G2+D3+B3 D3+A3+F#4" "B4 E5 G5 - G5 E5 C5 - D5 G5 B5 - A5 F#5 D5 -"
track MusicSuccess 0.45 12 "C3+E3+G3 F3+A3+C4 G3+B3+D4 C3+E3+G3" "C5 E5 G5 C6 A5 F5 C6 - B5 G5 D6 B5 C6 G5 E5 -"
track MusicFail 0.8 7 "A2+C3+E3 D3+F3+A3 E2+G#2+B2 A2+C3+E3" "E5 - C5 - D5 - F5 - E5 - B4 - A4 - - -" -21

ls -l "$out"
du -sh "$out"
