/*
 * Keeps the stack of clip rectangles that limits drawing, and paints effects: a radial dim, a
 * border of turning colours and five transitions that uncover a picture over what the destination
 * already holds. Each transition holds progress to 0 to 1, turns it into a threshold in pixels,
 * and copies or blends every picture pixel that passes onto the same screen position. The dim and
 * the transitions ignore the clip rectangle, while the border respects it.
 */
#include "PL_GraphicsManager.h"
#include "PL_GraphicsManager_Pixels.h"

#include "Utils.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

int maiClipRectQueue[PL_MAX_CLIP_RECTS][4];
// Counts the pushes still open, which can be more than the rectangles saved.
int iClipRectQueueCtr = 0;

static int maiRandomThresholdTable[2048];
static int mbRandomThresholdTableInitialized = 0;

void PL_GraphicsManager::PushClipRect(int left, int top, int right, int bottom)
{
    // Deeper nesting than the stack holds keeps narrowing without a way back.
    if (iClipRectQueueCtr < PL_MAX_CLIP_RECTS)
    {
        int* saved = maiClipRectQueue[iClipRectQueueCtr];
        saved[0] = miClipULX;
        saved[1] = miClipULY;
        saved[2] = miClipBRX;
        saved[3] = miClipBRY;
    }
    // The counter rises even when nothing was saved, so that each later pop still pairs with its
    // own push.
    iClipRectQueueCtr++;
    // A nested rectangle can only shrink the current one: on a width of 800, pushing columns 100
    // to 900 inside 0 to 799 leaves 100 to 799. Rectangles that do not meet leave left above
    // right, so clipped loops draw nothing until the pop.
    miClipULX = std::max(std::max(miClipULX, left), 0);
    miClipULY = std::max(std::max(miClipULY, top), 0);
    miClipBRX = std::min(std::min(miClipBRX, right), miScreenWidth - 1);
    miClipBRY = std::min(std::min(miClipBRY, bottom), miScreenHeight - 1);
}

void PL_GraphicsManager::PushClipRect(float left, float top, float right, float bottom)
{
    // Fractions are truncated to pixels and the right and bottom edges stay inclusive: 0.5 on a
    // width of 800 includes column 400.
    PushClipRect((int)(left * miScreenWidth), (int)(top * miScreenHeight), (int)(right * miScreenWidth),
                 (int)(bottom * miScreenHeight));
}

void PL_GraphicsManager::PopClipRect()
{
    // A pop without a push keeps the current rectangle.
    if (iClipRectQueueCtr <= 0)
        return;
    iClipRectQueueCtr--;
    // This pop belongs to a push that found the stack full, so there is no rectangle to restore
    // and the narrowed one stays.
    if (iClipRectQueueCtr >= PL_MAX_CLIP_RECTS)
        return;
    const int* saved = maiClipRectQueue[iClipRectQueueCtr];
    miClipULX = saved[0];
    miClipULY = saved[1];
    miClipBRX = saved[2];
    miClipBRY = saved[3];
}

// Scales each pixel by a brightness g that falls with distance from the centre. On 800 by 600, Rp
// is 501: amount 0 gives g of at least 255 everywhere and changes nothing, 0.5 gives about 191 at
// the centre and 63 in the corners, and 1 makes k zero and the screen black.
void PL_GraphicsManager::DoRadialDim(float amount)
{
    if (!mpCurDestOffscreenSurface)
        return;
    int W = miScreenWidth, H = miScreenHeight;
    int cx = W >> 1, cy = H >> 1;
    int Rp = Dist(0, 0, W / 2, H / 2) + 1;
    // Above one half, b is added to every distance, so the centre darkens faster as well.
    int b = amount > 0.5f ? (int)(Rp * (amount - 0.5f)) : 0;
    int e = (int)(Rp * (1 - amount) + Rp);
    float k = (1 - amount) / (std::max(Rp, 1) / 255.0f);
    for (int row = 0; row < H; row++)
    {
        uint32_t* d = PL_ScreenRow(row);
        // The distance is sampled every sixth pixel and serves the five after it.
        for (int col = 0; col < W; col += 6)
        {
            int dist = b + Dist(col, row, cx, cy);
            int g = (int)((e - dist) * k);
            int end = std::min(col + 6, W);
            // Multiplying by 255 and shifting by 8 would still darken the pixel a little, so full
            // brightness is skipped.
            if (g >= 255)
                continue;
            // This also catches negative values, which would become huge factors once cast to
            // unsigned.
            if (g < 1)
            {
                std::fill(d + col, d + end, 0u);
                continue;
            }
            for (int i = col; i < end; i++)
            {
                uint32_t p = d[i];
                // Red and blue share one multiply; g is at most 254 here, so blue's product cannot
                // reach red's bits.
                uint32_t rb = (((p & 0xFF00FF) * (uint32_t)g) >> 8) & 0xFF00FF;
                uint32_t gg = (((p & 0x00FF00) * (uint32_t)g) >> 8) & 0x00FF00;
                d[i] = rb | gg;
            }
        }
    }
}

// Paints only a frame, coloured by angle around the centre: c1 runs into c2 over the first half
// turn and c2 into c3 over the second. The colours close without a seam when c3 equals c1.
void PL_GraphicsManager::DrawCycleRect(float x, float y, float w, float h, unsigned long c1, unsigned long c2,
                                       unsigned long c3, int border, float angleDegrees)
{
    if (!mpCurDestOffscreenSurface)
        return;
    int left = PL_EdgeLow(x, miScreenWidth), top = PL_EdgeLow(y, miScreenHeight);
    int right = left + (int)(w * miScreenWidth + 0.01) - 1;
    int bottom = top + (int)(h * miScreenHeight + 0.01) - 1;
    int cx = (left + right) >> 1, cy = (top + bottom) >> 1;
    // With left 100 and border 5 the untouched inside starts at column 104, so columns 100 to 103
    // are painted.
    int innerL = left + border - 1, innerR = right - border + 1;
    int innerT = top + border - 1, innerB = bottom - border + 1;
    int x0 = std::max(left, miClipULX), x1 = std::min(right, miClipBRX);
    int y0 = std::max(top, miClipULY), y1 = std::min(bottom, miClipBRY);
    float turn = 2 * 3.14159f * angleDegrees / 360;
    for (int row = y0; row <= y1; row++)
    {
        uint32_t* d = PL_ScreenRow(row);
        for (int col = x0; col <= x1; col++)
        {
            // The band is border - 1 pixels wide.
            if (row >= innerT && row <= innerB && col >= innerL && col <= innerR)
                continue;
            float g = GetAngleFast(col - cx, cy - row) - turn;
            // At most one turn is added back, which suits an angleDegrees between 0 and 360; the
            // Clamp below holds whatever still falls outside the colour range.
            if (g < 0)
                g += 6.28318f;
            // The factor is one over pi, so f runs from 0 to 2. A quarter turn gives about 0.5,
            // hence i = 127 and an even mix of c1 and c2.
            float f = g * 0.3183f;
            unsigned long from = f < 1 ? c1 : c2, to = f < 1 ? c2 : c3;
            int i = (int)(Clamp(f < 1 ? f : f - 1, 0.0f, 1.0f) * 255);
            uint32_t ch[4];
            for (int k = 0; k < 4; k++)
            {
                int shift = 24 - 8 * k;
                ch[k] = (uint32_t)((((from >> shift) & 0xFF) * (255 - i) + ((to >> shift) & 0xFF) * i) >> 8);
            }
            uint32_t word = ch[1] << 16 | ch[2] << 8 | ch[3];
            // Mixing two opaque colours gives 255 * 255 >> 8 = 254, so the test for opaque has to
            // lie below 255.
            if (ch[0] < 250)
                d[col] = PL_BlendPixel(d[col], word, ch[0]);
            else
                d[col] = word;
        }
    }
}

namespace
{
// The transitions read a screen-sized picture pixel for pixel; a smaller one is only
// read where it exists.
struct FullScreenSource
{
    const PL_ImageSet* set;
    int width, height;

    explicit FullScreenSource(const PL_Image* picture)
        : set(picture ? picture->mpImageSet : nullptr), width(0), height(0)
    {
        // Without a picture, pixels or a destination both sizes stay 0, so the callers' row loops
        // do not run and Row is never reached with a null set.
        if (set && set->mpulPixels && mpCurDestOffscreenSurface)
        {
            width = std::min(set->miWidth, miScreenWidth);
            height = std::min(set->miHeight, miScreenHeight);
        }
    }
    const uint32_t* Row(int row) const
    {
        // miPitch counts bytes, so the offset is added before the cast to words.
        return (const uint32_t*)((const uint8_t*)set->mpulPixels + row * set->miPitch);
    }
};

float ClampProgress(float progress)
{
    return Clamp(progress, 0.0f, 1.0f);
}
} // namespace

// Opens a disc from the centre with a soft rim 30 pixels wide. With R = 500 and progress 0.5, c is
// 235: the picture is solid within 235 pixels and fades out by 265.
void PL_GraphicsManager::DrawImageFullScreenFX1(PL_Image* picture, float progress)
{
    FullScreenSource src(picture);
    progress = ClampProgress(progress);
    int R = Dist(0, 0, miScreenWidth >> 1, miScreenHeight >> 1);
    int c = (int)(progress * (R + 30) - 30);
    int ramp[31];
    for (int k = 0; k < 30; k++)
        ramp[k] = std::min(255 * k / 31, 255);
    ramp[30] = 255;
    int cx = miScreenWidth / 2 - 1, cy = miScreenHeight / 2;
    // While c is negative only the rim exists. Squaring it would give a positive radius and fill a
    // solid disc, so it counts as 0.
    long long inner = c > 0 ? (long long)c * c : 0;
    long long outer = (long long)(c + 30) * (c + 30);
    if (c + 30 <= 0)
        return;
    for (int row = 0; row < src.height; row++)
    {
        uint32_t* d = PL_ScreenRow(row);
        const uint32_t* s = src.Row(row);
        for (int col = 0; col < src.width; col++)
        {
            long long q = (long long)(col - cx) * (col - cx) + (long long)(row - cy) * (row - cy);
            if (q < inner)
                d[col] = s[col];
            else if (q < outer)
            {
                // Squares decide most pixels; the root is taken only in the rim, where the
                // distance picks the blend weight.
                int k = Clamp(c + 30 - (int)sqrt((double)q), 0, 30);
                d[col] = PL_BlendPixel(d[col], s[col], (uint32_t)ramp[k]);
            }
        }
    }
}

void PL_GraphicsManager::DrawImageFullScreenFX2(PL_Image* picture, float progress)
{
    FullScreenSource src(picture);
    // In every strip of 64 columns the first a are shown, so all strips open together: progress
    // 0.5 gives a = 31.
    int a = (int)(ClampProgress(progress) * 63);
    if (a <= 0)
        return;
    for (int row = 0; row < src.height; row++)
    {
        uint32_t* d = PL_ScreenRow(row);
        const uint32_t* s = src.Row(row);
        for (int col = 0; col < src.width; col++)
            if (((col + 1) & 63) < a)
                d[col] = s[col];
    }
}

// Sweeps the picture in like a clock hand. At progress 0.6 current is 2, so the two right-hand
// quarters are copied whole, the lower left is tested pixel by pixel and the upper left is left
// alone.
void PL_GraphicsManager::DrawImageFullScreenFX3(PL_Image* picture, float progress)
{
    FullScreenSource src(picture);
    progress = ClampProgress(progress);
    float theta = 2 * progress * 3.14159f;
    float s = ProjectAngleX(theta, 1);
    float c = -ProjectAngleY(theta, 1);
    // A level hand would divide by zero; the small value gives a very steep ratio instead.
    if (c == 0)
        c = 0.001f;
    float slope = s / c;
    int hw = miScreenWidth / 2, hh = miScreenHeight / 2;
    // Quarters clockwise from straight up: upper right, lower right, lower left, upper left.
    int current = progress < 0.25f ? 0 : progress < 0.5f ? 1 : progress < 0.75f ? 2 : 3;
    for (int row = 0; row < src.height; row++)
    {
        uint32_t* d = PL_ScreenRow(row);
        const uint32_t* p = src.Row(row);
        bool upper = row < hh;
        for (int half = 0; half < 2; half++)
        {
            bool rightHalf = half == 1;
            int quarter = upper ? (rightHalf ? 0 : 3) : (rightHalf ? 1 : 2);
            int c0 = rightHalf ? hw : 0, c1 = std::min(rightHalf ? miScreenWidth : hw, src.width);
            if (c0 >= c1 || quarter > current)
                continue;
            if (quarter < current)
            {
                memcpy(d + c0, p + c0, (size_t)(c1 - c0) * 4);
                continue;
            }
            // The centre row belongs to the lower half and is treated as one row below the centre,
            // which avoids dividing by zero.
            int dy = row - hh;
            if (dy == 0)
                dy = 1;
            // Comparing across-to-down ratios works because dy keeps one sign within a quarter.
            for (int col = c0; col < c1; col++)
                if (slope < (float)(col - hw) / (float)dy)
                    d[col] = p[col];
        }
    }
}

void PL_GraphicsManager::DrawImageFullScreenFX4(PL_Image* picture, float progress)
{
    FullScreenSource src(picture);
    progress = ClampProgress(progress);
    // At progress 0, c is -10 and nothing shows. The final c is half the width, so on 800 by 600
    // the whole picture is already in at about 0.76.
    int c = (int)(progress * (miScreenWidth / 2 + 10) - 10);
    int ramp[11];
    for (int k = 0; k < 10; k++)
        ramp[k] = std::min(255 * k / 11, 255);
    ramp[10] = 255;
    int cx = miScreenWidth / 2 - 1, cy = miScreenHeight / 2;
    for (int row = 0; row < src.height; row++)
    {
        uint32_t* d = PL_ScreenRow(row);
        const uint32_t* s = src.Row(row);
        for (int col = 0; col < src.width; col++)
        {
            // Taking the smaller of the two distances makes the open area a cross through the
            // centre whose arms widen, with the corners covered last. A pixel 5 beyond c gets
            // ramp[5] = 115.
            int m = std::min(abs(col - cx), abs(row - cy));
            if (m < c)
                d[col] = s[col];
            else if (m < c + 10)
                d[col] = PL_BlendPixel(d[col], s[col], (uint32_t)ramp[Clamp(c + 10 - m, 0, 10)]);
        }
    }
}

void PL_GraphicsManager::DrawImageFullScreenFX5(PL_Image* picture, float progress)
{
    // Seeded once, so the dissolve has the same pattern at every use.
    if (!mbRandomThresholdTableInitialized)
    {
        PL_SetRandomSeed(123);
        // The thresholds are drawn from the screen height at first use and are then kept.
        for (int& threshold : maiRandomThresholdTable)
            threshold = PL_Random(0, miScreenHeight);
        mbRandomThresholdTableInitialized = 1;
    }
    FullScreenSource src(picture);
    int H = miScreenHeight;
    int level = (int)(2 * ClampProgress(progress) * H);
    for (int row = 0; row < src.height; row++)
    {
        uint32_t* d = PL_ScreenRow(row);
        const uint32_t* s = src.Row(row);
        // Halving row and column gives blocks of two by two pixels one shared threshold. The
        // multiplier shifts the pattern for each pair of rows, its unsigned wrap is harmless, and
        // the mask keeps the index inside the 2048 entries.
        uint32_t rowScatter = (uint32_t)(row >> 1) * 0x2C41B0E9u;
        for (int col = 0; col < src.width; col++)
        {
            uint32_t index = ((uint32_t)((col + 1) >> 1) + rowScatter) & 2047;
            // Lower rows need a lower level, so the dissolve climbs from the bottom. With a height
            // of 600 and progress 0.5 the level is 600: row 300 shows where its threshold is below
            // 300, and row 0 shows nothing yet.
            if (maiRandomThresholdTable[index] + (H - row) < level)
                d[col] = s[col];
        }
    }
}
