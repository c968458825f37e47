#pragma once

#include <string>

#include "SG_Dsp.h"

// Writes Ogg Vorbis at 44,100 Hz: one buffer = mono, two = stereo (left, right).
// The stream serial is fixed so that the same sound gives the same bytes.
bool SG_WriteOgg(const std::string& sPath, const SG_Buffer& tLeft, const SG_Buffer* ptRight = nullptr,
                 float fQuality = 0.5f);
