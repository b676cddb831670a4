/*
 * Gives the editor tests a clock they control, mouse clicks delivered straight to a component,
 * note-ons pushed through the processor's audio path, and a way to count repaints and check
 * painted pixels. Every test in the process shares nowMs, so a test writes it before building an
 * editor with testClock and again before each step it times. runBlock and playNote need
 * prepareToPlay to have been called first. takeQueuedEvents drains whatever key presses queued in
 * the keyboard state, and the colour helpers turn ARGB words into channel doubles, so that a
 * painted pixel can be compared with a gradient's expected value.
 */
#pragma once

// Helpers shared by the editor's tests: a clock the test sets, synthetic
// mouse events, the keyboard state's queue, repaint counting and pixel maths.

#include <juce_audio_processors/juce_audio_processors.h>
#include <gtest/gtest.h>

#include "engine/VorelProcessor.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace editortest
{
    // An inline variable has one instance across every translation unit, so testClock returns
    // whatever value the test last wrote here.
    inline double nowMs = 0.0;
    inline double testClock() { return nowMs; }

    // The event and originating component are both the target, and the event time equals the
    // mouse-down time with a click count of 1. The default position (10, 10) lies inside a 58 by
    // 38 key.
    inline juce::MouseEvent mouseEvent (juce::Component& target, juce::ModifierKeys::Flags button,
                                        juce::Point<float> position = { 10.0f, 10.0f })
    {
        const auto now = juce::Time::getCurrentTime();
        return { juce::Desktop::getInstance().getMainMouseSource(), position, juce::ModifierKeys (button),
                 juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                 juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                 juce::MouseInputSource::defaultTiltY, &target, &target, now, position, now, 1, false };
    }

    inline void click (juce::Component& key, juce::ModifierKeys::Flags button = juce::ModifierKeys::leftButtonModifier)
    {
        // Calls the handlers directly instead of going through the desktop, so no window or
        // message loop is needed; both events carry the same button flags.
        key.mouseDown (mouseEvent (key, button));
        key.mouseUp (mouseEvent (key, button));
    }

    // Empties the keyboard state's queue, as the audio thread's merge would.
    inline std::vector<juce::MidiMessage> takeQueuedEvents (VorelProcessor& processor)
    {
        juce::MidiBuffer buffer;
        // With the last argument true, events queued by the keyboard state's noteOn and noteOff
        // calls are added to the buffer across 512 samples, which leaves the queue empty for the
        // next call.
        processor.keyboardState.processNextMidiBuffer (buffer, 0, 512, true);

        std::vector<juce::MidiMessage> events;
        for (const auto metadata : buffer)
            events.push_back (metadata.getMessage());

        return events;
    }

    // One audio block with the given incoming MIDI; the processor must be prepared.
    inline void runBlock (VorelProcessor& processor, juce::MidiBuffer midi = {})
    {
        // Two channels of 512 frames match the block size the tests pass to prepareToPlay.
        juce::AudioBuffer<float> audio (2, 512);
        processor.processBlock (audio, midi);
    }

    inline void playNote (VorelProcessor& processor, int note, juce::uint8 velocity = 100)
    {
        juce::MidiBuffer midi;
        // A note-on on channel 1 at sample 0 of a single block. The processor sees it in that
        // block, and the editor shows it only after its next tick.
        midi.addEvent (juce::MidiMessage::noteOn (1, note, velocity), 0);
        runBlock (processor, midi);
    }

    // Counts whole-component repaints; a child's repaint reaches it as a partial one.
    struct RepaintCounter : public juce::CachedComponentImage
    {
        void paint (juce::Graphics&) override {}
        // Returning true tells the component that the cached image handled the invalidation.
        bool invalidateAll() override { ++wholeRepaints; return true; }
        // Partial invalidations, such as a child's repaint, return true without being counted.
        bool invalidate (const juce::Rectangle<int>&) override { return true; }
        void releaseResources() override {}

        int wholeRepaints = 0;
    };

    //==========================================================================
    struct Rgb
    {
        // Doubles on a 0 to 255 scale keep the fractions that mix and gradientAt produce.
        double r, g, b;
    };

    inline Rgb rgb (juce::uint32 argb)
    {
        // Alpha is dropped. For example, 0xff102030 gives (16, 32, 48).
        return { static_cast<double> ((argb >> 16) & 0xff), static_cast<double> ((argb >> 8) & 0xff), static_cast<double> (argb & 0xff) };
    }

    inline Rgb rgb (juce::Colour c)
    {
        return { static_cast<double> (c.getRed()), static_cast<double> (c.getGreen()), static_cast<double> (c.getBlue()) };
    }

    inline Rgb mix (Rgb below, Rgb above, double alpha)
    {
        // alpha 0 gives below and alpha 1 gives above; a red of 0 under 255 at alpha 0.5 gives
        // 127.5.
        return { below.r + (above.r - below.r) * alpha,
                 below.g + (above.g - below.g) * alpha,
                 below.b + (above.b - below.b) * alpha };
    }

    // The colour a two-stop linear gradient gives the pixel at (x, y): the
    // renderer evaluates it at the pixel's integer corner.
    inline Rgb gradientAt (juce::uint32 colour1, double x1, double y1,
                           juce::uint32 colour2, double x2, double y2, int x, int y)
    {
        const auto dx = x2 - x1, dy = y2 - y1;
        // t is the pixel's projection onto the line between the two stops, as a fraction of that
        // line's length, clamped to the ends. From (3, 3) to (55, 31) the pixel (8, 24) gives
        // (5·52 + 21·28) / (52² + 28²) = 848 / 3488 ≈ 0.24.
        const auto t = std::clamp (((x - x1) * dx + (y - y1) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        return mix (rgb (colour1), rgb (colour2), t);
    }

    inline double maxChannelDifference (Rgb a, Rgb b)
    {
        return std::max ({ std::abs (a.r - b.r), std::abs (a.g - b.g), std::abs (a.b - b.b) });
    }

    // Passes when no channel differs by more than tolerance, which is 2 levels by default. Alpha
    // is not compared.
    inline ::testing::AssertionResult colourNear (const juce::Image& image, int x, int y, Rgb expected, double tolerance = 2.0)
    {
        const auto actual = image.getPixelAt (x, y);
        const auto difference = maxChannelDifference (rgb (actual), expected);

        if (difference <= tolerance)
            return ::testing::AssertionSuccess();

        return ::testing::AssertionFailure()
               << "pixel (" << x << ", " << y << ") is " << actual.toDisplayString (true)
               << ", expected about rgb(" << expected.r << ", " << expected.g << ", " << expected.b << ")";
    }

    // Compares all 32 bits, alpha included, so a blended pixel fails here even when colourNear
    // would accept it.
    inline ::testing::AssertionResult colourIs (const juce::Image& image, int x, int y, juce::uint32 argb)
    {
        const auto actual = image.getPixelAt (x, y).getARGB();

        if (actual == argb)
            return ::testing::AssertionSuccess();

        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is 0x" << juce::String::toHexString (actual)
                                             << ", expected 0x" << juce::String::toHexString (argb);
    }

    inline void writePng (const juce::Image& image, const juce::String& fileName)
    {
        // Written beside the test executable.
        const auto file = juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                              .getParentDirectory().getChildFile (fileName);
        // FileOutputStream appends to a file that already exists, so an older image is deleted
        // first.
        file.deleteFile();

        juce::FileOutputStream stream (file);
        // ASSERT_TRUE in a void function fails the test and returns at once, so nothing is written
        // to a stream that did not open.
        ASSERT_TRUE (stream.openedOk());
        ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (image, stream));
    }
}
