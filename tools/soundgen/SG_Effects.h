#pragma once

#include <string>
#include <vector>

#include "SG_Dsp.h"

// One sound effect: the file name without ".ogg" and how it is made.
struct SG_Effect
{
    std::string mcName;
    SG_Buffer (*mpfMake)();
};

const std::vector<SG_Effect>& SG_Effects();
