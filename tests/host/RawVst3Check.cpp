// The VST3 module as a bare host sees it: loaded as the platform's hosts load
// it, entered through its entry function and GetPluginFactory, and questioned
// through the interfaces of the SDK headers alone, without the framework's
// hosting code in between.

#include <gtest/gtest.h>

#include "ModuleLoading.h"
#include "NoteEventList.h"
#include "WavFileReading.h"

#include "pluginterfaces/base/ipluginbase.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/vsttypes.h"

// JUCE 7.0.5's SDK has no compatibility interface, as its wrapper has no such class.
#if VOREL_JUCE_MAJOR_VERSION >= 8
    #include "pluginterfaces/base/iplugincompatibility.h"
#endif

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

using namespace Steinberg;

namespace
{
    // Both are set once in main from the command line before any test runs; assetsPath is the
    // folder that holds K.wav.
    std::string bundlePath;
    std::string assetsPath;

    // Keeps ASCII code units as they are and turns every other one into '?', which is enough to
    // compare the plain ASCII names the tests expect.
    std::string fromUtf16 (const char16* text)
    {
        std::string s;
        for (; *text != 0; ++text)
            s += *text < 0x80 ? (char) *text : '?';
        return s;
    }

    // Writes the 16 ID bytes in memory order as 32 upper-case hex digits, high nibble first, so
    // two IDs compare equal only if their bytes are laid out alike.
    std::string hex (const TUID id)
    {
        static const char digits[] = "0123456789ABCDEF";
        std::string s;
        for (int i = 0; i < 16; ++i)
            s += { digits[(id[i] >> 4) & 15], digits[id[i] & 15] };
        return s;
    }

    // JUCE's rule for its class IDs: two words naming the interface, then
    // the manufacturer and plug-in codes, laid out in bytes as the SDK lays
    // out every ID on the platform (big-endian, but COM's order on Windows).
    std::string juceClassId (std::uint32_t word0, std::uint32_t word1)
    {
        // INLINE_UID places the four words by the platform's rule, so the hex of this ID matches
        // what the factory reports on either byte layout.
        const TUID id = INLINE_UID (word0, word1, 0x5a65716f /* Zeqo */, 0x5672746b /* Vrtk */);
        return hex (id);
    }

    // One row per factory class, in the order the factory must list them.
    struct ExpectedClass
    {
        const char* category;
        const char* subCategories;
        std::uint32_t classFlags;
        // Kept as the hex string of the expected ID, ready to compare with hex() of a reported
        // cid.
        std::string classId;
    };

    std::vector<ExpectedClass> expectedClasses()
    {
        // The audio module comes first, and createComponent relies on that because it creates
        // class index 0.
        std::vector<ExpectedClass> classes {
            { "Audio Module Class", "Instrument|Synth", Vst::kSimpleModeSupported, juceClassId (0xABCDEF01, 0x9182FAEB) },
            { "Component Controller Class", "Instrument|Synth", Vst::kSimpleModeSupported,
              juceClassId (0xABCDEF01, 0x1234ABCD) },
        };

       #if VOREL_JUCE_MAJOR_VERSION >= 8
        // JUCE 8 adds the class that lists the older plug-ins this one replaces.
        classes.push_back ({ "Plugin Compatibility Class", "", 0, juceClassId (0xABCDEF01, 0xC0DEF00D) });
       #endif

        return classes;
    }

    // The SDK version that the framework's wrapper reports is that of the SDK
    // it ships: 3.7.12 in JUCE 8.0.8, 3.7.2 in JUCE 7.
    const char* expectedSdkVersion()
    {
       #if VOREL_JUCE_MAJOR_VERSION < 8
        return "VST 3.7.2";
       #else
        return "VST 3.7.12";
       #endif
    }

    // Returns null both for a null object and when the object lacks the interface, so callers need
    // one null check; on success the pointer carries a reference that the caller must release,
    // which Held does.
    template <typename Interface>
    Interface* queryInterface (FUnknown* object, const TUID iid)
    {
        void* result = nullptr;
        if (object == nullptr || object->queryInterface (iid, &result) != kResultOk)
            return nullptr;
        return static_cast<Interface*> (result);
    }

    // Releases a queried or created interface at the end of a scope.
    template <typename Interface>
    struct Held
    {
        // Takes over one reference without adding one; the destructor drops it, and copying is
        // deleted so it is never released twice.
        explicit Held (Interface* p) : object (p) {}
        ~Held() { if (object != nullptr) object->release(); }
        Held (const Held&) = delete;
        Held& operator= (const Held&) = delete;
        Interface* operator->() const { return object; }
        Interface* object;
    };
}

// One module load serves the whole suite: SetUpTestSuite loads and enters it and fetches its
// factory once, every test shares them through the static members, and TearDownTestSuite releases,
// exits and unloads.
class Vst3Module : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        const auto path = module_loading::libraryPath (bundlePath);
        std::string error;
        library = module_loading::load (path, error);
        ASSERT_NE (library, nullptr) << "loading " << path << ": " << error;

        using FactoryFunction = IPluginFactory* (PLUGIN_API*) ();
        // All three required exports are checked before the module is entered.
        auto getFactory = reinterpret_cast<FactoryFunction> (module_loading::find (library, "GetPluginFactory"));
        ASSERT_NE (module_loading::find (library, module_loading::entryName), nullptr)
            << module_loading::entryName << " is not exported";
        ASSERT_NE (getFactory, nullptr) << "GetPluginFactory is not exported";
        ASSERT_NE (module_loading::find (library, module_loading::exitName), nullptr)
            << module_loading::exitName << " is not exported";

        // A failed ASSERT returns from this function early and leaves factory null, so SetUp then
        // skips every test instead of calling through a null pointer.
        ASSERT_TRUE (module_loading::callEntry (library));
        // Set only after a successful entry call, so teardown calls the exit function only to
        // balance it.
        entered = true;
        factory = getFactory();
        ASSERT_NE (factory, nullptr);
    }

    static void TearDownTestSuite()
    {
        // Teardown runs setup in reverse: the factory is released while the module is still
        // entered and loaded, then the exit function is called, and only then is the library
        // unloaded.
        if (factory != nullptr)
            factory->release();

        if (entered)
        {
            EXPECT_TRUE (module_loading::callExit (library));
        }

        if (library != nullptr)
            module_loading::unload (library);

        // Reset so that the statics start clean if the suite is set up again in the same process.
        factory = nullptr;
        entered = false;
        library = nullptr;
    }

    void SetUp() override
    {
        if (factory == nullptr)
            GTEST_SKIP() << "the module did not load (see the first failure)";
    }

    // A new "Audio Module Class" component, initialised without a host context.
    static Vst::IComponent* createComponent()
    {
        // Index 0 is taken to be the audio module, the first entry of expectedClasses.
        PClassInfo info {};
        if (factory->getClassInfo (0, &info) != kResultOk)
            return nullptr;

        void* object = nullptr;
        if (factory->createInstance (info.cid, Vst::IComponent_iid, &object) != kResultOk || object == nullptr)
            return nullptr;

        auto* component = static_cast<Vst::IComponent*> (object);
        // No host context is passed; if initialize fails, the new object is released and the
        // caller only sees null.
        if (component->initialize (nullptr) != kResultOk)
        {
            component->release();
            return nullptr;
        }

        return component;
    }

    // Shared by every test in the suite; factory holds the one reference that GetPluginFactory
    // handed out, released in teardown.
    static inline void* library = nullptr;
    static inline bool entered = false;
    static inline IPluginFactory* factory = nullptr;
};

TEST_F (Vst3Module, FactoryNamesTheMakerAndNothingElse)
{
    // The vendor is the only factory field that must be filled in: url and email must be empty and
    // the flags exactly kUnicode.
    PFactoryInfo info {};
    ASSERT_EQ (factory->getFactoryInfo (&info), kResultOk);
    EXPECT_STREQ (info.vendor, "Orvik Trel");
    EXPECT_STREQ (info.url, "");
    EXPECT_STREQ (info.email, "");
    EXPECT_EQ (info.flags, PFactoryInfo::kUnicode);
}

TEST_F (Vst3Module, ClassesComeInOrderWithTheirDescriptions)
{
    const auto expected = expectedClasses();
    // The count is checked first, so the loop below never asks for an index outside the expected
    // list.
    ASSERT_EQ (factory->countClasses(), (int32) expected.size());

    // The same factory queried for its richer class descriptions; Held drops the reference each
    // query adds.
    Held<IPluginFactory2> factory2 (queryInterface<IPluginFactory2> (factory, IPluginFactory2_iid));
    Held<IPluginFactory3> factory3 (queryInterface<IPluginFactory3> (factory, IPluginFactory3_iid));
    ASSERT_NE (factory2.object, nullptr);
    ASSERT_NE (factory3.object, nullptr);

    for (int32 i = 0; i < (int32) expected.size(); ++i)
    {
        const auto& want = expected[(size_t) i];
        SCOPED_TRACE ("class " + std::to_string (i) + ", " + want.category);

        // Each class is read through all three description calls, and name, category, ID and flags
        // must agree in every form.
        PClassInfo plain {};
        ASSERT_EQ (factory->getClassInfo (i, &plain), kResultOk);
        EXPECT_STREQ (plain.category, want.category);
        EXPECT_STREQ (plain.name, "Vorel Tinka");
        EXPECT_EQ (plain.cardinality, PClassInfo::kManyInstances);
        EXPECT_EQ (hex (plain.cid), want.classId);
        // The last 16 hex digits are the final eight ID bytes, which juceClassId fixes for every
        // class.
        EXPECT_EQ (hex (plain.cid).substr (16), "5A65716F5672746B") << "the last eight bytes spell ZeqoVrtk";

        PClassInfo2 info {};
        ASSERT_EQ (factory2->getClassInfo2 (i, &info), kResultOk);
        EXPECT_STREQ (info.category, want.category);
        EXPECT_STREQ (info.name, "Vorel Tinka");
        EXPECT_STREQ (info.vendor, "Orvik Trel");
        EXPECT_STREQ (info.version, "0.10.0");
        EXPECT_STREQ (info.sdkVersion, expectedSdkVersion());
        EXPECT_STREQ (info.subCategories, want.subCategories);
        EXPECT_EQ (info.classFlags, want.classFlags);
        EXPECT_EQ (info.cardinality, PClassInfo::kManyInstances);
        EXPECT_EQ (hex (info.cid), want.classId);

        // The wide form keeps category and subCategories as 8-bit strings but gives name, vendor
        // and versions as UTF-16, hence fromUtf16 on those fields alone.
        PClassInfoW wide {};
        ASSERT_EQ (factory3->getClassInfoUnicode (i, &wide), kResultOk);
        EXPECT_STREQ (wide.category, want.category);
        EXPECT_EQ (fromUtf16 (wide.name), "Vorel Tinka");
        EXPECT_EQ (fromUtf16 (wide.vendor), "Orvik Trel");
        EXPECT_EQ (fromUtf16 (wide.version), "0.10.0");
        EXPECT_EQ (fromUtf16 (wide.sdkVersion), expectedSdkVersion());
        EXPECT_STREQ (wide.subCategories, want.subCategories);
        EXPECT_EQ (wide.classFlags, want.classFlags);
        EXPECT_EQ (hex (wide.cid), want.classId);
    }
}

TEST_F (Vst3Module, TheComponentHasOneStereoOutputAndOneMidiInput)
{
    Held<Vst::IComponent> component (createComponent());
    ASSERT_NE (component.object, nullptr);

    // Buses that must not exist must report zero; the two that exist are asserted so the loop
    // below can ask for index 0.
    EXPECT_EQ (component->getBusCount (Vst::kAudio, Vst::kInput), 0);
    EXPECT_EQ (component->getBusCount (Vst::kEvent, Vst::kOutput), 0);
    ASSERT_EQ (component->getBusCount (Vst::kAudio, Vst::kOutput), 1);
    ASSERT_EQ (component->getBusCount (Vst::kEvent, Vst::kInput), 1);

    struct BusCase
    {
        Vst::MediaType type;
        const char* name;
        int32 channels;
    };

    // The audio output is a stereo bus; the event input reports 16 channels.
    for (const auto& bus : { BusCase { Vst::kAudio, "Output", 2 }, BusCase { Vst::kEvent, "MIDI Input", 16 } })
    {
        SCOPED_TRACE (bus.name);
        // The audio bus is an output and the event bus an input, so the direction follows from the
        // media type.
        const auto direction = bus.type == Vst::kAudio ? Vst::kOutput : Vst::kInput;

        Vst::BusInfo info {};
        ASSERT_EQ (component->getBusInfo (bus.type, direction, 0, info), kResultOk);
        EXPECT_EQ (info.mediaType, bus.type);
        EXPECT_EQ (info.direction, direction);
        EXPECT_EQ (fromUtf16 (info.name), bus.name);
        EXPECT_EQ (info.channelCount, bus.channels);
        EXPECT_EQ (info.busType, Vst::kMain);
        EXPECT_EQ (info.flags, (uint32) Vst::BusInfo::kDefaultActive);
    }

    // The component is terminated before Held releases it.
    EXPECT_EQ (component->terminate(), kResultOk);
}

TEST_F (Vst3Module, TheTailIsThirtySecondsInSamplesAtEachRate)
{
    Held<Vst::IComponent> component (createComponent());
    ASSERT_NE (component.object, nullptr);

    Held<Vst::IAudioProcessor> processor (
        queryInterface<Vst::IAudioProcessor> (component.object, Vst::IAudioProcessor_iid));
    ASSERT_NE (processor.object, nullptr);

    struct TailCase
    {
        double sampleRate;
        uint32 tailSamples;
    };

    // Thirty seconds at each rate, 30 × 44100 = 1323000 and 30 × 48000 = 1440000 samples, so the
    // tail must follow the rate that setupProcessing sets.
    for (const auto& c : { TailCase { 44100.0, 1323000 }, TailCase { 48000.0, 1440000 } })
    {
        Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, 512, c.sampleRate };
        ASSERT_EQ (processor->setupProcessing (setup), kResultOk) << c.sampleRate;
        EXPECT_EQ (processor->getTailSamples(), c.tailSamples) << "at " << c.sampleRate << " Hz";
    }

    EXPECT_EQ (component->terminate(), kResultOk);
}

// A host's note-on, 300 samples into the second block, sounds from exactly
// that sample on both channels, to the bit the letter's recording at the
// note's level (past the attack), and the output is silent before and after.
TEST_F (Vst3Module, ALetterSoundsFromItsSampleOffsetAsRecorded)
{
    // The note-on lands in block 1 at offset 300.
    constexpr double rate = 44100.0;
    constexpr int32 blockSize = 512;
    constexpr int noteBlock = 1;
    constexpr int32 noteOffset = 300;
    constexpr int16 noteK = 77;
    constexpr int velocityByte = 102;

    const auto recording = letter_sound::readWavFile (assetsPath + "/K.wav");
    ASSERT_FALSE (recording.samples.empty()) << "cannot read K.wav in " << assetsPath;
    // The expected samples come straight from the recording, so its rate must equal the processing
    // rate.
    ASSERT_EQ (recording.sampleRate, rate) << "played at another rate, the note would not be bit-exact";
    const auto expected = letter_sound::exactNoteAtRecordedRate (recording, velocityByte);

    Held<Vst::IComponent> component (createComponent());
    ASSERT_NE (component.object, nullptr);
    Held<Vst::IAudioProcessor> processor (
        queryInterface<Vst::IAudioProcessor> (component.object, Vst::IAudioProcessor_iid));
    ASSERT_NE (processor.object, nullptr);

    // As a host starts an instrument: its buses switched on, then processing.
    Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, blockSize, rate };
    // Setup, bus activation, setActive and setProcessing all happen before the first process call.
    ASSERT_EQ (processor->setupProcessing (setup), kResultOk);
    ASSERT_EQ (component->activateBus (Vst::kAudio, Vst::kOutput, 0, true), kResultOk);
    ASSERT_EQ (component->activateBus (Vst::kEvent, Vst::kInput, 0, true), kResultOk);
    ASSERT_EQ (component->setActive (true), kResultOk);
    processor->setProcessing (true);

    // The note's sample in the whole output: 1 × 512 + 300 = 812.
    const auto start = noteBlock * blockSize + noteOffset;
    // Integer division gives the block in which the note ends, and adding 2 covers that block plus
    // one full block after it. For example, a 10000-sample note ends at 10812, in block 21, so 23
    // blocks (11776 samples) are processed.
    const auto blocks = (start + (int) expected.size()) / blockSize + 2;
    const auto length = blocks * blockSize;

    // Filled with something other than silence, so that samples the module
    // leaves untouched fail.
    std::vector<float> left ((size_t) length, 0.5f), right ((size_t) length, 0.5f);

    for (int block = 0; block < blocks; ++block)
    {
        // Each block gets a fresh event list; only block 1 carries the note-on, with its offset
        // counted from that block's first sample.
        NoteEventList events;
        if (block == noteBlock)
            events.addNoteOn (noteOffset, noteK, velocityByte);

        // Each block writes straight into its own 512-sample slice of the long left and right
        // buffers, so after the loop they hold the continuous output.
        float* channels[] = { left.data() + block * blockSize, right.data() + block * blockSize };
        Vst::AudioBusBuffers output {};
        output.numChannels = 2;
        output.channelBuffers32 = channels;

        // Only one output bus and the input events are set; the audio inputs keep their defaults,
        // as the component has no audio input bus.
        Vst::ProcessData data;
        data.processMode = Vst::kRealtime;
        data.symbolicSampleSize = Vst::kSample32;
        data.numSamples = blockSize;
        data.numOutputs = 1;
        data.outputs = &output;
        data.inputEvents = &events;
        ASSERT_EQ (processor->process (data), kResultOk) << "block " << block;
    }

    // Processing, activation and initialisation are undone in reverse order before the output is
    // inspected.
    processor->setProcessing (false);
    EXPECT_EQ (component->setActive (false), kResultOk);
    EXPECT_EQ (component->terminate(), kResultOk);

    for (const auto* channel : { &left, &right })
    {
        SCOPED_TRACE (channel == &left ? "left" : "right");
        const auto* out = channel->data();
        // Each channel must be zero before sample 812, match the note from there, and be zero
        // after its last sample; any 0.5 the module left untouched fails one of these checks.
        EXPECT_EQ (letter_sound::checkSilent (out, 0, start), "");
        EXPECT_EQ (letter_sound::compareNote (out, length, start, expected, 0.0f), "");
        EXPECT_EQ (letter_sound::checkSilent (out, start + (int) expected.size(), length), "");
    }
}


#if VOREL_JUCE_MAJOR_VERSION >= 8
namespace
{
    // A host's stream in memory: it keeps everything written to it.
    class WrittenBytes : public IBStream
    {
    public:
        // Answers only for IBStream and FUnknown, adding a reference for the caller; any other
        // interface gets null and kNoInterface.
        tresult PLUGIN_API queryInterface (const TUID queried, void** object) override
        {
            if (FUnknownPrivate::iidEqual (queried, IBStream_iid) || FUnknownPrivate::iidEqual (queried, FUnknown_iid))
            {
                addRef();
                *object = this;
                return kResultOk;
            }

            *object = nullptr;
            return kNoInterface;
        }

        // It lives on the test's stack, so the count never deletes it.
        uint32 PLUGIN_API addRef() override { return ++references; }
        // The count starts at 1 for the stack owner, and release only counts down.
        uint32 PLUGIN_API release() override { return --references; }

        // The stream is write-only: a read yields no bytes and returns kResultFalse.
        tresult PLUGIN_API read (void*, int32, int32* numBytesRead) override
        {
            if (numBytesRead != nullptr)
                *numBytesRead = 0;
            return kResultFalse;
        }

        tresult PLUGIN_API write (void* buffer, int32 numBytes, int32* numBytesWritten) override
        {
            // A negative count, or a null buffer with bytes to write, is refused with
            // kInvalidArgument; anything else is appended in full and reported as written.
            if (numBytes < 0 || (buffer == nullptr && numBytes > 0))
                return kInvalidArgument;

            bytes.append (static_cast<const char*> (buffer), (size_t) numBytes);
            if (numBytesWritten != nullptr)
                *numBytesWritten = numBytes;
            return kResultOk;
        }

        tresult PLUGIN_API seek (int64, int32, int64*) override { return kNotImplemented; }

        // Seeking is not offered, so the position is always the end: the number of bytes written
        // so far.
        tresult PLUGIN_API tell (int64* position) override
        {
            if (position == nullptr)
                return kInvalidArgument;
            *position = (int64) bytes.size();
            return kResultOk;
        }

        // Everything written so far, in order; the test compares it with the expected JSON text.
        std::string bytes;

    private:
        uint32 references = 1;
    };
}

// With no VST2 ID to take over and no client extensions, the compatibility
// class names no older plug-in: the framework writes an empty JSON array.
TEST_F (Vst3Module, TheCompatibilityClassListsNoOlderPlugins)
{
    const auto expected = expectedClasses();
    // The class is found by category rather than at a fixed index; if it is absent, find_if yields
    // end, the index equals the size, and ASSERT_LT fails.
    const auto index = std::find_if (expected.begin(), expected.end(),
                                     [] (const auto& c) { return std::strcmp (c.category, kPluginCompatibilityClass) == 0; })
                     - expected.begin();
    ASSERT_LT (index, (std::ptrdiff_t) expected.size());

    PClassInfo info {};
    ASSERT_EQ (factory->getClassInfo ((int32) index, &info), kResultOk);
    ASSERT_STREQ (info.category, kPluginCompatibilityClass);

    void* object = nullptr;
    // Created directly with the compatibility interface ID, so the pointer already holds that
    // interface and Held releases it.
    ASSERT_EQ (factory->createInstance (info.cid, IPluginCompatibility_iid, &object), kResultOk);
    ASSERT_NE (object, nullptr);
    Held<IPluginCompatibility> compatibility (static_cast<IPluginCompatibility*> (object));

    // On the stack, which is why its release must never delete it.
    WrittenBytes stream;
    EXPECT_EQ (compatibility->getCompatibilityJSON (&stream), kResultOk);
    EXPECT_EQ (stream.bytes, "[]");
}
#endif

int main (int argc, char** argv)
{
    // InitGoogleTest removes the options it recognises from argv, so what remains must be the
    // program name and exactly the two paths.
    testing::InitGoogleTest (&argc, argv);

    if (argc != 3)
    {
        std::cerr << "usage: VorelRawVst3Check [gtest options] <path of Vorel Tinka.vst3> <assets folder>\n";
        // Exit code 2 marks a wrong command line, kept apart from the result that RUN_ALL_TESTS
        // returns.
        return 2;
    }

    bundlePath = argv[1];
    assetsPath = argv[2];
    return RUN_ALL_TESTS();
}
