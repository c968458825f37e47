/*
 * Keeps a picture as premultiplied pixels in a vector that a cairo surface draws into directly, so
 * both work on the same memory. Bulk edits flush cairo before touching the vector and mark the
 * surface dirty afterwards. Get, Crop, Scaled and WritePng only read and don't flush, so a caller
 * that has drawn through Cr() calls Flush() first. Straight colour exists only in Get, Set and
 * what is built on Get: PNG output and the comparison of two pictures.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <png.h>

Canvas::Canvas(int iW, int iH) : miW(iW), miH(iH), maPixels((size_t)iW * iH, 0) { Attach(); }

// The copy gets its own surface and context, since both destructors would otherwise free the same
// pair. Transform, font and clip set on the other context don't carry over.
Canvas::Canvas(const Canvas& other) : miW(other.miW), miH(other.miH), maPixels(other.maPixels) { Attach(); }

Canvas& Canvas::operator=(const Canvas& other)
{
    if (this != &other)
    {
        // The old surface points into maPixels, whose buffer the assignment may move, so it is
        // destroyed first. A context fetched from Cr() before this is dead afterwards.
        cairo_destroy(mpCr);
        cairo_surface_destroy(mpSurface);
        miW = other.miW;
        miH = other.miH;
        maPixels = other.maPixels;
        Attach();
    }
    return *this;
}

Canvas::~Canvas()
{
    cairo_destroy(mpCr);
    cairo_surface_destroy(mpSurface);
}

void Canvas::Attach()
{
    // Cairo borrows this memory and never frees it, so maPixels mustn't be resized while the
    // surface lives.
    mpSurface = cairo_image_surface_create_for_data((unsigned char*)maPixels.data(), CAIRO_FORMAT_ARGB32, miW, miH,
                                                    miW * 4);
    mpCr = cairo_create(mpSurface);
}

void Canvas::Flush() { cairo_surface_flush(mpSurface); }

void Canvas::Clear()
{
    Flush();
    std::fill(maPixels.begin(), maPixels.end(), 0u);
    cairo_surface_mark_dirty(mpSurface);
}

uint32_t Canvas::Get(int x, int y) const
{
    uint32_t p = maPixels[(size_t)y * miW + x];
    uint32_t a = p >> 24;
    if (a == 0)
        return 0;
    if (a == 255)
        return p;
    // Rounded division by alpha: a stored 64 at alpha 128 gives (16320 + 64) / 128 = 128. The cap
    // stops a channel larger than its alpha from spilling into its neighbour's bits.
    auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
    return (a << 24) | (un((p >> 16) & 255) << 16) | (un((p >> 8) & 255) << 8) | un(p & 255);
}

void Canvas::Set(int x, int y, uint32_t ulArgb)
{
    uint32_t a = ulArgb >> 24;
    auto pm = [a](uint32_t c) { return (c * a + 127) / 255; };
    maPixels[(size_t)y * miW + x] =
        (a << 24) | (pm((ulArgb >> 16) & 255) << 16) | (pm((ulArgb >> 8) & 255) << 8) | pm(ulArgb & 255);
}

Canvas Canvas::Crop(int x, int y, int w, int h) const
{
    // A new canvas starts transparent, so parts of the rectangle outside the picture stay that
    // way.
    Canvas out(w, h);
    for (int j = 0; j < h; j++)
        for (int i = 0; i < w; i++)
        {
            int sx = x + i, sy = y + j;
            if (sx >= 0 && sy >= 0 && sx < miW && sy < miH)
                out.maPixels[(size_t)j * w + i] = maPixels[(size_t)sy * miW + sx];
        }
    return out;
}

void Canvas::Blit(const Canvas& src, int x, int y)
{
    Flush();
    for (int j = 0; j < src.miH; j++)
        for (int i = 0; i < src.miW; i++)
        {
            int dx = x + i, dy = y + j;
            if (dx >= 0 && dy >= 0 && dx < miW && dy < miH)
                maPixels[(size_t)dy * miW + dx] = src.maPixels[(size_t)j * src.miW + i];
        }
    cairo_surface_mark_dirty(mpSurface);
}

void Canvas::Over(const Canvas& src, int x, int y)
{
    Flush();
    cairo_save(mpCr);
    // x and y pass through whatever transform is set on this context, so they are plain pixels
    // only when there is none.
    cairo_set_source_surface(mpCr, src.mpSurface, x, y);
    cairo_paint(mpCr);
    cairo_restore(mpCr);
    Flush();
}

// Each target pixel averages the source area it covers, weighted by overlap. From 3 columns to 2,
// the first covers 0 to 1.5: column 0 counts 1, column 1 counts 0.5. Averaging premultiplied
// values keeps transparent pixels from tinting their neighbours.
Canvas Canvas::Scaled(int w, int h) const
{
    Canvas out(w, h);
    for (int j = 0; j < h; j++)
    {
        double y0 = (double)j * miH / h, y1 = (double)(j + 1) * miH / h;
        for (int i = 0; i < w; i++)
        {
            double x0 = (double)i * miW / w, x1 = (double)(i + 1) * miW / w;
            double acc[4] = {0, 0, 0, 0}, wsum = 0;
            for (int sy = (int)y0; sy < std::min(miH, (int)y1 + 1); sy++)
            {
                double wy = std::min(y1, sy + 1.0) - std::max(y0, (double)sy);
                if (wy <= 0)
                    continue;
                for (int sx = (int)x0; sx < std::min(miW, (int)x1 + 1); sx++)
                {
                    double wx = std::min(x1, sx + 1.0) - std::max(x0, (double)sx);
                    if (wx <= 0)
                        continue;
                    uint32_t p = maPixels[(size_t)sy * miW + sx];
                    double wgt = wx * wy;
                    for (int c = 0; c < 4; c++)
                        acc[c] += wgt * ((p >> (8 * c)) & 255);
                    wsum += wgt;
                }
            }
            uint32_t p = 0;
            for (int c = 0; c < 4; c++)
                p |= (uint32_t)std::min(255.0, acc[c] / wsum + 0.5) << (8 * c);
            out.maPixels[(size_t)j * w + i] = p;
        }
    }
    return out;
}

void Canvas::MakeOpaque()
{
    Flush();
    for (uint32_t& p : maPixels)
    {
        uint32_t a = p >> 24;
        // Composite onto warm paper so stray transparency never shows as black.
        uint32_t bg[3] = {0xC8, 0xE6, 0xF3};
        // bg is listed blue, green, red to match the shifts. The premultiplied colour is added as
        // it is and only the paper is scaled: a fully clear pixel becomes 0xFFF3E6C8.
        uint32_t q = 0xFF000000;
        for (int c = 0; c < 3; c++)
            q |= (((p >> (8 * c)) & 255) + bg[c] * (255 - a) / 255) << (8 * c);
        p = q;
    }
    cairo_surface_mark_dirty(mpSurface);
}

namespace
{

// The loader maps each channel i to i^0.99108 with the top ten levels eased back to identity;
// this table picks, for each wanted level, the stored level that loads closest to it.
const unsigned char* GammaInverse()
{
    static unsigned char table[256];
    static bool ready = [] {
        double loaded[256];
        for (int i = 0; i < 256; i++)
        {
            double raw = std::pow((double)i, 0.9910803437232971);
            // The easing adds nothing at 245 and the whole difference at 255, so 255 loads as 255
            // rather than about 243.
            loaded[i] = i <= 245 ? raw : raw + (i - raw) * (i - 245) / 10.0;
        }
        for (int v = 0; v < 256; v++)
        {
            int best = v;
            for (int i = 0; i < 256; i++)
                if (std::fabs(loaded[i] - v) < std::fabs(loaded[best] - v))
                    best = i;
            table[v] = (unsigned char)best;
        }
        return true;
    }();
    (void)ready;
    return table;
}

} // namespace

bool Canvas::WritePng(const std::string& cPath, bool bAlpha, bool bGamma) const
{
    const unsigned char* gamma = GammaInverse();
    FILE* f = fopen(cPath.c_str(), "wb");
    if (!f)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_compression_level(png, 6);
    png_set_IHDR(png, info, miW, miH, 8, bAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<unsigned char> row((size_t)miW * 4);
    for (int y = 0; y < miH; y++)
    {
        unsigned char* o = row.data();
        for (int x = 0; x < miW; x++)
        {
            uint32_t p = Get(x, y);
            unsigned r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            *o++ = bGamma ? gamma[r] : r;
            *o++ = bGamma ? gamma[g] : g;
            *o++ = bGamma ? gamma[b] : b;
            if (bAlpha)
                *o++ = p >> 24;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    // Buffered data may only reach the disk here, so a failed close counts as a failed write.
    return fclose(f) == 0;
}

// Walks a's size, so b must be at least as large. The first difference sets all four edges, since
// -1 would win every min.
void DiffBox(const Canvas& a, const Canvas& b, int box[4])
{
    box[0] = box[1] = -1;
    box[2] = box[3] = -1;
    for (int y = 0; y < a.H(); y++)
        for (int x = 0; x < a.W(); x++)
            if (a.Get(x, y) != b.Get(x, y))
            {
                if (box[0] < 0)
                {
                    box[0] = box[2] = x;
                    box[1] = box[3] = y;
                }
                box[0] = std::min(box[0], x);
                box[1] = std::min(box[1], y);
                box[2] = std::max(box[2], x);
                box[3] = std::max(box[3], y);
            }
}
