/*
 * Ignores every tail-off stop so samples ring out, while hard stops pass through.
 */
#include "OneShotVoice.h"

void OneShotVoice::stopNote (float /*velocity*/, bool allowTailOff)
{
    if (allowTailOff)
        return;

    juce::SamplerVoice::stopNote (0.0f, false);
}
