// The version record of a built Windows file, read back as Windows' own
// file properties read it: GetFileVersionInfoW and VerQueryValueW.

#include <gtest/gtest.h>

#include "WideText.h"

#include <windows.h>

#include <iostream>
#include <string>
#include <vector>

namespace
{
    // Set once by main from the command line before RUN_ALL_TESTS; readRecord reads the file named
    // here.
    std::wstring filePath;

    constexpr DWORD fixedInfoSignature = 0xfeef04bd;

    // 0.10.0.0, as the two 32-bit halves of the fixed part hold it.
    constexpr DWORD versionHigh = (0u << 16) | 10u;
    constexpr DWORD versionLow = (0u << 16) | 0u;


    // Keeps each UTF-16 unit below 0x80 as it is and turns every other unit into '?', so two texts
    // that differ only outside ASCII compare equal.
    std::string narrow (const std::wstring& text)
    {
        std::string s;
        for (auto c : text)
            s += c < 0x80 ? (char) c : '?';
        return s;
    }

    // Gives four lowercase hex digits, most significant first, so 0x1a2b gives "1a2b".
    std::wstring hex4 (WORD value)
    {
        static const wchar_t digits[] = L"0123456789abcdef";
        std::wstring s;
        for (int shift = 12; shift >= 0; shift -= 4)
            s += digits[(value >> shift) & 15];
        return s;
    }

    // Asks for the size first, then reads into a buffer that large, and returns an empty vector
    // when either call fails.
    std::vector<unsigned char> readRecord()
    {
        DWORD ignored = 0;
        const auto size = GetFileVersionInfoSizeW (filePath.c_str(), &ignored);
        std::vector<unsigned char> record (size);

        // A size of zero short-circuits the second call, so GetFileVersionInfoW never gets an
        // empty buffer.
        if (size == 0 || ! GetFileVersionInfoW (filePath.c_str(), 0, size, record.data()))
            record.clear();

        return record;
    }

    // A value of the record, or null.
    void* query (std::vector<unsigned char>& record, const std::wstring& path, UINT& length)
    {
        void* value = nullptr;
        length = 0;
        // The value points into record itself, so record must outlive it; length stays 0 when the
        // lookup fails.
        return VerQueryValueW (record.data(), path.c_str(), &value, &length) ? value : nullptr;
    }
}

TEST (VersionRecord, HoldsTheMakerTheProductAndTheVersion)
{
    auto record = readRecord();
    ASSERT_FALSE (record.empty()) << narrow (filePath) << " has no version record (error " << GetLastError() << ")";

    // The strings live in the table of the first language the record lists.
    UINT length = 0;
    // Translation holds pairs of WORDs, language then code page, and length counts bytes, so one
    // full pair needs at least 4.
    const auto* translation = static_cast<const WORD*> (query (record, L"\\VarFileInfo\\Translation", length));
    ASSERT_NE (translation, nullptr);
    ASSERT_GE (length, 2 * sizeof (WORD));

    // For example, language 0x1a2b and code page 0x3c4d name the table "1a2b3c4d".
    const auto table = hex4 (translation[0]) + hex4 (translation[1]);

    struct StringCase
    {
        const wchar_t* name;
        const wchar_t* value;
    };

    for (const auto& c : { StringCase { L"CompanyName", L"Orvik Trel" },
                           StringCase { L"FileDescription", L"Vorel Tinka" },
                           StringCase { L"FileVersion", L"0.10.0" },
                           StringCase { L"ProductName", L"Vorel Tinka" },
                           StringCase { L"ProductVersion", L"0.10.0" } })
    {
        // Labels any failure inside this loop pass with the string's name.
        SCOPED_TRACE (narrow (c.name));
        const auto* value = static_cast<const wchar_t*> (
            query (record, L"\\StringFileInfo\\" + table + L"\\" + c.name, length));
        ASSERT_NE (value, nullptr) << "missing";
        EXPECT_EQ (narrow (value), narrow (c.value));
    }

    // The path of a single backslash gives the record's fixed part.
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*> (query (record, L"\\", length));
    ASSERT_NE (fixed, nullptr);
    // The block is checked to be long enough before any of its fields is read.
    ASSERT_GE (length, sizeof (VS_FIXEDFILEINFO));
    EXPECT_EQ (fixed->dwSignature, fixedInfoSignature);
    EXPECT_EQ (fixed->dwFileVersionMS, versionHigh);
    EXPECT_EQ (fixed->dwFileVersionLS, versionLow);
}

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);

    // InitGoogleTest strips the options it knows from argc and argv, so only the program name and
    // the file should remain.
    if (argc != 2)
    {
        std::cerr << "usage: VorelVersionRecordCheck [gtest options] <file>\n";
        return 2;
    }

    filePath = widen (argv[1]);
    return RUN_ALL_TESTS();
}
