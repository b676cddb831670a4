#!/usr/bin/env bash
# Writes the seed corpus for VorelFuzzer into corpus/. The input is read front
# to back (see OperationReader.h), one operation after another:
#   op byte % 8: 0 block, 1 prepareToPlay, 2 releaseResources, 3 layout,
#                4 setStateInformation, 5 key down, 6 key up, 7 getStateInformation
#   block:   u16 frames % 8193, u8 events % 33, then per event
#            u8 kind % 4 (0: u8 n, 1 + n % 16 raw bytes; 1: u16 n, 1 + n % 1024 raw bytes;
#                         2: u8 channel, u8 letter, u8 velocity byte; 3: status | 0x80, data, data)
#            and u8 placement (% 8 == 0: any u32 position; else u16 % frames)
#   prepare: u8 rate choice (< 128: 1, 8000, 22050, 44100, 48000, 96000, 192000, 768000 Hz;
#            else a u32 fraction of 1 Hz to 768 kHz), u16 block size
#   layout:  u8 (even: mono, odd: stereo);  state: u16 n % 1024, n bytes
#   key down: u8 channel, u8 note, u8 velocity / 255;  key up: u8 channel, u8 note
# Fields are little-endian. Rerunning gives the same files.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/corpus"

seed() { local name="$1"; shift; printf "$@" > "$name"; }

# K at the start of a block, then four long blocks of it sounding.
seed play-letter '\x00\x00\x02\x01\x02\x00\x0a\x7f\x01\x00\x00\x00\x00\x10\x00\x00\x00\x10\x00\x00\x00\x10\x00\x00\x00\x10\x00'
# The same at 48 kHz: resampled.
seed resampled '\x01\x04\x00\x02\x00\x00\x02\x01\x02\x00\x0a\x7f\x01\x40\x00\x00\x00\x10\x00'
# A mono output.
seed mono '\x03\x00\x00\x00\x02\x01\x02\x05\x03\x66\x01\x10\x00\x00\x00\x10\x00'
# A sysex, a truncated note-on, a note-on with a velocity byte above 127 and an all-notes-off.
seed malformed '\x00\x00\x02\x04\x01\x12\x00\xf0\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f\x10\x11\xf7\x01\x10\x00\x00\x00\x90\x01\x20\x00\x03\x10\x3c\xff\x01\x30\x00\x03\x30\x7b\x00\x01\x40\x00\x00\x00\x02\x00\x00'
# A key pressed and released between blocks, as the console's keys do.
seed keys '\x05\x00\x4d\xcc\x00\x00\x01\x00\x06\x00\x4d\x00\x00\x01\x00\x05\x0f\x3c\xff\x00\x00\x10\x00'
# The extreme rates: 1 Hz and 768 kHz.
seed extreme-rates '\x01\x00\x00\x02\x00\x00\x02\x01\x02\x00\x0a\x7f\x01\x00\x00\x01\x07\x00\x20\x00\x00\x20\x01\x02\x00\x19\x7f\x01\x00\x00\x00\x00\x20\x00'
# State data of any bytes, the state asked for, processing stopped and restarted.
seed state '\x04\x10\x00\xde\xad\xbe\xef\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x07\x02\x01\x03\x00\x02\x00\x00\x02\x01\x02\x00\x00\x40\x01\x00\x00'
# Empty blocks, one of them with a key press queued.
seed empty-blocks '\x00\x00\x00\x01\x02\x00\x03\x7f\x01\x00\x00\x05\x00\x3c\xcc\x00\x00\x00\x00\x00\x00\x02\x00'
# Events far outside the block: at -1 and at the largest position.
seed far-positions '\x00\x00\x01\x02\x02\x00\x04\x7f\x00\xff\xff\xff\xff\x02\x00\x05\x7f\x00\xff\xff\xff\x7f\x00\x00\x01\x00'
