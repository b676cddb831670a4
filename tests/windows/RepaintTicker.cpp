// Under Wine 8.0 a window of the framework never repaints by itself after
// its first paint: the framework hands its repaints to the window system on
// each vertical blank of the display, which that Wine's DXGI never reports.
// Standing in for the blank, this has the window with the given title repaint
// all of itself, waits until it has, and leaves it a fifth of a second before
// the next time. It ends once that window has been gone for a while (the
// framework may replace a window by a new one), or after a time limit.

#include "WideText.h"

#include <windows.h>

#include <iostream>
#include <string>

namespace
{
    // Often enough to show the display's one-second highlight. The pause
    // comes after each repaint, however long that took on a busy machine:
    // Wine reads the mouse only once the program has nothing else to do, so
    // back-to-back repaints would keep its clicks waiting.
    constexpr DWORD pauseMs = 200;
    constexpr DWORD goneForMs = 5000;
    constexpr DWORD lifetimeMs = 180000;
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
    auto lastSeen = started;

    while (GetTickCount() - started < lifetimeMs)
    {
        if (auto* window = FindWindowW (nullptr, title.c_str()))
        {
            seen = true;
            lastSeen = GetTickCount();
            RedrawWindow (window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        }
        else if (seen && GetTickCount() - lastSeen > goneForMs)
        {
            return 0;
        }

        Sleep (pauseMs);
    }

    return 0;
}
