#pragma once

#include <windows.h>

#include <string>

// UTF-8 text, as the command line and the tests hold it, in the UTF-16 that
// Windows' wide functions take.
inline std::wstring widen (const std::string& text)
{
    const auto length = MultiByteToWideChar (CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
    if (length <= 0)
        return {};

    std::wstring wide ((size_t) length, L'\0');
    MultiByteToWideChar (CP_UTF8, 0, text.c_str(), -1, wide.data(), length);
    wide.resize ((size_t) length - 1);
    return wide;
}
