/*
 * Builds a PNG in memory and writes it to disk. Encode lays out the rows, wraps them in a zlib
 * stream of stored blocks and hands the result to Chunk, which adds the length and checksum around
 * each part. The caller must supply at least width x height pixels.
 */
#pragma once

// Writes small PNG files for the picture tests: 8-bit RGB or RGBA, stored (uncompressed)
// deflate blocks, so no compression library is needed.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace png_test
{
// Bitwise CRC-32, lowest bit first. The result is not inverted; Chunk does that last step.
inline uint32_t Crc(const uint8_t* data, size_t n, uint32_t crc = 0xFFFFFFFFu)
{
    for (size_t i = 0; i < n; i++)
    {
        crc ^= data[i];
        for (int k = 0; k < 8; k++)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return crc;
}

// Most significant byte first, as PNG and the zlib checksum need: 882 becomes 00 00 03 72.
inline void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back((uint8_t)(v >> shift));
}

// The length counts the body alone, while the checksum also covers the four type letters.
inline void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& body)
{
    Put32(out, (uint32_t)body.size());
    std::vector<uint8_t> typed(type, type + 4);
    typed.insert(typed.end(), body.begin(), body.end());
    out.insert(out.end(), typed.begin(), typed.end());
    Put32(out, Crc(typed.data(), typed.size()) ^ 0xFFFFFFFFu);
}

// pixels: rows of 0xAARRGGBB words; alpha is written only when withAlpha is set.
inline std::string Encode(int width, int height, const std::vector<uint32_t>& pixels, bool withAlpha)
{
    std::vector<uint8_t> raw;
    for (int y = 0; y < height; y++)
    {
        raw.push_back(0); // no filter
        for (int x = 0; x < width; x++)
        {
            uint32_t p = pixels[(size_t)y * width + x];
            raw.push_back((uint8_t)(p >> 16));
            raw.push_back((uint8_t)(p >> 8));
            raw.push_back((uint8_t)p);
            if (withAlpha)
                raw.push_back((uint8_t)(p >> 24));
        }
    }
    std::vector<uint8_t> z = {0x78, 0x01};
    size_t pos = 0;
    // A stored block holds at most 65535 bytes because its length has 16 bits, so 120200 raw bytes
    // become blocks of 65535 and 54665. The loop body runs once even for no data, since the stream
    // needs a final block.
    do
    {
        size_t n = std::min<size_t>(raw.size() - pos, 65535);
        bool last = pos + n == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back((uint8_t)n);
        z.push_back((uint8_t)(n >> 8));
        z.push_back((uint8_t)~n);
        z.push_back((uint8_t)(~n >> 8));
        z.insert(z.end(), raw.begin() + pos, raw.begin() + pos + n);
        pos += n;
    } while (pos < raw.size());
    // Adler-32 of the raw bytes, not of the blocks around them.
    uint32_t a = 1, b = 0;
    for (uint8_t c : raw)
    {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    Put32(z, b << 16 | a);

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    Put32(header, (uint32_t)width);
    Put32(header, (uint32_t)height);
    header.insert(header.end(), {8, (uint8_t)(withAlpha ? 6 : 2), 0, 0, 0});
    Chunk(out, "IHDR", header);
    Chunk(out, "IDAT", z);
    Chunk(out, "IEND", {});
    return std::string(out.begin(), out.end());
}

inline bool WriteFile(const std::string& path, const std::string& bytes)
{
    FILE* f = fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first so that the file is closed after a short write too.
    return fclose(f) == 0 && ok;
}
} // namespace png_test
