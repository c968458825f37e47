/*
 * Drawing primitives for generating artwork with cairo and FreeType: surfaces, gradients, noise,
 * blur, drop shadows, lettering, frame strips, panels and buttons. Shapes and text go through a
 * cairo context, while grain and shadow work directly on the premultiplied pixels of the image
 * surface. The panel and button painters combine the two, closing their context before grain is
 * applied and opening another afterwards. Text needs a font selected on the context first, and
 * opened fonts are shared through a cache for the rest of the run. Surfaces, contexts and patterns
 * returned from here belong to the caller.
 */
#include "ArtGen.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

// Links a font key to the file that serves it. Keys should stay unique, because the lookup stops
// at the first match.
struct FontFileRow {
  const char* mcKey;
  const char* mcPath;
};

// The free families the art is lettered with (Debian font packages).
const FontFileRow gasFontFiles[] = {
    {"C059-Bold", "/usr/share/fonts/opentype/urw-base35/C059-Bold.otf"},
    {"C059-Roman", "/usr/share/fonts/opentype/urw-base35/C059-Roman.otf"},
    {"C059-BdIta", "/usr/share/fonts/opentype/urw-base35/C059-BdIta.otf"},
    {"P052-Bold", "/usr/share/fonts/opentype/urw-base35/P052-Bold.otf"},
    {"P052-Roman", "/usr/share/fonts/opentype/urw-base35/P052-Roman.otf"},
    {"P052-BoldItalic", "/usr/share/fonts/opentype/urw-base35/P052-BoldItalic.otf"},
    {"Z003", "/usr/share/fonts/opentype/urw-base35/Z003-MediumItalic.otf"},
    {"NimbusSansNarrow-Bold", "/usr/share/fonts/opentype/urw-base35/NimbusSansNarrow-Bold.otf"},
    {"URWBookman-Demi", "/usr/share/fonts/opentype/urw-base35/URWBookman-Demi.otf"},
    {"EBGaramond", "/usr/share/fonts/opentype/ebgaramond/EBGaramond12-Regular.otf"},
    {"EBGaramond-Bold", "/usr/share/fonts/opentype/ebgaramond/EBGaramond12-Bold.otf"},
    {"EBGaramond-Italic", "/usr/share/fonts/opentype/ebgaramond/EBGaramond12-Italic.otf"},
    {"Cabin-Bold", "/usr/share/fonts/opentype/cabin/Cabin-Bold.otf"},
    {"Cabin-SemiBold", "/usr/share/fonts/opentype/cabin/Cabin-SemiBold.otf"},
    {"Cabin-Medium", "/usr/share/fonts/opentype/cabin/Cabin-Medium.otf"},
    {"ComicNeue-Bold", "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf"},
    {"DancingScript-Bold", "/usr/share/fonts/opentype/dancingscript/DancingScript-Bold.otf"},
    {"DancingScript", "/usr/share/fonts/opentype/dancingscript/DancingScript-Regular.otf"},
    {"BebasNeue-Bold", "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Bold.otf"},
    {"KaushanScript", "/usr/share/fonts/opentype/kaushanscript/KaushanScript-Regular.otf"},
    {"LeckerliOne", "/usr/share/fonts/truetype/leckerli-one/LeckerliOne-Regular.ttf"},
    {"Breip", "/usr/share/fonts/truetype/breip/Breip.ttf"},
    {"CourierPrime", "/usr/share/fonts/opentype/courier-prime/Courier Prime Bold.otf"},
    {"DejaVuSans-Bold", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
    {"DejaVuSans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
    {"DejaVuSerif-Bold", "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf"},
};

// Started on the first font load, so drawing without text never initialises FreeType.
FT_Library gpFtLibrary = nullptr;
// Opened faces by file path rather than by key, so two keys naming one file would share a face.
// Entries stay for the whole run because contexts keep using them.
std::map<std::string, cairo_font_face_t*> gmCairoFaces;

}  // namespace

// Scans the table for an exact, case-sensitive match. An unknown key ends the program with status
// 1, so callers need not handle an empty path. Whether the file exists is only found out when
// ArtSelectFont opens it.
std::string ArtFontFile(const std::string& cKey) {
  for (const FontFileRow& row : gasFontFiles)
    if (cKey == row.mcKey) return row.mcPath;
  std::fprintf(stderr, "artgen: no font file for %s\n", cKey.c_str());
  std::exit(1);
}

// The surface starts fully transparent. ARGB32 holds premultiplied colour in native-endian 32-bit
// words, which is why the pixel loops below can shift alpha out of the top byte. Release it with
// cairo_surface_destroy.
cairo_surface_t* ArtNewSurface(int iW, int iH) {
  return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, iW, iH);
}

// The context holds its own reference to the surface and must be released with cairo_destroy.
cairo_t* ArtNewContext(cairo_surface_t* pSurface) {
  cairo_t* cr = cairo_create(pSurface);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
  return cr;
}

// Adds the outline to the current path without drawing it, so the caller chooses fill, stroke or
// clip.
void ArtRoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Caps the radius at half the shorter side so that opposite corners cannot overlap: a 40 by 20
  // box asked for r = 15 gets 10 and ends up with semicircular ends.
  r = std::min(r, std::min(w, h) / 2);
  // Without a new sub-path, cairo would draw a line from any earlier current point to the first
  // arc. The four arcs then run clockwise from the top right, and cairo joins them with the
  // straight sides.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

// Takes 0xRRGGBB and scales each byte to 0..1, so 0xFF8000 becomes 1.0, 0.502, 0. Alpha is passed
// separately and the colour is not premultiplied here; cairo does that itself.
void ArtSetHex(cairo_t* cr, uint32_t ulRGB, double fAlpha) {
  cairo_set_source_rgba(cr, ((ulRGB >> 16) & 255) / 255.0, ((ulRGB >> 8) & 255) / 255.0,
                        (ulRGB & 255) / 255.0, fAlpha);
}

// Stops are pairs of offset (0 to 1) and 0xRRGGBB, all sharing the one alpha. The caller destroys
// the pattern, which is fine straight after cairo_set_source because the context keeps its own
// reference.
cairo_pattern_t* ArtLinear(double x0, double y0, double x1, double y1,
                           std::initializer_list<std::pair<double, uint32_t>> aStops, double fAlpha) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  for (const auto& stop : aStops)
    cairo_pattern_add_color_stop_rgba(p, stop.first, ((stop.second >> 16) & 255) / 255.0,
                                      ((stop.second >> 8) & 255) / 255.0, (stop.second & 255) / 255.0,
                                      fAlpha);
  return p;
}

// Alternating light and dark bands imitate a metallic reflection. The bands stretch over the given
// line, so callers pass the extent of the shape being gilded.
cairo_pattern_t* ArtGold(double x0, double y0, double x1, double y1) {
  return ArtLinear(x0, y0, x1, y1,
                   {{0.0, 0xFFF2B0}, {0.35, 0xE2B045}, {0.55, 0xA8741E}, {0.8, 0xE9C15C}, {1.0, 0x8A5A14}});
}

// Hashes seed and cell into a repeatable value from 0 to 1, both ends included. There is no stored
// state, so the same seed always gives the same picture. Negative coordinates wrap to unsigned,
// which is well defined.
double ArtNoise(uint32_t ulSeed, int x, int y) {
  uint32_t h = ulSeed * 0x9E3779B1u ^ (uint32_t)x * 0x85EBCA77u ^ (uint32_t)y * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  // Keeps the low 24 bits and divides by their largest value, so 0xFFFFFF maps to exactly 1.
  return (h & 0xFFFFFF) / double(0xFFFFFF);
}

// Smooth noise: blends the hash values at the four surrounding whole-number corners.
double ArtValueNoise(uint32_t ulSeed, double x, double y) {
  // floor rather than a plain cast, which would round negative coordinates toward zero and push
  // the fractions outside 0..1.
  int ix = (int)std::floor(x), iy = (int)std::floor(y);
  double fx = x - ix, fy = y - iy;
  // Smoothstep flattens the blend at the corners so cell borders do not show as creases: 0.25
  // becomes 0.0625 * 2.5 = 0.156, while 0.5 stays 0.5.
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  double a = ArtNoise(ulSeed, ix, iy), b = ArtNoise(ulSeed, ix + 1, iy);
  double c = ArtNoise(ulSeed, ix, iy + 1), d = ArtNoise(ulSeed, ix + 1, iy + 1);
  return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

// Multiplies the colour of existing pixels by noise and leaves their alpha alone. It affects
// everything already drawn in the rectangle, not just the latest shape. Noise is sampled at
// surface coordinates, so moving a shape changes its grain.
void ArtGrain(cairo_surface_t* pSurface, int x0, int y0, int w, int h, double fAmount, uint32_t ulSeed,
              double fScale) {
  // Pending cairo drawing must reach memory before the pixels are read; the mark_dirty at the end
  // tells cairo they were changed behind its back.
  cairo_surface_flush(pSurface);
  int iW = cairo_image_surface_get_width(pSurface), iH = cairo_image_surface_get_height(pSurface);
  int iStride = cairo_image_surface_get_stride(pSurface);
  unsigned char* pData = cairo_image_surface_get_data(pSurface);
  // The rectangle is clipped to the surface, so callers may pass one that overhangs the edges.
  for (int y = std::max(0, y0); y < std::min(iH, y0 + h); y++) {
    uint32_t* pRow = (uint32_t*)(pData + y * iStride);
    for (int x = std::max(0, x0); x < std::min(iW, x0 + w); x++) {
      uint32_t p = pRow[x];
      int a = p >> 24;
      if (a == 0) continue;
      // Fibres: a coarse cloudy layer plus fine speckle.
      double n = 0.6 * (ArtValueNoise(ulSeed, x / (9.0 * fScale), y / (9.0 * fScale)) - 0.5) +
                 0.25 * (ArtValueNoise(ulSeed + 7, x / (2.5 * fScale), y / (24.0 * fScale)) - 0.5) +
                 0.35 * (ArtNoise(ulSeed + 3, x, y) - 0.5);
      // The three layers add up to at most 0.3 + 0.125 + 0.175 = 0.6 either way, so an amount of
      // 0.16 keeps the factor between 0.904 and 1.096.
      double k = 1.0 + n * fAmount;
      int c[3] = {int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255)};
      // A premultiplied channel may not exceed its alpha, so the upper limit is a, not 255.
      for (int& v : c) v = std::max(0, std::min(a, int(std::lround(v * k))));
      pRow[x] = (uint32_t(a) << 24) | (uint32_t(c[0]) << 16) | (uint32_t(c[1]) << 8) | uint32_t(c[2]);
    }
  }
  cairo_surface_mark_dirty(pSurface);
}

// Gaussian blur in place, as a horizontal pass into a temporary and a vertical pass back. Two
// passes cost far less than a square kernel. raA must hold iW * iH values, row by row.
void ArtBlurAlpha(std::vector<float>& raA, int iW, int iH, double fSigma) {
  if (fSigma <= 0.01) return;
  // Cuts the kernel off at 2.5 sigma: a sigma of 2 gives r = 5 and 11 weights.
  int r = (int)std::ceil(fSigma * 2.5);
  std::vector<float> k(2 * r + 1);
  float sum = 0;
  for (int i = -r; i <= r; i++) sum += k[i + r] = (float)std::exp(-(i * i) / (2 * fSigma * fSigma));
  // Makes the weights sum to 1 so that flat interior areas keep their level.
  for (float& v : k) v /= sum;
  std::vector<float> t(raA.size());
  for (int y = 0; y < iH; y++)
    for (int x = 0; x < iW; x++) {
      float s = 0;
      for (int i = -r; i <= r; i++) {
        int xx = x + i;
        // Samples beyond the border count as zero, so coverage touching the edge fades there.
        if (xx >= 0 && xx < iW) s += raA[y * iW + xx] * k[i + r];
      }
      t[y * iW + x] = s;
    }
  for (int y = 0; y < iH; y++)
    for (int x = 0; x < iW; x++) {
      float s = 0;
      for (int i = -r; i <= r; i++) {
        int yy = y + i;
        if (yy >= 0 && yy < iH) s += t[yy * iW + x] * k[i + r];
      }
      raA[y * iW + x] = s;
    }
}

// Returns a new surface of the same size with a blurred shadow beneath the original. The input is
// neither changed nor released. Shadow that falls outside the surface is lost, so artwork needs
// enough transparent margin for offset plus blur.
cairo_surface_t* ArtWithShadow(cairo_surface_t* pSurface, int iDx, int iDy, double fBlur, double fAlpha) {
  int iW = cairo_image_surface_get_width(pSurface), iH = cairo_image_surface_get_height(pSurface);
  cairo_surface_flush(pSurface);
  int iStride = cairo_image_surface_get_stride(pSurface);
  const unsigned char* pData = cairo_image_surface_get_data(pSurface);
  std::vector<float> a(iW * iH, 0.f);
  for (int y = 0; y < iH; y++)
    for (int x = 0; x < iW; x++) {
      // Looks back by the offset, which shifts the silhouette by (iDx, iDy); pixels with no source
      // stay at zero.
      int sx = x - iDx, sy = y - iDy;
      if (sx < 0 || sy < 0 || sx >= iW || sy >= iH) continue;
      a[y * iW + x] = (((const uint32_t*)(pData + sy * iStride))[sx] >> 24) / 255.f;
    }
  ArtBlurAlpha(a, iW, iH, fBlur);
  cairo_surface_t* pOut = ArtNewSurface(iW, iH);
  cairo_surface_flush(pOut);
  unsigned char* pOutData = cairo_image_surface_get_data(pOut);
  int iOutStride = cairo_image_surface_get_stride(pOut);
  for (int y = 0; y < iH; y++)
    for (int x = 0; x < iW; x++) {
      int v = std::min(255, (int)std::lround(a[y * iW + x] * fAlpha * 255));
      // Warm dark shadow, premultiplied.
      int r = v * 0x28 / 255, g = v * 0x18 / 255, b = v * 0x0C / 255;
      ((uint32_t*)(pOutData + y * iOutStride))[x] = (uint32_t(v) << 24) | (r << 16) | (g << 8) | b;
    }
  cairo_surface_mark_dirty(pOut);
  cairo_t* cr = cairo_create(pOut);
  cairo_set_source_surface(cr, pSurface, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  return pOut;
}

// cFile is a key of the font table, not a path. Sets face, size and options on the context, and
// must run before the text functions below. A font that cannot be opened ends the program.
void ArtSelectFont(cairo_t* cr, const std::string& cFile, double fSize) {
  std::string cPath = ArtFontFile(cFile);
  auto it = gmCairoFaces.find(cPath);
  if (it == gmCairoFaces.end()) {
    if (!gpFtLibrary) FT_Init_FreeType(&gpFtLibrary);
    FT_Face face = nullptr;
    if (FT_New_Face(gpFtLibrary, cPath.c_str(), 0, &face)) {
      std::fprintf(stderr, "artgen: cannot open %s\n", cPath.c_str());
      std::exit(1);
    }
    // The FT_Face is not released here because the cairo face keeps using it.
    it = gmCairoFaces.emplace(cPath, cairo_ft_font_face_create_for_ft_face(face, 0)).first;
  }
  cairo_set_font_face(cr, it->second);
  cairo_set_font_size(cr, fSize);
  cairo_font_options_t* o = cairo_font_options_create();
  // With hinting off, outlines and advances are not snapped to whole pixels, so lettering keeps
  // its proportions at any size.
  cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(cr, o);
  cairo_font_options_destroy(o);
}

// Measures the advance, which includes side bearings and trailing spaces, so it suits placing one
// run after another. ArtTextPathCentred uses the ink box instead.
double ArtTextWidth(cairo_t* cr, const std::string& cText) {
  cairo_text_extents_t e;
  cairo_text_extents(cr, cText.c_str(), &e);
  return e.x_advance;
}

void ArtTextPathCentred(cairo_t* cr, const std::string& cText, double cx, double y) {
  cairo_text_extents_t e;
  cairo_text_extents(cr, cText.c_str(), &e);
  // Centres the visible ink, with y as the baseline. For cx = 100, a bearing of 2 and a width of
  // 40, the pen starts at 78 and the ink covers 80 to 120.
  cairo_move_to(cr, cx - e.x_bearing - e.width / 2, y);
  cairo_text_path(cr, cText.c_str());
}

// Builds the text path once and paints it in layers from widest to narrowest; the preserve calls
// keep the path for the next layer, and the last stroke consumes it.
void ArtGildedText(cairo_t* cr, const std::string& cText, double cx, double y, double fOutline) {
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  cairo_new_path(cr);
  ArtTextPathCentred(cr, cText, cx, y);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Shadow, ink outline, gold body, thin light edge.
  cairo_save(cr);
  cairo_translate(cr, 1.5, 2.5);
  ArtSetHex(cr, 0x140804, 0.55);
  cairo_set_line_width(cr, fOutline * 2 + 2);
  cairo_stroke_preserve(cr);
  cairo_restore(cr);
  ArtSetHex(cr, 0x2A1406);
  // Strokes are centred on the path, so doubling the width leaves fOutline visible outside the
  // letters; the gold fill covers the inner half.
  cairo_set_line_width(cr, fOutline * 2);
  cairo_stroke_preserve(cr);
  // Spans roughly cap top to just below the baseline, taken from font metrics, so different words
  // in one font get the same bands.
  cairo_pattern_t* g = ArtGold(0, y - fe.ascent * 0.8, 0, y + fe.descent * 0.3);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  ArtSetHex(cr, 0xFFF4C8, 0.55);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
}

// Packs frames into one sheet, left to right in rows, and records each frame's rectangle in input
// order. It takes over the frame surfaces and destroys them, so callers must not use them
// afterwards. The result is released with ArtFree.
ArtPicture ArtStrip(const std::string& cName, const std::vector<cairo_surface_t*>& apFrames, int iPerRow,
                    int iGap) {
  ArtPicture pic;
  pic.mcName = cName;
  // Zero or less means a single row. An empty list leaves this at 0, but the loops then never run
  // and the sheet is 0 by 0.
  if (iPerRow <= 0) iPerRow = (int)apFrames.size();
  int iTotalW = 0, iTotalH = 0;
  // First pass only measures. Five 10x8 frames, three per row with a gap of 2, give a width of 34
  // and a height of 18; the second row starts at y = 10.
  for (size_t i = 0; i < apFrames.size(); i += iPerRow) {
    int rowW = 0, rowH = 0;
    for (size_t j = i; j < std::min(apFrames.size(), i + iPerRow); j++) {
      rowW += cairo_image_surface_get_width(apFrames[j]) + (j > i ? iGap : 0);
      rowH = std::max(rowH, cairo_image_surface_get_height(apFrames[j]));
    }
    iTotalW = std::max(iTotalW, rowW);
    iTotalH += rowH + (i > 0 ? iGap : 0);
  }
  pic.mpSurface = ArtNewSurface(iTotalW, iTotalH);
  cairo_t* cr = cairo_create(pic.mpSurface);
  int y = 0;
  for (size_t i = 0; i < apFrames.size(); i += iPerRow) {
    int x = 0, rowH = 0;
    for (size_t j = i; j < std::min(apFrames.size(), i + iPerRow); j++) {
      int w = cairo_image_surface_get_width(apFrames[j]), h = cairo_image_surface_get_height(apFrames[j]);
      cairo_set_source_surface(cr, apFrames[j], x, y);
      cairo_paint(cr);
      pic.maFrames.push_back({x, y, w, h});
      x += w + iGap;
      rowH = std::max(rowH, h);
    }
    y += rowH + iGap;
  }
  cairo_destroy(cr);
  for (cairo_surface_t* s : apFrames) cairo_surface_destroy(s);
  return pic;
}

// Clearing the pointer makes a second call on the same picture do nothing.
void ArtFree(ArtPicture& rPicture) {
  if (rPicture.mpSurface) cairo_surface_destroy(rPicture.mpSurface);
  rPicture.mpSurface = nullptr;
}

// Paints a gradient body, grain, a vignette and, when fRim is above zero, a gilded border.
void ArtLeatherPanel(cairo_surface_t* s, double x, double y, double w, double h, double r, uint32_t ulTop,
                     uint32_t ulBottom, uint32_t ulSeed, double fRim) {
  cairo_t* cr = ArtNewContext(s);
  ArtRoundedRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, r);
  cairo_pattern_t* g = ArtLinear(0, y, 0, y + h, {{0, ulTop}, {1, ulBottom}});
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_destroy(cr);
  // The extra pixel in each size covers the fraction lost when the position is truncated. Grain
  // comes before the rim so that the gold stays smooth.
  ArtGrain(s, (int)x, (int)y, (int)w + 1, (int)h + 1, 0.16, ulSeed, 0.7);
  cr = ArtNewContext(s);
  // Vignette toward the edges.
  ArtRoundedRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, r);
  cairo_clip(cr);
  // Clear near the centre and darkening outward: a 200 by 100 panel goes from radius 20 to radius
  // 150.
  cairo_pattern_t* v = cairo_pattern_create_radial(x + w / 2, y + h * 0.4, std::min(w, h) * 0.2, x + w / 2,
                                                   y + h * 0.5, std::max(w, h) * 0.75);
  cairo_pattern_add_color_stop_rgba(v, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(v, 1, 0.08, 0.03, 0.01, 0.45);
  cairo_set_source(cr, v);
  cairo_paint(cr);
  cairo_pattern_destroy(v);
  // The ink stroke below reaches one pixel past the panel's outline and would be cut off by the
  // clip.
  cairo_reset_clip(cr);
  if (fRim > 0) {
    // Outer ink edge, gold rim, and a fine gold rule inside.
    ArtRoundedRect(cr, x + 0.5 + fRim / 2, y + 0.5 + fRim / 2, w - 1 - fRim, h - 1 - fRim, r - fRim / 2);
    ArtSetHex(cr, 0x1E0E06);
    // Two wider than the gold laid over it, so one pixel of ink shows on each side.
    cairo_set_line_width(cr, fRim + 2);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* gold = ArtGold(0, y, 0, y + h);
    cairo_set_source(cr, gold);
    cairo_set_line_width(cr, fRim);
    cairo_stroke(cr);
    double in = fRim + 4;
    ArtRoundedRect(cr, x + in, y + in, w - 2 * in, h - 2 * in, std::max(1.0, r - in));
    cairo_set_source(cr, gold);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_pattern_destroy(gold);
  }
  cairo_destroy(cr);
}

void ArtButtonFace(cairo_surface_t* s, double x, double y, double w, double h, double r, int iState,
                   uint32_t ulTop, uint32_t ulBottom, uint32_t ulSeed) {
  // 0 normal, 1 hover (lighter, warm glow), 2 pressed (darker, sunk by a pixel).
  double dy = iState == 2 ? 1 : 0;
  cairo_t* cr = ArtNewContext(s);
  // The dark base reaches down to y + h. The face ends two pixels above that, or one when pressed,
  // so the visible lip shrinks as the button sinks.
  ArtRoundedRect(cr, x + 1, y + 2, w - 2, h - 2, r);
  ArtSetHex(cr, 0x140804, iState == 2 ? 0.25 : 0.45);
  cairo_fill(cr);
  ArtRoundedRect(cr, x + 1, y + 1 + dy, w - 2, h - 3, r);
  double k = iState == 1 ? 1.18 : iState == 2 ? 0.8 : 1.0;
  // Brightens or darkens each channel separately and stops at 255: on hover 240 * 1.18 = 283
  // becomes 255, while pressed turns 200 into 160.
  auto scale = [k](uint32_t c) {
    int rr = std::min(255, int(((c >> 16) & 255) * k)), gg = std::min(255, int(((c >> 8) & 255) * k)),
        bb = std::min(255, int((c & 255) * k));
    return uint32_t(rr << 16 | gg << 8 | bb);
  };
  cairo_pattern_t* g = ArtLinear(0, y, 0, y + h, {{0, scale(ulTop)}, {1, scale(ulBottom)}});
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  ArtSetHex(cr, 0x1E0E06);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  cairo_destroy(cr);
  ArtGrain(s, (int)x, (int)y, (int)w, (int)h, 0.10, ulSeed, 0.7);
  cr = ArtNewContext(s);
  ArtRoundedRect(cr, x + 3, y + 3 + dy, w - 6, h - 7, std::max(1.0, r - 2));
  cairo_pattern_t* gold = ArtGold(0, y, 0, y + h);
  cairo_set_source(cr, gold);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  cairo_pattern_destroy(gold);
  // A pressed button gets no sheen, which adds to the sunken look. Otherwise white fades out over
  // 45% of the inner height, 18 pixels when h is 48.
  if (iState != 2) {
    // Sheen on the upper half.
    ArtRoundedRect(cr, x + 4, y + 4 + dy, w - 8, (h - 8) * 0.45, std::max(1.0, r - 3));
    cairo_pattern_t* sh = cairo_pattern_create_linear(0, y + 4, 0, y + 4 + (h - 8) * 0.45);
    cairo_pattern_add_color_stop_rgba(sh, 0, 1, 1, 1, iState == 1 ? 0.30 : 0.2);
    cairo_pattern_add_color_stop_rgba(sh, 1, 1, 1, 1, 0);
    cairo_set_source(cr, sh);
    cairo_fill(cr);
    cairo_pattern_destroy(sh);
  }
  cairo_destroy(cr);
}
