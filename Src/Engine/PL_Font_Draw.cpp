/*
 * Draws a block of text as glyph pictures, with optional stroke, glow, shadow, shimmer and
 * highlight. DrawText first calls itself for the under-passes, then measures the block with
 * GetLineCount, fetches the lines one by one with GetTextLine and hands them to DrawTextLine. The
 * pass flags in the font object tell DrawTextLine which glyph set to use, while miCharCtr and the
 * global miNextLineBegin carry the position from line to line. Positions are fractions of the
 * screen, not pixels.
 */
#include "PL_Font.h"

#include "PL_Base.h"
#include "PL_GraphicsManager.h"
#include "Utils.h"

#include <algorithm>
#include <cmath>

namespace
{
const unsigned long PL_TEXT_SHIMMER_ANY = PL_TEXT_SHIMMER | PL_TEXT_SHIMMER_DARK | PL_TEXT_SHIMMER_SOFT;
const unsigned long HIGHLIGHT_FILL_COLOUR = 0xFF1F1F4F;
const unsigned long HIGHLIGHT_TEXT_COLOUR = 0xFFCFCFCF;
const unsigned long DEFAULT_SHADOW_COLOUR = 0x7F000000;
// The shadow sits 3 pixels left and 2 down on an 800 x 600 screen.
const float SHADOW_OFFSET_X = -0.00375f;
const float SHADOW_OFFSET_Y = 0.0033333334f;
// A caret inside a line stands 2 pixels left, between the two characters.
const float CARET_OFFSET_X = 0.0025f;

// Strength and sign of the tint: positive brightens, negative darkens. Soft wins over plain when
// both flags are set, and the last value serves the dark flag, since callers test for a shimmer
// flag first.
float ShimmerFactor(unsigned long flags)
{
    if (flags & PL_TEXT_SHIMMER_SOFT)
        return 0.5f;
    if (flags & PL_TEXT_SHIMMER)
        return 1.0f;
    return -0.5f;
}
} // namespace

float PL_Font::DrawText(String& text, float x, float y, float w, float h, unsigned long colour,
                        unsigned long colour2, unsigned long flags, float scale, float angle)
{
    if (text.length() == 0)
        return y;

    // The under-passes draw first, each a nested call in the second colour.
    if ((flags & PL_TEXT_STROKE) && miStrokeSize > 0)
    {
        // The nested call drops only its own flag, which ends the recursion. A shadow flag stays
        // on, so the outline casts a shadow as well, in the default colour because the second
        // colour is passed as 0.
        mbInStrokePass = 1;
        DrawText(text, x, y, w, h, colour2, 0, flags & ~(unsigned long)PL_TEXT_STROKE, scale, angle);
        mbInStrokePass = 0;
    }
    if ((flags & PL_TEXT_GLOW) && miGlowSize > 0)
    {
        mbInGlowPass = 1;
        DrawText(text, x, y, w, h, colour2, 0, flags & ~(unsigned long)PL_TEXT_GLOW, scale, angle);
        mbInGlowPass = 0;
    }
    if (flags & PL_TEXT_SHADOW)
    {
        mbInShadowPass = 1;
        DrawText(text, x + SHADOW_OFFSET_X, y + SHADOW_OFFSET_Y, w, h,
                 colour2 ? colour2 : DEFAULT_SHADOW_COLOUR, 0, flags & ~(unsigned long)PL_TEXT_SHADOW, scale,
                 angle);
        mbInShadowPass = 0;
    }

    PL_Rect block;
    int count = GetLineCount(text, 0, w, &block, scale);
    float ty;
    if (flags & PL_VJUSTIFY_TOP)
        ty = y;
    else if (flags & PL_VJUSTIFY_BOTTOM)
        ty = y + (h - block.mfH);
    else
        ty = y + (h - block.mfH) * 0.5f;
    // Reset after the under-passes, because each of them has advanced the counter through the
    // whole text.
    miCharCtr = 0;
    float lineStep = (GetGlyphLineHeight() + mpFontDesc->mfLineSpacing) * scale;

    int inBand = 0;
    // GetLineCount has left this global at the end of the text, so it must go back to 0 before the
    // lines are fetched again. Width and scale must match those given to GetLineCount, or the
    // lines would break differently from the count.
    miNextLineBegin = 0;
    for (int n = 0; n < count; n++)
    {
        PL_Rect lineRect;
        String line = GetTextLine(text, miNextLineBegin, w, &lineRect, scale);
        float tx;
        if (flags & PL_HJUSTIFY_LEFT)
            tx = x;
        else if (flags & PL_HJUSTIFY_RIGHT)
            tx = x + (w - lineRect.mfW);
        else
            tx = x + (w - lineRect.mfW) * 0.5f;
        DrawTextLine(line, tx, ty, x, y, w, colour, flags, scale, angle, lineStep, &inBand);
        ty += lineStep;
    }

    // A held shimmer starts again only once its band has left the text.
    if ((flags & PL_TEXT_SHIMMER_ANY) && gptPL_Base && gptPL_Base->mbShimmerHold && !inBand)
        gptPL_Base->mbShimmerHold = 0;
    return ty;
}

void PL_Font::DrawTextLine(String& line, float tx, float ty, float x, float y, float w, unsigned long colour,
                           unsigned long flags, float scale, float angle, float lineStep, int* inBand)
{
    // Glow is tested before stroke, so it decides the set when both pass flags are on. The advance
    // still comes from the plain glyphs, which keeps the passes aligned under the text.
    PL_ImageSet* set = mpImageSet;
    int offset = 0;
    if (mbInGlowPass)
    {
        set = mpGlowImageSet;
        offset = miGlowSize;
    }
    else if (mbInStrokePass)
    {
        set = mpStrokeImageSet;
        offset = miStrokeSize;
    }
    int inPass = mbInGlowPass || mbInStrokePass || mbInShadowPass;
    // The band crosses one screen width in 1200 ticks and wraps 0.3 past x + y + w, but not before
    // 1.0. With x 0.2, y 0.3 and w 0.4 it wraps at 1.2, after 1440 ticks.
    float band = std::max(x + y + w + 0.3f, 1.0f);
    float bandPos = (flags & PL_TEXT_SHIMMER_ANY) ? (float)fmod(gpfnFontTickCount() / 1200.0, band) : 0.0f;

    int length = line.length();
    for (int i = 0; i < length; i++, miCharCtr++)
    {
        unsigned char c = (unsigned char)line[i];
        // Stroke and glow pictures start up and to the left of the plain glyph by their size: 2
        // pixels on an 800 pixel wide screen is 0.0025.
        float u = tx - offset * mfPixelSizeH;
        float v = ty - offset * mfPixelSizeV;
        unsigned long drawColour = colour;

        if (flags & PL_TEXT_SHIMMER_ANY)
        {
            // The quarter of v slants the band, so lower lines light up slightly earlier in x. The
            // band reaches 0.2 to either side of its centre.
            float d = fabsf(v * 0.25f + u - bandPos);
            if (d < 0.2f)
            {
                *inBand = 1;
                if (!(gptPL_Base && gptPL_Base->mbShimmerHold))
                {
                    // The tint fades from the centre as a cosine. With the plain flag k is 70 at d
                    // = 0 and 49 at d = 0.1, and it nears 0 at the edge.
                    int k = (int)(ShimmerFactor(flags) * cosf(d / 0.2f * 3.14159f * 0.5f) * 70);
                    drawColour = ModifyARGB(colour, k, k, k, k);
                }
            }
        }

        if (c == ':')
        {
            u += mpFontDesc->mfColonOffsetX;
            v += mpFontDesc->mfColonOffsetY;
        }
        if (c == '|' && i < length - 1)
            u -= CARET_OFFSET_X;
        float advance = GetCharAdvance(c, scale);

        // The highlight range counts drawn characters across the lines, so a space or line end
        // swallowed at a break has no index. The under-passes skip it, or the fill would be
        // painted once per pass.
        if (!inPass && mbHighlight && miHighlightStart <= miCharCtr && miCharCtr <= miHighlightEnd)
        {
            if (gptGraphicsManager)
                gptGraphicsManager->FillRect(u, v, advance, lineStep, HIGHLIGHT_FILL_COLOUR);
            drawColour = HIGHLIGHT_TEXT_COLOUR;
        }

        // A colour of alpha 0 draws nothing; as a tint of the scaled blitter it would
        // mean "no tint" and show the white glyph instead.
        if (c != ' ' && gptGraphicsManager && set && c < set->miNumImages && (drawColour >> 24) != 0)
        {
            PL_Image* frame = &set->mpImages[c];
            if (scale == 1.0f && angle == 0.0f)
                gptGraphicsManager->DrawImageColorized(frame, u, v, drawColour);
            else
            {
                if (scale != 1.0f)
                {
                    // Only scaling shifts the glyph, not rotation alone. A 20 pixel wide glyph
                    // moves 5.5 pixels right at scale 0.5 and 9.5 pixels left at scale 2.
                    u += (frame->miWidth * (1 - scale) * 0.5f + 0.5f) / miScreenWidth;
                    v += (frame->miHeight * (1 - scale) * 0.5f + 0.5f) / miScreenHeight;
                }
                gptGraphicsManager->DrawImageRotatedAndScaled(frame, u, v, angle, scale, 1.0f, drawColour, 1);
            }
        }
        tx += advance;
    }
}
