// Bitmap fonts: one row of 256 glyph frames per font (frame n = character code n),
// plus the stroke and glow sets drawn under the text in a second colour.
#include "ArtGen.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

namespace {

// The rows of gasFontArt are filled by position, so a new or moved field has to be changed in each
// row too. mcName is the lookup key and should stay unique.
struct FontRowArt {
  const char* mcName;     // glyph picture (and font) name
  const char* mcFace;     // key of the font file
  int miHeight;           // line height = picture height
  double mfEm;            // pixel size of the face
  int miStroke;           // stroke set offset, 0 = none
  int miGlow;             // glow set offset, 0 = none
  int miExtraWidth;       // frames wider than the advance, paid back by negative spacing
  int miOriginX;          // pen position inside each frame
  double mfEmbolden;      // extra weight in pixels
  double mfXScale;        // horizontal squeeze
  int miBaselineShift;    // fine vertical placement
  bool mbTile;            // tile letters: centred ink, QU and letter pairs
};

// Faces chosen per use: a bold schoolbook serif for tiles and the board's texts,
// an old-style serif for dialogs and credits, a chancery script for the menu,
// a typewriter for the introductions, a hand for the notepad, a heavy condensed
// face for the chapter tallies.
const FontRowArt gasFontArt[] = {
    {"TIMES_95", "EBGaramond", 95, 84, 0, 8, 0, 0, 0.0, 1.0, 0, false},
    {"ROMAN_46", "C059-Bold", 46, 38, 0, 3, 0, 0, 0.0, 1.0, 1, true},
    {"TIMES_16", "EBGaramond", 18, 17, 0, 2, 0, 0, 0.25, 1.0, 0, false},
    {"TIMES_20", "EBGaramond", 23, 21, 0, 3, 0, 0, 0.25, 1.0, 0, false},
    {"TIMES_24", "EBGaramond", 28, 25, 0, 3, 0, 0, 0.2, 1.0, 0, false},
    {"TIMES_32", "EBGaramond", 37, 33, 0, 4, 0, 0, 0.0, 1.0, 0, false},
    {"GILL_SANS_33", "Cabin-Bold", 36, 31, 2, 0, 0, 0, 0.0, 1.0, 0, false},
    {"ARIAL_NARROW_28", "NimbusSansNarrow-Bold", 30, 26, 2, 0, 0, 0, 0.0, 1.0, 0, false},
    {"TEMPUS_22", "LeckerliOne", 27, 21, 2, 0, 0, 1, 0.0, 1.0, 0, false},
    {"TEMPUS_30", "LeckerliOne", 36, 29, 2, 0, 0, 1, 0.0, 1.0, 0, false},
    {"TEMPUS_44", "LeckerliOne", 52, 42, 3, 0, 0, 1, 0.0, 1.0, 0, false},
    {"SCRIPT_22", "DancingScript-Bold", 27, 24, 0, 0, 0, 1, 0.0, 1.0, 0, false},
    {"BRADLEY_24", "Breip", 30, 25, 0, 0, 0, 1, 0.55, 1.0, 0, false},
    {"ARIAL_21", "Cabin-Bold", 22, 19, 0, 3, 0, 0, 0.0, 1.0, 0, false},
    {"COMIC_19", "ComicNeue-Bold", 22, 19, 2, 3, 0, 0, 0.0, 1.0, 0, false},
    {"COMIC_23", "ComicNeue-Bold", 27, 23, 2, 0, 0, 0, 0.0, 1.0, 0, false},
    {"COMIC_28", "ComicNeue-Bold", 32, 28, 2, 0, 0, 0, 0.0, 1.0, 0, false},
    {"ARIAL_24", "Cabin-SemiBold", 27, 22, 2, 3, 0, 0, 0.0, 1.0, 0, false},
    {"HAETTEN_30", "BebasNeue-Bold", 33, 34, 0, 3, 0, 0, 0.6, 1.0, 0, false},
    {"ROMAN_16", "C059-Bold", 19, 16, 0, 2, 0, 0, 0.0, 1.0, 0, false},
    {"ROMAN_20", "C059-Bold", 23, 19, 0, 3, 0, 0, 0.0, 1.0, 0, false},
    {"ROMAN_26", "C059-Bold", 30, 25, 0, 3, 0, 0, 0.0, 1.0, 0, false},
    {"ROMAN_34", "C059-Bold", 39, 33, 0, 4, 0, 0, 0.0, 1.0, 0, false},
    {"CORSIVA_34", "Z003", 38, 36, 0, 4, 9, 4, 0.3, 1.0, 0, false},
    {"ACTION_24", "KaushanScript", 32, 25, 0, 0, 2, 1, 0.0, 1.0, 0, false},
    {"WRITER_28", "CourierPrime", 28, 24, 0, 0, 0, 0, 0.2, 1.0, 0, false},
    {"ARIAL_NARROW_22", "NimbusSansNarrow-Bold", 24, 21, 0, 0, 0, 0, 0.0, 1.0, 0, false},
};

// Codes 0x80-0x9F follow the usual Western code page, so typographic quotes and
// dashes in the texts still find a glyph.
const uint16_t gausHighControls[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The library and its faces are opened on first use and kept for the rest of the run.
FT_Library gpLibrary = nullptr;
std::map<std::string, FT_Face> gmFaces;

// Faces are shared by all font rows that name the same key. Pixel size and transform are state of
// the face, so a builder must set its own size before it measures or renders. A failure to start
// FreeType or open the file ends the program.
FT_Face OpenFace(const std::string& cKey) {
  auto it = gmFaces.find(cKey);
  if (it != gmFaces.end()) return it->second;
  if (!gpLibrary && FT_Init_FreeType(&gpLibrary)) {
    std::fprintf(stderr, "artgen: FreeType did not start\n");
    std::exit(1);
  }
  FT_Face face = nullptr;
  std::string cPath = ArtFontFile(cKey);
  if (FT_New_Face(gpLibrary, cPath.c_str(), 0, &face)) {
    std::fprintf(stderr, "artgen: cannot open font %s (install the font packages)\n", cPath.c_str());
    std::exit(1);
  }
  gmFaces[cKey] = face;
  return face;
}

// A coverage bitmap with its pen origin.
struct Coverage {
  int miW = 0, miH = 0;
  // Row by row, miW * miH values from 0 to 1. At reads 0 outside the bitmap, so callers may sample
  // past the edges or from an empty Coverage.
  std::vector<float> maA;
  float At(int x, int y) const { return (x < 0 || y < 0 || x >= miW || y >= miH) ? 0.f : maA[y * miW + x]; }
};

struct GlyphArt {
  // 0 means the code has no glyph; its frame is then kept as an empty one.
  int miAdvance = 0;      // frame width
  Coverage mCov;          // miAdvance x line height
};

struct FontArt {
  const FontRowArt* mpRow = nullptr;
  std::vector<GlyphArt> maGlyphs;  // 256
  // Counts glyphs taken from the fallback face, for the message in GetFont.
  int miMissing = 0;
};

std::map<std::string, std::unique_ptr<FontArt>> gmFonts;

// Returns 0 for codes that have no character. Code 0x93 reads entry 19 of the table and gives
// 0x201C, while codes from 0xA0 up equal their Unicode value apart from the soft hyphen.
uint32_t CodeToUnicode(int c) {
  if (c >= 0x80 && c < 0xA0) return gausHighControls[c - 0x80];
  if (c < 0x20 || c == 0x7F) return 0;
  // A soft hyphen in 8-bit text shows as a hyphen.
  if (c == 0xAD) return '-';
  return (uint32_t)c;
}

// Renders one outline glyph into the coverage at pen (x, baseline).
bool RenderInto(FT_Face face, uint32_t ulChar, const FontRowArt& row, double fXScale, Coverage& rCov,
                double fPenX, int iBaseline, double* pAdvance) {
  // Glyph index 0 means the face lacks the character, and false is returned with the coverage
  // untouched.
  FT_UInt idx = FT_Get_Char_Index(face, ulChar);
  if (idx == 0) return false;
  FT_Matrix m = {(FT_Fixed)std::lround(fXScale * 65536), 0, 0, 0x10000};
  // The pen is split into whole pixels, used for ox below, and a fraction that FreeType takes in
  // 1/64 pixel. A pen at 20.25 gives a delta of 16 and a whole part of 20.
  FT_Vector delta = {(FT_Pos)std::lround((fPenX - std::floor(fPenX)) * 64), 0};
  FT_Set_Transform(face, &m, &delta);
  if (FT_Load_Glyph(face, idx, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT)) return false;
  if (row.mfEmbolden > 0 && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE)
    FT_Outline_Embolden(&face->glyph->outline, (FT_Pos)std::lround(row.mfEmbolden * 64));
  if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL)) return false;
  const FT_Bitmap& bm = face->glyph->bitmap;
  int ox = (int)std::floor(fPenX) + face->glyph->bitmap_left;
  // bitmap_top counts upwards from the baseline while rows count downwards, hence the subtraction.
  int oy = iBaseline - face->glyph->bitmap_top;
  for (unsigned y = 0; y < bm.rows; y++)
    for (unsigned x = 0; x < bm.width; x++) {
      int px = ox + (int)x, py = oy + (int)y;
      // Ink that falls outside the frame is cut off here, so callers have to choose a frame and
      // pen position that leave room for overhangs.
      if (px < 0 || py < 0 || px >= rCov.miW || py >= rCov.miH) continue;
      float v = bm.buffer[y * bm.pitch + x] / 255.f;
      float& d = rCov.maA[py * rCov.miW + px];
      // Coverage adds up and is capped at 1, so neighbouring letters rendered into one scratch can
      // touch or overlap.
      d = std::min(1.f, d + v);
    }
  // FreeType has already applied the horizontal squeeze to this advance. Emboldening the outline
  // does not change it, so the extra weight is added by hand.
  if (pAdvance) *pAdvance = face->glyph->advance.x / 64.0 + row.mfEmbolden;
  // The transform would otherwise stay on the shared face and distort later loads.
  FT_Set_Transform(face, nullptr, nullptr);
  return true;
}

// Uses the same matrix and extra weight as RenderInto, so a width summed beforehand agrees with
// the pen steps taken when rendering. Returns 0 for a character the face lacks.
double AdvanceOf(FT_Face face, uint32_t ulChar, const FontRowArt& row, double fXScale) {
  FT_UInt idx = FT_Get_Char_Index(face, ulChar);
  if (!idx) return 0;
  FT_Matrix m = {(FT_Fixed)std::lround(fXScale * 65536), 0, 0, 0x10000};
  FT_Set_Transform(face, &m, nullptr);
  FT_Load_Glyph(face, idx, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT);
  FT_Set_Transform(face, nullptr, nullptr);
  return face->glyph->advance.x / 64.0 + row.mfEmbolden;
}

// Crops a wide scratch coverage to its ink, centred in a frame of the line height.
GlyphArt CentreInk(const Coverage& rScratch, int iHeight, int iPad) {
  // x1 stays -1 when no ink is found, and the glyph is returned empty. The threshold lies just
  // above 1/255, so the faintest grey level does not widen the crop.
  int x0 = rScratch.miW, x1 = -1;
  for (int y = 0; y < rScratch.miH; y++)
    for (int x = 0; x < rScratch.miW; x++)
      if (rScratch.maA[y * rScratch.miW + x] > 0.004f) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
      }
  GlyphArt g;
  if (x1 < 0) return g;
  // Ink in columns 30 to 59 with a padding of 2 gives a frame of 30 + 4 = 34. Only the width is
  // cropped; rows keep their place, so the baseline chosen by the caller survives.
  g.miAdvance = x1 - x0 + 1 + 2 * iPad;
  g.mCov.miW = g.miAdvance;
  g.mCov.miH = iHeight;
  g.mCov.maA.assign(g.miAdvance * iHeight, 0.f);
  for (int y = 0; y < iHeight; y++)
    for (int x = x0; x <= x1; x++) g.mCov.maA[y * g.miAdvance + (x - x0 + iPad)] = rScratch.At(x, y);
  return g;
}

void BuildTileFont(FontArt& rFont, FT_Face face) {
  const FontRowArt& row = *rFont.mpRow;
  int H = row.miHeight;
  FT_Set_Pixel_Sizes(face, 0, (FT_UInt)std::lround(row.mfEm));
  // Capitals centred on the line: the tile box centres the line on the tile.
  FT_Load_Char(face, 'H', FT_LOAD_NO_BITMAP);
  double capH = face->glyph->metrics.height / 64.0;
  // Leaves equal space above and below the capitals before the shift. With H = 46 and capitals 28
  // high the baseline is 37, so the letters span rows 9 to 36; a shift of 1 moves them down one
  // row.
  int iBaseline = (int)std::lround((H + capH) / 2.0) + row.miBaselineShift;

  // Renders one or two letters at the given size and squeezes them to fMaxW. The baseline is
  // worked out again from the height of H at this size, so the smaller letter pairs are centred as
  // well.
  auto render = [&](const std::string& cText, double fMaxW, double fSize) {
    FT_Set_Pixel_Sizes(face, 0, (FT_UInt)std::lround(fSize));
    FT_Load_Char(face, 'H', FT_LOAD_NO_BITMAP);
    double ch = face->glyph->metrics.height / 64.0;
    int base = (int)std::lround((H + ch) / 2.0) + row.miBaselineShift;
    double w = 0;
    for (size_t i = 0; i < cText.size(); i++) w += AdvanceOf(face, (unsigned char)cText[i], row, 1.0);
    // Letter pairs sit closer than text.
    double fTrack = cText.size() > 1 ? -fSize * 0.04 : 0;
    w += fTrack * (cText.size() - 1);
    // Only ever narrows: a pair 50 wide with a limit of 38 gets 0.76, and one that already fits
    // keeps 1. The inner max avoids dividing by zero.
    double sx = std::min(1.0, fMaxW / std::max(1.0, w));
    Coverage scratch;
    scratch.miW = 200;
    scratch.miH = H;
    scratch.maA.assign(scratch.miW * H, 0.f);
    // Starting at 20 leaves room for ink that reaches left of the pen; CentreInk removes the
    // unused columns.
    double pen = 20;
    for (size_t i = 0; i < cText.size(); i++) {
      double adv = 0;
      RenderInto(face, (unsigned char)cText[i], row, sx, scratch, pen, base, &adv);
      // adv comes back already squeezed, so the tracking has to be scaled by sx to match.
      pen += adv + fTrack * sx;
    }
    // Puts the row's size back, so that measurements in the loop below do not depend on what was
    // rendered last.
    FT_Set_Pixel_Sizes(face, 0, (FT_UInt)std::lround(row.mfEm));
    return CentreInk(scratch, H, 2);
  };

  // These codes draw two capitals on one tile: 'a' gives AN and 'Q' gives QU. Lower-case codes not
  // listed here go through the ordinary single-glyph branch.
  const std::map<int, std::string> pairs = {{'Q', "QU"}, {'a', "AN"}, {'c', "CH"}, {'e', "ER"}, {'i', "IN"},
                                            {'l', "LE"}, {'r', "RA"}, {'s', "ST"}, {'t', "TH"}};
  for (int c = 0; c < 256; c++) {
    GlyphArt& g = rFont.maGlyphs[c];
    auto pr = pairs.find(c);
    if (pr != pairs.end()) {
      g = render(pr->second, 38, row.mfEm * 0.86);
    } else if (c == '@') {
      // A new Cycler's previous letter: a small ornament that fades away.
      FT_Face orn = OpenFace("DejaVuSans-Bold");
      // The ornament comes from another face, which needs its own size before rendering.
      FT_Set_Pixel_Sizes(orn, 0, (FT_UInt)std::lround(row.mfEm * 0.8));
      Coverage scratch;
      scratch.miW = 200;
      scratch.miH = H;
      scratch.maA.assign(scratch.miW * H, 0.f);
      RenderInto(orn, 0x2766, row, 1.0, scratch, 20, iBaseline, nullptr);
      g = CentreInk(scratch, H, 2);
    } else if (c == ' ') {
      // A space has no ink, so CentreInk would return it with width 0; it gets a blank frame as
      // wide as its advance instead.
      g.miAdvance = (int)std::lround(AdvanceOf(face, ' ', row, 1.0));
      g.mCov.miW = g.miAdvance;
      g.mCov.miH = H;
      g.mCov.maA.assign(g.miAdvance * H, 0.f);
    } else if (CodeToUnicode(c) && CodeToUnicode(c) < 0x100 && FT_Get_Char_Index(face, CodeToUnicode(c))) {
      g = render(std::string(1, (char)c), 40, row.mfEm);
    }
  }
}

void BuildTextFont(FontArt& rFont, FT_Face face) {
  const FontRowArt& row = *rFont.mpRow;
  int H = row.miHeight;
  // Fit accented capitals and descenders into the line: shrink the face a little
  // when they cannot both fit, then centre the ink span on the line.
  double em = row.mfEm, top = 0, bottom = 0;
  // The first pass measures at the wanted size and shrinks if needed, and the second measures
  // again at the new size and stops. With H = 28, em = 25 and a span of 30, the new em is 25 *
  // 27.5 / 30, about 22.9. It never drops below 86% of the row's size, so a very tall face may
  // still be clipped by RenderInto.
  for (int pass = 0; pass < 2; pass++) {
    FT_Set_Pixel_Sizes(face, 0, (FT_UInt)std::lround(em));
    top = bottom = 0;
    for (uint32_t u : {0xC0u, 0xC9u, 0xCEu, 0xC5u, 0xD6u, 0x64u, 0x6Cu, 0x28u})
      if (!FT_Load_Char(face, u, FT_LOAD_NO_BITMAP)) top = std::max(top, face->glyph->metrics.horiBearingY / 64.0);
    for (uint32_t u : {0x67u, 0x70u, 0x79u, 0xE7u, 0x28u})
      if (!FT_Load_Char(face, u, FT_LOAD_NO_BITMAP))
        bottom = std::max(bottom, (face->glyph->metrics.height - face->glyph->metrics.horiBearingY) / 64.0);
    if (top + bottom <= H || pass == 1) break;
    em = std::max(row.mfEm * 0.86, em * (H - 0.5) / (top + bottom));
  }
  double asc = face->size->metrics.ascender / 64.0, desc = face->size->metrics.descender / 64.0;
  // Splits the spare rows evenly: with H = 28, top = 20 and bottom = 6 the baseline is 1 + 20 =
  // 21.
  int iBaseline = (int)std::lround((H - (top + bottom)) / 2.0 + top) + row.miBaselineShift;
  // Rounding or the row's shift could push the tallest accents above row 0. When the rounded span
  // fits the line, the baseline is moved down just far enough to keep them.
  if (iBaseline < std::ceil(top) && std::ceil(top) + std::ceil(bottom) <= H) iBaseline = (int)std::ceil(top);
  FT_Face fallback = OpenFace("DejaVuSans-Bold");
  FT_Set_Pixel_Sizes(fallback, 0, (FT_UInt)std::lround(em * 0.9));

  for (int c = 0; c < 256; c++) {
    GlyphArt& g = rFont.maGlyphs[c];
    uint32_t u = CodeToUnicode(c);
    if (u == 0 && c != 0xA0) continue;
    // The no-break space takes the advance of a plain space and, like it, is not rendered.
    if (c == 0xA0) u = ' ';
    if (c == '|') {
      // The text caret: advance 0 in layout, a thin bar at the frame's left.
      g.miAdvance = 2;
      g.mCov.miW = 2;
      g.mCov.miH = H;
      g.mCov.maA.assign(2 * H, 0.f);
      // desc is negative in FreeType, so subtracting it goes below the baseline. With a baseline
      // of 21, asc 20 and desc -6 the bar fills rows 2 to 25.
      int top = std::max(0, (int)std::lround(iBaseline - asc * 0.95)),
          bottom = std::min(H, (int)std::lround(iBaseline - desc * 0.8));
      for (int y = top; y < bottom; y++) g.mCov.maA[y * 2] = 1.f, g.mCov.maA[y * 2 + 1] = 0.45f;
      continue;
    }
    FT_Face use = face;
    if (!FT_Get_Char_Index(face, u)) {
      // A character missing from both faces keeps an empty frame.
      if (!FT_Get_Char_Index(fallback, u)) continue;
      use = fallback;
      rFont.miMissing++;
    }
    double adv = AdvanceOf(use, u, row, row.mfXScale);
    // The extra width is added to each glyph, spaces included, and ArtFontCharSpacing returns the
    // same amount as a negative number. The two must stay in step or the text spreads apart.
    g.miAdvance = std::max(0, (int)std::lround(adv)) + row.miExtraWidth;
    if (g.miAdvance <= 0) continue;
    g.mCov.miW = g.miAdvance;
    g.mCov.miH = H;
    g.mCov.maA.assign(g.miAdvance * H, 0.f);
    if (u != ' ') RenderInto(use, u, row, row.mfXScale, g.mCov, row.miOriginX, iBaseline, nullptr);
  }
}

// Builds a font the first time it is asked for and then returns the stored one, so the glyph,
// stroke and glow pictures share one set of coverages. gmFonts owns the fonts. A name without a
// row ends the program.
FontArt& GetFont(const std::string& cName) {
  auto it = gmFonts.find(cName);
  if (it != gmFonts.end()) return *it->second;
  const FontRowArt* pRow = nullptr;
  for (const FontRowArt& r : gasFontArt)
    if (cName == r.mcName) pRow = &r;
  if (!pRow) {
    std::fprintf(stderr, "artgen: no font row %s\n", cName.c_str());
    std::exit(1);
  }
  auto font = std::make_unique<FontArt>();
  font->mpRow = pRow;
  font->maGlyphs.resize(256);
  FT_Face face = OpenFace(pRow->mcFace);
  if (pRow->mbTile)
    BuildTileFont(*font, face);
  else
    BuildTextFont(*font, face);
  if (font->miMissing) std::printf("artgen: %s borrows %d glyphs from the fallback face\n", cName.c_str(), font->miMissing);
  return *gmFonts.emplace(cName, std::move(font)).first->second;
}

// Grows a glyph by n pixels on every side: a round, anti-aliased dilation (stroke)
// or a soft halo (glow).
Coverage Grow(const Coverage& rGlyph, int n, bool bGlow) {
  Coverage out;
  out.miW = rGlyph.miW + 2 * n;
  out.miH = rGlyph.miH + 2 * n;
  out.maA.assign(out.miW * out.miH, 0.f);
  // A stroke grows by the full n. A glow grows by less, 1.8 for n = 4, and leaves the rest of the
  // margin for the blur to fade out in.
  double r = bGlow ? std::max(1.0, n * 0.45) : n;
  int ir = (int)std::ceil(r + 0.5);
  std::vector<std::pair<std::pair<int, int>, float>> disk;
  for (int dy = -ir; dy <= ir; dy++)
    for (int dx = -ir; dx <= ir; dx++) {
      // The weight is 1 up to r - 0.5 and falls to 0 at r + 0.5, which smooths the edge. For r =
      // 2, a distance of 2 gives 0.5 and a distance of 3 is left out of the disk.
      double w = std::min(1.0, std::max(0.0, r + 0.5 - std::sqrt(double(dx * dx + dy * dy))));
      if (w > 0) disk.push_back({{dx, dy}, (float)w});
    }
  for (int y = 0; y < out.miH; y++)
    for (int x = 0; x < out.miW; x++) {
      float best = 0;
      for (const auto& d : disk) {
        // Pixel (x, y) of the output lies over (x - n, y - n) of the glyph. Taking the largest
        // weighted value, not the sum, keeps the result within 1 where many ink pixels are in
        // reach.
        float v = rGlyph.At(x - n + d.first.first, y - n + d.first.second) * d.second;
        if (v > best) best = v;
      }
      out.maA[y * out.miW + x] = best;
    }
  if (bGlow) {
    ArtBlurAlpha(out.maA, out.miW, out.miH, n * 0.5);
    // Blurring thins the halo, so it is strengthened again and capped at 1.
    for (float& v : out.maA) v = std::min(1.f, v * 1.35f);
  }
  return out;
}

// Packs the frames into one row with 2 blank columns after each. aFrames and aWidths run in
// parallel, and every entry gets a frame record, even one of width 0, because a frame is found by
// its character code.
ArtPicture StripFromCoverage(const std::string& cName, const std::vector<Coverage>& aFrames,
                             const std::vector<int>& aWidths, int iHeight) {
  const int kGap = 2;
  int iTotalW = 0;
  for (int w : aWidths) iTotalW += w > 0 ? w + kGap : 0;
  ArtPicture pic;
  pic.mcName = cName;
  pic.mbCoverage = true;
  // A surface at least 1 pixel wide is made even if all the frames are empty.
  pic.mpSurface = ArtNewSurface(std::max(1, iTotalW), iHeight);
  // Cairo needs the flush before its pixels are written directly and the mark_dirty call once that
  // is done.
  cairo_surface_flush(pic.mpSurface);
  unsigned char* pData = cairo_image_surface_get_data(pic.mpSurface);
  int iStride = cairo_image_surface_get_stride(pic.mpSurface);
  int x0 = 0;
  for (size_t i = 0; i < aFrames.size(); i++) {
    int w = aWidths[i];
    pic.maFrames.push_back({x0, 0, std::max(0, w), iHeight});
    if (w <= 0) continue;
    for (int y = 0; y < iHeight; y++)
      for (int x = 0; x < w; x++) {
        // The same value goes into alpha and all three colours, which is white in cairo's
        // premultiplied format. A coverage of 0.5 becomes 128, or 0x80808080.
        int a = std::min(255, (int)std::lround(aFrames[i].At(x, y) * 255));
        ((uint32_t*)(pData + y * iStride))[x0 + x] = (uint32_t(a) << 24) | (a << 16) | (a << 8) | a;
      }
    x0 += w + kGap;
  }
  cairo_surface_mark_dirty(pic.mpSurface);
  return pic;
}

ArtPicture PaintGlyphs(const std::string& cName) {
  FontArt& font = GetFont(cName);
  std::vector<Coverage> frames;
  std::vector<int> widths;
  for (const GlyphArt& g : font.maGlyphs) {
    frames.push_back(g.mCov);
    widths.push_back(g.miAdvance);
  }
  ArtPicture pic = StripFromCoverage(cName, frames, widths, font.mpRow->miHeight);
  // The row index is a pointer difference, which works because mpRow points into gasFontArt
  // itself.
  pic.miFontRow = int(font.mpRow - gasFontArt);
  return pic;
}

// Each frame is 2 * n wider and taller than its glyph, with the glyph's pixels moved by (n, n). To
// line up, a grown frame has to be drawn n pixels further left and up; miGrowth records that n.
ArtPicture PaintGrown(const std::string& cFont, int n, bool bGlow) {
  FontArt& font = GetFont(cFont);
  std::vector<Coverage> frames;
  std::vector<int> widths;
  for (const GlyphArt& g : font.maGlyphs) {
    if (g.miAdvance > 0) {
      frames.push_back(Grow(g.mCov, n, bGlow));
      widths.push_back(g.miAdvance + 2 * n);
    } else {
      frames.push_back(Coverage());
      widths.push_back(0);
    }
  }
  // The name built here must match the one registered in ArtAddFontPainters, such as
  // COMIC_19_stroke_2 or COMIC_19_Glow_3.
  ArtPicture pic = StripFromCoverage(cFont + (bGlow ? "_Glow_" : "_stroke_") + std::to_string(n), frames, widths,
                                     font.mpRow->miHeight + 2 * n);
  pic.miGrowth = n;
  return pic;
}

}  // namespace

// CORSIVA_34 has frames 9 pixels wider than the advance and so returns -9. A name without a row
// returns 0 here, whereas GetFont would stop the program.
int ArtFontCharSpacing(const std::string& cName) {
  // Extra frame width is paid back by the font's negative character spacing.
  for (const FontRowArt& r : gasFontArt)
    if (cName == r.mcName) return -r.miExtraWidth;
  return 0;
}

// Adds one entry per row plus one each for a non-zero stroke and glow, so COMIC_19 yields three
// and SCRIPT_22 one. The painters hold copies of the name and offset and can run in any order,
// since whichever comes first builds the font through GetFont.
void ArtAddFontPainters(std::vector<ArtEntry>& raEntries) {
  for (const FontRowArt& row : gasFontArt) {
    std::string cName = row.mcName;
    raEntries.push_back({cName, [cName] { return PaintGlyphs(cName); }});
    if (row.miStroke)
      raEntries.push_back({cName + "_stroke_" + std::to_string(row.miStroke),
                           [cName, n = row.miStroke] { return PaintGrown(cName, n, false); }});
    if (row.miGlow)
      raEntries.push_back({cName + "_Glow_" + std::to_string(row.miGlow),
                           [cName, n = row.miGlow] { return PaintGrown(cName, n, true); }});
  }
}
