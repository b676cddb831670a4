/*
 * Parses the settings file as XML under a PROPERTIES root, looks for the VALUE child named
 * "filterState", decodes its "val" attribute with the framework's base-64 and compares the bytes
 * with state_record::expected(). Each way of failing returns a single line that names what was
 * found.
 */
#include "SettingsChecks.h"

#include "StateRecord.h"

namespace settings_checks
{
    juce::StringArray checkSavedState (const juce::File& settingsFile)
    {
        auto xml = juce::parseXML (settingsFile);

        if (xml == nullptr || ! xml->hasTagName ("PROPERTIES"))
            return { "cannot read the settings " + settingsFile.getFullPathName() };

        // Only the first "filterState" entry decides the result; any later entry with the same
        // name is never read.
        for (auto* value : xml->getChildWithTagNameIterator ("VALUE"))
        {
            if (value->getStringAttribute ("name") != "filterState")
                continue;

            juce::MemoryBlock state;

            if (! state.fromBase64Encoding (value->getStringAttribute ("val")))
                return { "\"filterState\" is not the framework's base-64: " + value->getStringAttribute ("val") };

            if (state != state_record::expected())
                return { "\"filterState\" holds " + state_record::describe (state) + "; expected "
                         + state_record::describe (state_record::expected()) };

            return {};
        }

        // Reached when no VALUE child carries that name, including when the root has no children
        // at all.
        return { "the settings hold no \"filterState\"" };
    }
}
