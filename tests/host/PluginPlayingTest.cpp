/*
 * Plays the hosted instrument by MIDI at sample positions. It checks every output channel sample
 * by sample against the expectation worked out from the recordings, then checks for silence to the
 * end. The cases cover where a note starts within a block, and release messages and unused notes
 * leaving a letter untouched. They also cover a new letter replacing the sounding one, the same
 * letter restarting, a mono output, a 48 kHz device and unusable rates. Each test makes its own
 * instance, so nothing carries over between tests.
 */
#include <gtest/gtest.h>

#include "ExactComparison.h"
#include "HostedPlugin.h"

#include <cmath>
#include <limits>

// The plug-in played by a host's MIDI, heard at its output.

namespace
{
    using hosted_plugin::TimedMessage;

    // The notes that the tests pair with the recordings of 'K' and 'A'.
    constexpr int noteK = 77;
    constexpr int noteA = 60;

    // EXPECT_NE records the reason but cannot end the test from a helper that returns a value, so
    // every caller follows with ASSERT_NE on the result.
    std::unique_ptr<juce::AudioPluginInstance> makePlugin (double rate)
    {
        juce::String error;
        auto plugin = hosted_plugin::create (rate, error);
        EXPECT_NE (plugin, nullptr) << error;
        return plugin;
    }

    // channel is 1-based, as juce::MidiMessage::noteOn takes it.
    juce::MidiMessage noteOn (int note, int velocityByte, int channel = 1)
    {
        return juce::MidiMessage::noteOn (channel, note, (juce::uint8) velocityByte);
    }

    // Both channels of out hold the note from start, then silence to the end.
    void expectNoteThenSilence (const juce::AudioBuffer<float>& out, int start, const std::vector<float>& expected)
    {
        // An empty expectation comes from a recording that could not be read. Comparing against it
        // would check nothing of the note.
        ASSERT_FALSE (expected.empty()) << "the asset could not be read";

        // Every output channel must carry the same note, so mono and stereo layouts are checked
        // alike.
        for (int ch = 0; ch < out.getNumChannels(); ++ch)
        {
            const auto* data = out.getReadPointer (ch);
            EXPECT_EQ (letter_sound::compareNote (data, out.getNumSamples(), start, expected), "") << "channel " << ch;
            // Silence is required from just past the expectation, which already ends with the
            // voice's trailing zero, to the end of the render.
            EXPECT_EQ (letter_sound::checkSilent (data, start + (int) expected.size(), out.getNumSamples()), "")
                << "channel " << ch;
        }
    }
}

// One note to play: the note number, the letter whose recording it should sound, the velocity
// byte, the 1-based MIDI channel and the sample where the message goes.
struct NoteCase
{
    int note;
    char letter;
    int velocityByte;
    int channel;
    // With blocks of 512, 300 lies inside the first block, 511 is its last sample and 512 is the
    // first of the second. Each block edge of the offset handling is therefore reached.
    int startSample;
};

class HostPlayingNote : public testing::TestWithParam<NoteCase> {};

TEST_P (HostPlayingNote, RendersTheLetterFromItsStartAtItsLevel)
{
    const auto c = GetParam();
    auto plugin = makePlugin (44100.0);
    ASSERT_NE (plugin, nullptr);

    const auto expected = letter_sound::expectedNote (hosted_plugin::letter (c.letter), 44100.0, c.velocityByte);
    // The render covers the lead-in, the whole note and 4096 more samples, so silence after the
    // note is checked over that tail.
    const auto out = hosted_plugin::render (*plugin, c.startSample + (int) expected.size() + 4096,
                                            { { c.startSample, noteOn (c.note, c.velocityByte, c.channel) } });
    ASSERT_EQ (out.getNumChannels(), 2);
    // Nothing may sound before the note. For a start of 0 this range is empty.
    EXPECT_EQ (letter_sound::checkSilent (out.getReadPointer (0), 0, c.startSample), "");
    expectNoteThenSilence (out, c.startSample, expected);
}

// Channels 1, 5 and 16 are all expected to play the same letter. Velocity 1 on 'Z' expects the
// quietest level, 1/127 of full.
INSTANTIATE_TEST_SUITE_P (HostPlaying, HostPlayingNote,
                          testing::Values (NoteCase { noteK, 'K', 102, 1, 0 },      // a key click's velocity
                                           NoteCase { noteK, 'K', 127, 1, 300 },    // inside a block
                                           NoteCase { noteA, 'A', 64, 16, 511 },    // last sample of a block
                                           NoteCase { 103, 'Z', 1, 5, 512 }));      // first of the next

// Nothing but a new letter ends a letter early.
struct ReleaseCase
{
    // Label shown by SCOPED_TRACE so a failure names the case.
    const char* what;
    std::vector<juce::MidiMessage> messages; // sent 2000 samples into the note
};

class HostPlayingRelease : public testing::TestWithParam<ReleaseCase> {};

TEST_P (HostPlayingRelease, DoesNotShortenTheLetter)
{
    const auto& c = GetParam();
    auto plugin = makePlugin (44100.0);
    ASSERT_NE (plugin, nullptr);

    const auto expected = letter_sound::expectedNote (hosted_plugin::letter ('K'), 44100.0, 102);
    // Every release message shares position 2000, so a pedal press and its release reach the
    // plug-in in the same block.
    std::vector<TimedMessage> messages { { 0, noteOn (noteK, 102) } };

    for (const auto& m : c.messages)
        messages.push_back ({ 2000, m });

    // The whole unshortened 'K' must still match. Any message that ended the voice early would
    // leave silence where sound is expected.
    const auto out = hosted_plugin::render (*plugin, (int) expected.size() + 4096, messages);
    SCOPED_TRACE (c.what);
    expectNoteThenSilence (out, 0, expected);
}

INSTANTIATE_TEST_SUITE_P (
    HostPlaying, HostPlayingRelease,
    testing::Values (ReleaseCase { "note-off", { juce::MidiMessage::noteOff (1, noteK, (juce::uint8) 64) } },
                     ReleaseCase { "note-on with velocity 0", { noteOn (noteK, 0) } },
                     ReleaseCase { "all notes off", { juce::MidiMessage::allNotesOff (1) } },
                     ReleaseCase { "all sound off", { juce::MidiMessage::allSoundOff (1) } },
                     ReleaseCase { "sustain pedal pressed and released",
                                   { juce::MidiMessage::controllerEvent (1, 64, 127),
                                     juce::MidiMessage::controllerEvent (1, 64, 0) } }));

TEST (HostPlaying, ANewLetterCutsTheSoundingOne)
{
    auto plugin = makePlugin (44100.0);
    ASSERT_NE (plugin, nullptr);

    constexpr int cutAt = 5000;
    const auto k = letter_sound::expectedNote (hosted_plugin::letter ('K'), 44100.0, 102);
    const auto a = letter_sound::expectedNote (hosted_plugin::letter ('A'), 44100.0, 90);
    // The cut must fall before 'K' ends, or there would be nothing to cut.
    ASSERT_GT ((int) k.size(), cutAt);

    const auto out = hosted_plugin::render (*plugin, cutAt + (int) a.size() + 4096,
                                            { { 0, noteOn (noteK, 102) }, { cutAt, noteOn (noteA, 90) } });

    // Only the first cutAt samples of 'K' are expected. Passing cutAt as the rendered length keeps
    // compareNote from looking further.
    const std::vector<float> kUntilCut (k.begin(), k.begin() + cutAt);
    for (int ch = 0; ch < 2; ++ch)
        EXPECT_EQ (letter_sound::compareNote (out.getReadPointer (ch), cutAt, 0, kUntilCut), "") << "channel " << ch;

    // From cutAt on, 'A' must sound alone and then fall silent. Any remaining 'K' would add to it
    // and fail the comparison.
    expectNoteThenSilence (out, cutAt, a);
}

TEST (HostPlaying, TheSameLetterAgainStartsItAgain)
{
    auto plugin = makePlugin (44100.0);
    ASSERT_NE (plugin, nullptr);

    constexpr int againAt = 3000;
    const auto k = letter_sound::expectedNote (hosted_plugin::letter ('K'), 44100.0, 102);
    const auto out = hosted_plugin::render (*plugin, againAt + (int) k.size() + 4096,
                                            { { 0, noteOn (noteK, 102) }, { againAt, noteOn (noteK, 102) } });
    // Only the second start is checked. From againAt the output must equal a fresh 'K', so the
    // first 'K' cannot still be sounding underneath.
    expectNoteThenSilence (out, againAt, k);
}

class HostPlayingOtherNote : public testing::TestWithParam<int> {};

TEST_P (HostPlayingOtherNote, IsSilentAndLeavesALetterSounding)
{
    const auto note = GetParam();
    auto plugin = makePlugin (44100.0);
    ASSERT_NE (plugin, nullptr);

    // Played alone, the note must give nothing for 8192 samples.
    const auto alone = hosted_plugin::render (*plugin, 8192, { { 0, noteOn (note, 127) } });
    for (int ch = 0; ch < 2; ++ch)
        EXPECT_EQ (letter_sound::checkSilent (alone.getReadPointer (ch), 0, alone.getNumSamples()), "")
            << "note " << note << ", channel " << ch;

    const auto k = letter_sound::expectedNote (hosted_plugin::letter ('K'), 44100.0, 102);
    // Sent 2000 samples into 'K', the other note must leave 'K' exactly as if it had played alone.
    const auto out = hosted_plugin::render (*plugin, (int) k.size() + 4096,
                                            { { 0, noteOn (noteK, 102) }, { 2000, noteOn (note, 127) } });
    expectNoteThenSilence (out, 0, k);
}

// 59 and 61 sit on either side of noteA (60), and 104 sits one above the note the 'Z' case plays
// (103).
INSTANTIATE_TEST_SUITE_P (HostPlaying, HostPlayingOtherNote, testing::Values (59, 61, 104));

TEST (HostPlaying, AMonoOutputIsAcceptedAndPlays)
{
    auto plugin = makePlugin (44100.0);
    ASSERT_NE (plugin, nullptr);

    // The layout is changed while resources are released, and the instance is prepared again
    // afterwards, the order a host follows for a bus change.
    plugin->releaseResources();
    juce::AudioProcessor::BusesLayout mono;
    mono.outputBuses.add (juce::AudioChannelSet::mono());
    ASSERT_TRUE (plugin->setBusesLayout (mono));
    EXPECT_EQ (plugin->getTotalNumOutputChannels(), 1);
    plugin->prepareToPlay (44100.0, 512);

    const auto k = letter_sound::expectedNote (hosted_plugin::letter ('K'), 44100.0, 102);
    const auto out = hosted_plugin::render (*plugin, (int) k.size() + 4096, { { 0, noteOn (noteK, 102) } });
    // render sizes its buffer from the channel counts, so a single channel here confirms the new
    // layout took effect.
    ASSERT_EQ (out.getNumChannels(), 1);
    expectNoteThenSilence (out, 0, k);
}

TEST (HostPlaying, At48kHzTheLetterKeepsItsRecordedPitch)
{
    auto plugin = makePlugin (48000.0);
    ASSERT_NE (plugin, nullptr);

    const auto recording = hosted_plugin::letter ('K');
    // At 48000 expectedNote steps by recordedRate / 48000, so the note is longer in samples than
    // the recording.
    const auto k = letter_sound::expectedNote (recording, 48000.0, 102);
    const auto out = hosted_plugin::render (*plugin, (int) k.size() + 4096, { { 0, noteOn (noteK, 102) } });
    expectNoteThenSilence (out, 0, k);

    // At its recorded pitch the letter lasts as long in seconds as its
    // recording: its last sound comes 48000 / 44100 times as many samples in.
    auto lastNonZero = [] (const float* data, int length)
    {
        // Trims trailing silent samples and returns the index of the last sounding one, or -1 when
        // all are silent.
        while (length > 0 && exact::isSilent (data[length - 1]))
            --length;
        return length - 1;
    };

    const auto recordedLast = lastNonZero (recording.samples.data(), (int) recording.samples.size());
    const auto renderedLast = lastNonZero (out.getReadPointer (0), out.getNumSamples());
    // For example, a last sound at index 10000 in a 44100 Hz recording should land near 10000 ×
    // 48000 / 44100 ≈ 10884, within two samples.
    EXPECT_NEAR (renderedLast, recordedLast * 48000.0 / recording.sampleRate, 2.0);
}

// A host that prepares the plug-in with a rate that is no rate hears nothing,
// not a crash or garbage; the next usable rate plays as ever.
class HostPlayingUnusableRate : public testing::TestWithParam<double> {};

TEST_P (HostPlayingUnusableRate, IsSilentUntilAUsableRateIsPrepared)
{
    const auto rate = GetParam();
    auto plugin = makePlugin (44100.0);
    ASSERT_NE (plugin, nullptr);

    // create has already prepared the instance at 44100, so this second preparation at the
    // unusable rate must take over.
    plugin->prepareToPlay (rate, 512);
    // Two letters, the second at 20000 in a later block, must both stay silent.
    const auto silent = hosted_plugin::render (*plugin, 30000, { { 0, noteOn (noteK, 127) }, { 20000, noteOn (noteA, 127) } });
    for (int ch = 0; ch < silent.getNumChannels(); ++ch)
        EXPECT_EQ (letter_sound::checkSilent (silent.getReadPointer (ch), 0, silent.getNumSamples()), "")
            << "at " << rate << " Hz, channel " << ch;

    // Preparing at 44100 again must bring playing back, with the note starting inside the first
    // block at 300.
    plugin->prepareToPlay (44100.0, 512);
    const auto k = letter_sound::expectedNote (hosted_plugin::letter ('K'), 44100.0, 102);
    const auto out = hosted_plugin::render (*plugin, 300 + (int) k.size() + 4096, { { 300, noteOn (noteK, 102) } });
    expectNoteThenSilence (out, 300, k);
}

// Zero, a negative rate, NaN and both infinities. NaN compares false with every number, so it
// stands as a case of its own beside zero and the negatives.
INSTANTIATE_TEST_SUITE_P (HostPlaying, HostPlayingUnusableRate,
                          testing::Values (0.0, -44100.0, std::nan (""), std::numeric_limits<double>::infinity(),
                                           -std::numeric_limits<double>::infinity()));
