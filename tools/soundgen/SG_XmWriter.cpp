/*
 * Serialises a module in memory to the bytes of an XM file. ByteWriter appends the fields to one
 * growing vector, and SG_WriteXm lays down the file header, then the patterns, then the
 * instruments with their sample data. The order of the calls is the file layout, so moving a write
 * moves the field. Sizes that depend on packed content are left blank and patched afterwards.
 */
#include "SG_XmWriter.h"

#include <algorithm>
#include <cstring>

namespace
{
class ByteWriter
{
  public:
    std::vector<uint8_t> mauBytes;

    void U8(int i) { mauBytes.push_back(uint8_t(i)); }
    // Low byte first, as XM wants: 0x0104 becomes 04 01. U32 builds on this and sends its low half
    // first.
    void U16(int i)
    {
        U8(i & 0xFF);
        U8((i >> 8) & 0xFF);
    }
    void U32(uint32_t i)
    {
        U16(int(i & 0xFFFF));
        U16(int(i >> 16));
    }
    // Fixed-width text field, padded with zeros.
    void Text(const std::string& s, size_t iWidth)
    {
        for (size_t i = 0; i < iWidth; ++i)
            U8(i < s.size() ? uint8_t(s[i]) : 0);
    }
    void Zeros(size_t n) { mauBytes.insert(mauBytes.end(), n, 0); }
    size_t Size() const { return mauBytes.size(); }
    void Patch32(size_t iAt, uint32_t i)
    {
        for (int b = 0; b < 4; ++b)
            mauBytes[iAt + b] = uint8_t((i >> (8 * b)) & 0xFF);
    }
    // Overwrites two bytes already written, so iAt must come from an earlier Size().
    void Patch16(size_t iAt, int i)
    {
        mauBytes[iAt] = uint8_t(i & 0xFF);
        mauBytes[iAt + 1] = uint8_t((i >> 8) & 0xFF);
    }
};

void WritePattern(ByteWriter& tOut, const SG_XmPattern& tPattern, int iChannels)
{
    tOut.U32(9);
    tOut.U8(0);
    tOut.U16(tPattern.miRows);
    // The packed size is only known after the cells are written, so its place is remembered and
    // filled in at the end. It leaves out the 9 header bytes (4 + 1 + 2 + 2).
    size_t iSizeAt = tOut.Size();
    tOut.U16(0);
    size_t iStart = tOut.Size();
    for (int r = 0; r < tPattern.miRows; ++r)
    {
        for (int c = 0; c < iChannels; ++c)
        {
            SG_XmCell tCell;
            // A pattern narrower than the module gets empty cells for the channels it lacks,
            // because a reader expects the full channel count in every row. An empty cell costs
            // one byte, 0x80.
            if (c < tPattern.miChannels)
                tCell = tPattern.At(r, c);
            // Packed: a flag byte says which of the five fields follow.
            int iFlags = 0x80;
            if (tCell.mucNote)
                iFlags |= 0x01;
            if (tCell.mucInstrument)
                iFlags |= 0x02;
            if (tCell.mucVolume)
                iFlags |= 0x04;
            if (tCell.mucEffect)
                iFlags |= 0x08;
            if (tCell.mucParam)
                iFlags |= 0x10;
            // A cell with note 49 and instrument 1 and nothing else is written as 0x83, 49, 1.
            tOut.U8(iFlags);
            if (iFlags & 0x01)
                tOut.U8(tCell.mucNote);
            if (iFlags & 0x02)
                tOut.U8(tCell.mucInstrument);
            if (iFlags & 0x04)
                tOut.U8(tCell.mucVolume);
            if (iFlags & 0x08)
                tOut.U8(tCell.mucEffect);
            if (iFlags & 0x10)
                tOut.U8(tCell.mucParam);
        }
    }
    tOut.Patch16(iSizeAt, int(tOut.Size() - iStart));
}

void WriteInstrument(ByteWriter& tOut, const SG_XmInstrument& tInst)
{
    const size_t iHeaderStart = tOut.Size();
    // Counted from the size field itself. The fields up to the fadeout take 241 bytes, so the
    // padding below adds 22 zeros; the subtraction there is unsigned, so the fields must not
    // outgrow this size.
    const uint32_t iHeaderSize = 263;
    tOut.U32(iHeaderSize);
    tOut.Text(tInst.mcName, 22);
    tOut.U8(0);
    tOut.U16(1); // one sample
    tOut.U32(40);
    tOut.Zeros(96); // every note plays sample 0

    const SG_XmEnvelope& tEnv = tInst.mtVolumeEnvelope;
    // The format has room for exactly 12 points: later ones are dropped and unused slots are zero.
    const size_t iPoints = std::min<size_t>(12, tEnv.matPoints.size());
    for (size_t i = 0; i < 12; ++i)
    {
        tOut.U16(i < iPoints ? tEnv.matPoints[i].first : 0);
        tOut.U16(i < iPoints ? tEnv.matPoints[i].second : 0);
    }
    tOut.Zeros(48); // no panning envelope
    tOut.U8(int(iPoints));
    tOut.U8(0);
    // No sustain (-1) is stored as point 0; the flag below tells the two apart.
    tOut.U8(std::max(0, tEnv.miSustain));
    tOut.U8(0); // loop start
    tOut.U8(0); // loop end
    tOut.U8(0);
    tOut.U8(0);
    tOut.U8(0);
    int iEnvFlags = 0;
    // The envelope is switched on only from two points up, and sustain only together with it.
    if (iPoints >= 2)
        iEnvFlags |= 1;
    if (iPoints >= 2 && tEnv.miSustain >= 0)
        iEnvFlags |= 2;
    tOut.U8(iEnvFlags);
    tOut.U8(0);
    tOut.U8(tInst.miVibratoType);
    tOut.U8(tInst.miVibratoSweep);
    tOut.U8(tInst.miVibratoDepth);
    tOut.U8(tInst.miVibratoRate);
    tOut.U16(tInst.miFadeout);
    tOut.Zeros(iHeaderStart + iHeaderSize - tOut.Size());

    // Sample header; lengths are in bytes.
    const int iFrames = int(tInst.maiPcm.size());
    tOut.U32(uint32_t(iFrames * 2));
    tOut.U32(uint32_t(tInst.miLoopStart * 2));
    tOut.U32(uint32_t(tInst.miLoopLength * 2));
    tOut.U8(tInst.miVolume);
    tOut.U8(uint8_t(int8_t(tInst.miFinetune)));
    // Bit 0x10 marks 16-bit data; the low bits give the loop type, 1 being a forward loop.
    tOut.U8((tInst.miLoopLength > 0 ? 1 : 0) | 0x10);
    tOut.U8(tInst.miPanning);
    tOut.U8(uint8_t(int8_t(tInst.miRelativeNote)));
    tOut.U8(0);
    tOut.Text(tInst.mcName, 22);

    // Sample data, each value stored as the difference from the one before.
    int16_t iOld = 0;
    for (int16_t iValue : tInst.maiPcm)
    {
        // Values 100, 300, 250 are stored as 100, 200, -50. Large jumps wrap in 16 bits and wrap
        // back when summed: 32767 to -32768 is stored as 1.
        tOut.U16(uint16_t(int16_t(iValue - iOld)));
        iOld = iValue;
    }
}
} // namespace

std::vector<uint8_t> SG_WriteXm(const SG_XmModule& tModule)
{
    ByteWriter tOut;
    tOut.Text("Extended Module: ", 17);
    tOut.Text(tModule.mcName, 20);
    tOut.U8(0x1A);
    tOut.Text("Quillery soundgen", 20);
    tOut.U16(0x0104);
    // Header size counted from this field: 4 bytes here, eight 16-bit values and the 256-byte
    // order table make 276.
    tOut.U32(276);
    tOut.U16(int(tModule.mauOrders.size()));
    tOut.U16(tModule.miRestart);
    tOut.U16(tModule.miChannels);
    tOut.U16(int(tModule.matPatterns.size()));
    tOut.U16(int(tModule.matInstruments.size()));
    tOut.U16(1); // linear frequency table
    tOut.U16(tModule.miSpeed);
    tOut.U16(tModule.miBpm);
    // The table has a fixed width, so unused slots are zero and the order count above says how
    // many are real.
    for (size_t i = 0; i < 256; ++i)
        tOut.U8(i < tModule.mauOrders.size() ? tModule.mauOrders[i] : 0);

    for (const SG_XmPattern& tPattern : tModule.matPatterns)
        WritePattern(tOut, tPattern, tModule.miChannels);
    for (const SG_XmInstrument& tInst : tModule.matInstruments)
        WriteInstrument(tOut, tInst);
    return tOut.mauBytes;
}
