#pragma once

#include <cstdint>
#include <vector>

#include "SG_Dsp.h"

// Plays one section of a module through libxmp without a device, the way the game
// does: start, jump to the first order, stop once the order leaves the section.
struct SG_SectionRender
{
    double mfSeconds = 0.0;
    double mfRms = 0.0; // over both channels, full scale = 1
    double mfPeak = 0.0;
    bool mbLeftInOrder = true; // orders only ever went forward, one at a time
    SG_Buffer mtLeft, mtRight; // filled when asked for
};

bool SG_RenderSection(const std::vector<uint8_t>& auModule, int iFirstOrder, int iLastOrder,
                      double fMaxSeconds, bool bKeepAudio, SG_SectionRender& tOut);
