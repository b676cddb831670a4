/*
 * Reads the whole file into memory, checks the RIFF and WAVE tags, then walks the chunks in order.
 * A "fmt " chunk must declare PCM at 16 bits and supplies the channel count and rate. The first
 * "data" chunk after it is decoded at once and returned. Any malformed or unsupported input gives
 * an empty Recording.
 */
#include "WavFileReading.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace letter_sound
{
    namespace
    {
        constexpr std::uint16_t pcmFormat = 1;
        constexpr std::uint16_t bitsPerSample = 16;
        constexpr float sampleScale = 1.0f / 32768.0f;

        // The bytes are taken from the last to the first, e.g. {0x10, 0x27} with size 2 gives
        // 0x2710, which is 10000.
        std::uint32_t littleEndian (const unsigned char* bytes, int size)
        {
            std::uint32_t value = 0;
            for (int i = size; --i >= 0;)
                value = (value << 8) | bytes[i];
            return value;
        }
    }

    Recording readWavFile (const std::string& path)
    {
        std::ifstream file (path, std::ios::binary);
        const std::vector<unsigned char> bytes ((std::istreambuf_iterator<char> (file)), std::istreambuf_iterator<char>());

        if (bytes.size() < 12 || std::memcmp (bytes.data(), "RIFF", 4) != 0 || std::memcmp (bytes.data() + 8, "WAVE", 4) != 0)
            return {};

        std::uint32_t channels = 0, rate = 0;
        Recording result;

        // Chunks follow one another, each padded to an even length.
        for (size_t at = 12; at + 8 <= bytes.size();)
        {
            const auto* chunk = bytes.data() + at;
            const size_t size = littleEndian (chunk + 4, 4);
            const auto* body = chunk + 8;

            // A chunk that claims more bytes than remain in the file rejects the whole file.
            if (at + 8 + size > bytes.size())
                return {};

            if (std::memcmp (chunk, "fmt ", 4) == 0 && size >= 16)
            {
                if (littleEndian (body, 2) != pcmFormat || littleEndian (body + 14, 2) != bitsPerSample)
                    return {};

                channels = littleEndian (body + 2, 2);
                rate = littleEndian (body + 4, 4);
            }
            else if (std::memcmp (chunk, "data", 4) == 0 && channels > 0)
            {
                // Frames interleave 2 bytes per channel, e.g. 4 for stereo. Only each frame's
                // first 2 bytes, the first channel, are kept. A data chunk that comes before any
                // fmt chunk is skipped, because channels is still 0.
                const auto frameBytes = 2 * channels;

                // A trailing partial frame is dropped.
                for (size_t frame = 0; (frame + 1) * frameBytes <= size; ++frame)
                {
                    // The signed cast turns 0xffff into -1 and 0x8000 into -32768, which scales to
                    // exactly -1.0.
                    const auto value = (std::int16_t) littleEndian (body + frame * frameBytes, 2);
                    result.samples.push_back ((float) value * sampleScale);
                }

                result.sampleRate = rate;
                return result;
            }

            // An odd size adds one pad byte, e.g. size 7 moves the next chunk 16 bytes on.
            at += 8 + size + (size & 1);
        }

        // Reached when the chunks end without a usable data chunk.
        return {};
    }
}
