#!/usr/bin/env bash
# Makes the instrument's content: A.wav .. Z.wav (one voice speaking each letter's name) and
# VorelTinkaLogo.png. The outputs are committed, so building needs no speech or image software;
# run this only to remake them. It installs what it needs and gives the same bytes on every run.
#
# Usage: assets/make-assets.sh [OUT_DIR]      (OUT_DIR defaults to the folder holding this script)
set -euo pipefail

out=$(cd "${1:-$(dirname "$0")}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ "$(id -u)" -eq 0 ] && sudo="" || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

tools=(sox imagemagick fonts-league-spartan python3)
missing=()
for p in "${tools[@]}"; do installed "$p" || missing+=("$p"); done
if [ ${#missing[@]} -gt 0 ]; then
    $sudo apt-get update
    $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The clearest voice lives in the archive's non-free section. Reach it through a private source
# list (same archive and key as the system's own), so the system's sources stay as they are.
if ! installed rhvoice-english; then
    sources=/etc/apt/sources.list.d/debian.sources
    uri=$(awk '/^URIs:/ { print $2; exit }' "$sources" 2>/dev/null || true)
    key=$(awk '/^Signed-By:/ { print $2; exit }' "$sources" 2>/dev/null || true)
    if [ -n "$uri" ]; then
        echo "deb [signed-by=${key:-/usr/share/keyrings/debian-archive-keyring.gpg}] $uri bookworm main non-free non-free-firmware" \
            > "$work/voice.list"
        mkdir -p "$work/lists/partial"
        apt_private=(-o Dir::Etc::SourceList="$work/voice.list" -o Dir::Etc::SourceParts=/dev/null
                     -o Dir::State::Lists="$work/lists" -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache=)
        { $sudo apt-get "${apt_private[@]}" update &&
          $sudo apt-get "${apt_private[@]}" install -y --no-install-recommends rhvoice rhvoice-english; } ||
            echo "make-assets: RHVoice not available, falling back to flite" >&2
    fi
fi
if ! installed rhvoice-english && ! installed flite; then
    $sudo apt-get install -y --no-install-recommends flite
fi

# Speaking rate per letter (RHVoice percent; 50 is its slowest). Each is picked so the trimmed
# word already lasts 0.40 to 0.565 s; B, E and M stay short even at 50 and get stretched below.
declare -A rate=(
    [A]=50 [B]=50 [E]=50 [M]=50 [O]=50 [P]=50 [R]=50 [T]=50 [V]=50 [Z]=50
    [D]=55 [I]=55 [K]=55 [L]=55 [N]=55 [U]=55
    [C]=61 [F]=61 [G]=61 [H]=61 [Q]=61
    [J]=70 [S]=70 [Y]=70
    [X]=80 [W]=105
)

# The voice reads a lone capital as its letter name ("W" becomes "double-u"), clearer than any spelling.
speak() { # letter wav
    if installed rhvoice-english; then
        echo "$1" | RHVoice-test -p bdl -r "${rate[$1]}" -o "$2"
    else
        flite -voice awb -t "$1" -o "$2"
    fi
}

shortest=0.405 longest=0.560   # a little inside the 0.40 to 0.565 s window

for letter in {A..Z}; do
    speak "$letter" "$work/$letter.raw.wav"
    sox "$work/$letter.raw.wav" "$work/$letter.trim.wav" \
        silence 1 0.005 0.3% reverse silence 1 0.005 0.3% reverse
    length=$(soxi -D "$work/$letter.trim.wav")
    # Change the tempo (not the pitch) only when the word falls outside the window.
    factor=$(awk -v d="$length" -v lo="$shortest" -v hi="$longest" \
        'BEGIN { if (d < lo) printf "%.4f", d / lo; else if (d > hi) printf "%.4f", d / hi }')
    # Fade-out is a fade-in on the reversed signal: sox cannot fade out a length it doesn't know yet.
    # No dither and no comment: the same bytes on every run, and no LIST chunk after the data.
    sox -D "$work/$letter.trim.wav" --comment "" -r 44100 -c 1 -b 16 -e signed-integer -t wavpcm "$out/$letter.wav" \
        ${factor:+tempo -s "$factor"} rate 44100 fade h 0.005 reverse fade h 0.030 reverse gain -n -2.4
done

# Logo: a speech bubble holding a segment-display "A", beside the two-line wordmark.
red='#bd3026' brown='#472e20' cream='#fff3d6'
font=/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Black.otf

# One display segment: a hexagon centred on (x,y), L long tip to tip, t thick; h or v.
segment() { # h|v x y L t
    local o=$1 x=$2 y=$3 a=$(($4 / 2)) b=$(($5 / 2))
    if [ "$o" = h ]; then
        echo "polygon $((x-a)),$y $((x-a+b)),$((y-b)) $((x+a-b)),$((y-b)) $((x+a)),$y $((x+a-b)),$((y+b)) $((x-a+b)),$((y+b))"
    else
        echo "polygon $x,$((y-a)) $((x+b)),$((y-a+b)) $((x+b)),$((y+a-b)) $x,$((y+a)) $((x-b)),$((y+a-b)) $((x-b)),$((y-a+b))"
    fi
}
w=280 h=380 t=68 gap=11   # the digit's box and stroke, centred on the bubble
digit_a="$(segment h 0 $((-h/2)) $((w-2*gap)) $t) $(segment h 0 0 $((w-2*gap)) $t)
         $(segment v $((-w/2)) $((-h/4)) $((h/2-2*gap)) $t) $(segment v $((w/2)) $((-h/4)) $((h/2-2*gap)) $t)
         $(segment v $((-w/2)) $((h/4)) $((h/2-2*gap)) $t) $(segment v $((w/2)) $((h/4)) $((h/2-2*gap)) $t)"

tail="polygon 160,620 110,860 350,620"   # drawn again without its outline to open it into the bubble
convert -size 1678x937 xc:none \
    -fill "$red" -stroke "$brown" -strokewidth 18 \
    -draw "$tail" -draw "roundrectangle 50,105 650,680 110,110" -stroke none -draw "$tail" \
    -fill "$cream" -draw "translate 355,392 skewX -8 $digit_a" \
    -fill "$brown" -font "$font" -pointsize 385 -kerning -6 \
    -annotate +705+408 'Vorel' -annotate +705+788 'Tinka' \
    -strip -interlace none -define png:exclude-chunks=date,time "PNG32:$out/VorelTinkaLogo.png"

# Fail loudly if any output is off.
python3 - "$out" <<'EOF'
import struct, sys, pathlib
out, bad = pathlib.Path(sys.argv[1]), []
print("file   bytes  frames  dur(s)  peak   first  last")
for letter in map(chr, range(65, 91)):
    d = (out / f"{letter}.wav").read_bytes()
    chunks, i = [], 12
    while i + 8 <= len(d):
        cid, size = d[i:i+4], struct.unpack("<I", d[i+4:i+8])[0]
        chunks.append((cid, d[i+8:i+8+size])); i += 8 + size + (size & 1)
    ids = [c for c, _ in chunks]
    ok = d[:4] == b"RIFF" and d[8:12] == b"WAVE" and struct.unpack("<I", d[4:8])[0] == len(d) - 8
    ok &= ids in ([b"fmt ", b"data"], [b"fmt ", b"smpl", b"data"]) and i == len(d)
    ok &= chunks[0][1] == struct.pack("<HHIIHH", 1, 1, 44100, 88200, 2, 16)
    s = struct.unpack(f"<{len(chunks[-1][1]) // 2}h", chunks[-1][1]) if ok else (0,)
    dur, peak = len(s) / 44100, max(map(abs, s)) / 32768
    ok &= 0.39 <= dur <= 0.58 and abs(s[0]) <= 170 and abs(s[-1]) <= 170 and 0.69 <= peak <= 0.83
    print(f"{letter}.wav {len(d):6} {len(s):6}  {dur:.4f}  {peak:.3f} {s[0]:5} {s[-1]:5}" + ("" if ok else "  BAD"))
    if not ok: bad.append(f"{letter}.wav")
png = (out / "VorelTinkaLogo.png").read_bytes()
width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", png[16:29])
if png[:8] != b"\x89PNG\r\n\x1a\n" or (width, height, depth, colour, interlace) != (1678, 937, 8, 6, 0):
    bad.append("VorelTinkaLogo.png")
if bad: sys.exit("make-assets: bad output: " + " ".join(bad))
EOF
clear=$(convert "$out/VorelTinkaLogo.png" -alpha extract -threshold 0 -negate -format '%[fx:mean]' info:)
awk -v c="$clear" 'BEGIN { printf "logo: %.3f of pixels fully transparent\n", c; exit !(c > 0.5 && c < 0.7) }' ||
    { echo "make-assets: logo transparency off" >&2; exit 1; }
