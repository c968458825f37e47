#pragma once

#include <vector>

#include "SG_XmWriter.h"

// The module's instruments, in the order they are stored (XM numbers are index + 1).
enum SG_InstrumentId
{
    SG_INST_MUSIC_BOX,
    SG_INST_CELESTA,
    SG_INST_HARP,
    SG_INST_FLUTE,
    SG_INST_CLARINET,
    SG_INST_STRINGS,
    SG_INST_CHOIR,
    SG_INST_UPRIGHT_BASS,
    SG_INST_SOFT_BASS,
    SG_INST_MARIMBA,
    SG_INST_EPIANO,
    SG_INST_GUITAR,
    SG_INST_REED,
    SG_INST_SHAKER,
    SG_INST_TIMPANI,
    SG_INST_TRIANGLE,
    SG_INST_GLOCKENSPIEL,
    SG_INST_PIZZICATO,
    SG_INST_OBOE,
    SG_INST_COUNT
};

std::vector<SG_XmInstrument> SG_MakeInstruments();
