#pragma once

#include <juce_core/juce_core.h>

// Judges the standalone program's settings file after it has quit.
namespace settings_checks
{
    // Failures; empty when the file holds a "filterState" whose base-64
    // (the framework's own variant) decodes to exactly the state record.
    juce::StringArray checkSavedState (const juce::File& settingsFile);
}
