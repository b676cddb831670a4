/*
 * Tests the name lookup in BinaryData: the 27 names and their order, misses for names outside the
 * bank, and the hash rule the lookup is expected to follow, down to names that match only by hash.
 * nameHash recomputes that rule. bank holds each resource's expected name, pointer and size in
 * list order.
 */
#include "BinaryData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace
{
    // The rule the generated lookup must follow: h = h * 31 + c over the
    // name's bytes taken as signed chars, wrapping at 32 bits.
    std::uint32_t nameHash (const char* name)
    {
        // Each byte passes through signed char before it is widened, so 0xff adds 0xffffffff (that
        // is, -1 wrapped) rather than 255, and "\xff" alone hashes to 0xffffffff.
        std::uint32_t h = 0;
        for (auto* c = name; *c != 0; ++c)
            h = h * 31u + static_cast<std::uint32_t> (static_cast<std::int32_t> (static_cast<signed char> (*c)));
        return h;
    }

    struct Resource
    {
        const char* name;
        const char* data;
        int size;
    };

// Stringising and token pasting turn VOREL_LETTER (B) into { "B_wav", BinaryData::B_wav,
// BinaryData::B_wavSize }.
#define VOREL_LETTER(L) Resource { #L "_wav", BinaryData::L##_wav, BinaryData::L##_wavSize }
    const Resource bank[] = {
        VOREL_LETTER (A), VOREL_LETTER (B), VOREL_LETTER (C), VOREL_LETTER (D), VOREL_LETTER (E), VOREL_LETTER (F),
        VOREL_LETTER (G), VOREL_LETTER (H), VOREL_LETTER (I), VOREL_LETTER (J), VOREL_LETTER (K), VOREL_LETTER (L),
        VOREL_LETTER (M), VOREL_LETTER (N), VOREL_LETTER (O), VOREL_LETTER (P), VOREL_LETTER (Q), VOREL_LETTER (R),
        VOREL_LETTER (S), VOREL_LETTER (T), VOREL_LETTER (U), VOREL_LETTER (V), VOREL_LETTER (W), VOREL_LETTER (X),
        VOREL_LETTER (Y), VOREL_LETTER (Z),
        Resource { "VorelTinkaLogo_png", BinaryData::VorelTinkaLogo_png, BinaryData::VorelTinkaLogo_pngSize },
    };
#undef VOREL_LETTER
}

TEST (BankLookup, EveryResourceIsFoundInPlaceWithItsSize)
{
    // 26 letters plus the logo.
    ASSERT_EQ (BinaryData::namedResourceListSize, 27);

    for (size_t i = 0; i < std::size (bank); ++i)
    {
        SCOPED_TRACE (bank[i].name);
        EXPECT_STREQ (BinaryData::namedResourceList[i], bank[i].name);

        // Starting at -1 shows whether the lookup wrote a size at all.
        int size = -1;
        EXPECT_EQ (BinaryData::getNamedResource (bank[i].name, size), bank[i].data);
        EXPECT_EQ (size, bank[i].size);
        EXPECT_GT (size, 0);
    }

    EXPECT_EQ (std::memcmp (BinaryData::A_wav, "RIFF", 4), 0);
    EXPECT_EQ (std::memcmp (BinaryData::VorelTinkaLogo_png, "\x89PNG", 4), 0);
}

TEST (BankLookup, NamesNotInTheBankGiveNothing)
{
    const char* const missing[] = { nullptr, "", "a_wav", "A.wav", "A_wa", "A_wav ", "\xff", "VorelTinkaLogo.png" };

    for (auto* name : missing)
    {
        SCOPED_TRACE (name == nullptr ? "(null)" : name);
        // Starting at 1234 checks that a miss resets size to 0 instead of leaving it untouched.
        int size = 1234;
        EXPECT_EQ (BinaryData::getNamedResource (name, size), nullptr);
        EXPECT_EQ (size, 0);
    }
}

TEST (BankLookup, HashesFollowTheSignedByteRule)
{
    EXPECT_EQ (nameHash ("A_wav"), 62976494u);
    EXPECT_EQ (nameHash ("Z_wav"), 86064519u);
    EXPECT_EQ (nameHash ("\xff"), 0xffffffffu);

    // Consecutive names differ only in their first of five bytes, by one, and that byte is
    // multiplied by 31 once for each of the four bytes after it.
    for (int i = 1; i < 26; ++i)
        EXPECT_EQ (nameHash (bank[i].name) - nameHash (bank[i - 1].name), 31u * 31u * 31u * 31u) << bank[i].name;

    // Pairwise check over all 27 names, so no two resources share a hash.
    for (size_t i = 0; i < std::size (bank); ++i)
        for (size_t j = i + 1; j < std::size (bank); ++j)
            EXPECT_NE (nameHash (bank[i].name), nameHash (bank[j].name));
}

TEST (BankLookup, ANameWithAnEqualHashYieldsThatResource)
{
    // "A_wav" with its third byte raised by one and its fourth lowered by 31.
    const char* collider = "A_xBv";
    // Raising byte three by 1 adds 31 × 31, and lowering byte four by 31 takes away 31 × 31, so
    // the hash is unchanged.
    ASSERT_EQ (nameHash (collider), nameHash ("A_wav"));

    int size = 0;
    // Here the lookup must go by hash alone: a different name with A_wav's hash returns A_wav's
    // data and size.
    EXPECT_EQ (BinaryData::getNamedResource (collider, size), BinaryData::A_wav);
    EXPECT_EQ (size, BinaryData::A_wavSize);

    // Its last byte, 0xfa, counts as -6: read unsigned, the name would miss.
    const char* highByteCollider = "A_we\xfa";
    // Byte four goes from 'a' to 'e', adding 4 × 31 = 124, and -6 is 124 below 'v' (118), so the
    // sum is unchanged; read as 250, the last byte would add 132 instead.
    ASSERT_EQ (nameHash (highByteCollider), nameHash ("A_wav"));
    EXPECT_EQ (BinaryData::getNamedResource (highByteCollider, size), BinaryData::A_wav);
    EXPECT_EQ (size, BinaryData::A_wavSize);
}
