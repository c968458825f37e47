// Storybook painting on a Canvas: watercolour washes with pooled edges, wobbly ink
// lines, paper grain, lettering. Every drawing call takes its randomness from the
// brush's own generator, so a picture painted twice comes out the same.
#pragma once

#include "Canvas.h"

#include <cstdint>
#include <string>
#include <vector>

struct Pt
{
    double x, y;
};
using Poly = std::vector<Pt>;

struct Rgb
{
    double r, g, b;
};

Rgb Hex(uint32_t ulRgb);
Rgb Mix(Rgb a, Rgb b, double t);
Rgb Shade(Rgb c, double f); // f < 1 darker, > 1 lighter (towards white)

class Rng
{
  public:
    explicit Rng(uint64_t ulSeed);
    double Uni();                        // [0, 1)
    double Range(double lo, double hi);  // [lo, hi)
    int Int(int lo, int hi);             // inclusive
  private:
    uint64_t mulState;
};

uint64_t SeedOf(const std::string& cName, int n = 0);

// Smooth deterministic noise in [0, 1] over the plane, for grain and mottling.
double ValueNoise(double x, double y, uint32_t seed);
double HashNoise(int x, int y, uint32_t seed);

extern const Rgb INK;

class Brush
{
  public:
    Brush(Canvas& c, uint64_t ulSeed);
    cairo_t* cr;
    Rng rng;

    // Geometry (no randomness unless it says so).
    static Poly Ellipse(double cx, double cy, double rx, double ry, int n = 48);
    static Poly Rect(double x, double y, double w, double h);
    static Poly Arc(double cx, double cy, double rx, double ry, double a0, double a1, int n = 24);
    static Poly Moved(const Poly& p, double dx, double dy);
    static Poly Rotated(const Poly& p, double cx, double cy, double deg);
    static Poly Scaled(const Poly& p, double cx, double cy, double sx, double sy);
    Poly Blob(double cx, double cy, double rx, double ry, double wobble, int n = 40);
    Poly Jitter(const Poly& p, double amp);

    void Path(const Poly& p, bool bClosed, bool bSmooth = true);
    void Source(Rgb c, double a = 1.0);

    void Fill(const Poly& p, Rgb c, double a = 1.0, bool bSmooth = true);
    void Wash(const Poly& p, Rgb c, double a = 0.95, bool bSmooth = true);
    void Ink(const Poly& p, bool bClosed, double w = 1.6, bool bSmooth = true, double a = 0.85);
    void Shape(const Poly& p, Rgb c, double inkW = 1.6, bool bSmooth = true);
    void Stroke(const Poly& p, Rgb c, double w, double a = 1.0, bool bSmooth = true);
    void Line(double x0, double y0, double x1, double y1, Rgb c, double w, double a = 1.0);
    void Dot(double x, double y, double r, Rgb c, double a = 1.0);
    void Gradient(double x, double y, double w, double h, Rgb top, Rgb bottom);
    void Glow(double cx, double cy, double r, Rgb c, double a);

    // Lettering with a font family from fontconfig. Align: 0 left, 0.5 centre, 1 right.
    void Font(const char* pFamily, double size, bool bBold = false, bool bItalic = false);
    double TextWidth(const std::string& s);
    void Text(const std::string& s, double x, double y, Rgb c, double align = 0.0, double a = 1.0);
    // Word-wrapped paragraph; returns the baseline y after the last line.
    double Paragraph(const std::string& s, double x, double y, double w, double lineH, Rgb c, double align = 0.0);
};

// Whole-picture finishing.
void PaperGrain(Canvas& c, uint32_t seed, double strength);
// Lowers the contrast of a feathered rectangle towards a tint (areas the game draws over).
void Calm(Canvas& c, double x0, double y0, double x1, double y1, double feather, double strength, Rgb tint);
void Vignette(Canvas& c, double strength);
// Hand-painted finish: lines wander a little, pigment gathers along colour edges.
// Pixels near the keep-out rectangles (x, y, w, h) stay as painted, fading into the finish
// beyond them, so patches cut from variants of the same scene still register.
void Watercolour(Canvas& c, uint32_t seed, double wander, double pooling,
                 const std::vector<std::vector<int>>& keepOut = {});
