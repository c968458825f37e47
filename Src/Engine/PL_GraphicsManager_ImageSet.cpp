/*
 * Loads picture files into image sets and creates plain ones in memory. A load takes the first
 * file found among the possible extensions, brings it to 32-bit 0xAARRGGBB words, lays an optional
 * mask over its alpha and cuts it into frames from an optional text list. A set owns its pixels,
 * either through an SDL surface or as a plain array, and its frames point back to it, so they must
 * not be used after FreeImageSet_FromResourceManager.
 */
#include "PL_GraphicsManager.h"

#include "Language.h"
#include "PL_File.h"
#include "PL_OS.h"
#include "TextUtils.h"
#include "Utils.h"

#include <SDL/SDL.h>

#include <algorithm>

namespace
{
// Bytes red, green, blue, alpha become 0xAARRGGBB words, gamma converted.
void ConvertRGBA(SDL_Surface* surface)
{
    for (int row = 0; row < surface->h; row++)
    {
        // Rows are found by pitch, since SDL may pad them beyond the width.
        uint8_t* p = (uint8_t*)surface->pixels + row * surface->pitch;
        uint32_t* out = (uint32_t*)p;
        for (int col = 0; col < surface->w; col++, p += 4)
        {
            // The four bytes are read into one word before it is stored over them, so the picture
            // can be converted in place.
            unsigned long word =
                (unsigned long)p[3] << 24 | (unsigned long)p[0] << 16 | (unsigned long)p[1] << 8 | p[2];
            out[col] = (uint32_t)PL_GraphicsManager::GammaConvert(word);
        }
    }
}

// A 24-bit picture becomes a new 32-bit surface; the old one is freed.
SDL_Surface* ConvertRGB(SDL_Surface* picture, int asGlyph)
{
    SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, picture->w, picture->h, 32, 0x00FF0000,
                                                0x0000FF00, 0x000000FF, 0xFF000000);
    if (surface)
        for (int row = 0; row < picture->h; row++)
        {
            const uint8_t* p = (const uint8_t*)picture->pixels + row * picture->pitch;
            uint32_t* out = (uint32_t*)((uint8_t*)surface->pixels + row * surface->pitch);
            for (int col = 0; col < picture->w; col++, p += 3)
                if (asGlyph)
                    // A white glyph whose opacity is the green channel.
                    out[col] = (uint32_t)p[1] << 24 | 0x00FFFFFF;
                else
                    out[col] = (uint32_t)PL_GraphicsManager::GammaConvert(
                        0xFF000000UL | (unsigned long)p[0] << 16 | (unsigned long)p[1] << 8 | p[2]);
        }
    // The old picture is freed even when no new surface could be made; the null result then ends
    // the load as a picture not found.
    SDL_FreeSurface(picture);
    return surface;
}

// The mask's green channel is the inverse opacity: black opaque, white transparent.
void ApplyMask(SDL_Surface* picture, SDL_Surface* mask)
{
    int maskBytes = mask->format->BytesPerPixel;
    // A mask of another size or depth is ignored and the picture keeps its own alpha. Green is
    // byte 1 at both accepted depths.
    if ((maskBytes != 3 && maskBytes != 4) || picture->format->BytesPerPixel != 4 || mask->w != picture->w ||
        mask->h != picture->h)
        return;
    for (int row = 0; row < picture->h; row++)
    {
        const uint8_t* m = (const uint8_t*)mask->pixels + row * mask->pitch;
        uint32_t* p = (uint32_t*)((uint8_t*)picture->pixels + row * picture->pitch);
        for (int col = 0; col < picture->w; col++, m += maskBytes)
            p[col] = (p[col] & 0x00FFFFFF) | (uint32_t)(255 - m[1]) << 24;
    }
}

// Frames reaching outside the picture would make the blitters read past its pixels.
void HoldFrameInPicture(PL_Image& frame, int width, int height)
{
    // The position is held first because the size limits depend on it. In a picture 100 wide, a
    // frame at 90 with width 20 is cut to 10, and one at 120 moves to 100 with width 0, which
    // PL_FrameUsable rejects.
    frame.miX = Clamp(frame.miX, 0, width);
    frame.miY = Clamp(frame.miY, 0, height);
    frame.miWidth = Clamp(frame.miWidth, 0, width - frame.miX);
    frame.miHeight = Clamp(frame.miHeight, 0, height - frame.miY);
}
} // namespace

PL_ImageSet* PL_GraphicsManager::LoadImageSet_FromResourceManager(String name)
{
    return LoadImageSetFromFolder(PL_GetGraphicsDirectory(1), name);
}

int PL_GraphicsManager::DoesImageSetExist(String name)
{
    return DoesImageSetExistInFolder(PL_GetGraphicsDirectory(1), name);
}

int PL_GraphicsManager::DoesImageSetExistInFolder(String folder, String name)
{
    // Tells only that a file is there, not that it decodes, so a load can still fail after a 1.
    for (String& suffix : macPossibleGraphicsExtensions)
        if (PL_FileExists(folder << name << suffix))
            return 1;
    return 0;
}

PL_ImageSet* PL_GraphicsManager::LoadImageSetFromFolder(String folder, String name)
{
    SDL_Surface* picture = nullptr;
    for (String& suffix : macPossibleGraphicsExtensions)
    {
        String path = folder << name << suffix;
        if (PL_FileExists(path))
        {
            // The first suffix found decides, even when its picture does not decode.
            picture = LoadSurface(path, suffix);
            break;
        }
    }
    // While giLoadingFontCtr is above zero a 24-bit picture is read as white glyphs with its green
    // channel as opacity.
    if (picture && picture->format->BytesPerPixel == 3)
        picture = ConvertRGB(picture, giLoadingFontCtr > 0);
    else if (picture && picture->format->BytesPerPixel == 4)
        ConvertRGBA(picture);
    else if (picture)
    {
        // Palette and grey pictures are not a format the game ships.
        SDL_FreeSurface(picture);
        picture = nullptr;
    }
    // A missing file, a failed decode, a failed conversion and an unsupported depth all end here.
    if (!picture)
    {
        Log(FormatString(GetString(LANG_IMAGESET_NOT_FOUND), name));
        return nullptr;
    }

    // Appending to a copy: the member << would change name itself.
    String maskFile = mcMatteOverrideName.length() > 0 ? mcMatteOverrideName : (String(name) << "_Matte.png");
    String maskPath = folder << maskFile;
    // The mask is optional; without its file the alpha from the conversion stands.
    if (PL_FileExists(maskPath))
    {
        SDL_Surface* mask = LoadSurface(maskPath, ".PNG");
        if (mask)
        {
            ApplyMask(picture, mask);
            SDL_FreeSurface(mask);
        }
    }

    PL_ImageSet* set = new PL_ImageSet;
    set->miWidth = picture->w;
    set->miHeight = picture->h;
    set->miBitsPerPixel = 32;
    set->miPitch = picture->pitch;
    // The pixels stay inside the SDL surface, which mpsSurface therefore keeps until the set is
    // freed.
    set->mpulPixels = (uint32_t*)picture->pixels;
    set->mpsSurface = picture;
    set->miNumImages = 0;
    set->mpImages = nullptr;

    int handle = PL_Open(folder << name << "_ims.txt", 0, 0);
    // Without a frame list the whole picture becomes a single frame.
    if (handle == PL_INVALID_FILE_HANDLE)
    {
        set->miNumImages = 1;
        set->mpImages = new PL_Image[1];
        set->mpImages[0] = {set->miWidth, set->miHeight, set, 0, 0};
        return set;
    }
    String text = PL_ReadString(handle, PL_MAX_FRAME_LIST_BYTES);
    PL_Close(handle);
    // Frames are parsed into an array of the largest allowed size and then copied to one of exact
    // length. A list that yields none leaves mpImages null.
    PL_Image* frames = new PL_Image[PL_MAX_FRAMES_PER_IMAGESET];
    int count = PL_ParseFrameList(text.GetPtr(), frames, PL_MAX_FRAMES_PER_IMAGESET, set);
    if (count > 0)
    {
        set->mpImages = new PL_Image[count];
        for (int i = 0; i < count; i++)
        {
            set->mpImages[i] = frames[i];
            HoldFrameInPicture(set->mpImages[i], set->miWidth, set->miHeight);
        }
    }
    set->miNumImages = count;
    delete[] frames;
    return set;
}

void PL_GraphicsManager::FreeImageSet_FromResourceManager(PL_ImageSet* set)
{
    if (!set)
        return;
    // The surface pointer tells who owns the pixels: SDL frees those of a loaded picture, while
    // CreateImageSet leaves the pointer null so its array goes through delete[].
    if (set->mpsSurface)
        SDL_FreeSurface(set->mpsSurface);
    else
        delete[] set->mpulPixels;
    delete[] set->mpImages;
    delete set;
}

PL_ImageSet* PL_GraphicsManager::CreateImageSet(int width, int height, unsigned long colour)
{
    // Negative sizes would become enormous once cast to size_t, so they count as 0 and give an
    // empty array that can still be deleted.
    width = std::max(width, 0);
    height = std::max(height, 0);
    PL_ImageSet* set = new PL_ImageSet;
    set->miWidth = width;
    set->miHeight = height;
    set->miBitsPerPixel = 32;
    set->miPitch = width * 4;
    set->mpulPixels = new uint32_t[(size_t)width * height];
    // The colour is stored as passed, alpha included, without gamma conversion.
    std::fill_n(set->mpulPixels, (size_t)width * height, (uint32_t)colour);
    set->mpsSurface = nullptr;
    set->miNumImages = 1;
    set->mpImages = new PL_Image[1];
    set->mpImages[0] = {width, height, set, 0, 0};
    return set;
}
