#include "PL_Font.h"

#include "PL_GraphicsManager.h"
#include "PL_OS.h"

#include <algorithm>

int miNextLineBegin = 0;
int (*gpfnFontTickCount)() = PL_TickCount;

namespace
{
// The digit and letter tests of the line breaker take bytes as signed, like its
// "below '0'" test, so bytes from 0x80 up are none of them.
bool IsDigit(signed char c)
{
    return c >= '0' && c <= '9';
}

bool IsLetter(signed char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A line may end at a character below '0', except at the point or comma of a number
// and at a quote or bracket that opens a word.
bool IsBreakCandidate(const String& text, int i)
{
    signed char c = (signed char)text[i];
    if (i <= 0 || c >= '0')
        return false;
    if (i == text.length() - 1)
        return true;
    signed char before = (signed char)text.charAt(i - 1);
    signed char after = (signed char)text.charAt(i + 1);
    if ((c == '.' || c == ',') && IsDigit(before) && IsDigit(after))
        return false;
    if ((c == '"' || c == '\'' || c == '(') && IsLetter(after))
        return false;
    return true;
}
} // namespace

float PL_Font::GetGlyphLineHeight()
{
    return mpImageSet ? mpImageSet->miHeight * mfPixelSizeV : 0.0f;
}

float PL_Font::GetCharAdvance(unsigned char c, float scale)
{
    // The text cursor takes no room.
    if (c == '|')
        return 0;
    float spacing = c == ' ' ? mpFontDesc->mfSpaceSpacing : mpFontDesc->mfCharSpacing;
    int width = 0;
    if (mpImageSet && c < mpImageSet->miNumImages)
        width = mpImageSet->mpImages[c].miWidth;
    return (width * mfPixelSizeH + spacing) * scale;
}

String PL_Font::GetTextLine(String& text, int first, float maxWidth, PL_Rect* out, float scale)
{
    int length = text.length();
    first = std::max(0, std::min(first, length));
    float width = 0;
    int breakEnd = -1; // the line's end (exclusive) at the last break candidate
    float breakWidth = 0;
    int visible = 0;
    int overflow = 0;
    int end = first;
    float lineWidth = 0;
    int i = first;
    for (; i < length; i++)
    {
        unsigned char c = (unsigned char)text[i];
        if (c == 13 || c == 10)
            break;
        if (c >= 0x21)
            visible = 1;
        float advance = GetCharAdvance(c, scale);
        if (width + advance > maxWidth)
        {
            overflow = 1;
            if (breakEnd >= 0)
            {
                end = breakEnd;
                lineWidth = breakWidth;
            }
            else
            {
                end = i;
                lineWidth = width;
            }
            break;
        }
        if (IsBreakCandidate(text, i))
        {
            if ((signed char)c < '!')
            {
                // Breaks before itself and is left out; at the line's start it would
                // leave an empty line, which ends the layout and loses the rest.
                if (i > first)
                {
                    breakEnd = i;
                    breakWidth = width;
                }
            }
            else
            {
                // Breaks after itself, so it counts in the line's width.
                breakEnd = i + 1;
                breakWidth = width + advance;
            }
        }
        width += advance;
    }
    if (!overflow)
    {
        end = visible ? i : first;
        lineWidth = width;
    }

    String line = text.substring(first, end);
    miNextLineBegin = end;
    if (miNextLineBegin < length)
    {
        // One space, CR or LF after the line belongs to it.
        if ((unsigned char)text[miNextLineBegin] < '!')
            miNextLineBegin++;
    }
    else
        miNextLineBegin = length;

    // An empty line in the text must not end the layout.
    if (!overflow && end == first && i < length)
        line = " ";

    if (out)
    {
        out->mfX = 0;
        out->mfY = 0;
        out->mfW = lineWidth;
        out->mfH = GetGlyphLineHeight() * scale;
    }
    return line;
}

int PL_Font::GetLineCount(String& text, int first, float maxWidth, PL_Rect* out, float scale)
{
    miNextLineBegin = first;
    int count = 0;
    float widest = 0;
    for (;;)
    {
        PL_Rect lineRect;
        String line = GetTextLine(text, miNextLineBegin, maxWidth, &lineRect, scale);
        if (line.length() == 0)
            break;
        count++;
        widest = std::max(widest, lineRect.mfW);
    }
    if (out)
    {
        out->mfX = 0;
        out->mfY = 0;
        out->mfW = widest;
        out->mfH =
            (count * GetGlyphLineHeight() + std::max(count - 1, 0) * mpFontDesc->mfLineSpacing) * scale;
    }
    return count;
}

float PL_Font::GetHeightUsed(String& text, float maxWidth)
{
    PL_Rect block;
    GetLineCount(text, 0, maxWidth, &block, 1.0f);
    return block.mfH;
}

float PL_Font::GetWidthUsed(String& text, float maxWidth)
{
    PL_Rect block;
    GetLineCount(text, 0, maxWidth, &block, 1.0f);
    return block.mfW;
}

float PL_Font::GetLineHeight(int withSpacing)
{
    return GetGlyphLineHeight() + (withSpacing ? mpFontDesc->mfLineSpacing : 0.0f);
}
