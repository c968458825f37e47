/*
 * Turns finished pictures into files, and into one large sheet for judging them by eye.
 * ArtWritePng converts a cairo surface row by row into the layout that the picture's flags ask
 * for, and ArtWriteFrameList stores the frame rectangles as text. ArtWriteSheet puts the pictures
 * without the coverage flag in a grid, sets a sample line in each font and then builds two mock
 * screens from pieces found by name. A missing name gives null, which the drawing helpers skip, so
 * an incomplete set still yields a sheet. Glyph strips serve as masks for a chosen colour, with
 * the character byte as frame number.
 */
#include "ArtGen.h"

#include <png.h>

#include <cmath>
#include <cstdio>

// Writes the surface as an 8-bit PNG, RGB for opaque and coverage pictures and RGBA for the rest.
// Pixels are read as 32-bit words with alpha in the top byte and colours premultiplied. On the
// failures handled inside, rcError receives the reason and the result is false.
bool ArtWritePng(const ArtPicture& rPicture, const std::string& cPath, std::string& rcError) {
  cairo_surface_t* s = rPicture.mpSurface;
  // Drawing may still be pending inside cairo; it has to be finished before the pixels are read
  // directly.
  cairo_surface_flush(s);
  int iW = cairo_image_surface_get_width(s), iH = cairo_image_surface_get_height(s);
  int iStride = cairo_image_surface_get_stride(s);
  const unsigned char* pData = cairo_image_surface_get_data(s);
  bool bRGB = rPicture.mbOpaque || rPicture.mbCoverage;
  // Four bytes per pixel is the larger of the two layouts, so the same buffer also holds an RGB
  // row.
  std::vector<unsigned char> aRow(iW * 4);

  FILE* f = std::fopen(cPath.c_str(), "wb");
  if (!f) {
    rcError = "cannot write " + cPath;
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by jumping back to this point, where setjmp then returns non-zero. The
  // file and the row buffer are set up before it and the pointers do not change afterwards, so the
  // clean-up can rely on them.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    rcError = "png error writing " + cPath;
    return false;
  }
  png_init_io(png, f);
  png_set_compression_level(png, 6);
  png_set_IHDR(png, info, iW, iH, 8, bRGB ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < iH; y++) {
    // The stride counts bytes and may be larger than iW * 4, so the row offset is added before the
    // cast to 32-bit words.
    const uint32_t* pSrc = (const uint32_t*)(pData + y * iStride);
    unsigned char* d = aRow.data();
    for (int x = 0; x < iW; x++) {
      uint32_t p = pSrc[x];
      int a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
      if (rPicture.mbCoverage) {
        // Glyph strips: the loader takes the green byte as the glyph's opacity.
        *d++ = (unsigned char)a;
        *d++ = (unsigned char)a;
        *d++ = (unsigned char)a;
        continue;
      }
      // The first pixel that is not fully opaque ends the write, because an RGB file has no place
      // for its alpha. Rows written before it are already in the file, so callers have to go by
      // the return value and not by whether the file exists. Coverage pictures have left the loop
      // body before this test.
      if (rPicture.mbOpaque && a != 255) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        rcError = rPicture.mcName + " must be opaque but has a see-through pixel";
        return false;
      }
      // PNG wants colours that are not multiplied by alpha. A stored red of 64 at alpha 128
      // becomes (64 * 255 + 64) / 128 = 128, with a / 2 added for rounding. Alpha 0 is left out to
      // avoid dividing by zero, and alpha 255 needs no change.
      if (a > 0 && a < 255) {
        r = std::min(255, (r * 255 + a / 2) / a);
        g = std::min(255, (g * 255 + a / 2) / a);
        b = std::min(255, (b * 255 + a / 2) / a);
      }
      *d++ = (unsigned char)r;
      *d++ = (unsigned char)g;
      *d++ = (unsigned char)b;
      if (!bRGB) *d++ = (unsigned char)a;
    }
    png_write_row(png, aRow.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered bytes may reach the disk only on closing, so a full disk can first show up here.
  return std::fclose(f) == 0;
}

// Writes a heading with the name and the frame count, then one line per frame. A 48-pixel frame
// that starts at x = 48 gives "xywh 48 0 48 48". The file is opened in binary mode so that the
// explicit line ends stay as written on every platform. A picture without frames gets the heading
// alone.
bool ArtWriteFrameList(const ArtPicture& rPicture, const std::string& cPath) {
  FILE* f = std::fopen(cPath.c_str(), "wb");
  if (!f) return false;
  std::fprintf(f, "/ %s: %d frames\r\n", rPicture.mcName.c_str(), (int)rPicture.maFrames.size());
  for (const ArtFrame& fr : rPicture.maFrames) std::fprintf(f, "xywh %d %d %d %d\r\n", fr.miX, fr.miY, fr.miW, fr.miH);
  return std::fclose(f) == 0;
}

namespace {

// Fills the box with 10-pixel squares in two greys, so see-through parts of a picture drawn over
// it can be told apart. The last column and row are cut to fit: a width of 24 gives squares of 10,
// 10 and 4.
void DrawChecker(cairo_t* cr, double x, double y, double w, double h) {
  for (int j = 0; j * 10 < h; j++)
    for (int i = 0; i * 10 < w; i++) {
      ArtSetHex(cr, ((i + j) & 1) ? 0xC8C8C8 : 0x9A9A9A);
      cairo_rectangle(cr, x + i * 10, y + j * 10, std::min(10.0, w - i * 10), std::min(10.0, h - j * 10));
      cairo_fill(cr);
    }
}

// Draws frame c of a glyph strip tinted, top-left at (x, y).
void DrawGlyph(cairo_t* cr, const ArtPicture& rSet, int c, double x, double y, uint32_t ulColour,
               double fAlpha) {
  // Characters beyond the end of the strip draw nothing, and neither do frames without width.
  // There is no lower check, so c must not be negative; the callers take it from unsigned bytes.
  if (c >= (int)rSet.maFrames.size()) return;
  const ArtFrame& fr = rSet.maFrames[c];
  if (fr.miW <= 0) return;
  cairo_save(cr);
  cairo_rectangle(cr, x, y, fr.miW, fr.miH);
  cairo_clip(cr);
  ArtSetHex(cr, ulColour, fAlpha);
  // The strip is shifted until the wanted frame's corner lies on (x, y): with miX = 100 and x =
  // 190 its left edge goes to 90. The clip set above hides the neighbouring glyphs. Only the
  // strip's alpha counts, the colour comes from the source.
  cairo_mask_surface(cr, rSet.mpSurface, x - fr.miX, y - fr.miY);
  cairo_restore(cr);
}

// Sets one line with its top at y and returns the pen position after the last character. The pen
// moves by the widths of the plain glyph strip, even where a glow or stroke strip is drawn as
// well. With bTiles each character gets a small tile of its own.
double DrawSampleText(cairo_t* cr, const ArtFontSample& rFont, const std::string& cLatin1, double x, double y,
                      bool bTiles) {
  const ArtPicture& g = *rFont.mpGlyphs;
  int iH = cairo_image_surface_get_height(g.mpSurface);
  double pen = x;
  for (unsigned char c : cLatin1) {
    // A byte without a frame is skipped and takes up no room.
    if (c >= g.maFrames.size()) continue;
    double adv = g.maFrames[c].miW;
    double gx = pen;
    if (bTiles) {
      ArtSetHex(cr, 0xF1E4C3);
      ArtRoundedRect(cr, pen, y + 1, 44, 44, 5);
      cairo_fill(cr);
      // The real glyph width is needed for centring, so this has to come before adv is replaced by
      // the tile step. A glyph 20 wide starts 12 pixels into its 44-pixel tile, and the next tile
      // follows after 48.
      gx = pen + (44 - adv) / 2;
      adv = 48;
    }
    // Glow and stroke strips have a margin of miGrowth around each glyph, so they start that much
    // further up and left to line up with the plain glyph. They are drawn first, so that the face
    // ends up on top.
    if (rFont.mpGlow) DrawGlyph(cr, *rFont.mpGlow, c, gx - rFont.mpGlow->miGrowth, y - rFont.mpGlow->miGrowth,
                                bTiles ? 0xFFFFFF : 0x000000, 0.6);
    if (rFont.mpStroke) DrawGlyph(cr, *rFont.mpStroke, c, gx - rFont.mpStroke->miGrowth,
                                  y - rFont.mpStroke->miGrowth, 0x6A3A08, 1.0);
    DrawGlyph(cr, g, c, gx, y, bTiles ? 0x48252C : 0xFFF6DC, 1.0);
    pen += adv + (bTiles ? 0 : ArtFontCharSpacing(rFont.mcName));
  }
  (void)iH;
  return pen;
}

// Returns the first font with exactly this name, or null. The result points into the vector and is
// valid only while the vector is left unchanged.
const ArtFontSample* FindFont(const std::vector<ArtFontSample>& raFonts, const std::string& cName) {
  for (const ArtFontSample& f : raFonts)
    if (f.mcName == cName) return &f;
  return nullptr;
}

// Same rule as FindFont: the first exact match or null, pointing into the caller's vector.
const ArtPicture* FindPicture(const std::vector<ArtPicture>& raPictures, const std::string& cName) {
  for (const ArtPicture& p : raPictures)
    if (p.mcName == cName) return &p;
  return nullptr;
}

void DrawFrame(cairo_t* cr, const ArtPicture* p, int iFrame, double x, double y) {
  if (!p) return;
  // A picture without a frame list counts as a single frame covering the whole surface, and iFrame
  // is then ignored. Otherwise iFrame is used unchecked and must be within the list.
  ArtFrame f = p->maFrames.empty() ? ArtFrame{0, 0, cairo_image_surface_get_width(p->mpSurface),
                                              cairo_image_surface_get_height(p->mpSurface)}
                                   : p->maFrames[iFrame];
  cairo_save(cr);
  cairo_rectangle(cr, x, y, f.miW, f.miH);
  cairo_clip(cr);
  cairo_set_source_surface(cr, p->mpSurface, x - f.miX, y - f.miY);
  cairo_paint(cr);
  cairo_restore(cr);
}

// Text centred in a box the way the game lays one line out, with the font's second pass.
void DrawBoxText(cairo_t* cr, const ArtFontSample* f, const std::string& cText, double x, double y, double w,
                 double h, uint32_t ulColour, uint32_t ulSecond) {
  if (!f) return;
  const ArtPicture& g = *f->mpGlyphs;
  double tw = 0;
  // Each character looks up its frame without a range check, so the text may only use characters
  // the strip has. The sum includes the spacing after the last character.
  for (unsigned char c : cText) tw += g.maFrames[c].miW + ArtFontCharSpacing(f->mcName);
  double lh = cairo_image_surface_get_height(g.mpSurface);
  // Text wider than the box is neither wrapped nor clipped and sticks out equally on both sides.
  // Text 90 wide in a box of 126 starts 18 pixels in.
  double tx = x + (w - tw) / 2, ty = y + (h - lh) / 2;
  // Each layer runs over the whole line before the next one starts: glow, stroke, then face. That
  // way the glow of one letter cannot cover the face of the letter before it. A font without a
  // glow or stroke skips that pass.
  for (int pass = 0; pass < 3; pass++) {
    const ArtPicture* set = pass == 0 ? f->mpGlow : pass == 1 ? f->mpStroke : &g;
    if (!set) continue;
    double pen = tx;
    for (unsigned char c : cText) {
      DrawGlyph(cr, *set, c, pen - set->miGrowth, ty - set->miGrowth, pass == 2 ? ulColour : ulSecond,
                pass == 0 ? 0.6 : 1.0);
      // All passes advance by the plain strip's widths, which keeps the layers in step although
      // the glow and stroke frames are larger.
      pen += g.maFrames[c].miW + ArtFontCharSpacing(f->mcName);
    }
  }
}

// A small play screen put together from the pieces, to judge them side by side.
void DrawMockPlayScreen(cairo_t* cr, const std::vector<ArtPicture>& raPictures,
                        const std::vector<ArtFontSample>& raFonts, double ox, double oy) {
  cairo_save(cr);
  cairo_translate(cr, ox, oy);
  cairo_rectangle(cr, 0, 0, 800, 600);
  cairo_clip(cr);
  cairo_pattern_t* sky = ArtLinear(0, 0, 0, 600, {{0, 0x7FA7B8}, {0.6, 0xB8C89A}, {1, 0x5A7A44}});
  cairo_set_source(cr, sky);
  cairo_paint(cr);
  cairo_pattern_destroy(sky);
  // Letters are stored by row and read as rows[y][x], while the table below is stored by column
  // and read as cell[x][y].
  const char* rows[5] = {"FROGS", "CaKEQ", "ThINE", "ARTsL", "HEART"};
  const bool cell[5][6] = {{0, 1, 1, 1, 0, 0}, {1, 1, 1, 1, 1, 0}, {1, 1, 1, 1, 1, 0}, {1, 1, 1, 1, 1, 0},
                           {0, 1, 1, 1, 0, 0}};
  // The bounds are tested before the table is read, so a neighbour off the board simply counts as
  // not playable.
  auto playable = [&](int x, int y) { return x >= 0 && x < 5 && y >= 0 && y < 5 && cell[x][y]; };
  // Gives the upper-left pixel of a cell. Odd columns sit half a cell lower: column 1, row 4 is at
  // x = 446 and y = 90 + 184 + 23 = 297.
  auto ul = [](int x, int y, double& px, double& py) {
    px = 400 + x * 46;
    py = 90 + y * 46 + (x % 2) * 23;
  };
  // The direction numbers are those of the border mask. Because of the shifted columns the row
  // change depends on the column: up-right from an even column goes to the row above, from an odd
  // column it stays in the same row.
  auto neighbour = [&](int x, int y, int d, int& nx, int& ny) {
    bool odd = x % 2;
    const int dx[6] = {0, 1, 1, 0, -1, -1};
    int dyEven[6] = {-1, -1, 0, 1, 0, -1}, dyOdd[6] = {-1, 0, 1, 1, 1, 0};
    nx = x + dx[d];
    ny = y + (odd ? dyOdd[d] : dyEven[d]);
  };
  const ArtPicture* borders = FindPicture(raPictures, "Borders");
  const ArtPicture* tiles = FindPicture(raPictures, "game_tiles");
  // Borders are drawn for the whole board first, so that the tiles of the second loop lie on top
  // of them.
  for (int x = 0; x < 5; x++)
    for (int y = 0; y < 5; y++) {
      if (!playable(x, y)) continue;
      int m = 0;
      for (int d = 0; d < 6; d++) {
        int nx, ny;
        neighbour(x, y, d, nx, ny);
        // Cell (0, 1) as an example: up is not playable, up-right, down-right and down are, and
        // the left side is off the board. That sets bits 1, 2 and 3, so m = 2 + 4 + 8 = 14.
        if (playable(nx, ny)) m |= 1 << d;
      }
      double px, py;
      ul(x, y, px, py);
      // Cells surrounded on all six sides have no border frame. The shift of 12 centres the
      // 70-pixel frame on the 46-pixel cell.
      if (m != 63) DrawFrame(cr, borders, m, px - 12, py - 12);
    }
  const ArtFontSample* tileFont = FindFont(raFonts, "ROMAN_46");
  for (int x = 0; x < 5; x++)
    for (int y = 0; y < 5; y++) {
      if (!playable(x, y)) continue;
      double px, py;
      ul(x, y, px, py);
      // One cell shows the closed lock: the wooden face first, then the padlock over it, with no
      // paper tile or letter.
      if (x == 2 && y == 0) {
        DrawFrame(cr, FindPicture(raPictures, "game_lock"), 0, px, py);
        DrawFrame(cr, FindPicture(raPictures, "game_lock"), 1, px, py);
        continue;
      }
      // Spreads the nine tile variants in a pattern of three by three, so that tiles next to each
      // other differ. Cell (4, 2) gets 1 * 3 + 2 = 5, and the highest possible index is 8.
      DrawFrame(cr, tiles, (x % 3) * 3 + y % 3, px, py);
      if (x == 4 && y == 2) {
        DrawFrame(cr, FindPicture(raPictures, "SL_WildCard"), 0, px, py);
        continue;
      }
      if (x == 1 && y == 4) {
        DrawFrame(cr, FindPicture(raPictures, "SL_Blocker"), 0, px, py);
        continue;
      }
      DrawBoxText(cr, tileFont, std::string(1, rows[y][x]), px + 2, py + 1, 44, 44, 0x48252C, 0xFFFFFF);
    }
  const ArtPicture* arrows = FindPicture(raPictures, "Arrows");
  for (int x = 0; x < 3; x++) {
    double px, py;
    ul(x, 1, px, py);
    // The arrow frame is 68 wide, so taking off 34 puts its centre at (px + 22, py + 22). The
    // first arrow is the red one pointing up-right, the other two are the green one pointing
    // down-right.
    DrawFrame(cr, arrows, x == 0 ? 1 : 2 + 6, px + 22 - 34, py + 22 - 34);
  }
  DrawFrame(cr, FindPicture(raPictures, "game_UI_01"), 0, 11, 22);
  DrawBoxText(cr, FindFont(raFonts, "ROMAN_16"), "Chapter 2", 33, 8, 160, 28, 0xFFFFFF, 0x000000);
  DrawBoxText(cr, FindFont(raFonts, "ROMAN_20"), "The Frog Prince", 33, 31, 160, 30, 0xFFFFFF, 0x000000);
  DrawBoxText(cr, FindFont(raFonts, "ROMAN_20"), "Score: 12,480", 33, 62, 160, 24, 0xFFFFFF, 0x000000);
  DrawFrame(cr, FindPicture(raPictures, "game_UI_button_background"), 0, 357, 532);
  DrawFrame(cr, FindPicture(raPictures, "game_button_normal"), 0, 389, 544);
  DrawFrame(cr, FindPicture(raPictures, "game_button_hover"), 0, 633, 544);
  // The caption boxes start at the same corners as the two button pictures above, so moving a
  // button means moving its caption too.
  DrawBoxText(cr, FindFont(raFonts, "ARIAL_NARROW_28"), "Submit", 389, 544, 126, 32, 0xFFFFFF, 0x96540B);
  DrawBoxText(cr, FindFont(raFonts, "ARIAL_NARROW_28"), "Scramble", 633, 544, 126, 32, 0xFFFFFF, 0x96540B);
  DrawBoxText(cr, FindFont(raFonts, "ROMAN_26"), "Words: 12", 511, 541, 123, 40, 0xFFFFFF, 0x000000);
  DrawBoxText(cr, FindFont(raFonts, "ROMAN_34"), "CAKE   40", 392, 499, 362, 25, 0xFFFFFF, 0x1FAF1F);
  DrawFrame(cr, FindPicture(raPictures, "game_button_menu_normal"), 0, 0, 494);
  // Help balloon with its pointer.
  ArtRoundedRect(cr, 40, 260, 300, 120, 18);
  ArtSetHex(cr, 0x242F92);
  cairo_fill_preserve(cr);
  ArtSetHex(cr, 0x061174);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  DrawFrame(cr, FindPicture(raPictures, "Help_Arrow"), 0, 40 + 300 - 127, 260 - 65);
  DrawBoxText(cr, FindFont(raFonts, "ARIAL_24"), "Spell FROG here!", 55, 282, 270, 30, 0xFCFF29, 0x010101);
  cairo_restore(cr);
}

// The options dialog as it stands in the menu, with its texts.
void DrawMockOptions(cairo_t* cr, const std::vector<ArtPicture>& raPictures,
                     const std::vector<ArtFontSample>& raFonts, double ox, double oy) {
  // All positions below are relative to the dialog's upper-left corner, so the whole mock moves
  // with ox and oy.
  cairo_save(cr);
  cairo_translate(cr, ox, oy);
  DrawFrame(cr, FindPicture(raPictures, "Options"), 0, 0, 0);
  DrawBoxText(cr, FindFont(raFonts, "TIMES_24"), "Options", 0, 54, 348, 33, 0xEBC87F, 0x000000);
  const char* labels[2] = {"Sound effects", "Music"};
  for (int i = 0; i < 2; i++) {
    // The two slider rows are 36 apart, at 90 and 126. Label, track and knob all derive their
    // height from y.
    double y = 90 + i * 36;
    DrawBoxText(cr, FindFont(raFonts, "TIMES_20"), labels[i], 10, y, 150, 33, 0xDCB970, 0x000000);
    ArtRoundedRect(cr, 156 + 24, y + 1 + 14, 144 - 48, 5, 1);
    ArtSetHex(cr, 0x2F2F2F);
    cairo_fill(cr);
    DrawFrame(cr, FindPicture(raPictures, "Options_Slider"), 0, 180 + 60 - 10, y + 1 + 14 + 2.5 - 11 - 3);
  }
  DrawBoxText(cr, FindFont(raFonts, "TIMES_20"), "Full screen", 103, 166, 143, 33, 0xDCB970, 0x000000);
  const char* buttons[4] = {"Help", "High scores", "Credits", "Done"};
  const ArtPicture* set = FindPicture(raPictures, "Options_Buttons");
  for (int i = 0; i < 4; i++) {
    // The buttons are 46 apart and the last one sits 5 lower, which gives 218, 264, 310 and 361.
    // The second button uses frame 1 of the button strip, the others frame 0.
    double y = 218 + i * 46 + (i == 3 ? 5 : 0);
    DrawFrame(cr, set, i == 1 ? 1 : 0, 95, y);
    DrawBoxText(cr, FindFont(raFonts, "ARIAL_21"), buttons[i], 107, y + 10, 131, 21, 0xEBC87F, 0x000000);
  }
  cairo_restore(cr);
}

}  // namespace

// The sheet's height is worked out first, then the parts are drawn from top to bottom: title,
// picture grid, font samples, mock screens. The result tells whether cairo could write the PNG.
bool ArtWriteSheet(const std::vector<ArtPicture>& raPictures, const std::vector<ArtFontSample>& raFonts,
                   const std::string& cPath) {
  const int kSheetW = 1600, kCellW = 200, kCellH = 168, kPerRow = kSheetW / kCellW;
  std::vector<const ArtPicture*> sprites;
  for (const ArtPicture& p : raPictures)
    if (!p.mbCoverage) sprites.push_back(&p);
  // Rounds up, so a part-filled row still gets its height: 11 pictures at 8 per row need (11 + 7)
  // / 8 = 2 rows.
  int iSpriteRows = ((int)sprites.size() + kPerRow - 1) / kPerRow;
  int iFontH = 0;
  // The height per font must match the step of y in the sample loop below, or the mock screens
  // would slide off the sheet.
  for (const ArtFontSample& f : raFonts) iFontH += std::max(30, cairo_image_surface_get_height(f.mpGlyphs->mpSurface)) + 16;
  // The fixed parts add up to 710. The play screen starts 70 below the grid and font heights and
  // is 600 high, so 40 pixels stay free at the bottom.
  int iSheetH = 40 + iSpriteRows * kCellH + 30 + iFontH + 20 + 620;

  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSheetW, iSheetH);
  cairo_t* cr = cairo_create(sheet);
  ArtSetHex(cr, 0x3A3128);
  cairo_paint(cr);
  ArtSelectFont(cr, "DejaVuSans-Bold", 18);
  ArtSetHex(cr, 0xF3E6C8);
  cairo_move_to(cr, 12, 26);
  cairo_show_text(cr, "Zelmie's Quillery - interface pictures and fonts");

  for (size_t i = 0; i < sprites.size(); i++) {
    const ArtPicture& p = *sprites[i];
    double cx = (i % kPerRow) * kCellW, cy = 40 + (i / kPerRow) * kCellH;
    double w = cairo_image_surface_get_width(p.mpSurface), h = cairo_image_surface_get_height(p.mpSurface);
    // Pictures are shrunk to fit 190 by 140 but not enlarged. At 800 by 600 the factors are 0.2375
    // and 0.2333; the smaller one wins and gives about 187 by 140.
    double s = std::min({1.0, 190 / w, 140 / h});
    double dx = cx + 5 + (190 - w * s) / 2, dy = cy + 4 + (140 - h * s) / 2;
    DrawChecker(cr, dx, dy, w * s, h * s);
    cairo_save(cr);
    cairo_translate(cr, dx, dy);
    cairo_scale(cr, s, s);
    cairo_set_source_surface(cr, p.mpSurface, 0, 0);
    // The filter belongs to the source pattern, so it can only be set once the surface has become
    // the source.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    ArtSelectFont(cr, "DejaVuSans", 11);
    ArtSetHex(cr, 0xE8DCC0);
    char label[160];
    std::snprintf(label, sizeof label, "%s %dx%d /%d", p.mcName.c_str(), (int)w, (int)h,
                  p.maFrames.empty() ? 1 : (int)p.maFrames.size());
    cairo_move_to(cr, cx + 5, cy + 160);
    cairo_show_text(cr, label);
  }

  double y = 40 + iSpriteRows * kCellH + 20;
  ArtSetHex(cr, 0x6B5A40);
  cairo_rectangle(cr, 0, y - 10, kSheetW, iFontH + 20);
  cairo_fill(cr);
  for (const ArtFontSample& f : raFonts) {
    int iH = cairo_image_surface_get_height(f.mpGlyphs->mpSurface);
    ArtSelectFont(cr, "DejaVuSans", 11);
    ArtSetHex(cr, 0xFFFFFF);
    cairo_move_to(cr, 8, y + 14);
    cairo_show_text(cr, f.mcName.c_str());
    bool bTiles = f.mcName == "ROMAN_46";
    // The accented characters are single Latin-1 bytes, not UTF-8, because each byte is used
    // directly as a frame number in the glyph strip.
    std::string text = bTiles ? std::string("ABCDEFGHIJKMNOPQRSTUVWXYZ?!@acei") + "lrst"
                              : std::string("The Quick Brown Fox, 0123456789: \xC0\xC9\xCE\xD5\xDC \xE7\xF1\xDF \"Zelmie's\" (Quillery)! |");
    double pen = DrawSampleText(cr, f, text, 190, y, bTiles);
    (void)pen;
    y += std::max(30, iH) + 16;
  }
  DrawMockPlayScreen(cr, raPictures, raFonts, 10, y + 10);
  DrawMockOptions(cr, raPictures, raFonts, 840, y + 10);
  cairo_destroy(cr);
  // The context is already gone here, but the sheet holds its own reference, so its pixels remain
  // until the destroy below. The status is kept because it is needed after that.
  cairo_status_t st = cairo_surface_write_to_png(sheet, cPath.c_str());
  cairo_surface_destroy(sheet);
  return st == CAIRO_STATUS_SUCCESS;
}
