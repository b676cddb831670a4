// Turns any input into a sequence of host and key operations on a processor
// and checks every rendered block: finite, within the output gain, MIDI
// consumed. In a build with the framework's assertions live, an assertion is
// a finding too.

#include "OperationReader.h"

#include "engine/LetterNotes.h"
#include "engine/VorelProcessor.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace
{
    constexpr int maxBlockFrames = 8192;
    constexpr int maxEventsPerBlock = 32;
    constexpr float outputGain = 0.65f;
    constexpr double lowestRate = 1.0;
    constexpr double highestRate = 768000.0;
    constexpr double infinity = std::numeric_limits<double>::infinity();

    // The rates hosts use, then rates that are no rates (which must give
    // silence) and absurd ones (which must give nothing worse than now).
    const double commonRates[] = { 1.0,       8000.0,    22050.0,   44100.0,  48000.0, 96000.0,  192000.0, 768000.0,
                                   0.0,       -44100.0,  std::nan (""), infinity, -infinity, 1.0e-300, 1.0e12, 1.0e300 };

    enum Operation
    {
        renderBlock,
        prepare,
        release,
        changeLayout,
        setState,
        pressKey,
        releaseKey,
        getState,
        numOperations
    };

    [[noreturn]] void fail (const char* what, int channel, int frame, float value)
    {
        std::fprintf (stderr, "%s: channel %d, frame %d, value %g\n", what, channel, frame, static_cast<double> (value));
        std::abort();
    }

    double readRate (OperationReader& in)
    {
        const auto choice = in.byte();
        if (choice < 128)
            return commonRates[choice % std::size (commonRates)];

        const auto fraction = static_cast<double> (in.u32()) / static_cast<double> (std::numeric_limits<std::uint32_t>::max());
        return lowestRate + (highestRate - lowestRate) * fraction;
    }

    int readPosition (OperationReader& in, int numFrames)
    {
        // Mostly where hosts put events; now and then anywhere at all.
        if (in.byte() % 8 == 0)
            return static_cast<int> (in.u32());

        const auto offset = in.u16();
        return numFrames > 0 ? offset % numFrames : 0;
    }

    void addEvent (OperationReader& in, juce::MidiBuffer& midi, int numFrames)
    {
        juce::uint8 message[3];
        const juce::uint8* bytes = message;
        std::size_t numBytes = 3;

        switch (in.byte() % 4)
        {
            case 0: // any short run of bytes, running status and truncation included
                bytes = in.bytes (1 + in.byte() % 16, numBytes);
                break;

            case 1: // long runs: sysex, meta events, junk
                bytes = in.bytes (1 + in.u16() % 1024, numBytes);
                break;

            case 2: // a letter's note-on, so that something sounds
            {
                const auto status = in.byte();
                message[0] = static_cast<juce::uint8> (0x90 | (status & 0x0f));
                message[1] = static_cast<juce::uint8> (noteForLetter (in.byte() % numLetters));
                message[2] = in.byte();
                break;
            }

            default: // a channel message of any status and data
                message[0] = static_cast<juce::uint8> (0x80 | in.byte());
                message[1] = in.byte();
                message[2] = in.byte();
                break;
        }

        const auto position = readPosition (in, numFrames);

        if (numBytes > 0)
            midi.addEvent (bytes, static_cast<int> (numBytes), position);
    }

    void checkBlock (const juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi)
    {
        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        {
            const auto* samples = buffer.getReadPointer (channel);

            for (int frame = 0; frame < buffer.getNumSamples(); ++frame)
            {
                if (! std::isfinite (samples[frame]))
                    fail ("sample not finite", channel, frame, samples[frame]);

                if (std::abs (samples[frame]) > outputGain)
                    fail ("sample beyond the output gain", channel, frame, samples[frame]);
            }
        }

        if (! midi.isEmpty())
            fail ("MIDI left in the buffer", -1, -1, 0.0f);
    }

    void render (OperationReader& in, VorelProcessor& processor, juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
    {
        const auto numFrames = in.u16() % (maxBlockFrames + 1);
        const auto numChannels = processor.getTotalNumOutputChannels();
        buffer.setSize (numChannels, numFrames, false, false, true);

        // A host may hand over any garbage; the block must not pass it on.
        for (int channel = 0; channel < numChannels; ++channel)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (channel), std::nanf (""), numFrames);

        midi.clear();
        const auto numEvents = in.byte() % (maxEventsPerBlock + 1);
        for (int i = 0; i < numEvents; ++i)
            addEvent (in, midi, numFrames);

        processor.processBlock (buffer, midi);
        checkBlock (buffer, midi);
    }

    void runOperation (OperationReader& in, VorelProcessor& processor, juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
    {
        switch (in.byte() % numOperations)
        {
            case renderBlock:
                render (in, processor, buffer, midi);
                break;

            case prepare:
            {
                const auto rate = readRate (in);
                processor.prepareToPlay (rate, in.u16() % (maxBlockFrames + 1));
                break;
            }

            case release:
                processor.releaseResources();
                break;

            case changeLayout:
            {
                const auto set = in.byte() % 2 == 0 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
                processor.setChannelLayoutOfBus (false, 0, set);
                break;
            }

            case setState:
            {
                std::size_t numBytes = 0;
                const auto* bytes = in.bytes (in.u16() % 1024, numBytes);
                processor.setStateInformation (numBytes > 0 ? bytes : nullptr, static_cast<int> (numBytes));
                break;
            }

            case pressKey:
            {
                const auto channel = 1 + in.byte() % 16;
                const auto note = in.byte() % 128;
                processor.keyboardState.noteOn (channel, note, static_cast<float> (in.byte()) / 255.0f);
                break;
            }

            case releaseKey:
            {
                const auto channel = 1 + in.byte() % 16;
                processor.keyboardState.noteOff (channel, in.byte() % 128, 0.0f);
                break;
            }

            case getState:
            {
                juce::MemoryBlock state;
                processor.getStateInformation (state);
                if (state.isEmpty())
                    fail ("empty state record", -1, -1, 0.0f);
                break;
            }

            default:
                break;
        }
    }
}

// libFuzzer's entry point, called once per input.
extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size);

// The link routes the framework's juce::logAssertion here (--wrap). Broken MIDI
// is this target's input, so the framework's own check of a message's length
// when it copies one is expected; any other assertion means misuse.
extern "C" void __real__ZN4juce12logAssertionEPKci (const char* file, int line);
extern "C" void __wrap__ZN4juce12logAssertionEPKci (const char* file, int line);

extern "C" void __wrap__ZN4juce12logAssertionEPKci (const char* file, int line)
{
    __real__ZN4juce12logAssertionEPKci (file, line);

    if (! juce::String (file).endsWith ("juce_MidiMessage.cpp"))
    {
        std::fprintf (stderr, "framework assertion at %s:%d\n", file, line);
        std::abort();
    }
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    // Building a processor decodes the whole bank, which would cost more than
    // most inputs; one serves every input and is brought back to a host's
    // starting point first: stereo, stopped, prepared at 44.1 kHz, no keys
    // queued. Only the trigger word's count carries over, which no check reads.
    static VorelProcessor processor;
    static juce::AudioBuffer<float> buffer (2, maxBlockFrames);
    static juce::MidiBuffer midi;

    processor.releaseResources();
    processor.setChannelLayoutOfBus (false, 0, juce::AudioChannelSet::stereo());
    processor.prepareToPlay (44100.0, 512);

    OperationReader in (data, size);

    while (! in.exhausted())
        runOperation (in, processor, buffer, midi);

    return 0;
}
