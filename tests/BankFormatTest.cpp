/*
 * Checks the embedded bank resources byte by byte. Each of the 26 letter recordings, looked up by
 * name as A_wav to Z_wav, is split into chunks by wavChunks, then tested for its format, length,
 * near-silent ends and peak level. The logo PNG's header fields are read at fixed offsets, and the
 * decoded image is scanned for how its alpha is spread. The little-endian readers serve the WAVE
 * fields and the big-endian one serves the PNG header.
 */
#include "BinaryData.h"

#include <juce_graphics/juce_graphics.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace
{
    // The top byte is widened to 32 bits before the shift by 24, so a byte of 0x80 or more sets
    // the high bit of an unsigned value instead of shifting into an int's sign bit.
    std::uint32_t readLE32 (const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t (p[3]) << 24); }
    std::uint16_t readLE16 (const unsigned char* p) { return static_cast<std::uint16_t> (p[0] | (p[1] << 8)); }
    std::uint32_t readBE32 (const unsigned char* p) { return (std::uint32_t (p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; }

    // Points into the buffer passed to wavChunks without copying it, so body stays valid only
    // while those bytes do.
    struct Chunk
    {
        std::string id;
        const unsigned char* body;
        std::uint32_t size;
    };

    // Splits a RIFF/WAVE file into its chunks; fails the test on a broken layout.
    std::vector<Chunk> wavChunks (const unsigned char* data, int size)
    {
        // Walks the chunks from offset 12, each an 8-byte header of a four-character id and a
        // little-endian size, followed by its body; it stops at the first truncated header.
        std::vector<Chunk> chunks;
        EXPECT_GE (size, 12);
        EXPECT_EQ (std::memcmp (data, "RIFF", 4), 0);
        // The RIFF size field counts everything after the 'RIFF' tag and the size field itself, so
        // a 1000-byte file must store 992.
        EXPECT_EQ (readLE32 (data + 4), static_cast<std::uint32_t> (size - 8));
        EXPECT_EQ (std::memcmp (data + 8, "WAVE", 4), 0);

        for (int pos = 12; pos < size;)
        {
            if (pos + 8 > size)
            {
                ADD_FAILURE() << "truncated chunk header at " << pos;
                break;
            }

            const auto chunkSize = readLE32 (data + pos + 4);
            chunks.push_back ({ std::string (reinterpret_cast<const char*> (data + pos), 4), data + pos + 8, chunkSize });
            // Bodies are padded to an even length, so a 17-byte chunk moves pos on by 8 + 18 = 26.
            pos += 8 + static_cast<int> (chunkSize + (chunkSize & 1));

            if (pos > size)
                ADD_FAILURE() << "chunk " << chunks.back().id << " runs past the end";
        }

        return chunks;
    }
}

TEST (BankFormat, EveryLetterIsAShortTrimmedMono16BitRecording)
{
    for (int letter = 0; letter < 26; ++letter)
    {
        const std::string name = std::string (1, static_cast<char> ('A' + letter)) + "_wav";
        SCOPED_TRACE (name);

        int size = 0;
        const auto* data = reinterpret_cast<const unsigned char*> (BinaryData::getNamedResource (name.c_str(), size));
        ASSERT_NE (data, nullptr);

        const auto chunks = wavChunks (data, size);
        // The fmt chunk comes first and the data chunk last, with at most one smpl chunk between
        // them.
        ASSERT_TRUE (chunks.size() == 2 || chunks.size() == 3);
        ASSERT_EQ (chunks.front().id, "fmt ");
        // 16 bytes is the PCM fmt body with no extension fields.
        ASSERT_EQ (chunks.front().size, 16u);
        if (chunks.size() == 3)
        {
            EXPECT_EQ (chunks[1].id, "smpl");
        }

        const auto* fmt = chunks.front().body;
        EXPECT_EQ (readLE16 (fmt + 0), 1);      // PCM
        EXPECT_EQ (readLE16 (fmt + 2), 1);      // mono
        EXPECT_EQ (readLE32 (fmt + 4), 44100u);
        // 44100 frames per second times 2 bytes per mono 16-bit frame.
        EXPECT_EQ (readLE32 (fmt + 8), 88200u); // bytes per second
        EXPECT_EQ (readLE16 (fmt + 12), 2);     // block align
        EXPECT_EQ (readLE16 (fmt + 14), 16);

        const auto& dataChunk = chunks.back();
        ASSERT_EQ (dataChunk.id, "data");
        EXPECT_EQ (dataChunk.body + dataChunk.size, data + size) << "the data chunk must be last, with nothing after it";

        // Two bytes per mono frame, so 0.39 to 0.58 s means about 17199 to 25578 frames.
        const auto frames = static_cast<int> (dataChunk.size / 2);
        const auto seconds = frames / 44100.0;
        EXPECT_GE (seconds, 0.39);
        EXPECT_LE (seconds, 0.58);

        auto sampleAt = [&] (int i) { return static_cast<std::int16_t> (readLE16 (dataChunk.body + 2 * i)); };
        // Both ends must lie within 170 of silence, about 0.5 % of full scale, so the recording is
        // trimmed without a click.
        EXPECT_LE (std::abs (sampleAt (0)), 170);
        EXPECT_LE (std::abs (sampleAt (frames - 1)), 170);

        int peak = 0;
        for (int i = 0; i < frames; ++i)
            peak = std::max (peak, std::abs (static_cast<int> (sampleAt (i))));

        // A normalised peak of 0.69 to 0.83 means an absolute sample value of about 22610 to
        // 27197.
        EXPECT_GE (peak / 32768.0, 0.69);
        EXPECT_LE (peak / 32768.0, 0.83);
    }
}

TEST (BankFormat, LogoIsAnRgbaPictureOnATransparentCanvas)
{
    const auto* png = reinterpret_cast<const unsigned char*> (BinaryData::VorelTinkaLogo_png);
    const auto size = BinaryData::VorelTinkaLogo_pngSize;
    // 33 bytes cover the 8-byte signature plus the IHDR chunk's length, type, 13 data bytes and
    // CRC, so every offset read below lies inside the resource.
    ASSERT_GT (size, 33);
    ASSERT_EQ (std::memcmp (png, "\x89PNG\r\n\x1a\n", 8), 0);
    ASSERT_EQ (std::memcmp (png + 12, "IHDR", 4), 0);
    EXPECT_EQ (readBE32 (png + 16), 1678u);
    EXPECT_EQ (readBE32 (png + 20), 937u);
    EXPECT_EQ (png[24], 8);  // bits per channel
    EXPECT_EQ (png[25], 6);  // RGBA
    EXPECT_EQ (png[28], 0);  // not interlaced

    const auto image = juce::ImageFileFormat::loadFrom (png, static_cast<size_t> (size));
    ASSERT_TRUE (image.isValid());
    ASSERT_EQ (image.getWidth(), 1678);
    ASSERT_EQ (image.getHeight(), 937);

    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    int transparent = 0, opaque = 0, borderVisible = 0;

    for (int y = 0; y < image.getHeight(); ++y)
    {
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto alpha = pixels.getPixelColour (x, y).getAlpha();
            transparent += alpha == 0 ? 1 : 0;
            opaque += alpha == 255 ? 1 : 0;

            // A 20-pixel band along every edge must stay fully transparent.
            const bool onMargin = x < 20 || y < 20 || x >= image.getWidth() - 20 || y >= image.getHeight() - 20;
            borderVisible += (onMargin && alpha != 0) ? 1 : 0;
        }
    }

    const auto total = static_cast<double> (image.getWidth() * image.getHeight());
    EXPECT_EQ (borderVisible, 0) << "the picture must leave a transparent margin";
    EXPECT_GT (transparent / total, 0.4);
    // The opaque share is taken over the non-transparent pixels only, so the transparent margin
    // does not dilute it.
    EXPECT_GT (opaque / (total - transparent), 0.8) << "the picture itself is opaque";
}
