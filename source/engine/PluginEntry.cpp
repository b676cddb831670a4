#include "VorelProcessor.h"

// The wrappers (VST3 and standalone) create every instance through this.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new VorelProcessor();
}
