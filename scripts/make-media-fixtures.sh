#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the small media files that the alarm media tests play, into
# tests/data/media: one second of a 660 Hz tone in each audio format the
# alarms offer, and two one-second videos of a red picture (H.264 in MP4,
# VP8 in WebM) with the same tone. Needs ffmpeg.
set -euo pipefail
out="$(cd "$(dirname "$0")/.." && pwd)/tests/data/media"
mkdir -p "$out"
tone=(-f lavfi -i "sine=frequency=660:sample_rate=44100:duration=1")
red=(-f lavfi -i "color=c=0xC81E28:size=64x48:rate=10:duration=1")
run() { ffmpeg -hide_banner -loglevel error -y "$@"; }

run "${tone[@]}" -ac 1 -ar 11025 -c:a pcm_s16le "$out/tone.wav"
run "${tone[@]}" -ac 1 -c:a libvorbis -q:a 0 "$out/tone.ogg"
run "${tone[@]}" -ac 1 -c:a libmp3lame -b:a 32k "$out/tone.mp3"
run "${tone[@]}" -ac 1 -c:a flac "$out/tone.flac"
run "${red[@]}" "${tone[@]}" -ac 1 -c:v libx264 -pix_fmt yuv420p -c:a aac -b:a 32k -shortest \
  "$out/red.mp4"
run "${red[@]}" "${tone[@]}" -ac 1 -c:v libvpx -b:v 50k -c:a libvorbis -shortest "$out/red.webm"
# Not media at all, under a media file's name.
printf 'This is not a sound.\n' >"$out/not-media.mp3"
