#pragma once

// Pixel arithmetic shared by the drawing operations of the graphics unit.

#include "PL_GraphicsManager.h"

#include <cstdint>

// Each of red, green and blue becomes (s * a + d * (255 - a)) >> 8; the top byte is 0.
// Red and blue share one multiply: their products never overlap.
inline uint32_t PL_BlendPixel(uint32_t d, uint32_t s, uint32_t a)
{
    uint32_t na = 255 - a;
    uint32_t rb = (((s & 0xFF00FF) * a + (d & 0xFF00FF) * na) >> 8) & 0xFF00FF;
    uint32_t g = (((s & 0x00FF00) * a + (d & 0x00FF00) * na) >> 8) & 0x00FF00;
    return rb | g;
}

// Weight 0 leaves the pixel, 255 stores the source word as it is, anything else blends.
inline void PL_PutPixelAlpha(uint32_t* d, uint32_t s, uint32_t a)
{
    if (a == 0)
        return;
    if (a >= 255)
        *d = s;
    else
        *d = PL_BlendPixel(*d, s, a);
}

inline uint32_t* PL_ScreenRow(int row)
{
    return mpCurDestOffscreenSurface + row * miScreenPitchLongs;
}

inline bool PL_InClip(int column, int row)
{
    return column >= miClipULX && column <= miClipBRX && row >= miClipULY && row <= miClipBRY;
}

// Screen-unit coordinate to pixel index: the left or top edge, and the inclusive right or bottom edge.
inline int PL_EdgeLow(float u, int size)
{
    return (int)(u * size + 0.01);
}
inline int PL_EdgeHigh(float u, float extent, int size)
{
    return (int)((u + extent) * size + 0.01) - 1;
}

// Opacity below 1 as a byte; 256 stands for full opacity.
// 0 for no opacity at all (negative included), 256 for full.
inline int PL_OpacityByte(float opacity)
{
    if (!(opacity > 0.0f))
        return 0;
    return opacity < 1.0f ? (int)(opacity * 255) : 256;
}
inline uint32_t PL_ApplyOpacity(uint32_t a, int op)
{
    return op >= 256 ? a : (a * (uint32_t)op) >> 8;
}

// A frame's pixel at (column, row) of the frame.
inline const uint32_t* PL_FrameRow(const PL_Image* frame, int row)
{
    const PL_ImageSet* set = frame->mpImageSet;
    return (const uint32_t*)((const uint8_t*)set->mpulPixels + (frame->miY + row) * set->miPitch) +
           frame->miX;
}

inline bool PL_FrameUsable(const PL_Image* frame)
{
    return frame && frame->mpImageSet && frame->mpImageSet->mpulPixels && frame->miWidth > 0 &&
           frame->miHeight > 0 && mpCurDestOffscreenSurface;
}
