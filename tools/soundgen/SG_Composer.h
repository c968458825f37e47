#pragma once

#include <string>
#include <vector>

#include "SG_XmWriter.h"

// One piece of the module song: orders miFirstOrder..miLastOrder.
struct SG_SectionInfo
{
    std::string mcName;
    int miFirstOrder;
    int miLastOrder;
};

// The orders that hold no music: before, between and after the pieces.
std::vector<int> SG_SeparatorOrders();
const std::vector<SG_SectionInfo>& SG_Sections();

// Composes the whole module. afGain scales each section's note volumes (one per
// section, 1 = as composed), so that the caller can match their loudness.
SG_XmModule SG_ComposeModule(const std::vector<double>& afGain);
