/*
 * Draws picture frames into the 32-bit screen buffer: plain, recoloured, turned by quarters,
 * scaled, rotated freely or as a turning colour wheel. Each draw rejects an unusable frame, turns
 * screen fractions into pixels, and keeps its writes inside the shared clip edges miClipULX to
 * miClipBRY, which are inclusive. Plain draws hand whole clipped rows to vector row blenders,
 * picked at run time by processor; the other draws work pixel by pixel. A source word holds alpha
 * in its top byte, and that alpha, scaled by the draw's opacity or colour alpha, normally becomes
 * the blend weight.
 */
#include "PL_GraphicsManager.h"
#include "PL_GraphicsManager_Pixels.h"

#include "PL_OS.h"
#include "Utils.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
// Switches on the vector code. Without it the row blenders still work, since their scalar loops
// then start at pixel 0 and cover the whole row.
#define ZELMIE_X86 1
#endif

namespace
{
#ifdef ZELMIE_X86
// (s x w + d x (255 - w)) >> 8 per channel for two pixels held as 16-bit lanes.
inline __m128i Blend2(__m128i s16, __m128i d16, __m128i w16)
{
    // Weights must lie in 0..255. The two products then add up to at most 255 x 255 = 65025, which
    // fits an unsigned 16-bit lane, so the low halves from mullo are exact and the shift must be
    // the logical one. For s = 200, d = 100, w = 128: 25600 + 12700 = 38300, and >> 8 gives 149.
    const __m128i c255 = _mm_set1_epi16(255);
    __m128i sum = _mm_add_epi16(_mm_mullo_epi16(s16, w16), _mm_mullo_epi16(d16, _mm_sub_epi16(c255, w16)));
    return _mm_srli_epi16(sum, 8);
}

// Each pixel's alpha lane copied to its three colour lanes.
inline __m128i BroadcastAlpha(__m128i px16)
{
    // 0xFF picks lane 3 for all four lanes of a pixel. Alpha is the top byte of the word, so it
    // lands in lane 3 after widening on this little-endian processor.
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px16, 0xFF), 0xFF);
}

// Takes yes where the mask bits are set and no elsewhere. The masks come from 32-bit compares, so
// a pixel is taken whole from one side or the other.
inline __m128i Select(__m128i mask, __m128i yes, __m128i no)
{
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}
#endif

// One row of a picture over the screen by each pixel's alpha: 0 leaves, 255 stores, else blends.
void BlendRowSse(uint32_t* d, const uint32_t* s, int count)
{
    int i = 0;
#ifdef ZELMIE_X86
    const __m128i zero = _mm_setzero_si128();
    // All bits set, the value that a word with alpha 255 reaches once its colour bits are forced
    // on by rgbMask.
    const __m128i ones = _mm_set1_epi32(-1);
    const __m128i rgbMask = _mm_set1_epi32(0x00FFFFFF);
    // Whole groups of four only, so neither load nor store runs past count; the scalar loop below
    // finishes the remaining 0 to 3 pixels.
    for (; i + 4 <= count; i += 4)
    {
        __m128i sv = _mm_loadu_si128((const __m128i*)(s + i));
        __m128i alpha = _mm_srli_epi32(sv, 24);
        __m128i opaque = _mm_cmpeq_epi32(_mm_or_si128(sv, rgbMask), ones);
        __m128i clear = _mm_cmpeq_epi32(alpha, zero);
        int opaqueBits = _mm_movemask_epi8(opaque), clearBits = _mm_movemask_epi8(clear);
        // Runs of solid or empty pixels are common; they need no arithmetic.
        if (clearBits == 0xFFFF)
            continue;
        // Solid pixels are stored with their alpha byte still 255, while blended pixels get a top
        // byte of 0. The top byte of a screen word therefore carries no meaning.
        if (opaqueBits == 0xFFFF)
        {
            _mm_storeu_si128((__m128i*)(d + i), sv);
            continue;
        }
        __m128i dv = _mm_loadu_si128((const __m128i*)(d + i));
        // Widens each byte to 16 bits by interleaving with zero, pixels 0 and 1 in the low half
        // and 2 and 3 in the high half. The pack below narrows them again in the same order.
        __m128i sLo = _mm_unpacklo_epi8(sv, zero), sHi = _mm_unpackhi_epi8(sv, zero);
        __m128i dLo = _mm_unpacklo_epi8(dv, zero), dHi = _mm_unpackhi_epi8(dv, zero);
        __m128i r =
            _mm_packus_epi16(Blend2(sLo, dLo, BroadcastAlpha(sLo)), Blend2(sHi, dHi, BroadcastAlpha(sHi)));
        r = _mm_and_si128(r, rgbMask);
        // Mixed groups need their solid and empty pixels put back. The blend divides by 256 rather
        // than 255, so a weight of 255 would turn 200 into 51000 >> 8 = 199, and a weight of 0
        // would darken the screen pixel in the same way.
        if (opaqueBits | clearBits)
        {
            r = Select(opaque, sv, r);
            r = Select(clear, dv, r);
        }
        _mm_storeu_si128((__m128i*)(d + i), r);
    }
#endif
    for (; i < count; i++)
        PL_PutPixelAlpha(d + i, s[i], s[i] >> 24);
}

// The same below full opacity: weight (alpha x op) >> 8, always blended; alpha 0 leaves.
void BlendRowOpacitySse(uint32_t* d, const uint32_t* s, int count, int op)
{
    int i = 0;
#ifdef ZELMIE_X86
    const __m128i zero = _mm_setzero_si128();
    // op has to stay at 255 or less: alpha x op is then at most 65025 and fits a 16-bit lane.
    // DrawImage keeps this by sending 256 and above to BlendRow. Alpha 255 with op 128 gives a
    // weight of 32640 >> 8 = 127.
    const __m128i op16 = _mm_set1_epi16((short)op);
    const __m128i rgbMask = _mm_set1_epi32(0x00FFFFFF);
    for (; i + 4 <= count; i += 4)
    {
        __m128i sv = _mm_loadu_si128((const __m128i*)(s + i));
        __m128i clear = _mm_cmpeq_epi32(_mm_srli_epi32(sv, 24), zero);
        int clearBits = _mm_movemask_epi8(clear);
        if (clearBits == 0xFFFF)
            continue;
        __m128i dv = _mm_loadu_si128((const __m128i*)(d + i));
        __m128i sLo = _mm_unpacklo_epi8(sv, zero), sHi = _mm_unpackhi_epi8(sv, zero);
        __m128i dLo = _mm_unpacklo_epi8(dv, zero), dHi = _mm_unpackhi_epi8(dv, zero);
        __m128i wLo = _mm_srli_epi16(_mm_mullo_epi16(BroadcastAlpha(sLo), op16), 8);
        __m128i wHi = _mm_srli_epi16(_mm_mullo_epi16(BroadcastAlpha(sHi), op16), 8);
        __m128i r = _mm_and_si128(_mm_packus_epi16(Blend2(sLo, dLo, wLo), Blend2(sHi, dHi, wHi)), rgbMask);
        // There is no solid case here, because a weight below full opacity can't reach 255; only
        // empty pixels are restored from the screen.
        if (clearBits)
            r = Select(clear, dv, r);
        _mm_storeu_si128((__m128i*)(d + i), r);
    }
#endif
    for (; i < count; i++)
    {
        // Tests the alpha and not the finished weight, in step with the vector loop, whose mask
        // also marks alpha 0 alone. A pixel must not change its look according to which loop
        // handles it.
        uint32_t a = s[i] >> 24;
        if (a)
            d[i] = PL_BlendPixel(d[i], s[i], (a * (uint32_t)op) >> 8);
    }
}
#ifdef ZELMIE_X86
// Eight pixels at a time where the processor has AVX2; the same arithmetic as above.
__attribute__((target("avx2"))) inline __m256i Blend2Avx(__m256i s16, __m256i d16, __m256i w16)
{
    const __m256i c255 = _mm256_set1_epi16(255);
    __m256i sum =
        _mm256_add_epi16(_mm256_mullo_epi16(s16, w16), _mm256_mullo_epi16(d16, _mm256_sub_epi16(c255, w16)));
    return _mm256_srli_epi16(sum, 8);
}

// The shuffles act within each 128-bit half, which suits this job because every pixel's four lanes
// lie in one half.
__attribute__((target("avx2"))) inline __m256i BroadcastAlphaAvx(__m256i px16)
{
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(px16, 0xFF), 0xFF);
}

__attribute__((target("avx2"))) void BlendRowAvx(uint32_t* d, const uint32_t* s, int count)
{
    int i = 0;
    const __m256i zero = _mm256_setzero_si256();
    const __m256i ones = _mm256_set1_epi32(-1);
    const __m256i rgbMask = _mm256_set1_epi32(0x00FFFFFF);
    for (; i + 8 <= count; i += 8)
    {
        __m256i sv = _mm256_loadu_si256((const __m256i*)(s + i));
        __m256i opaque = _mm256_cmpeq_epi32(_mm256_or_si256(sv, rgbMask), ones);
        __m256i clear = _mm256_cmpeq_epi32(_mm256_srli_epi32(sv, 24), zero);
        unsigned opaqueBits = (unsigned)_mm256_movemask_epi8(opaque);
        unsigned clearBits = (unsigned)_mm256_movemask_epi8(clear);
        if (clearBits == 0xFFFFFFFFu)
            continue;
        if (opaqueBits == 0xFFFFFFFFu)
        {
            _mm256_storeu_si256((__m256i*)(d + i), sv);
            continue;
        }
        __m256i dv = _mm256_loadu_si256((const __m256i*)(d + i));
        // Unpack and pack both work inside the 128-bit halves, so the pixels come back in their
        // original order with no permute between them.
        __m256i sLo = _mm256_unpacklo_epi8(sv, zero), sHi = _mm256_unpackhi_epi8(sv, zero);
        __m256i dLo = _mm256_unpacklo_epi8(dv, zero), dHi = _mm256_unpackhi_epi8(dv, zero);
        __m256i r = _mm256_packus_epi16(Blend2Avx(sLo, dLo, BroadcastAlphaAvx(sLo)),
                                        Blend2Avx(sHi, dHi, BroadcastAlphaAvx(sHi)));
        r = _mm256_and_si256(r, rgbMask);
        if (opaqueBits | clearBits)
        {
            r = _mm256_blendv_epi8(r, sv, opaque);
            r = _mm256_blendv_epi8(r, dv, clear);
        }
        _mm256_storeu_si256((__m256i*)(d + i), r);
    }
    // Up to 7 pixels are left. The SSE version takes four of them together if it can and the rest
    // one by one.
    BlendRowSse(d + i, s + i, count - i);
}

__attribute__((target("avx2"))) void BlendRowOpacityAvx(uint32_t* d, const uint32_t* s, int count, int op)
{
    int i = 0;
    const __m256i zero = _mm256_setzero_si256();
    const __m256i op16 = _mm256_set1_epi16((short)op);
    const __m256i rgbMask = _mm256_set1_epi32(0x00FFFFFF);
    for (; i + 8 <= count; i += 8)
    {
        __m256i sv = _mm256_loadu_si256((const __m256i*)(s + i));
        __m256i clear = _mm256_cmpeq_epi32(_mm256_srli_epi32(sv, 24), zero);
        unsigned clearBits = (unsigned)_mm256_movemask_epi8(clear);
        if (clearBits == 0xFFFFFFFFu)
            continue;
        __m256i dv = _mm256_loadu_si256((const __m256i*)(d + i));
        __m256i sLo = _mm256_unpacklo_epi8(sv, zero), sHi = _mm256_unpackhi_epi8(sv, zero);
        __m256i dLo = _mm256_unpacklo_epi8(dv, zero), dHi = _mm256_unpackhi_epi8(dv, zero);
        __m256i wLo = _mm256_srli_epi16(_mm256_mullo_epi16(BroadcastAlphaAvx(sLo), op16), 8);
        __m256i wHi = _mm256_srli_epi16(_mm256_mullo_epi16(BroadcastAlphaAvx(sHi), op16), 8);
        __m256i r = _mm256_and_si256(_mm256_packus_epi16(Blend2Avx(sLo, dLo, wLo), Blend2Avx(sHi, dHi, wHi)),
                                     rgbMask);
        if (clearBits)
            r = _mm256_blendv_epi8(r, dv, clear);
        _mm256_storeu_si256((__m256i*)(d + i), r);
    }
    BlendRowOpacitySse(d + i, s + i, count - i, op);
}

bool HasAvx2()
{
    // The processor is asked once, on the first call; later rows only read the stored answer.
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

void BlendRow(uint32_t* d, const uint32_t* s, int count)
{
#ifdef ZELMIE_X86
    if (HasAvx2())
    {
        BlendRowAvx(d, s, count);
        return;
    }
#endif
    BlendRowSse(d, s, count);
}

void BlendRowOpacity(uint32_t* d, const uint32_t* s, int count, int op)
{
#ifdef ZELMIE_X86
    if (HasAvx2())
    {
        BlendRowOpacityAvx(d, s, count, op);
        return;
    }
#endif
    BlendRowOpacitySse(d, s, count, op);
}
} // namespace

void PL_GraphicsManager::DrawImage(PL_Image* frame, float x, float y, float opacity, int copy)
{
    if (!PL_FrameUsable(frame))
        return;
    // 256 and above counts as full opacity in this method, and 0 means there is nothing to draw.
    int op = PL_OpacityByte(opacity);
    if (op == 0)
        return;
    int left = PL_EdgeLow(x, miScreenWidth), top = PL_EdgeLow(y, miScreenHeight);
    // Both ends are inclusive, hence the - 1 here and the + 1 in count. A picture 100 wide at left
    // = -30 with clip columns 0..799 gives x0 = 0, x1 = 69 and count = 70, and its first source
    // column is x0 - left = 30.
    int x0 = std::max(left, miClipULX), x1 = std::min(left + frame->miWidth - 1, miClipBRX);
    int y0 = std::max(top, miClipULY), y1 = std::min(top + frame->miHeight - 1, miClipBRY);
    if (x0 > x1 || y0 > y1)
        return;
    int count = x1 - x0 + 1;

    // Copying ignores the picture's alpha, so empty pixels overwrite the screen too. It applies at
    // full opacity only; a fainter copy falls through to the blending loop.
    if (copy && op >= 256)
    {
        // A full-screen picture over whole rows is one block.
        const PL_ImageSet* set = frame->mpImageSet;
        // One memcpy is right only if rows follow each other without gaps on both sides: the
        // screen pitch equals its width, the set is exactly as wide as the screen, and the frame
        // starts at column 0 of the set and of the screen. If one of these fails, the copy goes
        // row by row.
        if (x0 == 0 && count == miScreenWidth && miScreenPitchLongs == miScreenWidth && frame->miX == 0 &&
            set->miPitch == miScreenWidth * 4 && x0 == left)
        {
            memcpy(PL_ScreenRow(y0), PL_FrameRow(frame, y0 - top), (size_t)(y1 - y0 + 1) * miScreenWidth * 4);
            return;
        }
        for (int row = y0; row <= y1; row++)
            memcpy(PL_ScreenRow(row) + x0, PL_FrameRow(frame, row - top) + (x0 - left), (size_t)count * 4);
        return;
    }

    for (int row = y0; row <= y1; row++)
    {
        uint32_t* d = PL_ScreenRow(row) + x0;
        const uint32_t* s = PL_FrameRow(frame, row - top) + (x0 - left);
        if (op >= 256)
            BlendRow(d, s, count);
        else
            BlendRowOpacity(d, s, count, op);
    }
}

// Hue of the turning rainbow at e in 0..3: red to green to blue and back to red.
static void RainbowWheel(float e, float* r, float* g, float* b)
{
    // In each third one channel hands over to the next and the other is 0: e = 1.25 gives green
    // 0.75 and blue 0.25. The clamps at the end catch an e slightly outside 0..3, where a channel
    // would pass 1 or drop below 0.
    if (e < 1)
    {
        *r = 1 - e;
        *g = e;
        *b = 0;
    }
    else if (e < 2)
    {
        *r = 0;
        *g = 2 - e;
        *b = e - 1;
    }
    else
    {
        *r = e - 2;
        *g = 0;
        *b = 3 - e;
    }
    *r = Clamp(*r, 0.0f, 1.0f);
    *g = Clamp(*g, 0.0f, 1.0f);
    *b = Clamp(*b, 0.0f, 1.0f);
}

void PL_GraphicsManager::DrawImageColorized(PL_Image* frame, float x, float y, unsigned long colour)
{
    if (!PL_FrameUsable(frame))
        return;
    uint32_t c = (uint32_t)colour;
    // The colour's alpha acts as the draw's opacity, so a colour given as plain 0x00RRGGBB draws
    // nothing.
    uint32_t ca = c >> 24;
    if (ca == 0)
        return;
    int left = PL_EdgeLow(x, miScreenWidth), top = PL_EdgeLow(y, miScreenHeight);
    int right = left + frame->miWidth - 1, bottom = top + frame->miHeight - 1;
    int x0 = std::max(left, miClipULX), x1 = std::min(right, miClipBRX);
    int y0 = std::max(top, miClipULY), y1 = std::min(bottom, miClipBRY);
    if (x0 > x1 || y0 > y1)
        return;
    // The colour bits 0x123456 are a signal, not a colour: they ask for the turning rainbow, and
    // only the alpha of the word is still used.
    bool rainbow = (c & 0xFFFFFF) == 0x123456;
    // Runs from 0 up to 1 over 1800 ticks and starts again, which makes one full turn of the
    // rainbow.
    float t = (PL_GetLastInFocusTickCount() % 1800) / 1800.0f;
    int cx = (left + right) >> 1, cy = (top + bottom) >> 1;
    for (int row = y0; row <= y1; row++)
    {
        uint32_t* d = PL_ScreenRow(row);
        // Shifted back by left so that the screen column indexes the source directly; only columns
        // from x0 to x1 are read through it.
        const uint32_t* s = PL_FrameRow(frame, row - top) - left;
        for (int col = x0; col <= x1; col++)
        {
            uint32_t a = s[col] >> 24;
            if (a == 0)
                continue;
            // A solid colour takes the picture's alpha unchanged. Going through the product would
            // give 255 x 255 >> 8 = 254 and the direct store below would never happen.
            uint32_t weight = ca == 255 ? a : (ca * a) >> 8;
            uint32_t word = c;
            if (rainbow)
            {
                // cy - row flips the vertical axis, since screen rows count downwards. Subtracting
                // the time's share of a turn moves the hues round, and a negative result is
                // brought back by one turn.
                float angle = -2 * 3.14159f * t + GetAngleFast(col - cx, cy - row);
                if (angle < 0)
                    angle += 6.28318f;
                float r, g, b;
                // 0.4744 maps a full turn of 6.28318 to about 2.98, inside the wheel's 0..3. Green
                // is scaled by 200 instead of 255, so it peaks lower than red and blue.
                RainbowWheel(angle * 0.4744f, &r, &g, &b);
                word = (c & 0xFF000000) | (uint32_t)(int)(r * 255) << 16 | (uint32_t)(int)(g * 200) << 8 |
                       (uint32_t)(int)(b * 255);
            }
            d[col] = weight == 255 ? word : PL_BlendPixel(d[col], word, weight);
        }
    }
}

void PL_GraphicsManager::DrawImageRotated(PL_Image* frame, float x, float y, int quarterTurns)
{
    if (!PL_FrameUsable(frame))
        return;
    // Keeps the turn in 0..3 for any count, negative ones included: -1 becomes 3 and 5 becomes 1.
    int q = quarterTurns & 3;
    int fw = frame->miWidth, fh = frame->miHeight;
    int left = PL_EdgeLow(x, miScreenWidth), top = PL_EdgeLow(y, miScreenHeight);
    // An odd number of quarter turns swaps width and height, so a 40 x 30 frame covers 30 x 40
    // pixels.
    int dw = (q & 1) ? fh : fw, dh = (q & 1) ? fw : fh;
    // Leaves early only when the turned frame misses the clip area entirely. Partly visible frames
    // are tested pixel by pixel below.
    if (left > miClipBRX || top > miClipBRY || left + dw <= miClipULX || top + dh <= miClipULY)
        return;
    for (int r = 0; r < fh; r++)
    {
        const uint32_t* s = PL_FrameRow(frame, r);
        for (int c = 0; c < fw; c++)
        {
            int dx, dy;
            switch (q)
            {
            case 0:
                dx = c, dy = r;
                break;
            // Clockwise: source pixel (0, 0) lands in the top right corner at dx = fh - 1, dy = 0.
            // The default case is the opposite turn and puts it at the bottom left. Each source
            // pixel has its own target, so the result has no holes.
            case 1:
                dx = fh - 1 - r, dy = c;
                break;
            case 2:
                dx = fw - 1 - c, dy = fh - 1 - r;
                break;
            default:
                dx = r, dy = fw - 1 - c;
                break;
            }
            int col = left + dx, row = top + dy;
            if (PL_InClip(col, row))
                PL_PutPixelAlpha(PL_ScreenRow(row) + col, s[c], s[c] >> 24);
        }
    }
}

namespace
{
// What the scaled draws share: the tint's alpha scales the opacity, a top-left position
// becomes the centre. The opacity byte, or 0 when there is nothing to draw.
int PL_ScaledDrawOpacity(PL_Image* frame, float* x, float* y, float scale, float opacity, unsigned long tint,
                         int topLeft, float minScale, int screenWidth, int screenHeight)
{
    // A tint of 0 means no tint, so black has to be given with its alpha, as 0xFF000000. Any other
    // tint with alpha 0 brings the opacity to 0 and the draw ends here.
    if (tint)
        opacity *= (float)((tint >> 24) & 0xFF) / 255.0f;
    if (opacity <= 0 || !PL_FrameUsable(frame) || scale <= minScale)
        return 0;
    // Adds half the scaled size as a screen fraction, and must follow the frame check as it reads
    // the frame. A frame 100 wide at scale 2 on a screen 800 wide moves x by 0.125, which is 100
    // pixels.
    if (topLeft)
    {
        *x += scale * frame->miWidth * 0.5f / screenWidth;
        *y += scale * frame->miHeight * 0.5f / screenHeight;
    }
    return PL_OpacityByte(opacity);
}
} // namespace

void PL_GraphicsManager::DrawImageScaled(PL_Image* frame, float x, float y, float scale, float opacity,
                                         unsigned long tint, int topLeft)
{
    int op = PL_ScaledDrawOpacity(frame, &x, &y, scale, opacity, tint, topLeft, 0.001f, miScreenWidth, miScreenHeight);
    if (op == 0)
        return;
    int fw = frame->miWidth, fh = frame->miHeight;
    // Truncated, so a small frame at a small scale can come to 0 pixels; the return below also
    // keeps the step divisions from dividing by 0.
    int sw = (int)(fw * scale), sh = (int)(fh * scale);
    if (sw <= 0 || sh <= 0)
        return;
    int left = (int)(x * miScreenWidth + 0.5) - (sw >> 1);
    int top = (int)(y * miScreenHeight + 0.5) - (sh >> 1);
    int x0 = std::max(left, miClipULX), x1 = std::min(left + sw - 1, miClipBRX);
    int y0 = std::max(top, miClipULY), y1 = std::min(top + sh - 1, miClipBRY);
    if (x0 > x1 || y0 > y1)
        return;

    // Shrinking well down without a tint averages two samples half a step apart.
    bool averaging = !tint && scale <= 0.65f;
    // Source positions are fixed point with 16 fraction bits, held in 64 bits because a 32-bit
    // value would overflow at source pixel 32768.
    int64_t stepX, stepY;
    if (averaging)
    {
        // The step is half a screen pixel's worth of source, and advX and advY double it. For fw =
        // 100 and sw = 50, stepX is 65535 and advX 131070; screen column 1 then samples source
        // columns 2 and 3.
        stepX = ((int64_t)fw << 16) / (2 * sw) - 1;
        stepY = ((int64_t)fh << 16) / (2 * sh) - 1;
    }
    else
    {
        stepX = ((int64_t)fw << 16) / sw - 1;
        stepY = ((int64_t)fh << 16) / sh - 1;
    }
    int64_t advX = averaging ? 2 * stepX : stepX;
    int64_t advY = averaging ? 2 * stepY : stepY;
    // Sampling starts 16000 / 65536, about a quarter, into the first source pixel. Measuring from
    // left rather than x0 keeps the same source pixels under the picture when it is clipped.
    auto sampleColumn = [&](int col) { return (int)((16000 + (col - left) * advX) >> 16); };
    auto sampleRow = [&](int row) { return (int)((16000 + (row - top) * advY) >> 16); };
    if (sampleColumn(x1) >= fw || sampleRow(y1) >= fh)
        return;

    // The tint's alpha is dropped here because it is already part of op.
    uint32_t tintWord = (uint32_t)tint & 0xFFFFFF;
    for (int row = y0; row <= y1; row++)
    {
        uint32_t* d = PL_ScreenRow(row);
        // sA is the row of the main sample and sB, when averaging, the row half a step further
        // down, held at the frame's last row.
        const uint32_t* sA = PL_FrameRow(frame, sampleRow(row));
        const uint32_t* sB = sA;
        if (averaging)
            sB = PL_FrameRow(frame, std::min((int)((16000 + (row - top) * advY + stepY) >> 16), fh - 1));
        for (int col = x0; col <= x1; col++)
        {
            int64_t fx = 16000 + (col - left) * advX;
            uint32_t A = sA[fx >> 16];
            uint32_t weight = PL_ApplyOpacity(A >> 24, op);
            if (weight == 0)
                continue;
            if (!averaging)
            {
                PL_PutPixelAlpha(d + col, tint ? tintWord : A, weight);
                continue;
            }
            // Only solid pixels are averaged, with the second sample taken half a step right and
            // down and held inside the frame. Softer pixels use the first sample alone.
            if (weight >= 255)
            {
                uint32_t B = sB[std::min((int)((fx + stepX) >> 16), fw - 1)];
                uint32_t r = ((((A >> 16) & 0xFE) + ((B >> 16) & 0xFE)) >> 1);
                uint32_t g = ((((A >> 8) & 0xFE) + ((B >> 8) & 0xFE)) >> 1);
                uint32_t b = (((A & 0xFF) + (B & 0xFF)) >> 1);
                d[col] = r << 16 | g << 8 | b;
            }
            else
                d[col] = PL_BlendPixel(d[col], A, weight);
        }
    }
}

void PL_GraphicsManager::DrawImageRotatedAndScaled(PL_Image* frame, float x, float y, float angleDegrees,
                                                   float scale, float opacity, unsigned long tint,
                                                   int topLeft)
{
    // An unturned picture takes the simpler route, with its own sampling and its own smallest
    // scale.
    if (angleDegrees == 0)
    {
        DrawImageScaled(frame, x, y, scale, opacity, tint, topLeft);
        return;
    }
    int op = PL_ScaledDrawOpacity(frame, &x, &y, scale, opacity, tint, topLeft, 0.0f, miScreenWidth, miScreenHeight);
    if (op == 0)
        return;
    int fw = frame->miWidth, fh = frame->miHeight;
    float cx = (float)PL_EdgeLow(x, miScreenWidth), cy = (float)PL_EdgeLow(y, miScreenHeight);

    // Degrees to radians as two half turns. Negative angles are lifted by 628.318, a hundred
    // turns, until positive, since fmodf keeps the sign of its input.
    float theta = (angleDegrees / 360 + angleDegrees / 360) * 3.14159f;
    while (theta < 0)
        theta += 628.318f;
    theta = fmodf(theta, 2 * (float)M_PI);

    // r is the scaled half diagonal and phi the direction of the top left corner, measured
    // clockwise from straight up. The corners run top left, top right, bottom right, bottom left,
    // so a positive angle turns the picture clockwise. A square frame has phi at -45 degrees;
    // turned by 90, its first corner points to the upper right.
    float r = FDist(0, 0, fw / 2.0f, fh / 2.0f) * scale;
    float phi = atanf(-(float)fw / (float)fh);
    const float angles[4] = {phi + theta, -phi + theta, phi + 3.14159f + theta, -phi + 3.14159f + theta};
    float px[4], py[4];
    for (int i = 0; i < 4; i++)
    {
        px[i] = cx + r * sinf(angles[i]);
        py[i] = cy - r * cosf(angles[i]);
    }
    float ox = (float)frame->miX, oy = (float)frame->miY;
    // Texture corners in the same order as angles, in coordinates of the whole set. The 0.001
    // pulls the far edges in so that truncation gives the frame's last column or row and not the
    // next one.
    const float su[4] = {ox, ox + fw - 0.001f, ox + fw - 0.001f, ox};
    const float sv[4] = {oy, oy, oy + fh - 0.001f, oy + fh - 0.001f};

    int topCorner = 0;
    for (int i = 1; i < 4; i++)
        if (py[i] < py[topCorner])
            topCorner = i;
    // Corners are numbered round the frame, so the one two places on lies diagonally across and is
    // the lowest.
    int opposite = (topCorner + 2) & 3;
    int rowStart = std::max((int)(py[topCorner] + 0.5f), miClipULY);
    int rowEnd = std::min((int)(py[opposite] + 0.5f), miClipBRY);

    // Each side follows its chain of two edges from the top corner down to the opposite one.
    struct Chain
    {
        // dir is added modulo 4, so 3 walks backwards. With corner 1 on top, the first chain goes
        // 1, 2, 3 and the second 1, 0, 3.
        int from, to, dir;
    } chains[2] = {{topCorner, (topCorner + 1) & 3, 1}, {topCorner, (topCorner + 3) & 3, 3}};
    float rowTop = py[topCorner];

    const PL_ImageSet* set = frame->mpImageSet;
    uint32_t tintWord = (uint32_t)tint & 0xFFFFFF;
    for (int row = rowStart; row <= rowEnd; row++)
    {
        float ex[2], eu[2], ev[2];
        for (int k = 0; k < 2; k++)
        {
            Chain& ch = chains[k];
            float t;
            // Moves on to the next edge once the row has passed the end of this one. Rows only
            // grow, so a chain never has to go back, and a start row pushed down by the clip area
            // simply skips the edges above it.
            for (;;)
            {
                float sy = ch.from == topCorner ? rowTop : py[ch.from];
                // Measures at the middle of the row: on an edge from y = 10 to 20, row 14 gives
                // 0.45. The floor of 0.1 prevents a division by zero on a level edge.
                t = (row - sy + 0.5f) / std::max(py[ch.to] - sy, 0.1f);
                if (t <= 1 || ch.to == opposite)
                    break;
                ch.from = ch.to;
                ch.to = (ch.to + ch.dir) & 3;
            }
            // The first and last rows can fall just outside their edge; clamping keeps the screen
            // and texture positions between its two corners.
            t = Clamp(t, 0.0f, 1.0f);
            ex[k] = px[ch.from] + (px[ch.to] - px[ch.from]) * t;
            eu[k] = su[ch.from] + (su[ch.to] - su[ch.from]) * t;
            ev[k] = sv[ch.from] + (sv[ch.to] - sv[ch.from]) * t;
        }
        // Which chain lies on the left is settled for each row by comparing their x positions, not
        // taken from the walking direction.
        int l = ex[0] <= ex[1] ? 0 : 1;
        int rgt = 1 - l;
        int spanL = (int)ex[l], spanR = (int)ex[rgt];
        if (spanR < spanL)
            continue;
        int width = spanR - spanL;
        int64_t u = (int64_t)(eu[l] * 65536), v = (int64_t)(ev[l] * 65536);
        // A span of one pixel has no step, and dividing by its width of 0 must be avoided.
        int64_t du = width ? (int64_t)((eu[rgt] - eu[l]) * 65536) / width : 0;
        int64_t dv = width ? (int64_t)((ev[rgt] - ev[l]) * 65536) / width : 0;
        int c0 = std::max(spanL, miClipULX), c1 = std::min(spanR, miClipBRX);
        // Skips the texture steps of the columns cut off at the left, so that clipping does not
        // shift the picture.
        u += du * (c0 - spanL);
        v += dv * (c0 - spanL);
        uint32_t* d = PL_ScreenRow(row);
        for (int col = c0; col <= c1; col++, u += du, v += dv)
        {
            int su0 = (int)(u >> 16), sv0 = (int)(v >> 16);
            // The position is checked against the whole set, as u and v already include the
            // frame's place in it. Pixels outside are left out before the read.
            if (u < 0 || v < 0 || su0 >= set->miWidth || sv0 >= set->miHeight)
                continue;
            uint32_t s = *((const uint32_t*)((const uint8_t*)set->mpulPixels + sv0 * set->miPitch) + su0);
            uint32_t weight = PL_ApplyOpacity(s >> 24, op);
            PL_PutPixelAlpha(d + col, tint ? tintWord : s, weight);
        }
    }
}

void PL_GraphicsManager::DrawImageColorWheelWithContrast(PL_Image* frame, float x, float y, float opacity,
                                                         int contrast, int offX, int offY, int mode)
{
    if (!PL_FrameUsable(frame))
        return;
    // The 0.01 keeps a product just under a whole number from being cut down by one. Full opacity
    // is 255 here, not 256 as in DrawImage.
    int op = (int)(opacity * 255 + 0.01);
    if (op <= 0)
        return;
    op = std::min(op, 255);
    int left = PL_EdgeLow(x, miScreenWidth), top = PL_EdgeLow(y, miScreenHeight);
    int right = left + frame->miWidth - 1, bottom = top + frame->miHeight - 1;
    int x0 = std::max(left, miClipULX), x1 = std::min(right, miClipBRX);
    int y0 = std::max(top, miClipULY), y1 = std::min(bottom, miClipBRY);
    if (x0 > x1 || y0 > y1)
        return;
    // The offsets move only the centre the colours turn about; the picture stays where it is.
    int cx = ((left + right) >> 1) + offX, cy = ((top + bottom) >> 1) + offY;
    int tick = PL_GetLastInFocusTickCount();
    float t = mode == 0 ? (tick % 1800) / 1800.0f : (tick % 600) / 600.0f;
    // Two colours as alpha, red, green, blue. They are used when mode is not 0, and their alpha
    // sets the blend weight.
    static const int stop0[4] = {255, 0, 248, 53}, stop1[4] = {191, 25, 57, 255};
    for (int row = y0; row <= y1; row++)
    {
        uint32_t* d = PL_ScreenRow(row);
        const uint32_t* s = PL_FrameRow(frame, row - top) - left;
        for (int col = x0; col <= x1; col++)
        {
            uint32_t a = s[col] >> 24;
            if (a == 0)
                continue;
            float angle = GetAngleFast(col - cx, cy - row) - 2 * 3.14159f * t;
            if (angle < 0)
                angle += 6.28318f;
            float e = angle * 0.4744f;
            if (mode == 0)
            {
                // The picture's blue byte serves as brightness, raised by contrast and capped at
                // 255. Blue 100 with contrast 50 gives 150, and at pure green the pixel's green
                // becomes 150 x 0.8 = 120.
                int v = std::min((int)(s[col] & 0xFF) + contrast, 255);
                float r, g, b;
                RainbowWheel(e, &r, &g, &b);
                uint32_t word = 0xFF000000 | (uint32_t)(int)(r * v) << 16 |
                                (uint32_t)(int)(g * 0.8f * v) << 8 | (uint32_t)(int)(b * v);
                uint32_t weight = op == 255 ? a : (a * op) >> 8;
                d[col] = weight == 255 ? word : PL_BlendPixel(d[col], word, weight);
            }
            else
            {
                // Rescales 0..3 to 0..2: the first half goes from stop0 to stop1 and the second
                // back again, so the colours meet without a seam after a full turn. In this mode
                // the picture's pixels only decide where to draw.
                float e2 = e * 0.6666667f;
                const int* first = e2 < 1 ? stop0 : stop1;
                const int* second = e2 < 1 ? stop1 : stop0;
                float fraction = Clamp(e2 < 1 ? e2 : e2 - 1, 0.0f, 1.0f);
                // Mixes with weights that add up to 255. Halfway, i = 127 and the alpha is (255 x
                // 128 + 191 x 127) >> 8 = 222.
                int i = (int)(fraction * 255);
                int ch[4];
                for (int k = 0; k < 4; k++)
                    ch[k] = (first[k] * (255 - i) + second[k] * i) >> 8;
                uint32_t word = (uint32_t)ch[1] << 16 | (uint32_t)ch[2] << 8 | (uint32_t)ch[3];
                d[col] = PL_BlendPixel(d[col], word, (uint32_t)ch[0]);
            }
        }
    }
}
