#include "PL_Base.h"

#include "PL_File.h"
#include "PL_Font.h"
#include "PL_OS.h"
#include "PL_ResourceManager.h"
#include "TextUtils.h"

namespace
{
const int MAX_EFFECT_SET_SIZE = 19;

// The stroke and glow sets carry their offset in their name: <font>_stroke_<n>, the
// first n whose picture is there.
void FindEffectSet(const String& fontName, const char* infix, PL_ImageSet** set, int* size)
{
    *set = nullptr;
    *size = 0;
    for (int n = 1; n <= MAX_EFFECT_SET_SIZE; n++)
    {
        String name = fontName;
        name << infix;
        name << IntToString(n).GetPtr();
        String path = PL_GetGraphicsDirectory(1);
        path << name.GetPtr() << ".png";
        if (PL_FileExists(path))
        {
            *set = gptResourceManager->LoadImageSet(name);
            *size = n;
            return;
        }
    }
}
} // namespace

PL_Font* PL_Base::PL_LoadFont_FromResourceManager(PL_FontDesc* desc)
{
    if (!desc || !gptResourceManager)
        return nullptr;
    PL_Font* font = new PL_Font();
    font->mpImageSet = gptResourceManager->LoadImageSet(desc->mcImageSetName);

    PL_FontDesc* copy = new PL_FontDesc();
    copy->mcName = desc->mcName;
    copy->mfCharSpacing = desc->mfCharSpacing;
    copy->mfLineSpacing = desc->mfLineSpacing;
    copy->mfColonOffsetX = desc->mfColonOffsetX;
    copy->mfColonOffsetY = desc->mfColonOffsetY;
    copy->mfSpaceSpacing = desc->mfSpaceSpacing;
    font->mpFontDesc = copy;

    FindEffectSet(desc->mcName, "_stroke_", &font->mpStrokeImageSet, &font->miStrokeSize);
    FindEffectSet(desc->mcName, "_Glow_", &font->mpGlowImageSet, &font->miGlowSize);
    return font;
}

void PL_Base::PL_FreeFont_FromResourceManager(PL_Font* font)
{
    if (!font)
        return;
    // A failed glyph load is not handed back: the cache would take the null for the
    // first failed record of any kind.
    if (gptResourceManager)
    {
        if (font->mpImageSet)
            gptResourceManager->FreeImageSet(font->mpImageSet);
        if (font->mpStrokeImageSet)
            gptResourceManager->FreeImageSet(font->mpStrokeImageSet);
        if (font->mpGlowImageSet)
            gptResourceManager->FreeImageSet(font->mpGlowImageSet);
    }
    delete font->mpFontDesc;
    delete font;
}
