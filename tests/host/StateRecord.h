#pragma once

#include <juce_core/juce_core.h>

// The instrument's whole saved state, byte for byte: the framework's binary
// XML block ("VC2!", the text's length, the text, a zero) around one element.
namespace state_record
{
    inline juce::MemoryBlock expected()
    {
        static constexpr char text[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <VorelTinka version=\"3\"/>";
        static_assert (sizeof (text) - 1 == 64, "the record's XML text is 64 bytes");

        static constexpr unsigned char header[] = { 0x56, 0x43, 0x32, 0x21, 0x40, 0x00, 0x00, 0x00 };

        juce::MemoryBlock record (header, sizeof (header));
        record.append (text, sizeof (text)); // with its terminating zero
        jassert (record.getSize() == 73);
        return record;
    }

    inline juce::String describe (const juce::MemoryBlock& block)
    {
        return juce::String ((int) block.getSize()) + " bytes: "
             + juce::String::toHexString (block.getData(), (int) block.getSize());
    }
}
