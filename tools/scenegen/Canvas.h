// A picture being painted: premultiplied ARGB pixels with a cairo context over them.
#pragma once

#include <cairo.h>
#include <cstdint>
#include <string>
#include <vector>

class Canvas
{
  public:
    Canvas(int iW, int iH);
    Canvas(const Canvas& other);
    Canvas& operator=(const Canvas& other);
    ~Canvas();

    int W() const { return miW; }
    int H() const { return miH; }
    cairo_t* Cr() const { return mpCr; }

    // Straight (not premultiplied) 0xAARRGGBB.
    uint32_t Get(int x, int y) const;
    void Set(int x, int y, uint32_t ulArgb);
    void Flush();
    void Clear();

    Canvas Crop(int x, int y, int w, int h) const;
    void Blit(const Canvas& src, int x, int y);           // plain copy
    void Over(const Canvas& src, int x, int y);           // alpha blend
    Canvas Scaled(int w, int h) const;                    // area-averaged
    void MakeOpaque();

    // bGamma undoes the slight darkening the game applies to every picture it loads.
    bool WritePng(const std::string& cPath, bool bAlpha, bool bGamma = false) const;

  private:
    void Attach();
    int miW, miH;
    std::vector<uint32_t> maPixels;
    cairo_surface_t* mpSurface = nullptr;
    cairo_t* mpCr = nullptr;
};

// Bounding box (x0, y0, x1, y1 inclusive) of the pixels where two pictures differ; x0 = -1 if none.
void DiffBox(const Canvas& a, const Canvas& b, int box[4]);
