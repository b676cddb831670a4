// Under Wine 8.0 a window of the framework never repaints by itself after
// its first paint: the framework hands its repaints to the window system on
// each vertical blank of the display, which that Wine's DXGI never reports.
// Standing in for the blank, this asks the window with the given title to
// repaint all of itself five times a second. It ends when that window has
// come and gone, or after a time limit.

#include <windows.h>

#include <iostream>
#include <string>

namespace
{
    // Often enough to show the display's one-second highlight; seldom
    // enough to leave the program time for the mouse: Wine reads input only
    // once no repaint is waiting, and a whole repaint takes the framework's
    // software renderer a tenth of a second or more there.
    constexpr DWORD tickMs = 200;
    constexpr DWORD lifetimeMs = 180000;

    std::wstring widen (const char* text)
    {
        const auto length = MultiByteToWideChar (CP_UTF8, 0, text, -1, nullptr, 0);
        std::wstring wide ((size_t) length, L'\0');
        MultiByteToWideChar (CP_UTF8, 0, text, -1, wide.data(), length);
        wide.resize ((size_t) length - 1);
        return wide;
    }
}

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: VorelRepaintTicker <window title>\n";
        return 2;
    }

    const auto title = widen (argv[1]);
    const auto started = GetTickCount();
    bool seen = false;

    while (GetTickCount() - started < lifetimeMs)
    {
        if (auto* window = FindWindowW (nullptr, title.c_str()))
        {
            seen = true;
            InvalidateRect (window, nullptr, FALSE);
        }
        else if (seen)
        {
            return 0;
        }

        Sleep (tickMs);
    }

    return 0;
}
