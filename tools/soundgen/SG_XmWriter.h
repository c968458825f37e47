#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The pieces of an Extended Module as we write it: one sample per instrument,
// 16-bit samples, linear frequency table.
constexpr int SG_XM_KEY_OFF = 97;

struct SG_XmCell
{
    uint8_t mucNote = 0;       // 0 none, 1..96 (1 = C-0), 97 key off
    uint8_t mucInstrument = 0; // 1-based, 0 none
    uint8_t mucVolume = 0;     // volume column: 0 none, 0x10..0x50 set volume 0..64
    uint8_t mucEffect = 0;
    uint8_t mucParam = 0;
};

struct SG_XmPattern
{
    int miRows = 64;
    int miChannels = 0;
    std::vector<SG_XmCell> matCells;

    SG_XmPattern(int iRows, int iChannels) : miRows(iRows), miChannels(iChannels), matCells(iRows * iChannels)
    {
    }
    SG_XmCell& At(int iRow, int iChannel) { return matCells[iRow * miChannels + iChannel]; }
    const SG_XmCell& At(int iRow, int iChannel) const { return matCells[iRow * miChannels + iChannel]; }
};

struct SG_XmEnvelope
{
    std::vector<std::pair<uint16_t, uint16_t>> matPoints; // (tick, value 0..64)
    int miSustain = -1;                                   // point index, -1 none
};

struct SG_XmInstrument
{
    std::string mcName;
    std::vector<int16_t> maiPcm;
    int miLoopStart = 0;  // in sample frames
    int miLoopLength = 0; // 0 = no loop
    int miVolume = 64;
    int miFinetune = 0; // -128..127
    int miRelativeNote = 0;
    int miPanning = 128;
    SG_XmEnvelope mtVolumeEnvelope;
    int miFadeout = 0;
    int miVibratoType = 0, miVibratoSweep = 0, miVibratoDepth = 0, miVibratoRate = 0;
};

struct SG_XmModule
{
    std::string mcName;
    int miChannels = 8;
    int miSpeed = 6;
    int miBpm = 125;
    int miRestart = 0;
    std::vector<uint8_t> mauOrders;
    std::vector<SG_XmPattern> matPatterns;
    std::vector<SG_XmInstrument> matInstruments;
};

std::vector<uint8_t> SG_WriteXm(const SG_XmModule& tModule);
