#!/usr/bin/env bash
# Cross-builds the 64-bit Windows deliverables, "Vorel Tinka.vst3" and
# "Vorel Tinka.exe", with Debian's MinGW-w64 against the whole JUCE 7.0.5 tree
# in ../shared/juce-7.0.5 (or $VOREL_WINDOWS_JUCE_DIR), into build-windows/
# (or $VOREL_WINDOWS_BUILD_DIR), installing what it needs first. Extra
# arguments go to cmake's configure step.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${VOREL_WINDOWS_BUILD_DIR:-$root/build-windows}"
juce_dir="${VOREL_WINDOWS_JUCE_DIR:-$root/../shared/juce-7.0.5}"

bash "$root/scripts/install-deps.sh" windows

# Debian's JUCE package leaves out the image and zlib sources that a Windows
# build compiles, and JUCE 8 builds with MinGW no more: a whole 7.0.5 tree it is.
if [ ! -f "$juce_dir/modules/juce_graphics/image_formats/jpglib/jcphuff.c" ]; then
    echo "no whole JUCE 7.0.5 tree at $juce_dir; set VOREL_WINDOWS_JUCE_DIR" >&2
    exit 1
fi
juce_dir="$(cd "$juce_dir" && pwd)"

cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DVOREL_JUCE_DIR="$juce_dir" \
    -DVOREL_WARNINGS_AS_ERRORS=ON \
    -DVOREL_BUILD_TESTS=OFF \
    "$@"
cmake --build "$build_dir" --parallel "$(nproc)"

echo "built: $build_dir/VorelTinka_artefacts/Release/VST3/Vorel Tinka.vst3"
echo "       $build_dir/VorelTinka_artefacts/Release/Standalone/Vorel Tinka.exe"
