/*
 * Draws flat shapes by writing 32-bit words straight into the current destination surface; without
 * one nothing is drawn. Positions arrive as fractions of the screen, become pixel indices, are cut
 * to the inclusive clip rectangle and are then written row by row through PL_ScreenRow. Outlines
 * and axis-aligned lines are built from FillRect, quads from two triangles, and the round shapes
 * scan their bounding box and test each pixel by distance. Integer thicknesses, bands and corner
 * radii count pixels.
 */
#include "PL_GraphicsManager.h"
#include "PL_GraphicsManager_Pixels.h"

#include "PL_OS.h"
#include "Utils.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

void PL_GraphicsManager::FillRect(float x, float y, float w, float h, unsigned long colour)
{
    uint32_t c = (uint32_t)GammaConvert(colour);
    uint32_t a = c >> 24;
    if (a == 0 || !mpCurDestOffscreenSurface)
        return;
    // PL_EdgeLow adds 0.01 before truncating, so a product a hair below a whole number still lands
    // on it. The high edges are inclusive, so neighbours meet without overlap: on a width of 800,
    // x 0.25 with w 0.25 covers 200 to 399 and the next rectangle starts at 400.
    int left = std::max(PL_EdgeLow(x, miScreenWidth), miClipULX);
    int top = std::max(PL_EdgeLow(y, miScreenHeight), miClipULY);
    int right = std::min(PL_EdgeHigh(x, w, miScreenWidth), miClipBRX);
    int bottom = std::min(PL_EdgeHigh(y, h, miScreenHeight), miClipBRY);
    // A rectangle of no size, or one wholly outside the clip, ends up with its low edge past its
    // high one. Leaving here keeps count positive.
    if (left > right || top > bottom)
        return;
    int count = right - left + 1;
    for (int row = top; row <= bottom; row++)
    {
        uint32_t* d = PL_ScreenRow(row) + left;
        // An opaque colour is stored, not blended, because the blend's shift by 8 would turn a
        // channel of 255 into 254.
        if (a == 255)
            std::fill_n(d, count, c);
        else
            for (int i = 0; i < count; i++)
                d[i] = PL_BlendPixel(d[i], c, a);
    }
}

void PL_GraphicsManager::WipePage(unsigned long colour)
{
    // The unit rectangle is the whole screen, but FillRect still cuts it to the clip rectangle and
    // ignores a colour of alpha 0.
    FillRect(0, 0, 1, 1, colour);
}

void PL_GraphicsManager::DrawRect(float x, float y, float w, float h, unsigned long colour, int t)
{
    float px = mfPixelSizeH, py = mfPixelSizeV;
    // The top and bottom strips take the full width and the side strips only the height between
    // them, so a translucent colour is not blended twice in the corners.
    FillRect(x, y, w, t * py, colour);
    FillRect(x, y + h - t * py, w, t * py, colour);
    FillRect(x, y + t * py, t * px, h - 2 * t * py, colour);
    FillRect(x + w - t * px, y + t * py, t * px, h - 2 * t * py, colour);
}

namespace
{
struct Vertex
{
    int x, y;
};

// Both ends are inclusive and may come in either order, since the two triangle edges can lie on
// either side of each other. A span outside the clip leaves x0 above x1 and the loop does not run.
void FillSpan(int row, int x0, int x1, uint32_t c, uint32_t a)
{
    if (row < miClipULY || row > miClipBRY)
        return;
    if (x0 > x1)
        std::swap(x0, x1);
    x0 = std::max(x0, miClipULX);
    x1 = std::min(x1, miClipBRX);
    uint32_t* d = PL_ScreenRow(row);
    for (int x = x0; x <= x1; x++)
        d[x] = a == 255 ? c : PL_BlendPixel(d[x], c, a);
}
} // namespace

void PL_GraphicsManager::FillTriangle(float x1, float y1, float x2, float y2, float x3, float y3,
                                      unsigned long colour)
{
    uint32_t c = (uint32_t)GammaConvert(colour);
    uint32_t a = c >> 24;
    if (a == 0 || !mpCurDestOffscreenSurface)
        return;
    // Far off-screen corners are pulled in so the 16.16 edge walk cannot overflow.
    auto px = [](float v, int size) { return (int)Clamp(v * size, -16000.0f, 16000.0f); };
    // With corners held to 16000 either way, two of them are at most 32000 pixels apart, so a step
    // of 32000 * 65536 = 2,097,152,000 still fits an int.
    Vertex v[3] = {{px(x1, miScreenWidth), px(y1, miScreenHeight)},
                   {px(x2, miScreenWidth), px(y2, miScreenHeight)},
                   {px(x3, miScreenWidth), px(y3, miScreenHeight)}};
    // After sorting, the long edge runs from v[0] to v[2] and the short side goes through v[1]. A
    // triangle whose corners share one row has no height to walk and is dropped next.
    std::stable_sort(v, v + 3, [](const Vertex& p, const Vertex& q) { return p.y < q.y; });
    if (v[0].y == v[2].y)
        return;

    // Both edges walk in 16.16 fixed point; the short one turns at the middle vertex.
    auto step = [](const Vertex& from, const Vertex& to)
    {
        int dy = to.y - from.y;
        return (int)(((int64_t)(to.x - from.x) * 65536) / (dy ? dy : 1));
    };
    int longX = v[0].x * 65536, longStep = step(v[0], v[2]);
    int shortX = v[0].x * 65536, shortStep = step(v[0], v[1]);
    int top = v[0].y, bottom = v[2].y;
    // Rows above or below the clip only move the edges along.
    for (int row = top; row <= bottom; row++)
    {
        // Restarting from the middle vertex drops the rounding gathered so far. If v[0] and v[1]
        // share a row, this happens on the first pass, so the step computed for that flat edge is
        // never used.
        if (row == v[1].y)
        {
            shortX = v[1].x * 65536;
            shortStep = step(v[1], v[2]);
        }
        if (row > miClipBRY)
            break;
        // The shift drops the fraction. With corners (100,50), (60,70) and (100,90) the short edge
        // moves two pixels left per row, so row 60 is filled from 80 to 100.
        FillSpan(row, longX >> 16, shortX >> 16, c, a);
        longX += longStep;
        shortX += shortStep;
    }
}

void PL_GraphicsManager::FillQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                                  float y4, unsigned long colour)
{
    // The quad is split along the diagonal from corner 1 to corner 3, so the corners must be given
    // in order around the outline.
    FillTriangle(x1, y1, x2, y2, x3, y3, colour);
    FillTriangle(x3, y3, x4, y4, x1, y1, colour);
}

void PL_GraphicsManager::FillCurvedRect(float x, float y, float w, float h, unsigned long colour, int r)
{
    uint32_t c = (uint32_t)colour;
    uint32_t a = c >> 24;
    if (a == 0 || !mpCurDestOffscreenSurface)
        return;
    int left = (int)(x * miScreenWidth), right = (int)((x + w) * miScreenWidth);
    int top = (int)(y * miScreenHeight), bottom = (int)((y + h) * miScreenHeight);
    // These are the centres of the corner circles. With left and top at 100 and r 10 the first
    // centre is (109,109) and the limit 10.5: pixel (100,100) is about 12.7 away and is skipped,
    // while (103,103) at about 8.5 is painted.
    int cxl = left + r - 1, cxr = right - r + 1, cyt = top + r - 1, cyb = bottom - r + 1;
    float limit = r + 0.5f;
    int x0 = std::max(left, miClipULX), x1 = std::min(right, miClipBRX);
    int y0 = std::max(top, miClipULY), y1 = std::min(bottom, miClipBRY);
    for (int row = y0; row <= y1; row++)
    {
        uint32_t* d = PL_ScreenRow(row);
        for (int col = x0; col <= x1; col++)
        {
            // Inside the cross formed by the middle columns and middle rows no distance is needed;
            // only the four corner blocks pay for FDist.
            bool inCross = (col >= cxl && col <= cxr) || (row >= cyt && row <= cyb);
            if (!inCross)
            {
                int ccx = col < cxl ? cxl : cxr;
                int ccy = row < cyt ? cyt : cyb;
                if (FDist((float)col, (float)row, (float)ccx, (float)ccy) > limit)
                    continue;
            }
            d[col] = PL_BlendPixel(d[col], c, a);
        }
    }
}

// For each pixel this finds m, its depth inside the outer edge, and picks the layer from it. With
// outerBand 2 and innerBand 3, depths 0 and 1 take the outer colour, 2 to 4 the inner one, and 5
// onwards the fill.
void PL_GraphicsManager::FillOutlineRect(float x, float y, float w, float h, int cr, unsigned long fill,
                                         unsigned long innerColour, int innerBand, unsigned long outerColour,
                                         int outerBand, float gapL, float gapT, float gapR, float gapB)
{
    if (!mpCurDestOffscreenSurface)
        return;
    int left = PL_EdgeLow(x, miScreenWidth), top = PL_EdgeLow(y, miScreenHeight);
    int right = PL_EdgeHigh(x, w, miScreenWidth), bottom = PL_EdgeHigh(y, h, miScreenHeight);
    int gl = PL_EdgeLow(gapL, miScreenWidth), gt = PL_EdgeLow(gapT, miScreenHeight);
    int gr = PL_EdgeLow(gapR, miScreenWidth), gb = PL_EdgeLow(gapB, miScreenHeight);
    // cr is the radius inside the bands, so the outer edge curves with both band widths added.
    int R = cr + innerBand + outerBand;
    int bands = innerBand + outerBand;
    int mid = (left + right) >> 1;
    int x0 = std::max(left, miClipULX), x1 = std::min(right, miClipBRX);
    int y0 = std::max(top, miClipULY), y1 = std::min(bottom, miClipBRY);
    for (int row = y0; row <= y1; row++)
    {
        uint32_t* d = PL_ScreenRow(row);
        for (int col = x0; col <= x1; col++)
        {
            int m = std::min(row - top, bottom - row);
            m = std::min(m, col <= mid ? col - left : right - col);
            bool cornerColumn = col <= left + R || col >= right - R;
            bool cornerRow = row <= top + R || row >= bottom - R;
            // In a corner block the depth is measured from the arc instead of the straight sides.
            // Beyond the arc R minus the distance is negative, and the pixel is left as it was.
            if (m <= R && cornerColumn && cornerRow)
            {
                int ccx = col <= left + R ? left + R : right - R;
                int ccy = row <= top + R ? top + R : bottom - R;
                m = std::min(m, R - Dist(col, row, ccx, ccy));
            }
            if (m < 0)
                continue;
            uint32_t c = (uint32_t)fill;
            // Within the gap rectangle, whose four edges are inclusive screen positions, the bands
            // are painted in the fill colour, which opens the outline there.
            if (m < bands && (col < gl || col > gr || row < gt || row > gb))
                c = (uint32_t)(m < outerBand ? outerColour : innerColour);
            uint32_t a = c >> 24;
            d[col] = a == 255 ? c : PL_BlendPixel(d[col], c, a);
        }
    }
}

static void CircleScan(float x, float y, float radius, int thickness, unsigned long colour, bool ring)
{
    if (!mpCurDestOffscreenSurface)
        return;
    uint32_t c = (uint32_t)colour;
    uint32_t a = c >> 24;
    int cx = (int)(x * miScreenWidth + 0.5), cy = (int)(y * miScreenHeight + 0.5);
    // The radius is scaled by the screen width alone, for both directions, so the shape is round
    // in pixels.
    int r = (int)(radius * miScreenWidth + 0.5);
    int x0 = std::max(cx - r, miClipULX), x1 = std::min(cx + r, miClipBRX);
    int y0 = std::max(cy - r, miClipULY), y1 = std::min(cy + r, miClipBRY);
    for (int row = y0; row <= y1; row++)
    {
        uint32_t* d = PL_ScreenRow(row);
        for (int col = x0; col <= x1; col++)
        {
            int dist = Dist(col, row, cx, cy);
            // A ring keeps distances from r - thickness to r - 1: radius 20 with thickness 3
            // paints 17, 18 and 19. For a disc, thickness plays no part.
            if (dist >= r || (ring && dist < r - thickness))
                continue;
            d[col] = a == 255 ? c : PL_BlendPixel(d[col], c, a);
        }
    }
}

void PL_GraphicsManager::FillCircle(float x, float y, float radius, unsigned long colour)
{
    CircleScan(x, y, radius, 0, colour, false);
}

void PL_GraphicsManager::DrawCircle(float x, float y, float radius, int thickness, unsigned long colour)
{
    CircleScan(x, y, radius, thickness, colour, true);
}

void PL_GraphicsManager::DrawLine(float x1, float y1, float x2, float y2, unsigned long colour, int t,
                                  int rowRuns)
{
    if (y1 == y2)
    {
        FillRect(std::min(x1, x2), y1 - t * mfPixelSizeV / 2, fabsf(x2 - x1), t * mfPixelSizeV, colour);
        return;
    }
    if (x1 == x2)
    {
        FillRect(x1 - t * mfPixelSizeH / 2, std::min(y1, y2), t * mfPixelSizeH, fabsf(y2 - y1), colour);
        return;
    }
    if (!mpCurDestOffscreenSurface)
        return;
    int X1 = (int)(x1 * miScreenWidth), Y1 = (int)(y1 * miScreenHeight);
    int X2 = (int)(x2 * miScreenWidth), Y2 = (int)(y2 * miScreenHeight);
    // The walk takes one pixel per step along the longer direction and lays t pixels across it. A
    // non-zero rowRuns forces the walk down the rows whatever the slope.
    bool alongX = !rowRuns && abs(X2 - X1) >= abs(Y2 - Y1);
    // Walk from the end with the smaller stepping coordinate.
    if (alongX ? X1 > X2 : Y1 > Y2)
    {
        std::swap(X1, X2);
        std::swap(Y1, Y2);
    }
    int dStep = alongX ? X2 - X1 : Y2 - Y1;
    int dOther = alongX ? Y2 - Y1 : X2 - X1;
    int n = dStep + 1;
    // The step is pushed one unit away from zero so truncation cannot leave the line short of its
    // end: for 1 in 3, 21845 becomes 21846. Starting half a step in then gives offsets 0, 0, 0, 1.
    // Ends on the same pixel give a step of 0 and a single pass.
    int inc = dStep ? (int)(((int64_t)dOther * 65536) / dStep) + (dOther > 0 ? 1 : -1) : 0;
    int64_t other = (int64_t)(alongX ? Y1 : X1) * 65536 + inc / 2;
    int s = alongX ? X1 : Y1;
    uint32_t c = (uint32_t)colour;
    int back = t >> 1;
    for (int i = 0; i < n; i++, s++, other += inc)
    {
        int o = (int)(other >> 16);
        for (int k = 0; k < t; k++)
        {
            int col = alongX ? s : o - back + k;
            int row = alongX ? o - back + k : s;
            // The line was not cut beforehand and PL_ScreenRow checks no bounds, so each pixel
            // must be tested before it is written.
            if (PL_InClip(col, row))
                PL_ScreenRow(row)[col] = c;
        }
    }
}

void PL_GraphicsManager::DrawLineWithArrowHead(float x1, float y1, float x2, float y2, unsigned long colour,
                                               int t)
{
    DrawLine(x1, y1, x2, y2, colour, t, 0);
    // The angle is taken from the end back towards the start, and the two rear corners lie
    // 0.628318 radians, 36 degrees, to either side of it.
    float a = GetAngle(x1 - x2, y1 - y2);
    float d = FDist(x1, y1, x2, y2);
    float tipX = x2, tipY = y2;
    // A line of no length has no direction to push the tip along.
    if (d > 0)
    {
        tipX += (4.0f / 800) / d * (x2 - x1);
        tipY += (4.0f / 800) / d * (y2 - y1);
    }
    FillTriangle(tipX, tipY, tipX + ProjectAngleX(a + 0.628318f, 15.0f / 800),
                 tipY + ProjectAngleY(a + 0.628318f, 15.0f / 600),
                 tipX + ProjectAngleX(a - 0.628318f, 15.0f / 800),
                 tipY + ProjectAngleY(a - 0.628318f, 15.0f / 600), colour);
}

void PL_GraphicsManager::DrawReversibleTileEffect(float x, float y, float w, float h, unsigned long colour)
{
    if (!mpCurDestOffscreenSurface)
        return;
    uint32_t c = (uint32_t)colour;
    uint32_t alpha = c >> 24;
    int left = PL_EdgeLow(x, miScreenWidth), top = PL_EdgeLow(y, miScreenHeight);
    int right = PL_EdgeHigh(x, w, miScreenWidth), bottom = PL_EdgeHigh(y, h, miScreenHeight);
    int cx = (left + right) >> 1, cy = (top + bottom) >> 1;
    int x0 = std::max(left, miClipULX), x1 = std::min(right, miClipBRX);
    int y0 = std::max(top, miClipULY), y1 = std::min(bottom, miClipBRY);
    if (x0 > x1 || y0 > y1 || alpha == 0)
        return;
    // The sweep makes one full turn every 1400 ticks; 350 ticks into a turn it stands at about
    // 1.57 radians.
    float s = (PL_GetLastInFocusTickCount() % 1400) / 1400.0f * 2 * 3.14159f;
    for (int row = y0; row <= y1; row++)
    {
        uint32_t* d = PL_ScreenRow(row);
        for (int col = x0; col <= x1; col++)
        {
            // A square of 31 by 31 pixels around the centre stays untouched.
            if (std::max(abs(col - cx), abs(row - cy)) <= 15)
                continue;
            float g = GetAngle((float)(col - cx), (float)(cy - row));
            // Lifting the sweep by a full turn when it is below the pixel's angle keeps the
            // difference from going negative. The strength falls from 1 at the sweep to 0 at
            // 2.261945 radians behind it: 1.13 behind gives about a half, so alpha 200 acts as
            // 100.
            float sweep = s < g ? s + 6.28318f : s;
            float f = 1 - (sweep - g) / 2.261945f;
            if (f >= 0.01f)
                d[col] = PL_BlendPixel(d[col], c, (uint32_t)(int)(alpha * f));
        }
    }
}
