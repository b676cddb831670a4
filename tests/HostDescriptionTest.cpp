/*
 * Checks what the processor reports to a host: its name, buses, MIDI flags, tail and editor; one
 * program that ignores changes; a fixed state record; and which output layouts it accepts. It also
 * checks that state handed back or notes played leave the record and trigger word alone, that two
 * instances share nothing, and that editors can be made again. Several tests play a note through
 * render first, so that each check also covers a processor that has been used.
 */
#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace testing_support;

namespace
{
    // The text expected in bytes 8 to 71 of every state record.
    const juce::String stateXml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <VorelTinka version=\"3\"/>";

    // Each call fills a fresh block, so successive records can be compared byte for byte.
    juce::MemoryBlock stateOf (VorelProcessor& processor)
    {
        juce::MemoryBlock block;
        processor.getStateInformation (block);
        return block;
    }
}

TEST (HostDescription, ANewProcessorIsAStereoInstrumentWithOneVoice)
{
    VorelProcessor processor;

    EXPECT_EQ (processor.getName(), "Vorel Tinka");
    EXPECT_EQ (processor.getTotalNumInputChannels(), 0);
    EXPECT_EQ (processor.getTotalNumOutputChannels(), 2);
    EXPECT_EQ (processor.getBusCount (true), 0);
    ASSERT_EQ (processor.getBusCount (false), 1);
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    // The trigger word is 0 until a note has been played.
    EXPECT_EQ (processor.lastTrigger.load(), 0u);

    EXPECT_TRUE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_EQ (processor.getTailLengthSeconds(), 30.0);
    EXPECT_TRUE (processor.getParameters().isEmpty());
}

TEST (HostDescription, OneUnnamedProgramThatNothingChanges)
{
    VorelProcessor processor;
    EXPECT_EQ (processor.getNumPrograms(), 1);

    // Program index 3 is out of range for one program, and the current program stays 0.
    processor.setCurrentProgram (3);
    EXPECT_EQ (processor.getCurrentProgram(), 0);

    processor.changeProgramName (0, "Renamed");
    // The rename has no effect, and every index, valid or not, gives an empty name.
    for (int index : { 0, -1, 7 })
        EXPECT_EQ (processor.getProgramName (index), juce::String()) << index;
}

TEST (HostDescription, TheStateRecordIsSeventyThreeFixedBytes)
{
    VorelProcessor processor;
    const auto record = stateOf (processor);

    // 73 bytes are an 8-byte header, 64 bytes of text and a final zero byte at offset 72.
    ASSERT_EQ (record.getSize(), 73u);
    const auto* bytes = static_cast<const unsigned char*> (record.getData());
    const unsigned char header[] = { 0x56, 0x43, 0x32, 0x21, 0x40, 0x00, 0x00, 0x00 };
    EXPECT_EQ (std::memcmp (bytes, header, 8), 0);
    EXPECT_EQ (juce::String::fromUTF8 (reinterpret_cast<const char*> (bytes + 8), 64), stateXml);
    EXPECT_EQ (bytes[72], 0);

    // A block that already holds data is replaced, not extended.
    juce::MemoryBlock used (500, true);
    // The 500 bytes of 0xab must be gone afterwards, with both size and contents equal to the
    // fresh record.
    used.fillWith (0xab);
    processor.getStateInformation (used);
    EXPECT_EQ (used, record);

    // Nothing played or handed in changes it.
    processor.prepareToPlay (defaultRate, 512);
    render (processor, 4096, 512, { { 0, letterOn (3) } });
    EXPECT_EQ (stateOf (processor), record);

    // A separate instance produces identical bytes, so the record depends on nothing held per
    // instance.
    VorelProcessor other;
    EXPECT_EQ (stateOf (other), record);
}

TEST (HostDescription, AnyStateHandedBackIsIgnored)
{
    VorelProcessor processor;
    processor.prepareToPlay (defaultRate, 512);
    // Plays letter 7 first, so that there is a trigger word and a loaded synth for a bad state to
    // disturb.
    render (processor, 512, 512, { { 0, letterOn (7) } });

    const auto record = stateOf (processor);
    const auto word = processor.lastTrigger.load();
    const auto numSounds = processor.getSynth().getNumSounds();

    // A fixed seed makes the noise the same on every run.
    juce::Random random (42);
    juce::MemoryBlock noise (4096);
    for (size_t i = 0; i < noise.getSize(); ++i)
        noise[i] = static_cast<char> (random.nextInt (256));

    juce::MemoryBlock foreign;
    // Well-formed binary XML, but with a different tag.
    juce::AudioProcessor::copyXmlToBinary (juce::XmlElement ("SomethingElse"), foreign);

    // The processor's own record, a foreign tag, random bytes and a null pointer with size 0 all
    // go the same way: none of them changes anything checked below.
    processor.setStateInformation (record.getData(), static_cast<int> (record.getSize()));
    processor.setStateInformation (foreign.getData(), static_cast<int> (foreign.getSize()));
    processor.setStateInformation (noise.getData(), static_cast<int> (noise.getSize()));
    processor.setStateInformation (nullptr, 0);

    EXPECT_EQ (stateOf (processor), record);
    EXPECT_EQ (processor.lastTrigger.load(), word);
    EXPECT_EQ (processor.getSynth().getNumSounds(), numSounds);
}

TEST (HostDescription, OnlyAMonoOrStereoMainOutputIsAccepted)
{
    using Set = juce::AudioChannelSet;

    auto outputOnly = [] (Set set)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.outputBuses.add (set);
        return layout;
    };

    auto withInput = [&] (Set output, Set input)
    {
        auto layout = outputOnly (output);
        layout.inputBuses.add (input);
        return layout;
    };

    auto withSecondOutput = [&] (Set main, Set second)
    {
        auto layout = outputOnly (main);
        layout.outputBuses.add (second);
        return layout;
    };

    struct Case
    {
        const char* what;
        juce::AudioProcessor::BusesLayout layout;
        bool accepted;
    };

    // Only the main output's set decides: mono and stereo pass whatever inputs or extra outputs
    // come with them. A single discrete channel is a different set from mono and is refused.
    const Case cases[] = {
        { "stereo", outputOnly (Set::stereo()), true },
        { "mono", outputOnly (Set::mono()), true },
        { "disabled", outputOnly (Set::disabled()), false },
        { "no output bus", juce::AudioProcessor::BusesLayout(), false },
        { "LCR", outputOnly (Set::createLCR()), false },
        { "5.1", outputOnly (Set::create5point1()), false },
        { "one left channel", outputOnly (Set::discreteChannels (1)), false },
        { "stereo with a stereo input", withInput (Set::stereo(), Set::stereo()), true },
        { "stereo with a 5.1 input", withInput (Set::stereo(), Set::create5point1()), true },
        { "mono with a second 5.1 output", withSecondOutput (Set::mono(), Set::create5point1()), true },
    };

    VorelProcessor processor;
    for (const auto& c : cases)
        EXPECT_EQ (processor.isBusesLayoutSupported (c.layout), c.accepted) << c.what;
}

TEST (HostDescription, ProcessorsShareNothing)
{
    VorelProcessor first, second;
    first.prepareToPlay (defaultRate, 512);
    second.prepareToPlay (defaultRate, 512);

    render (first, 512, 512, { { 0, letterOn (0) } });
    // 0x101 after letter 0, while the other processor's word stays 0.
    EXPECT_EQ (first.lastTrigger.load(), 0x101u);
    EXPECT_EQ (second.lastTrigger.load(), 0u);
    // The magnitude of 4096 samples on channel 0 is exactly 0, so the first processor's note never
    // reaches the second.
    EXPECT_EQ (render (second, 4096, 512).getMagnitude (0, 4096), 0.0f);
}

TEST (HostDescription, EditorsCanBeMadeAgainAfterOneIsGone)
{
    VorelProcessor processor;

    for (int round = 0; round < 2; ++round)
    {
        // createEditor is called directly, and unique_ptr deletes each editor before the next
        // round makes a new one.
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
        ASSERT_NE (editor, nullptr);
        EXPECT_EQ (editor->getWidth(), 620);
        EXPECT_EQ (editor->getHeight(), 760);
        // Each new editor refers back to this processor.
        EXPECT_EQ (&editor->processor, &processor);
    }

    EXPECT_TRUE (processor.hasEditor());
}
