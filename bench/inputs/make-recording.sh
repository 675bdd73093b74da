#!/usr/bin/env bash
# Writes the benchmarks' long speech recording: make-recording.sh OUT.mp3|OUT.wav|OUT.mp4 [MINUTES]
# A few minutes of synthetic speech (espeak-ng) looped by sox to MINUTES (120 by default) and
# encoded by ffmpeg after the extension: WAV as it is, MP3 at 64 kbit/s, MP4 as AAC with a
# small moving test picture. The same arguments give the same audio.
set -euo pipefail

if (($# < 1 || $# > 2)) || [[ ! "$1" =~ \.(mp3|wav|mp4)$ ]] || [[ ! "${2:-120}" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: $0 OUT.mp3|OUT.wav|OUT.mp4 [MINUTES]" >&2
  exit 2
fi
out=$1
seconds=$((${2:-120} * 60))

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

sentences=(
  "Thank you for taking the time to talk with us about your work."
  "We started the project three years ago with a small group of students."
  "Most of the interviews were recorded at home, some of them on the phone."
  "Could you describe a normal day, from the morning until the evening?"
  "The first months were difficult, because nobody knew what to expect."
  "I would say the data analysis took longer than the recording itself."
  "Let us come back to that point later, after the second question."
  "Every speaker gets a colour, and the time stamps mark where each turn begins."
)
# Each sentence a few times over, in an order that changes from round to round.
for round in 1 2 3 4 5 6; do
  for i in "${!sentences[@]}"; do
    echo "${sentences[$(((i * round + round) % ${#sentences[@]}))]}"
  done
done >"$work/speech.txt"

espeak-ng -s 160 -f "$work/speech.txt" -w "$work/speech.wav"
base=$(soxi -D "$work/speech.wav" | cut -d. -f1)
loops=$((seconds / (base > 0 ? base : 1)))
sox "$work/speech.wav" "$work/long.wav" repeat "$loops" trim 0 "$seconds"

case "$out" in
  *.wav) mv "$work/long.wav" "$out" ;;
  *.mp3) ffmpeg -nostdin -loglevel error -y -i "$work/long.wav" -c:a libmp3lame -b:a 64k "$out" ;;
  *.mp4) ffmpeg -nostdin -loglevel error -y -f lavfi -i "testsrc=size=320x240:rate=10" \
           -i "$work/long.wav" -shortest -c:v libx264 -preset ultrafast -c:a aac -b:a 64k "$out" ;;
esac
