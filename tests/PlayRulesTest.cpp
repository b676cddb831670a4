/*
 * Plays MIDI through the processor with the render helper and checks the rules for playing
 * letters. Each letter note starts its sample from the beginning and cuts any letter still
 * sounding, other notes do nothing, and releases never shorten a letter. The tests also check how
 * lastTrigger counts letters, and how host notes, keyboard-state events, block sizes, sample rates
 * and output layouts affect what is heard. Only releaseResources or a change of rate cuts a letter
 * at once. Sample checks compare the output with decodeLetter scaled by velocity and outputGain.
 */
#include "ExactComparison.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace testing_support;

namespace
{
    // Letter indices, counting A as 0.
    constexpr int A = 0, C = 2, D = 3, E = 4, K = 10;
    constexpr int attackSamples = 50; // the sounds' 1 ms attack, rounded up at 44.1 kHz

    class PlayRules : public ::testing::Test
    {
    protected:
        // Every test starts prepared at defaultRate with 512-sample blocks; tests needing another
        // state build their own processor.
        void SetUp() override { processor.prepareToPlay (defaultRate, 512); }

        // Going by the expected values, the word keeps the count of letter triggers above the low
        // byte and the last letter plus one in it. One K (letter 10) gives 0x10B, a second K gives
        // 0x20B, and 0 means nothing has triggered.
        juce::uint64 word() const { return processor.lastTrigger.load(); }

        // Checks that channel ch of out holds the letter from position start
        // on, at the given velocity, once the attack is over.
        void expectLetterAt (const juce::AudioBuffer<float>& out, int letter, int start, float velocity, int until = -1, int ch = 0)
        {
            const auto ref = decodeLetter (letter);
            // until, when given, ends the check early for a letter cut by a later one; otherwise
            // the check runs to the letter's end or the buffer's, whichever comes first.
            const auto end = until < 0 ? juce::jmin (out.getNumSamples(), start + ref.getNumSamples()) : until;

            for (int i = start; i < end; ++i)
            {
                const auto expected = ref.getSample (0, i - start) * velocity * outputGain;
                const auto actual = out.getSample (ch, i);

                // During the attack the envelope may only lower the level, so the sample is
                // bounded by the reference; after the attack it must match within 1e-6.
                if (i - start < attackSamples)
                    ASSERT_LE (std::abs (actual), std::abs (expected) + 1.0e-6f) << "sample " << i;
                else
                    ASSERT_NEAR (actual, expected, 1.0e-6f) << "sample " << i;
            }
        }

        TestProcessor processor;
    };
}

TEST_F (PlayRules, ALetterNoteRecordsTheLetterAndPlaysItFromTheStart)
{
    // Renders 512 samples in one 512-sample block with the note at offset 100; the tests expect
    // letterOn without a velocity to play at 102 / 127.
    auto out = render (processor, 512, 512, { { 100, letterOn (K) } });
    EXPECT_EQ (word(), 0x10Bu);
    EXPECT_EQ (out.getMagnitude (0, 0, 100), 0.0f);
    expectLetterAt (out, K, 100, 102.0f / 127.0f);

    // The same note again restarts it and counts again.
    out = render (processor, 30000, 512, { { 8000, letterOn (K) } });
    // The processor keeps its state from the first render, so the note at 8000 restarts K and the
    // count reaches two.
    EXPECT_EQ (word(), 0x20Bu);
    expectLetterAt (out, K, 8000, 102.0f / 127.0f);
}

TEST_F (PlayRules, TheNewestLetterCutsTheSoundingOne)
{
    const auto out = render (processor, 30000, 512, { { 10, letterOn (C) }, { 300, letterOn (D) } });
    EXPECT_EQ (word(), 0x204u);
    // C is checked only up to sample 300, where D replaces it.
    expectLetterAt (out, C, 10, 102.0f / 127.0f, 300);
    expectLetterAt (out, D, 300, 102.0f / 127.0f);
}

TEST_F (PlayRules, NotesThatAreNoLettersAreSilentAndCutNothing)
{
    // A fresh processor playing E alone gives the exact output the mixed case must match.
    const auto letterAlone = [&]
    {
        VorelProcessor reference;
        reference.prepareToPlay (defaultRate, 512);
        return render (reference, 30000, 512, { { 0, letterOn (E) } });
    }();

    // Each of these notes is expected to be no letter's note, including both MIDI extremes 0 and
    // 127.
    for (int note : { 59, 61, 104, 0, 127 })
    {
        SCOPED_TRACE (note);
        VorelProcessor fresh;
        fresh.prepareToPlay (defaultRate, 512);

        const auto alone = render (fresh, 4096, 512, { { 0, juce::MidiMessage::noteOn (1, note, juce::uint8 (100)) } });
        EXPECT_EQ (alone.getMagnitude (0, 4096), 0.0f);
        EXPECT_EQ (fresh.lastTrigger.load(), 0u);

        // The same processor then plays E at 4096 and the other note at 9000. From 4096 on, the
        // output must equal the reference sample for sample, so the extra note neither sounds nor
        // cuts E.
        const auto out = render (fresh, 30000, 512,
                                 { { 0 + 4096, letterOn (E) }, { 9000, juce::MidiMessage::noteOn (1, note, juce::uint8 (100)) } });
        EXPECT_EQ (fresh.lastTrigger.load(), 0x105u);
        for (int i = 4096; i < 30000; ++i)
            ASSERT_EQ (out.getSample (0, i), letterAlone.getSample (0, i - 4096)) << i;
    }
}

TEST_F (PlayRules, StopsThatAllowATailNeverShortenALetter)
{
    const auto letterNote = noteForLetter (K);
    const auto letterLength = decodeLetter (K).getNumSamples();

    struct Case
    {
        const char* what;
        std::vector<juce::MidiMessage> messages;
    };

    // The pedal cases press the pedal, send a note-off and then lift the pedal, so the release
    // arrives with the lift.
    const Case cases[] = {
        { "note-off", { juce::MidiMessage::noteOff (1, letterNote) } },
        { "velocity-0 note-on", { juce::MidiMessage::noteOn (1, letterNote, juce::uint8 (0)) } },
        { "all sound off", { juce::MidiMessage::allSoundOff (1) } },
        { "all notes off", { juce::MidiMessage::allNotesOff (1) } },
        { "sustain released", { juce::MidiMessage::controllerEvent (1, 64, 127), juce::MidiMessage::noteOff (1, letterNote),
                                juce::MidiMessage::controllerEvent (1, 64, 0) } },
        { "sostenuto released", { juce::MidiMessage::controllerEvent (1, 66, 127), juce::MidiMessage::noteOff (1, letterNote),
                                  juce::MidiMessage::controllerEvent (1, 66, 0) } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        VorelProcessor fresh;
        fresh.prepareToPlay (defaultRate, 512);

        std::vector<TimedMessage> events { { 0, letterOn (K) } };
        // Stop messages land 1000 samples apart from 4000 on, after K has started at 0.
        int position = 3000;
        for (const auto& m : c.messages)
            events.push_back ({ position += 1000, m });

        const auto out = render (fresh, letterLength + 2048, 512, events);
        expectLetterAt (out, K, 0, 102.0f / 127.0f);
        // Channel 0 from letterLength + 1 for 2047 samples covers the rest of the render, which is
        // letterLength + 2048 long.
        EXPECT_EQ (out.getMagnitude (0, letterLength + 1, 2047), 0.0f) << "silent after its end";
        // Stops never add to the count: the word stays at one trigger of K.
        EXPECT_EQ (fresh.lastTrigger.load(), 0x10Bu);
    }
}

TEST_F (PlayRules, ChannelSixteenPlaysLikeChannelOne)
{
    VorelProcessor other;
    other.prepareToPlay (defaultRate, 512);

    const auto one = render (processor, 8192, 512, { { 0, letterOn (A, 1) } });
    const auto sixteen = render (other, 8192, 512, { { 0, letterOn (A, 16) } });

    EXPECT_EQ (processor.lastTrigger.load(), other.lastTrigger.load());
    // Compares the second output channel sample for sample.
    for (int i = 0; i < 8192; ++i)
        ASSERT_EQ (one.getSample (1, i), sixteen.getSample (1, i));
}

TEST_F (PlayRules, HardStopsCutTheLetterAtOnce)
{
    render (processor, 4096, 512, { { 0, letterOn (K) } });
    // releaseResources silences K although nothing was sent to stop it.
    processor.releaseResources();
    EXPECT_EQ (render (processor, 512, 512).getMagnitude (0, 512), 0.0f) << "after releaseResources";

    processor.prepareToPlay (defaultRate, 512);
    render (processor, 4096, 512, { { 0, letterOn (K) } });
    // Preparing again at the same rate keeps the voice going.
    processor.prepareToPlay (defaultRate, 512);
    EXPECT_GT (render (processor, 512, 512).getMagnitude (0, 512), 0.0f) << "the same rate lets it play on";

    processor.prepareToPlay (48000.0, 512);
    EXPECT_EQ (render (processor, 512, 512).getMagnitude (0, 512), 0.0f) << "a new rate cuts it";
    // The two K triggers give 0x20B.
    EXPECT_EQ (word(), 0x20Bu) << "neither touches the trigger word";
}

TEST_F (PlayRules, KeyEventsAreMergedIntoTheNextBlock)
{
    // Events queued on keyboardState reach the synthesiser only in the next processBlock.
    processor.keyboardState.noteOn (1, noteForLetter (K), 0.8f);
    auto out = render (processor, 512, 512);
    EXPECT_EQ (word(), 0x10Bu);
    EXPECT_GT (out.getMagnitude (0, 512), 0.0f);

    processor.keyboardState.noteOff (1, noteForLetter (K), 0.0f);
    out = render (processor, 512, 512);
    EXPECT_GT (out.getMagnitude (0, 512), 0.0f) << "the release does not shorten the letter";
    EXPECT_EQ (word(), 0x10Bu);
}

TEST_F (PlayRules, AKeyEventQueuedBeforePrepareIsDropped)
{
    processor.keyboardState.noteOn (1, noteForLetter (K), 0.8f);
    // The second prepareToPlay drops the note queued since the first, so nothing plays and nothing
    // is counted.
    processor.prepareToPlay (defaultRate, 512);

    EXPECT_EQ (render (processor, 2048, 512).getMagnitude (0, 2048), 0.0f);
    EXPECT_EQ (word(), 0u);
}

TEST_F (PlayRules, ALetterWithoutASoundCountsButNeitherSoundsNorCuts)
{
    // With K's sound removed, the K note at 5000 still counts (0x20B, last letter K), but E must
    // play on to its end unaltered.
    processor.removeLetterSound (K);

    const auto out = render (processor, 20000, 512, { { 0, letterOn (E) }, { 5000, letterOn (K) } });
    EXPECT_EQ (word(), 0x20Bu);
    expectLetterAt (out, E, 0, 102.0f / 127.0f);
}

TEST_F (PlayRules, AFullScaleSampleReachesTheGainTimesTheVelocity)
{
    // A constant 1.0 sample makes the peak equal the gain times velocity / 127 on both channels:
    // 0.65 at 127, and 0.65 × 102 / 127 ≈ 0.522 at 102.
    ASSERT_TRUE (processor.loadLetterSample (A, std::make_unique<ConstantReader> (4410, defaultRate, 1.0f)));

    for (auto [velocity, peak] : { std::pair { juce::uint8 (127), 0.65f }, std::pair { juce::uint8 (102), 0.65f * 102.0f / 127.0f } })
    {
        SCOPED_TRACE (int (velocity));
        const auto out = render (processor, 4096, 512, { { 0, letterOn (A, 1, velocity) } });
        EXPECT_NEAR (peakOf (out, 0), peak, 1.0e-5f);
        EXPECT_NEAR (peakOf (out, 1), peak, 1.0e-5f);
    }
}

TEST_F (PlayRules, AMonoOutputCarriesTheLetterAtTheSameLevel)
{
    VorelProcessor mono;
    // The output bus must switch to mono before preparing, so the processor renders a single
    // channel.
    ASSERT_TRUE (mono.setChannelLayoutOfBus (false, 0, juce::AudioChannelSet::mono()));
    EXPECT_EQ (mono.getTotalNumOutputChannels(), 1);
    mono.prepareToPlay (defaultRate, 512);

    // render's last argument asks for one output channel, whose channel 0 must match the stereo
    // render exactly.
    const auto monoOut = render (mono, 8192, 512, { { 0, letterOn (K) } }, 1);
    const auto stereoOut = render (processor, 8192, 512, { { 0, letterOn (K) } });

    for (int i = 0; i < 8192; ++i)
        ASSERT_EQ (monoOut.getSample (0, i), stereoOut.getSample (0, i));
}

TEST_F (PlayRules, AHostNoteStartsAtItsOffsetWhateverTheBlockSize)
{
    std::vector<juce::AudioBuffer<float>> outputs;

    // Offset 700 falls in block 700 at size 1, in block 10 at offset 60 at size 64, and in block 1
    // at offset 188 at size 512.
    for (int blockSize : { 1, 64, 512 })
    {
        SCOPED_TRACE (blockSize);
        VorelProcessor fresh;
        fresh.prepareToPlay (defaultRate, blockSize);
        outputs.push_back (render (fresh, 3000, blockSize, { { 700, letterOn (K) } }));

        // Samples 0 to 700 inclusive must be silent, so the first attack sample is silent too.
        EXPECT_EQ (outputs.back().getMagnitude (0, 0, 701), 0.0f);
        expectLetterAt (outputs.back(), K, 700, 102.0f / 127.0f);
    }

    // All three block sizes must give identical output.
    for (int i = 0; i < 3000; ++i)
    {
        ASSERT_EQ (outputs[0].getSample (0, i), outputs[1].getSample (0, i)) << i;
        ASSERT_EQ (outputs[0].getSample (0, i), outputs[2].getSample (0, i)) << i;
    }
}

TEST_F (PlayRules, AtAnotherDeviceRateTheLetterKeepsItsPitch)
{
    // Finds the last sample of K on channel 0 that exact::isSilent does not call silent. A letter
    // ending at sample 22050 at 44.1 kHz should end near 24000 at 48 kHz, with 3 samples allowed
    // for rounding.
    auto lastSoundingSample = [] (double rate)
    {
        VorelProcessor fresh;
        fresh.prepareToPlay (rate, 512);
        const auto out = render (fresh, 40000, 512, { { 0, letterOn (K) } });

        int last = 0;
        for (int i = 0; i < out.getNumSamples(); ++i)
            if (! exact::isSilent (out.getSample (0, i)))
                last = i;
        return last;
    };

    // Played back at its recorded pitch, the letter lasts as long in time.
    EXPECT_NEAR (lastSoundingSample (48000.0), lastSoundingSample (defaultRate) * 48000.0 / 44100.0, 3.0);
}
