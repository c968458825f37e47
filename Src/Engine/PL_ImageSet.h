#pragma once

#include "String.h"

#include <cstdint>

struct SDL_Surface;
struct PL_ImageSet;

// One frame: a rectangle of an image set's picture. For a font glyph the width is also
// its advance.
struct PL_Image
{
    int miWidth;
    int miHeight;
    PL_ImageSet* mpImageSet;
    int miX;
    int miY;
};

// One picture in memory as 0xAARRGGBB words (straight alpha, gamma converted at load),
// with the frames cut from it.
struct PL_ImageSet
{
    int miWidth;
    int miHeight;
    int miBitsPerPixel;
    int miPitch;
    int miNumImages;
    PL_Image* mpImages;
    uint32_t* mpulPixels;
    SDL_Surface* mpsSurface;
};

enum
{
    PL_MAX_FRAMES_PER_IMAGESET = 500,
    PL_MAX_FRAME_LIST_BYTES = 100000
};

// Picture suffixes tried in this order.
extern String macPossibleGraphicsExtensions[2];
// While set, every image-set load takes this file as its mask instead of <name>_Matte.png.
extern String mcMatteOverrideName;
// Above 0 while a font is being built: 24-bit pictures then load as white glyphs whose
// opacity is their green channel.
extern int giLoadingFontCtr;

// Decodes a picture from the resource pack or the disk; null when there is none.
SDL_Surface* LoadSurface(String path, String type);

// Parses a frame list into frames (at most maxFrames of them) and returns their count.
int PL_ParseFrameList(const char* text, PL_Image* frames, int maxFrames, PL_ImageSet* set);
