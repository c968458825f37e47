// Shared pieces of the picture and font generator.
#pragma once

#include <cairo.h>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct ArtFrame {
  int miX, miY, miW, miH;
};

// One image set as it is written: the picture, its frame list (empty: no list
// file, the whole picture is one frame) and how its pixels are stored.
struct ArtPicture {
  std::string mcName;
  cairo_surface_t* mpSurface = nullptr;  // ARGB32, premultiplied
  std::vector<ArtFrame> maFrames;
  bool mbOpaque = false;     // written as 24-bit RGB
  bool mbCoverage = false;   // glyph strip: alpha written as white-on-black RGB
  int miFontRow = -1;        // glyph strips: row of the font table
  int miGrowth = 0;          // stroke or glow sets: pixels grown on every side
};

using ArtPainter = std::function<ArtPicture()>;

struct ArtEntry {
  std::string mcName;
  ArtPainter mfPaint;
};

// Every painter file adds its entries here; the manifest decides what is written.
void ArtAddSpritePainters(std::vector<ArtEntry>& raEntries);
void ArtAddPanelPainters(std::vector<ArtEntry>& raEntries);
void ArtAddDialogPainters(std::vector<ArtEntry>& raEntries);
void ArtAddLogoPainters(std::vector<ArtEntry>& raEntries);
void ArtAddFontPainters(std::vector<ArtEntry>& raEntries);

// Font sample for the contact sheet: draws text with a generated glyph strip.
struct ArtFontSample {
  std::string mcName;
  const ArtPicture* mpGlyphs = nullptr;
  const ArtPicture* mpStroke = nullptr;
  const ArtPicture* mpGlow = nullptr;
};

int ArtFontCharSpacing(const std::string& cName);

// ---- canvas helpers (ArtCanvas.cpp) ----
cairo_surface_t* ArtNewSurface(int iW, int iH);
cairo_t* ArtNewContext(cairo_surface_t* pSurface);
void ArtRoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ArtSetHex(cairo_t* cr, uint32_t ulRGB, double fAlpha = 1.0);
cairo_pattern_t* ArtLinear(double x0, double y0, double x1, double y1,
                           std::initializer_list<std::pair<double, uint32_t>> aStops,
                           double fAlpha = 1.0);
// Gold metal ramp across a band from y0 to y1.
cairo_pattern_t* ArtGold(double x0, double y0, double x1, double y1);
// Adds a deterministic paper or leather grain to every visible pixel inside (x, y, w, h).
void ArtGrain(cairo_surface_t* pSurface, int x, int y, int w, int h, double fAmount, uint32_t ulSeed,
              double fScale = 1.0);
// Soft drop shadow of the surface's own alpha, under it.
cairo_surface_t* ArtWithShadow(cairo_surface_t* pSurface, int iDx, int iDy, double fBlur,
                               double fAlpha);
void ArtBlurAlpha(std::vector<float>& raA, int iW, int iH, double fSigma);
// Lettering with a font file through FreeType (cached faces).
void ArtSelectFont(cairo_t* cr, const std::string& cFile, double fSize);
double ArtTextWidth(cairo_t* cr, const std::string& cText);
// Text path centred on cx with its baseline at y.
void ArtTextPathCentred(cairo_t* cr, const std::string& cText, double cx, double y);
// Gilded lettering: dark ink outline, gold fill, light edge.
void ArtGildedText(cairo_t* cr, const std::string& cText, double cx, double y, double fOutline);
// A dark leather or wood panel with grain, vignette and a gold rim of width fRim (0: none).
void ArtLeatherPanel(cairo_surface_t* s, double x, double y, double w, double h, double r, uint32_t ulTop,
                     uint32_t ulBottom, uint32_t ulSeed, double fRim);
// A raised button in state 0 normal, 1 hover, 2 pressed.
void ArtButtonFace(cairo_surface_t* s, double x, double y, double w, double h, double r, int iState,
                   uint32_t ulTop, uint32_t ulBottom, uint32_t ulSeed);
std::string ArtFontFile(const std::string& cKey);

// Lays equal or unequal frames side by side (or in rows of iPerRow).
ArtPicture ArtStrip(const std::string& cName, const std::vector<cairo_surface_t*>& apFrames,
                    int iPerRow = 0, int iGap = 0);
void ArtFree(ArtPicture& rPicture);

// ---- output (ArtWrite.cpp) ----
bool ArtWritePng(const ArtPicture& rPicture, const std::string& cPath, std::string& rcError);
bool ArtWriteFrameList(const ArtPicture& rPicture, const std::string& cPath);
bool ArtWriteSheet(const std::vector<ArtPicture>& raPictures, const std::vector<ArtFontSample>& raFonts,
                   const std::string& cPath);

// Deterministic noise in 0..1.
double ArtNoise(uint32_t ulSeed, int x, int y);
double ArtValueNoise(uint32_t ulSeed, double x, double y);
