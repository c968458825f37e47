// Small sound files written by the tests themselves: PCM WAV files and a tiny
// XM module writer whose orders and timing the tests choose.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace soundtest
{

inline void PutLE(std::vector<uint8_t>& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; i++)
        out.push_back((uint8_t)(value >> (8 * i)));
}

inline void PutText(std::vector<uint8_t>& out, const char* text, size_t width)
{
    size_t i = 0;
    for (; text[i] && i < width; i++)
        out.push_back((uint8_t)text[i]);
    for (; i < width; i++)
        out.push_back(0);
}

inline bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    FILE* file = fopen(path.c_str(), "wb");
    if (!file)
        return false;
    bool ok = fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return fclose(file) == 0 && ok;
}

// frames x channels interleaved 16-bit values.
inline bool WriteWav16(const std::string& path, int rate, int channels, const std::vector<int16_t>& pcm)
{
    std::vector<uint8_t> out;
    uint32_t dataBytes = (uint32_t)pcm.size() * 2;
    PutText(out, "RIFF", 4);
    PutLE(out, 36 + dataBytes, 4);
    PutText(out, "WAVEfmt ", 8);
    PutLE(out, 16, 4);
    PutLE(out, 1, 2); // PCM
    PutLE(out, channels, 2);
    PutLE(out, rate, 4);
    PutLE(out, rate * channels * 2, 4);
    PutLE(out, channels * 2, 2);
    PutLE(out, 16, 2);
    PutText(out, "data", 4);
    PutLE(out, dataBytes, 4);
    for (int16_t v : pcm)
        PutLE(out, (uint16_t)v, 2);
    return WriteBytes(path, out);
}

// frames x channels interleaved unsigned 8-bit values (128 is silence).
inline bool WriteWav8(const std::string& path, int rate, int channels, const std::vector<uint8_t>& pcm)
{
    std::vector<uint8_t> out;
    uint32_t dataBytes = (uint32_t)pcm.size();
    PutText(out, "RIFF", 4);
    PutLE(out, 36 + dataBytes + (dataBytes & 1), 4);
    PutText(out, "WAVEfmt ", 8);
    PutLE(out, 16, 4);
    PutLE(out, 1, 2); // PCM
    PutLE(out, channels, 2);
    PutLE(out, rate, 4);
    PutLE(out, rate * channels, 4);
    PutLE(out, channels, 2);
    PutLE(out, 8, 2);
    PutText(out, "data", 4);
    PutLE(out, dataBytes, 4);
    out.insert(out.end(), pcm.begin(), pcm.end());
    if (dataBytes & 1)
        out.push_back(0); // chunks are padded to even sizes
    return WriteBytes(path, out);
}

inline std::vector<int16_t> Constant(int frames, int16_t value)
{
    return std::vector<int16_t>((size_t)frames, value);
}

inline std::vector<int16_t> Sine(int frames, int rate, double hz, int16_t peak)
{
    std::vector<int16_t> pcm((size_t)frames);
    for (int i = 0; i < frames; i++)
        pcm[i] = (int16_t)std::lround(peak * std::sin(2.0 * M_PI * hz * i / rate));
    return pcm;
}

struct XmEvent
{
    int row;
    int note;   // 1..96, 0 none
    int effect; // XM effect number (0x0B position jump, 0x0F speed)
    int param;
    int channel = 0;
};

struct XmPattern
{
    int rows = 8;
    std::vector<XmEvent> events;
};

// One instrument with a looped square wave. Every order names a pattern.
struct XmSong
{
    int channels = 1;
    std::vector<int> orders;
    std::vector<XmPattern> patterns;
    int restart = 0;
    int speed = 3; // ticks per row
    int bpm = 125; // 20 ms per tick
};

// Milliseconds one plain pattern of `rows` rows lasts.
inline int XmPatternMs(const XmSong& song, int rows)
{
    return rows * song.speed * 2500 / song.bpm;
}

inline bool WriteXm(const std::string& path, const XmSong& song)
{
    std::vector<uint8_t> out;
    PutText(out, "Extended Module: ", 17);
    PutText(out, "test", 20);
    out.push_back(0x1A);
    PutText(out, "soundtest", 20);
    PutLE(out, 0x0104, 2);
    PutLE(out, 276, 4);
    PutLE(out, (uint32_t)song.orders.size(), 2);
    PutLE(out, song.restart, 2);
    PutLE(out, song.channels, 2);
    PutLE(out, (uint32_t)song.patterns.size(), 2);
    PutLE(out, 1, 2); // instruments
    PutLE(out, 1, 2); // linear frequencies
    PutLE(out, song.speed, 2);
    PutLE(out, song.bpm, 2);
    for (int i = 0; i < 256; i++)
        out.push_back(i < (int)song.orders.size() ? (uint8_t)song.orders[i] : 0);

    for (const XmPattern& pattern : song.patterns)
    {
        std::vector<uint8_t> data;
        for (int row = 0; row < pattern.rows; row++)
        {
            for (int channel = 0; channel < song.channels; channel++)
            {
                const XmEvent* event = nullptr;
                for (const XmEvent& e : pattern.events)
                    if (e.row == row && e.channel == channel)
                        event = &e;
                if (!event)
                {
                    data.push_back(0x80);
                    continue;
                }
                uint8_t mask = 0x80;
                if (event->note)
                    mask |= 0x01 | 0x02; // note and instrument
                if (event->effect || event->param)
                    mask |= 0x08 | 0x10;
                data.push_back(mask);
                if (event->note)
                {
                    data.push_back((uint8_t)event->note);
                    data.push_back(1);
                }
                if (mask & 0x08)
                {
                    data.push_back((uint8_t)event->effect);
                    data.push_back((uint8_t)event->param);
                }
            }
        }
        PutLE(out, 9, 4);
        out.push_back(0);
        PutLE(out, pattern.rows, 2);
        PutLE(out, (uint32_t)data.size(), 2);
        out.insert(out.end(), data.begin(), data.end());
    }

    // Instrument: 263-byte header with one sample.
    const int sampleLength = 64;
    size_t start = out.size();
    PutLE(out, 263, 4);
    PutText(out, "square", 22);
    out.push_back(0);
    PutLE(out, 1, 2);
    PutLE(out, 40, 4);
    while (out.size() < start + 263)
        out.push_back(0); // key map, envelopes, vibrato, fade-out: all zero
    PutLE(out, sampleLength, 4);
    PutLE(out, 0, 4);            // loop start
    PutLE(out, sampleLength, 4); // loop length
    out.push_back(64);           // volume
    out.push_back(0);            // finetune
    out.push_back(1);            // forward loop, 8-bit
    out.push_back(128);          // panning
    out.push_back(0);            // relative note
    out.push_back(0);
    PutText(out, "square", 22);
    int previous = 0;
    for (int i = 0; i < sampleLength; i++)
    {
        int value = i < sampleLength / 2 ? 100 : -100;
        out.push_back((uint8_t)(int8_t)(value - previous)); // delta coded
        previous = value;
    }
    return WriteBytes(path, out);
}

// `count` orders each playing one 8-row pattern that strikes a note on its first row.
inline XmSong PlainXm(int count)
{
    XmSong song;
    XmPattern pattern;
    pattern.events.push_back({0, 49, 0, 0});
    song.patterns.push_back(pattern);
    song.orders.assign((size_t)count, 0);
    return song;
}

} // namespace soundtest
