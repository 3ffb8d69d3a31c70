#!/usr/bin/env bash
# Makes the demo's music and sound effects with sox (synthesised tones, noise and filters) and lame:
# music as MP3 loops at 112 kbps, effects as short mono MP3s. Everything is synthesised here; nothing is
# sampled. sox runs with -R (its fixed random seed), so the noise and hence every file come out the same
# at every run. Needs sox and lame.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OUT="$ROOT/res/sound"
T="$(mktemp -d)"
trap 'rm -rf "$T"' EXIT
mkdir -p "$OUT/fx"
R=44100

tone() {  # out seconds type freq [effects...]
    local out=$1 len=$2 type=$3 freq=$4; shift 4
    sox -R -V1 -q -n -r $R -c 1 "$T/$out" synth "$len" "$type" "$freq" "$@"
}
noise() {  # out seconds colour [effects...]
    local out=$1 len=$2 colour=$3; shift 3
    sox -R -V1 -q -n -r $R -c 1 "$T/$out" synth "$len" "$colour" "$@"
}
mix() {  # out in...
    local out=$1; shift
    local args=()
    for f in "$@"; do args+=("$T/$f"); done
    sox -R -V1 -q -m "${args[@]}" "$T/$out"
}
mp3() {  # in.wav out.mp3 kbps
    lame --quiet -m j -b "$3" --resample 44.1 "$T/$1" "$2"
}
fx() {  # in.wav name: mono mp3 at 64 kbps
    sox -R -V1 -q "$T/$1" -r 22050 -c 1 "$T/$2.mono.wav" norm -3
    lame --quiet -m m -b 64 --resample 22.05 "$T/$2.mono.wav" "$OUT/fx/$2.mp3"
}

# A plucked note of the music box: a sine with a fast decay and a little shimmer.
pluck() {  # out freq
    sox -R -V1 -q -n -r $R -c 1 "$T/$1" synth 2.5 pluck "$2" synth 2.5 sine amod 5 10 fade 0 2.5 2.2 gain -6
}
# A melody: notes at given seconds, laid over silence of the given length.
melody() {  # out length "sec:freq sec:freq ..."
    local out=$1 len=$2 i=0 parts=()
    sox -R -V1 -q -n -r $R -c 1 "$T/$out.base.wav" trim 0 "$len"
    parts+=("$T/$out.base.wav")
    for n in $3; do
        local at=${n%%:*} f=${n##*:}
        pluck "$out.n$i.wav" "$f"
        sox -R -V1 -q "$T/$out.n$i.wav" "$T/$out.p$i.wav" pad "$at" 0
        parts+=("$T/$out.p$i.wav")
        i=$((i + 1))
    done
    sox -R -V1 -q -m "${parts[@]}" "$T/$out" trim 0 "$len"
}

# ---- menu: a slow minor drone, wind, and a lonely music box (a 32-second loop) ----
L=32
tone m_a.wav $L sine 55 tremolo 0.11 40 gain -8
tone m_e.wav $L triangle 82.41 tremolo 0.07 50 gain -16
tone m_c.wav $L sine 130.81 tremolo 0.13 60 gain -18
tone m_g.wav $L sine 196 tremolo 0.05 70 gain -24
noise m_w.wav $L brownnoise lowpass 500 tremolo 0.08 80 gain -20
melody m_box.wav $L "1:440 2.5:523.25 4:493.88 5.5:329.63 9:440 10.5:392 12:349.23 13.5:329.63 17:440 18.5:523.25 20:659.25 21.5:587.33 25:523.25 26.5:493.88 28:440"
mix m_mix.wav m_a.wav m_e.wav m_c.wav m_g.wav m_w.wav m_box.wav
sox -R -V1 -q "$T/m_mix.wav" -c 2 "$T/menu.wav" reverb 60 50 90 norm -4 fade t 0.5 $L 0.5
mp3 menu.wav "$OUT/menu.mp3" 112

# ---- house: the rooms upstairs and the hall; a darker drone, a ticking clock far away ----
L=30
tone h_a.wav $L sine 49 tremolo 0.09 45 gain -8
tone h_f.wav $L triangle 73.42 tremolo 0.06 55 gain -17
tone h_h.wav $L sine 116.54 tremolo 0.15 70 gain -22
noise h_w.wav $L pinknoise lowpass 700 highpass 120 tremolo 0.05 90 gain -26
sox -R -V1 -q -n -r $R -c 1 "$T/h_tick1.wav" synth 0.03 square 1800 fade 0 0.03 0.02 gain -18 pad 0 0.97
sox -R -V1 -q "$T/h_tick1.wav" "$T/h_ticks.wav" repeat $((L - 1)) lowpass 2500
melody h_box.wav $L "3:293.66 6:349.23 9:329.63 15:293.66 18:261.63 21:246.94"
mix h_mix.wav h_a.wav h_f.wav h_h.wav h_w.wav h_ticks.wav h_box.wav
sox -R -V1 -q "$T/h_mix.wav" -c 2 "$T/house.wav" reverb 70 50 100 norm -5 fade t 0.5 $L 0.5
mp3 house.wav "$OUT/house.mp3" 96

# ---- cellar: deep and cold, slow drips ----
L=30
tone c_a.wav $L sine 41.2 tremolo 0.07 50 gain -6
tone c_b.wav $L sine 61.74 tremolo 0.1 60 gain -15
tone c_t.wav $L sine 87.31 tremolo 0.04 80 gain -20
noise c_w.wav $L brownnoise lowpass 300 gain -18
sox -R -V1 -q -n -r $R -c 1 "$T/c_drip1.wav" synth 0.12 sine 1400-600 fade 0 0.12 0.1 gain -10 pad 0 3.6
sox -R -V1 -q -n -r $R -c 1 "$T/c_drip2.wav" synth 0.1 sine 1700-800 fade 0 0.1 0.08 gain -14 pad 1.9 2.8
sox -R -V1 -q "$T/c_drip1.wav" "$T/c_d1.wav" repeat 7
sox -R -V1 -q "$T/c_drip2.wav" "$T/c_d2.wav" repeat 6
sox -R -V1 -q "$T/c_d1.wav" "$T/c_d1t.wav" trim 0 $L
sox -R -V1 -q "$T/c_d2.wav" "$T/c_d2t.wav" pad 0 $L trim 0 $L
mix c_mix.wav c_a.wav c_b.wav c_t.wav c_w.wav c_d1t.wav c_d2t.wav
sox -R -V1 -q "$T/c_mix.wav" -c 2 "$T/cellar.wav" reverb 90 40 100 norm -5 fade t 0.5 $L 0.5
mp3 cellar.wav "$OUT/cellar.mp3" 96

# ---- intro: a swelling chord under the opening (played once, 14 seconds) ----
L=14
tone i_a.wav $L sine 55 fade t 3 $L 3 gain -6
tone i_e.wav $L sine 82.41 fade t 5 $L 3 gain -14
tone i_c.wav $L triangle 130.81 fade t 7 $L 3 gain -18
tone i_hi.wav $L sine 659.25 tremolo 6 40 fade t 9 $L 3 gain -30
noise i_w.wav $L brownnoise lowpass 600 fade t 1 $L 3 gain -18
melody i_box.wav $L "1:440 3:523.25 5:493.88 7:329.63 10:440 11.5:415.3"
mix i_mix.wav i_a.wav i_e.wav i_c.wav i_hi.wav i_w.wav i_box.wav
sox -R -V1 -q "$T/i_mix.wav" -c 2 "$T/intro.wav" reverb 60 50 100 norm -4
mp3 intro.wav "$OUT/intro.mp3" 96

# ---- effects ----
# thunder: a long roll of brown noise, low-passed, with a crack at the start
noise t_roll.wav 4 brownnoise lowpass 180 fade q 0.05 4 3.2 gain 6
noise t_crack.wav 0.4 whitenoise lowpass 3000 fade 0 0.4 0.35
mix t_mix.wav t_roll.wav t_crack.wav
sox -R -V1 -q "$T/t_mix.wav" "$T/thunder.wav" reverb 80 norm -1
fx thunder.wav thunder
# a match struck: a scrape, then the flare
noise s_scr.wav 0.25 whitenoise bandpass 3000 1500 fade 0 0.25 0.1 gain -4
noise s_fl.wav 1.2 pinknoise lowpass 1200 fade 0.05 1.2 0.9 gain -8
sox -R -V1 -q "$T/s_fl.wav" "$T/s_fl2.wav" pad 0.2 0
mix s_mix.wav s_scr.wav s_fl2.wav
fx s_mix.wav match
# oil: a creaking hinge that eases
tone o_sq.wav 1.2 sawtooth 900-1300 lowpass 2500 tremolo 23 70 fade 0.05 1.2 0.4 gain -14
noise o_gl.wav 0.6 pinknoise lowpass 400 fade 0.1 0.6 0.3 gain -16
mix o_mix.wav o_sq.wav o_gl.wav
fx o_mix.wav oil
# a key turning in a lock: two metallic clicks and a clunk
tone k_c1.wav 0.05 square 2400 fade 0 0.05 0.04 gain -8
tone k_c2.wav 0.05 square 2000 fade 0 0.05 0.04 gain -8
tone k_cl.wav 0.35 sine 140-70 fade 0 0.35 0.3 gain -2
sox -R -V1 -q "$T/k_c2.wav" "$T/k_c2p.wav" pad 0.25 0
sox -R -V1 -q "$T/k_cl.wav" "$T/k_clp.wav" pad 0.5 0
noise k_n.wav 0.9 whitenoise highpass 3000 fade 0 0.9 0.8 gain -30
mix k_mix.wav k_c1.wav k_c2p.wav k_clp.wav k_n.wav
fx k_mix.wav unlock
# chains falling: a scatter of metal rings
for i in 1 2 3 4 5 6; do
    f=$((1500 + i * 230))
    tone ch_$i.wav 0.4 sine $f fade 0 0.4 0.35 gain -10
    sox -R -V1 -q "$T/ch_$i.wav" "$T/ch_p$i.wav" pad "0.$((i * 13 % 9))$i" 0
done
tone ch_thud.wav 0.5 sine 90-50 fade 0 0.5 0.45 gain -3
sox -R -V1 -q "$T/ch_thud.wav" "$T/ch_thudp.wav" pad 0.8 0
mix ch_mix.wav ch_p1.wav ch_p2.wav ch_p3.wav ch_p4.wav ch_p5.wav ch_p6.wav ch_thudp.wav
sox -R -V1 -q "$T/ch_mix.wav" "$T/chains.wav" reverb 40
fx chains.wav chains
# the seal: a deep boom and a rising shimmer
tone se_b.wav 2.5 sine 55-35 fade 0 2.5 2 gain 0
tone se_s.wav 2.5 sine 440-880 tremolo 8 60 fade 0.5 2.5 1.2 gain -16
tone se_s2.wav 2.5 sine 660-1320 tremolo 6 60 fade 0.8 2.5 1.2 gain -20
mix se_mix.wav se_b.wav se_s.wav se_s2.wav
sox -R -V1 -q "$T/se_mix.wav" "$T/seal.wav" reverb 90
fx seal.wav seal
# a candle set in its holder: a soft puff
noise cd_p.wav 0.8 pinknoise lowpass 900 fade 0.1 0.8 0.6 gain -6
tone cd_t.wav 0.3 sine 1200-900 fade 0 0.3 0.25 gain -22
mix cd_mix.wav cd_p.wav cd_t.wav
fx cd_mix.wav candle
# a keypad's key: a short, dull click with a faint electric beep
tone kp_c.wav 0.04 square 1800 fade 0 0.04 0.03 gain -12
tone kp_b.wav 0.09 sine 1320 fade 0 0.09 0.06 gain -14
mix kp_mix.wav kp_c.wav kp_b.wav
fx kp_mix.wav key
# a crowbar prying a cover off: a scrape, a creak and a metal snap
noise pr_s.wav 0.7 brownnoise bandpass 700 400 fade 0.05 0.7 0.3 gain -8
tone pr_c.wav 0.6 sawtooth 300-520 lowpass 1600 fade 0.1 0.6 0.3 gain -16
tone pr_k.wav 0.12 square 2600-1400 fade 0 0.12 0.1 gain -8
sox -R -V1 -q "$T/pr_k.wav" "$T/pr_kp.wav" pad 0.65 0
mix pr_mix.wav pr_s.wav pr_c.wav pr_kp.wav
fx pr_mix.wav pry
# ---- level two: the crypt, the wraith of the belfry, banishing it ----
# crypt: a hollow fifth under slow, far-off bells
L=30
tone cr_a.wav $L sine 46.25 tremolo 0.06 50 gain -7
tone cr_e.wav $L triangle 69.3 tremolo 0.09 60 gain -17
noise cr_w.wav $L brownnoise lowpass 400 tremolo 0.04 80 gain -20
melody cr_bell.wav $L "2:277.18 9:207.65 16:277.18 23:246.94"
mix cr_mix.wav cr_a.wav cr_e.wav cr_w.wav cr_bell.wav
sox -R -V1 -q "$T/cr_mix.wav" -c 2 "$T/crypt.wav" reverb 95 40 100 norm -5 fade t 0.5 $L 0.5
mp3 crypt.wav "$OUT/crypt.mp3" 96
# boss: a pulsing low beat and a dissonant whine (a 12-second loop)
L=12
tone b_p.wav $L sine 55 tremolo 2 90 gain -4
tone b_t.wav $L sine 58.27 tremolo 1.5 60 gain -12
tone b_w.wav $L sine 932.33 tremolo 7 70 gain -26
noise b_n.wav $L pinknoise lowpass 900 tremolo 2 80 gain -22
mix b_mix.wav b_p.wav b_t.wav b_w.wav b_n.wav
sox -R -V1 -q "$T/b_mix.wav" -c 2 "$T/boss.wav" reverb 50 norm -4 fade t 0.3 $L 0.3
mp3 boss.wav "$OUT/boss.mp3" 96
# banish: a splash and a high chord fading away
noise bn_s.wav 0.6 whitenoise bandpass 2500 1800 fade 0 0.6 0.5 gain -8
tone bn_c1.wav 1.8 sine 1046.5 fade 0.05 1.8 1.5 gain -14
tone bn_c2.wav 1.8 sine 1318.5 fade 0.1 1.8 1.5 gain -16
mix bn_mix.wav bn_s.wav bn_c1.wav bn_c2.wav
sox -R -V1 -q "$T/bn_mix.wav" "$T/banish.wav" reverb 70
fx banish.wav banish
# a button pressed: a short wooden tick
tone pb_t.wav 0.06 square 900-500 lowpass 2200 fade 0 0.06 0.05 gain -10
noise pb_n.wav 0.05 pinknoise lowpass 1500 fade 0 0.05 0.04 gain -16
mix pb_mix.wav pb_t.wav pb_n.wav
fx pb_mix.wav press
# a thing picked up: a soft rustle and a rising two-note chime
noise pu_r.wav 0.3 pinknoise bandpass 2000 1200 fade 0.02 0.3 0.2 gain -14
tone pu_a.wav 0.35 sine 880 fade 0 0.35 0.3 gain -12
tone pu_b.wav 0.35 sine 1318.5 fade 0 0.35 0.3 gain -12
sox -R -V1 -q "$T/pu_b.wav" "$T/pu_bp.wav" pad 0.12 0
mix pu_mix.wav pu_r.wav pu_a.wav pu_bp.wav
fx pu_mix.wav pickup
# a door: the latch, a long creak, and the thud of the leaf against its stop
tone dr_l.wav 0.08 square 1400 fade 0 0.08 0.06 gain -10
tone dr_c.wav 1.1 sawtooth 220-340 lowpass 1400 tremolo 17 60 fade 0.1 1.1 0.5 gain -16
tone dr_t.wav 0.4 sine 80-45 fade 0 0.4 0.35 gain -2
sox -R -V1 -q "$T/dr_c.wav" "$T/dr_cp.wav" pad 0.1 0
sox -R -V1 -q "$T/dr_t.wav" "$T/dr_tp.wav" pad 1.15 0
mix dr_mix.wav dr_l.wav dr_cp.wav dr_tp.wav
fx dr_mix.wav door
echo "sounds: $(du -ch "$OUT"/*.mp3 "$OUT"/fx/*.mp3 | tail -1 | cut -f1)"
