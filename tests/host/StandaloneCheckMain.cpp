// The judge of the standalone test: one check per call, "ok" or the failures
// on standard output, exit status 0 or 1 (2 for a wrong call).

#include "RecordingChecks.h"
#include "ScreenChecks.h"
#include "SettingsChecks.h"

#include <iostream>

namespace
{
    const char* const usage =
        "usage:\n"
        "  VorelStandaloneCheck painted <shot.png> <x> <y>\n"
        "  VorelStandaloneCheck display <shot.png> <x> <y> intro|idle|<letter>\n"
        "  VorelStandaloneCheck unchanged <a.png> <x> <y> <b.png> <x> <y> [<x>,<y>,<w>,<h> ...]\n"
        "  VorelStandaloneCheck note <recording.wav> <assets folder> <letter> <velocity byte>\n"
        "  VorelStandaloneCheck silence <recording.wav>\n"
        "  VorelStandaloneCheck state <settings file>\n"
        "<x> <y>: where the editor's origin lies on the screenshot; rectangles are in the editor's pixels.\n";

    // The returned value becomes the exit status in main: 0 with one "ok" line, or 1 with one
    // "FAIL: what: failure" line for each failure.
    int report (const juce::String& what, const juce::StringArray& failures)
    {
        if (failures.isEmpty())
        {
            std::cout << "ok: " << what << "\n";
            return 0;
        }

        for (const auto& f : failures)
            std::cout << "FAIL: " << what << ": " << f << "\n";

        return 1;
    }

    // args[first] is a path taken relative to the working directory. The next two arguments are
    // the x and y of the editor's origin on the screenshot, so "a.png 10 40" reads editor pixel
    // (0, 0) at image pixel (10, 40).
    screen_checks::Shot shotFrom (const juce::StringArray& args, int first)
    {
        return screen_checks::load (juce::File::getCurrentWorkingDirectory().getChildFile (args[first]),
                                    { args[first + 1].getIntValue(), args[first + 2].getIntValue() });
    }

    juce::File fileFrom (const juce::String& path)
    {
        return juce::File::getCurrentWorkingDirectory().getChildFile (path);
    }

    // Only one uppercase letter from A to Z passes, so "c" or "AB" falls through to the usage text
    // and status 2.
    bool isLetter (const juce::String& s)
    {
        return s.length() == 1 && s[0] >= 'A' && s[0] <= 'Z';
    }
}

int main (int argc, char** argv)
{
    // The program's own name is left out, so args[0] is the command and the arguments that follow
    // keep the positions shown in the usage text.
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::CharPointer_UTF8 (argv[i]));

    const auto command = args[0];

    // Prints nothing; the answer is in the exit status alone.
    if (command == "painted" && args.size() == 4)
        return screen_checks::isPainted (shotFrom (args, 1)) ? 0 : 1;

    if (command == "display" && args.size() == 5 && (args[4] == "intro" || args[4] == "idle" || isLetter (args[4])))
    {
        using screen_checks::Display;
        const auto state = args[4] == "intro" ? Display::intro : args[4] == "idle" ? Display::idle : Display::letter;
        // The letter becomes its index in the alphabet, e.g. "C" gives 2. The other states pass
        // -1, which matches no key in checkDisplay's outline loop.
        const auto letter = state == Display::letter ? args[4][0] - 'A' : -1;
        return report ("the display of " + args[1] + " shows " + args[4],
                       screen_checks::checkDisplay (shotFrom (args, 1), state, letter));
    }

    // args[1..3] describe the first shot and args[4..6] the second. Every argument from index 7 on
    // must split on commas into exactly four integers, e.g. "250,179,278,72". The first one that
    // does not stops the call with the usage text and status 2, before either image is loaded.
    if (command == "unchanged" && args.size() >= 7)
    {
        juce::Array<juce::Rectangle<int>> except;

        for (int i = 7; i < args.size(); ++i)
        {
            auto v = juce::StringArray::fromTokens (args[i], ",", "");
            if (v.size() != 4)
            {
                std::cerr << usage;
                return 2;
            }
            except.add ({ v[0].getIntValue(), v[1].getIntValue(), v[2].getIntValue(), v[3].getIntValue() });
        }

        return report (args[1] + " and " + args[4] + " show the same editor",
                       screen_checks::checkUnchanged (shotFrom (args, 1), shotFrom (args, 4), except));
    }

    if (command == "note" && args.size() == 5 && isLetter (args[3]))
        return report (args[1] + " holds one " + args[3] + " at velocity " + args[4],
                       recording_checks::checkSingleNote (fileFrom (args[1]), fileFrom (args[2]), (char) args[3][0],
                                                          args[4].getIntValue()));

    if (command == "silence" && args.size() == 2)
        return report (args[1] + " is silent", recording_checks::checkSilence (fileFrom (args[1])));

    if (command == "state" && args.size() == 2)
        return report (args[1] + " holds the state record", settings_checks::checkSavedState (fileFrom (args[1])));

    // Reached for an unknown command, a wrong argument count, or a letter or state that failed
    // validation above.
    std::cerr << usage;
    return 2;
}
