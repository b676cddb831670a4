// The letter keys: the notes they queue for each kind of press, the grid the
// editor lays them out in, and the colours they paint in each state.

#include "EditorTestSupport.h"

#include "editor/LetterButton.h"
#include "editor/VorelEditor.h"

using namespace editortest;

namespace
{
    constexpr int letterK = 10;
    constexpr int noteK = 77;

    struct QueuedNote
    {
        bool on;
        int note;
        int velocity; // note-ons only

        bool operator== (const QueuedNote& other) const { return on == other.on && note == other.note && velocity == other.velocity; }
    };

    std::ostream& operator<< (std::ostream& os, const QueuedNote& n)
    {
        return os << (n.on ? "on " : "off ") << n.note << " v" << n.velocity;
    }

    // The queued events as notes; anything else, or any channel but 1, fails.
    std::vector<QueuedNote> takeQueuedNotes (VorelProcessor& processor)
    {
        std::vector<QueuedNote> notes;

        for (const auto& m : takeQueuedEvents (processor))
        {
            EXPECT_TRUE (m.isNoteOnOrOff()) << m.getDescription();
            EXPECT_EQ (m.getChannel(), 1);
            notes.push_back ({ m.isNoteOn(), m.getNoteNumber(), m.isNoteOn() ? m.getVelocity() : 0 });
        }

        return notes;
    }

    const QueuedNote noteOnK { true, noteK, 102 }; // velocity 0.8 as a MIDI byte
    const QueuedNote noteOffK { false, noteK, 0 };

    struct KeyFixture : public ::testing::Test
    {
        VorelProcessor processor;
        LetterButton key { "K", letterK, processor };
        int handlerRuns = 0;
        bool noteWasOnInHandler = false;

        void SetUp() override
        {
            key.setBounds (0, 0, 58, 38);
            key.setVisible (true); // as in the editor; a hidden button ignores the mouse
            key.onPress = [this]
            {
                ++handlerRuns;
                noteWasOnInHandler = processor.keyboardState.isNoteOn (1, noteK);
            };
        }
    };
}

//==============================================================================
struct PressCase
{
    const char* name;
    juce::ModifierKeys::Flags button;
    bool plays;
};

void PrintTo (const PressCase& c, std::ostream* os) { *os << c.name; }

class KeyPresses : public KeyFixture, public ::testing::WithParamInterface<PressCase> {};

TEST_P (KeyPresses, QueueTheLettersNotes)
{
    const auto& c = GetParam();

    key.mouseDown (mouseEvent (key, c.button));
    EXPECT_TRUE (key.isDown());
    EXPECT_EQ (handlerRuns, c.plays ? 1 : 0);
    EXPECT_FALSE (noteWasOnInHandler); // the handler runs before the note-on
    EXPECT_EQ (takeQueuedNotes (processor), c.plays ? std::vector<QueuedNote> { noteOnK } : std::vector<QueuedNote> {});

    key.mouseUp (mouseEvent (key, c.button));
    EXPECT_FALSE (key.isDown());
    EXPECT_EQ (takeQueuedNotes (processor), c.plays ? std::vector<QueuedNote> { noteOffK } : std::vector<QueuedNote> {});
    EXPECT_EQ (handlerRuns, c.plays ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P (Buttons, KeyPresses,
                          ::testing::Values (PressCase { "Left", juce::ModifierKeys::leftButtonModifier, true },
                                             PressCase { "Middle", juce::ModifierKeys::middleButtonModifier, true },
                                             PressCase { "Right", juce::ModifierKeys::rightButtonModifier, false }),
                          [] (const ::testing::TestParamInfo<PressCase>& caseInfo) { return std::string (caseInfo.param.name); });

TEST_F (KeyFixture, RightReleaseEndsANoteHeldByIncomingMidi)
{
    juce::MidiBuffer incoming;
    incoming.addEvent (juce::MidiMessage::noteOn (1, noteK, static_cast<juce::uint8> (90)), 0);
    processor.keyboardState.processNextMidiBuffer (incoming, 0, 512, false);
    ASSERT_TRUE (processor.keyboardState.isNoteOn (1, noteK));

    click (key, juce::ModifierKeys::rightButtonModifier);

    EXPECT_EQ (handlerRuns, 0);
    EXPECT_EQ (takeQueuedNotes (processor), std::vector<QueuedNote> { noteOffK });
}

TEST_F (KeyFixture, ReleaseAfterDraggingOffStillEndsTheNote)
{
    const juce::Point<float> elsewhere { -40.0f, 120.0f };

    key.mouseDown (mouseEvent (key, juce::ModifierKeys::leftButtonModifier));
    static_cast<juce::Component&> (key).mouseDrag (mouseEvent (key, juce::ModifierKeys::leftButtonModifier, elsewhere));
    key.mouseUp (mouseEvent (key, juce::ModifierKeys::leftButtonModifier, elsewhere));

    EXPECT_EQ (takeQueuedNotes (processor), (std::vector<QueuedNote> { noteOnK, noteOffK }));
}

TEST_F (KeyFixture, TwoQuickPressesQueueTwoNotesEachWithItsRelease)
{
    click (key);
    click (key);

    EXPECT_EQ (handlerRuns, 2);
    EXPECT_EQ (takeQueuedNotes (processor), (std::vector<QueuedNote> { noteOnK, noteOffK, noteOnK, noteOffK }));
}

TEST_F (KeyFixture, KeyWithoutAHandlerStillPlays)
{
    key.onPress = nullptr;
    click (key);

    EXPECT_EQ (takeQueuedNotes (processor), (std::vector<QueuedNote> { noteOnK, noteOffK }));
}

// Return on a focused key goes down the framework's click path, which the key
// leaves alone. The click is posted, so this test runs the message loop until
// it has been delivered; the loop cannot be restarted afterwards in this
// process, which is why no other test here depends on it.
TEST_F (KeyFixture, ReturnOnAFocusedKeyPlaysNothing)
{
    struct ClickCounter : public juce::Button::Listener
    {
        void buttonClicked (juce::Button*) override { ++clicks; }
        int clicks = 0;
    } clickCounter;

    key.addListener (&clickCounter);

    EXPECT_TRUE (static_cast<juce::Component&> (key).keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));

    juce::MessageManager::callAsync ([] { juce::MessageManager::getInstance()->stopDispatchLoop(); });
    juce::MessageManager::getInstance()->runDispatchLoop();

    EXPECT_EQ (clickCounter.clicks, 1); // the click did happen
    EXPECT_EQ (handlerRuns, 0);
    EXPECT_TRUE (takeQueuedNotes (processor).empty());

    key.removeListener (&clickCounter);
}

//==============================================================================
TEST (KeyLayout, TwentySixKeysInLetterOrderOnTheGrid)
{
    VorelProcessor processor;
    VorelEditor editor (processor, testClock);

    const int columns[] = { 80, 147, 214, 281, 348, 415, 482 };
    const int rows[] = { 396, 445, 494, 543 };

    const auto checkLayout = [&]
    {
        ASSERT_EQ (editor.getNumChildComponents(), 26);

        for (int i = 0; i < 26; ++i)
        {
            const auto letter = juce::String::charToString (static_cast<juce::juce_wchar> ('A' + i));
            SCOPED_TRACE (letter.toStdString());

            auto* key = dynamic_cast<LetterButton*> (editor.getChildComponent (i));
            ASSERT_NE (key, nullptr);
            EXPECT_EQ (key->getButtonText(), letter);
            EXPECT_EQ (key->getName(), letter);
            EXPECT_TRUE (key->isVisible());
            EXPECT_EQ (key->getBounds(), juce::Rectangle<int> (columns[i % 7], rows[i / 7], 58, 38));
        }
    };

    checkLayout();

    // The grid is fixed: neither another layout pass nor another size moves a key.
    editor.resized();
    checkLayout();
    editor.setSize (800, 900);
    checkLayout();
}

//==============================================================================
namespace
{
    constexpr juce::uint32 baseShadow = 0xff152638;

    struct FaceColours
    {
        juce::uint32 top, brightTop, bottom;
    };

    constexpr FaceColours vowelFace { 0xffffdf4c, 0xffffe25f, 0xffcfa52b };
    constexpr FaceColours consonantFace { 0xffeb5939, 0xffed6a4e, 0xffb73524 };

    juce::Image paintKey (VorelProcessor& processor, int letterIndex, juce::Button::ButtonState state, int height = 38)
    {
        LetterButton key (juce::String::charToString (static_cast<juce::juce_wchar> ('A' + letterIndex)), letterIndex, processor);
        key.setBounds (0, 0, 58, height);
        key.setState (state);
        return key.createComponentSnapshot (key.getLocalBounds());
    }

    // Face probes lie clear of the letter, the rim and the gloss.
    Rgb faceAt (const FaceColours& face, bool highlighted, bool down, int x, int y)
    {
        const auto faceTop = down ? 5.0 : 3.0;
        const auto faceBottom = down ? 36.0 : 31.0;
        return gradientAt (highlighted ? face.brightTop : face.top, 3.0, faceTop, face.bottom, 55.0, faceBottom, x, y);
    }
}

TEST (KeyPainting, OnlyAEIOAndUAreVowelKeys)
{
    VorelProcessor processor;
    const juce::String vowels ("AEIOU");

    for (int i = 0; i < 26; ++i)
    {
        const auto letter = static_cast<juce::juce_wchar> ('A' + i);
        SCOPED_TRACE (juce::String::charToString (letter).toStdString());

        const auto& face = vowels.containsChar (letter) ? vowelFace : consonantFace;
        const auto image = paintKey (processor, i, juce::Button::buttonNormal);
        EXPECT_TRUE (colourNear (image, 8, 24, faceAt (face, false, false, 8, 24)));
    }
}

struct KeyStateCase
{
    const char* name;
    int letterIndex;
    juce::Button::ButtonState state;
};

void PrintTo (const KeyStateCase& c, std::ostream* os) { *os << c.name; }

class KeyStates : public ::testing::TestWithParam<KeyStateCase> {};

TEST_P (KeyStates, PaintFaceRimAndSide)
{
    const auto& c = GetParam();
    const auto& face = c.letterIndex == 20 ? vowelFace : consonantFace;
    const auto down = c.state == juce::Button::buttonDown;
    const auto highlighted = c.state != juce::Button::buttonNormal; // a key that is down is highlighted too

    VorelProcessor processor;
    const auto image = paintKey (processor, c.letterIndex, c.state);

    // Face, below the gloss and left of the letter.
    const auto faceY = down ? 26 : 24;
    EXPECT_TRUE (colourNear (image, 8, faceY, faceAt (face, highlighted, down, 8, faceY)));

    // Rim along the face's top: white at 0x80 up, at 0x1f down.
    const auto rimY = down ? 6 : 4;
    EXPECT_TRUE (colourNear (image, 29, rimY, mix (faceAt (face, highlighted, down, 29, rimY), rgb (0xffffffff), (down ? 0x1f : 0x80) / 255.0)));

    // The dark side shows below the face, less of it while pressed.
    EXPECT_TRUE (colourIs (image, 29, down ? 37 : 34, baseShadow));
    EXPECT_EQ (image.getPixelAt (29, 35).getARGB() == baseShadow, ! down);

    // Nothing outside the reduced area.
    EXPECT_EQ (image.getPixelAt (29, 1).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (1, 20).getAlpha(), 0);
}

INSTANTIATE_TEST_SUITE_P (VowelAndConsonant, KeyStates,
                          ::testing::Values (KeyStateCase { "UUp", 20, juce::Button::buttonNormal },
                                             KeyStateCase { "UOver", 20, juce::Button::buttonOver },
                                             KeyStateCase { "UDown", 20, juce::Button::buttonDown },
                                             KeyStateCase { "YUp", 24, juce::Button::buttonNormal },
                                             KeyStateCase { "YOver", 24, juce::Button::buttonOver },
                                             KeyStateCase { "YDown", 24, juce::Button::buttonDown }),
                          [] (const ::testing::TestParamInfo<KeyStateCase>& caseInfo) { return std::string (caseInfo.param.name); });

TEST (KeyPainting, KeyTooSmallForTheFaceDrawsNoFace)
{
    // 8 high: the face's height clamps at 0 instead of turning negative,
    // which would fold it up over the rows above the key's area.
    VorelProcessor processor;

    for (const auto state : { juce::Button::buttonNormal, juce::Button::buttonDown })
    {
        const auto image = paintKey (processor, letterK, state, 8);

        // Away from the middle, where the letter itself may reach up.
        for (int x = 0; x < 58; ++x)
        {
            if (x >= 16 && x < 42)
                continue;

            EXPECT_EQ (image.getPixelAt (x, 0).getAlpha(), 0) << "x " << x;
            EXPECT_EQ (image.getPixelAt (x, 1).getAlpha(), 0) << "x " << x;
        }

        EXPECT_TRUE (colourIs (image, 12, 7, baseShadow));
    }
}
