#!/usr/bin/env bash
# Makes every sound of the game with sox, into assets/sounds/ (48 kHz Ogg Vorbis), and lists them under the
# "sounds" label of assets/labels.json by hand. The .ogg files are committed, so the build needs no sox; run
# this after changing a sound here. Effects are mono and short (decoded when they load); the music tracks
# are stereo loops of about 24 s (decoded while they play). Names: the file's stem is the sound's name.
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
# Every random source starts from the same seed, so a rerun makes the same files. Noise is made 6 dB down so
# that filters do not clip on the way; each file is normalised at its last step.
s() { sox -R "$@"; }
g() { s "$@"; }

# effect NAME SOX-SYNTH-AND-EFFECTS...: a mono effect at quality 3, normalised to -1 dB before its own gain.
effect() {
    local name="$1"
    shift
    g -n -r $rate -c 1 "$tmp/$name.wav" "$@"
    s "$tmp/$name.wav" -C 3 "$out/$name.ogg" norm -1
}
# loop NAME GAIN SOX...: a mono loop; no fades, so it runs round without a seam.
loop() {
    local name="$1" gain="$2"
    shift 2
    g -n -r $rate -c 1 "$tmp/$name.wav" "$@"
    s "$tmp/$name.wav" -C 3 "$out/$name.ogg" norm "$gain"
}

# ---- moves: a short scrape in each material's colour ----
effect MoveWood synth 0.22 brownnoise gain -9 bandpass 500 300 tremolo 28 70 fade q 0.01 0.22 0.12
effect MoveStone synth 0.26 brownnoise gain -9 lowpass 350 tremolo 22 85 fade q 0.01 0.26 0.14 gain -2
effect MoveCardboard synth 0.2 pinknoise gain -9 bandpass 1100 700 tremolo 35 60 fade q 0.01 0.2 0.1 gain -3
effect MovePaper synth 0.18 whitenoise gain -9 highpass 2500 tremolo 40 50 fade q 0.01 0.18 0.12 gain -8
effect MoveCandle synth 0.18 pinknoise gain -9 bandpass 800 400 fade q 0.01 0.18 0.1 gain -4

# ---- buttons and goals ----
effect ButtonSelect synth 0.09 sine 880 fade q 0.002 0.09 0.07 gain -6
effect ButtonCancel synth 0.16 sine 660:440 fade q 0.002 0.16 0.1 gain -6
g -n -r $rate -c 1 "$tmp/p1.wav" synth 0.07 sine 660 fade q 0.002 0.07 0.03
g -n -r $rate -c 1 "$tmp/p2.wav" synth 0.12 sine 990 fade q 0.002 0.12 0.09
s "$tmp/p1.wav" "$tmp/p2.wav" -C 3 "$out/ButtonProceed.ogg" norm -1 gain -6
g -n -r $rate -c 1 "$tmp/g.wav" synth 0.6 pluck E5 pluck B5 remix 1,2 fade q 0.002 0.6 0.4
s "$tmp/g.wav" -C 3 "$out/GoalComplete.ogg" norm -1 gain -4
for n in C5 E5 G5; do s -n -r $rate -c 1 "$tmp/lc_$n.wav" synth 0.14 pluck $n fade q 0.002 0.14 0.05; done
g -n -r $rate -c 1 "$tmp/lc_end.wav" synth 1.0 pluck C6 pluck G5 remix 1,2 fade q 0.002 1.0 0.7
s "$tmp/lc_C5.wav" "$tmp/lc_E5.wav" "$tmp/lc_G5.wav" "$tmp/lc_end.wav" -C 3 "$out/LevelComplete.ogg" gain -6 reverb 30 norm -3

# ---- fire, sparks, explosions, rockets ----
effect Spark synth 0.14 whitenoise gain -9 highpass 3500 tremolo 60 90 fade q 0.001 0.14 0.12 gain -3
effect Explosion synth 1.3 brownnoise gain -9 lowpass 700 overdrive 12 gain -8 fade q 0.003 1.3 1.15 reverb 40 gain -1
effect ExplosionBig synth 2.2 brownnoise gain -9 lowpass 380 overdrive 20 gain -10 fade q 0.003 2.2 2.0 reverb 70 bass +6
effect RocketFuse synth 0.9 whitenoise gain -9 highpass 4500 tremolo 45 60 fade q 0.02 0.9 0.2 gain -6
# Tremolo rates are whole numbers of cycles over each loop's length, so the loop point falls in step.
loop RocketFlight -6 synth 2 pinknoise gain -9 bandpass 1400 900 tremolo 8 35
loop FireLayer1 -8 synth 4 brownnoise gain -9 lowpass 450 tremolo 3 40
loop FireLayer2 -12 synth 4 pinknoise gain -9 bandpass 1800 1200 tremolo 11 80
loop FireLayer3 -14 synth 4 whitenoise gain -9 highpass 3000 tremolo 17 95
loop FireBig -5 synth 4 brownnoise gain -9 lowpass 260 overdrive 6 tremolo 2 30

# ---- music: chords and a melody line, plucked, looping on the bar ----
# track NAME BEAT-SECONDS BARS "CHORD..." "MELODY...": each chord lasts a bar of four beats and is played
# under the melody's notes (one a beat; "-" rests); the progression and melody repeat for BARS bars.
track() {
    local name="$1" beat="$2" bars="$3" chords=($4) melody=($5)
    local parts=() tune=()
    for ((b = 0; b < bars; b++)); do
        local chord="${chords[$((b % ${#chords[@]}))]}" i=0
        local notes=(${chord//+/ })
        local synth=()
        for n in "${notes[@]}"; do synth+=(pluck "$n"); done
        local mix
        mix=$(seq -s, 1 ${#notes[@]})
        g -n -r $rate -c 1 "$tmp/${name}_c$b.wav" synth $(echo "$beat * 4" | bc -l) "${synth[@]}" remix "$mix" \
            fade q 0.005 $(echo "$beat * 4" | bc -l) 0.3 gain -8
        parts+=("$tmp/${name}_c$b.wav")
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
    g "${parts[@]}" "$tmp/${name}_chords.wav"
    g "${tune[@]}" "$tmp/${name}_tune.wav"
    # Chords on the left of centre, the tune on the right, a soft room; no fade: the end runs into the start.
    g -M "$tmp/${name}_chords.wav" "$tmp/${name}_tune.wav" "$tmp/${name}_st.wav" remix 1v0.8,2v0.4 1v0.4,2v0.8
    g "$tmp/${name}_st.wav" "$tmp/${name}_rv.wav" gain -6 reverb 35 50 60
    s "$tmp/${name}_rv.wav" -C 2 "$out/$name.ogg" trim 0 "$(echo "$beat * 4 * $bars" | bc -l)" norm -3
}

track MusicTitle 0.75 8 "C3+G3+E4 A2+E3+C4 F2+C3+A3 G2+D3+B3" "E5 G5 C6 - A5 G5 E5 - F5 A5 C6 A5 G5 - D5 -"
track MusicLevelSelect 0.5 12 "F3+A3+C4 D3+F3+A3 A#2+D3+F3 C3+E3+G3" "A4 C5 F5 C5 A4 D5 F5 - D5 F5 A#5 F5 E5 G5 C5 -"
track MusicLevel1 0.6 10 "A2+E3+C4 F2+C3+A3 C3+G3+E4 G2+D3+B3" "E5 - A5 - C6 B5 A5 - F5 - A5 - G5 E5 D5 -"
track MusicLevel2 0.55 11 "D3+A3+F4 A#2+F3+D4 F2+C3+A3 C3+G3+E4" "D5 F5 A5 - A#5 A5 F5 - C5 F5 A5 - G5 E5 C5 -"
track MusicLevel3 0.65 9 "E2+B2+G3 C3+G3+E4 G2+D3+B3 D3+A3+F#4" "B4 E5 G5 - G5 E5 C5 - D5 G5 B5 - A5 F#5 D5 -"
track MusicSuccess 0.45 12 "C3+E3+G3 F3+A3+C4 G3+B3+D4 C3+E3+G3" "C5 E5 G5 C6 A5 F5 C6 - B5 G5 D6 B5 C6 G5 E5 -"
track MusicFail 0.8 7 "A2+C3+E3 D3+F3+A3 E2+G#2+B2 A2+C3+E3" "E5 - C5 - D5 - F5 - E5 - B4 - A4 - - -"

ls -l "$out"
du -sh "$out"
