#!/usr/bin/env bash
# Counts instructions with valgrind's callgrind, which are repeatable where
# timings on a shared machine are not: one console paint in each display state,
# one drawSegmentLetter, the casing shadow alone, and one 512-frame block of a
# sounding letter through processBlock, through JUCE's synthesiser alone and
# through the plain loop.
# Builds the benchmarks with debug information into build-profile/ (or
# $VOREL_PROFILE_BUILD_DIR); the reports land in its callgrind/ folder: for
# each, the inclusive cost of every function (*-functions.txt) and of each
# source line of our painting code (*-lines.txt).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${VOREL_PROFILE_BUILD_DIR:-$root/build-profile}"

VOREL_BUILD_DIR="$build_dir" VOREL_PACKAGE_GROUPS="test bench profile" bash "$root/scripts/build.sh" \
    -DVOREL_BUILD_TESTS=OFF -DVOREL_BUILD_BENCHMARKS=ON -DCMAKE_CXX_FLAGS=-g

out="$build_dir/callgrind"
mkdir -p "$out"

# Each measurement runs twice in one process; the first run pays for fonts and
# caches, so the second is the one reported (callgrind's part 2 of each file).
measure () {
    local name=$1 filter=$2 function=$3
    valgrind --tool=callgrind --callgrind-out-file="$out/$name.out" \
        --collect-atstart=no --toggle-collect="$function" --dump-after="$function" \
        "$build_dir/benchmarks/VorelBenchmarks" --benchmark_filter="$filter" \
        --benchmark_repetitions=2 --benchmark_min_time=0.000001 > "$out/$name.log" 2>&1

    callgrind_annotate --inclusive=yes "$out/$name.out.2" > "$out/$name-functions.txt" 2>/dev/null
    callgrind_annotate --inclusive=yes --auto=yes "$out/$name.out.2" > "$out/$name-lines.txt" 2>/dev/null
    echo "$name: $(grep -m1 'PROGRAM TOTALS' "$out/$name-functions.txt")"
}

for state in 0 1 2; do
    measure "paint-$state" "^ConsolePaint/$state\$" 'VorelEditor::paint(juce::Graphics&)'
done
measure segment-letter '^SegmentLetter$' 'drawSegmentLetter(juce::Graphics&, wchar_t, juce::Rectangle<float>)'
measure casing-shadow '^CasingShadow$' 'juce::DropShadow::drawForPath(juce::Graphics&, juce::Path const&) const'

for rate in 44100 48000; do
    measure "process-block-$rate" "^ProcessBlock/512/$rate\$" \
        'VorelProcessor::processBlock(juce::AudioBuffer<float>&, juce::MidiBuffer&)'
    measure "juce-synth-render-$rate" "^JuceSynthRender/512/$rate\$" \
        'juce::Synthesiser::renderNextBlock(juce::AudioBuffer<float>&, juce::MidiBuffer const&, int, int)'
    measure "plain-loop-$rate" "^PlainLoop/512/$rate\$" 'PlainLetterLoop::render(float*, float*, int)'
done
