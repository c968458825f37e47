#pragma once

#include "String.h"

struct PL_ImageSet;
struct PL_Rect;

// DrawText flags. Where two justifications are given, TOP and LEFT win; with none the
// block is centred.
enum : unsigned long
{
    PL_VJUSTIFY_CENTER = 0x1,
    PL_VJUSTIFY_TOP = 0x2,
    PL_VJUSTIFY_BOTTOM = 0x4,
    PL_HJUSTIFY_CENTER = 0x8,
    PL_HJUSTIFY_LEFT = 0x10,
    PL_HJUSTIFY_RIGHT = 0x20,
    PL_TEXT_SHADOW = 0x40,
    PL_TEXT_STROKE = 0x80,
    PL_TEXT_GLOW = 0x100,
    PL_TEXT_SHIMMER = 0x200,
    PL_TEXT_SHIMMER_DARK = 0x400,
    PL_TEXT_SHIMMER_SOFT = 0x800
};

// How a font is made: its glyph set and its spacings in screen units.
struct PL_FontDesc
{
    String mcName; // cache key, and the prefix of the stroke and glow sets
    String mcImageSetName;
    float mfCharSpacing;
    float mfLineSpacing;
    float mfColonOffsetX;
    float mfColonOffsetY;
    float mfSpaceSpacing; // used after a space instead of mfCharSpacing
};

// A bitmap font: frame n of the glyph set is the glyph of character code n, its width the
// advance in pixels, the set's height the line height. Built and freed only by
// PL_Base::PL_LoadFont_FromResourceManager / PL_FreeFont_FromResourceManager.
class PL_Font
{
  public:
    String GetTextLine(String& text, int first, float maxWidth, PL_Rect* out, float scale);
    int GetLineCount(String& text, int first, float maxWidth, PL_Rect* out, float scale);
    float GetHeightUsed(String& text, float maxWidth);
    float GetWidthUsed(String& text, float maxWidth);
    float GetLineHeight(int withSpacing);
    // Returns the y just below the last line drawn (y itself for an empty text).
    float DrawText(String& text, float x, float y, float w, float h, unsigned long colour,
                   unsigned long colour2, unsigned long flags, float scale, float angle);

    PL_FontDesc* mpFontDesc; // own copy: name and spacings, image-set name left empty
    PL_ImageSet* mpImageSet;
    PL_ImageSet* mpStrokeImageSet;
    PL_ImageSet* mpGlowImageSet;
    int mbHighlight;
    int miHighlightStart;
    int miHighlightEnd; // inclusive
    int miCharCtr;
    int miStrokeSize; // offset of the stroke set in pixels, 0 without one
    int miGlowSize;
    int mbInGlowPass;
    int mbInStrokePass;
    int mbInShadowPass;

  private:
    float GetCharAdvance(unsigned char c, float scale);
    float GetGlyphLineHeight();
    void DrawTextLine(String& line, float tx, float ty, float x, float y, float w, unsigned long colour,
                      unsigned long flags, float scale, float angle, float lineStep, int* inBand);
};

// Where the line after the one last returned by GetTextLine begins.
extern int miNextLineBegin;

// Where text drawing reads the time for the shimmer band; tests put a clock of their own here.
extern int (*gpfnFontTickCount)();
