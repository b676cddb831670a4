#pragma once

#include "pluginterfaces/vst/ivstevents.h"

#include <cstring>
#include <vector>

// The events a host hands to one process call: a list on the stack, made of
// the SDK's interface alone.
class NoteEventList : public Steinberg::Vst::IEventList
{
public:
    // A note-on as a host sends it, its velocity a MIDI byte scaled to 0..1.
    void addNoteOn (Steinberg::int32 sampleOffset, Steinberg::int16 pitch, int velocityByte)
    {
        Steinberg::Vst::Event e {};
        e.busIndex = 0;
        e.sampleOffset = sampleOffset;
        e.flags = Steinberg::Vst::Event::kIsLive;
        e.type = Steinberg::Vst::Event::kNoteOnEvent;
        e.noteOn.channel = 0;
        e.noteOn.pitch = pitch;
        e.noteOn.velocity = (float) velocityByte / 127.0f;
        e.noteOn.noteId = -1;
        events.push_back (e);
    }

    Steinberg::int32 PLUGIN_API getEventCount() override { return (Steinberg::int32) events.size(); }

    Steinberg::tresult PLUGIN_API getEvent (Steinberg::int32 index, Steinberg::Vst::Event& e) override
    {
        if (index < 0 || index >= getEventCount())
            return Steinberg::kInvalidArgument;

        e = events[(size_t) index];
        return Steinberg::kResultOk;
    }

    Steinberg::tresult PLUGIN_API addEvent (Steinberg::Vst::Event& e) override
    {
        events.push_back (e);
        return Steinberg::kResultOk;
    }

    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID queried, void** object) override
    {
        if (std::memcmp (queried, Steinberg::Vst::IEventList_iid, sizeof (Steinberg::TUID)) == 0
            || std::memcmp (queried, Steinberg::FUnknown_iid, sizeof (Steinberg::TUID)) == 0)
        {
            *object = this;
            return Steinberg::kResultOk;
        }

        *object = nullptr;
        return Steinberg::kNoInterface;
    }

    // Owned by the caller's scope, not by references.
    Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }

private:
    std::vector<Steinberg::Vst::Event> events;
};
