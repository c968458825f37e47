// The studio logo shown on the white opening screen, and the window icon.
#include "ArtGen.h"

#include <cmath>

namespace {

// The studio's name, one letter per falling part, each resting with its top-left at the
// logo screen's letter places; all letters share one baseline.
const char gacLogoLetters[10] = "STORYNOOK";
// The letter, top, left and colour tables share one index, so a change to one letter's entry must
// keep the others in step.
const int gaiLetterTop[9] = {270, 294, 299, 271, 286, 303, 292, 304, 296};
const int gaiLetterLeft[9] = {35, 142, 202, 320, 407, 460, 503, 574, 641};
const uint32_t gaulLetterColour[9] = {0xA8261E, 0x2F6A3E, 0xD49A2A, 0x2A3E7A, 0xA8261E,
                                      0x2F6A3E, 0xD49A2A, 0x2A3E7A, 0xA8261E};
const int kLogoBaseline = 400;

// Paints letter i on a transparent picture. The slot runs to the next letter's left edge plus 6,
// and the height to the baseline minus 4: letter 0 gets 142 - 35 + 6 = 113 by 400 - 270 - 4 = 126.
// The last letter has no neighbour, so 730 closes its slot.
ArtPicture PaintLogoLetter(int i) {
  int iNextLeft = i < 8 ? gaiLetterLeft[i + 1] : 730;
  double slotW = iNextLeft - gaiLetterLeft[i] + 6;
  double capH = kLogoBaseline - gaiLetterTop[i] - 4;
  std::string ch(1, gacLogoLetters[i]);
  // Measure the capital at a reference size, then size it to its place.
  cairo_surface_t* probe = ArtNewSurface(4, 4);
  // The probe is used for measuring alone, so its tiny size does not matter.
  cairo_t* pc = ArtNewContext(probe);
  ArtSelectFont(pc, "URWBookman-Demi", 100);
  cairo_text_extents_t e;
  cairo_text_extents(pc, ch.c_str(), &e);
  cairo_destroy(pc);
  cairo_surface_destroy(probe);
  double size = 100 * capH / e.height;
  // Height decides the font size; width may then squeeze the letter but never stretch it. For
  // letter 0 the ink must fit in 113 - 10 = 103 pixels.
  double sx = std::min(1.0, (slotW - 10) / (e.width * size / 100));
  // The 12 extra pixels hold the outline: 6 on either side, 4 above and 8 below the baseline. For
  // letter 0 the baseline lies at 4 + 126 = 130, which placed at top 270 gives the shared 400.
  int W = (int)std::ceil(e.width * size / 100 * sx) + 12, H = (int)std::ceil(capH) + 12;
  cairo_surface_t* s = ArtNewSurface(W, H);
  cairo_t* cr = ArtNewContext(s);
  ArtSelectFont(cr, "URWBookman-Demi", size);
  cairo_translate(cr, 6, 0);
  cairo_scale(cr, sx, 1);
  // Subtracting the bearing puts the left edge of the ink, not the pen origin, at the 6 pixel
  // margin.
  cairo_move_to(cr, -e.x_bearing * size / 100, 4 + capH);
  cairo_text_path(cr, ch.c_str());
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  ArtSetHex(cr, 0x1E1008);
  cairo_set_line_width(cr, 6);
  // The ink goes down first and the path is kept; the fill then covers the inner half of the 6
  // pixel stroke, leaving about 3 pixels of outline.
  cairo_stroke_preserve(cr);
  uint32_t c = gaulLetterColour[i];
  // Brightens each channel and caps it at 255, since a larger value would spill into the
  // neighbouring channel. 0xA8261E gives 256, 81 and 70, so red is capped and the result is
  // 0xFF5146.
  auto lighter = [](uint32_t v) {
    return uint32_t(std::min(255, int(((v >> 16) & 255) * 1.35 + 30)) << 16 |
                    std::min(255, int(((v >> 8) & 255) * 1.35 + 30)) << 8 | std::min(255, int((v & 255) * 1.35 + 30)));
  };
  cairo_pattern_t* g = ArtLinear(0, 4, 0, 4 + capH, {{0, lighter(c)}, {0.55, c}, {1, c}});
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  // The context holds its own reference to the pattern until the source changes, so ours can be
  // released here.
  cairo_pattern_destroy(g);
  // A pale inline, like a letterpress highlight.
  ArtSetHex(cr, 0xFFFFFF, 0.35);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  cairo_destroy(cr);
  return ArtStrip("LogoPart_Letter_" + std::to_string(i), {s});
}

// The pictures drawn on this are stored without alpha, so their soft edges must already be blended
// into the white of the opening screen.
cairo_surface_t* WhiteSurface(int w, int h) {
  cairo_surface_t* s = ArtNewSurface(w, h);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_destroy(cr);
  return s;
}

// Builds the outline without painting it, so the caller picks fill, ink and placement. It scales
// with len: for 60 the feather's tip lies at (60, -12).
void QuillPath(cairo_t* cr, double len) {
  // A feather along the +x axis from its nib at the origin.
  cairo_move_to(cr, 0, 0);
  cairo_curve_to(cr, len * 0.25, -len * 0.02, len * 0.55, -len * 0.16, len, -len * 0.2);
  cairo_curve_to(cr, len * 0.8, -len * 0.02, len * 0.45, len * 0.06, len * 0.12, len * 0.03);
  cairo_close_path(cr);
}

// Opening emblem above the letters: an open storybook with a quill and flourishes.
ArtPicture PaintLogoEmblem() {
  const int W = 488, H = 92;
  cairo_surface_t* s = WhiteSurface(W, H);
  cairo_t* cr = ArtNewContext(s);
  double cx = W / 2.0;
  // Each pass draws one page and its flourish, mirrored by the sign of side around cx = 244. The
  // flourishes end at 8 and 480, and their dots of radius 4 still fit in the width of 488.
  for (int side = -1; side <= 1; side += 2) {
    cairo_move_to(cr, cx, 82);
    cairo_curve_to(cr, cx + side * 30, 70, cx + side * 60, 70, cx + side * 84, 78);
    cairo_line_to(cr, cx + side * 84, 30);
    cairo_curve_to(cr, cx + side * 60, 22, cx + side * 30, 22, cx, 34);
    cairo_close_path(cr);
    // The gradient runs outward from the spine, so both pages are darker at the fold.
    cairo_pattern_t* g = ArtLinear(cx, 0, cx + side * 84, 0, {{0, 0xE8D8B0}, {1, 0xFBF3DC}});
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    ArtSetHex(cr, 0x2A1406);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    ArtSetHex(cr, 0x8A6A44, 0.7);
    cairo_set_line_width(cr, 1.2);
    for (int l = 0; l < 5; l++) {
      double y = 40 + l * 7;
      cairo_move_to(cr, cx + side * 12, y + 1);
      cairo_curve_to(cr, cx + side * 35, y - 4, cx + side * 55, y - 4, cx + side * 74, y);
    }
    cairo_stroke(cr);
    // Flourish lines running out toward the edges.
    cairo_move_to(cr, cx + side * 96, 60);
    cairo_curve_to(cr, cx + side * 140, 40, cx + side * 180, 80, cx + side * 236, 54);
    ArtSetHex(cr, 0xA8261E);
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
    cairo_arc(cr, cx + side * 236, 54, 4, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  // The quill, nib resting on the right page.
  cairo_save(cr);
  cairo_translate(cr, cx + 30, 58);
  // Y points down, so a negative angle lifts the feather up and to the right. The nib stays at
  // (274, 58) and the tip lands near (310, 8), still inside the picture.
  cairo_rotate(cr, -0.75);
  QuillPath(cr, 60);
  ArtSetHex(cr, 0xFFFFFF);
  cairo_fill_preserve(cr);
  ArtSetHex(cr, 0x2A3E7A);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_move_to(cr, 2, 0);
  cairo_curve_to(cr, 22, -3, 38, -7, 58, -11);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  cairo_restore(cr);
  cairo_destroy(cr);
  ArtPicture p = ArtStrip("LogoPart_Marzel", {s});
  // The flag has to agree with an "rgb" manifest line, or main rejects the picture.
  p.mbOpaque = true;
  return p;
}

ArtPicture PaintLogoGames() {
  const int W = 150, H = 56;
  cairo_surface_t* s = WhiteSurface(W, H);
  cairo_t* cr = ArtNewContext(s);
  ArtSelectFont(cr, "Z003", 46);
  cairo_move_to(cr, 8, 40);
  cairo_text_path(cr, "games");
  ArtSetHex(cr, 0x2A3E7A);
  cairo_fill(cr);
  cairo_move_to(cr, 10, 49);
  cairo_curve_to(cr, 50, 44, 100, 54, 140, 46);
  ArtSetHex(cr, 0xA8261E);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_destroy(cr);
  ArtPicture p = ArtStrip("LogoPart_Games", {s});
  p.mbOpaque = true;
  return p;
}

// Beside the last letter: a small gold star with an ink drop.
ArtPicture PaintLogoMark() {
  const int W = 40, H = 40;
  cairo_surface_t* s = WhiteSurface(W, H);
  cairo_t* cr = ArtNewContext(s);
  for (int i = 0; i < 10; i++) {
    // Ten points 36 degrees apart alternate between radius 13 and 5, which makes five spikes. The
    // first is at -90 degrees, so a spike points straight up to (18, 3).
    double r = i % 2 ? 5 : 13, a = i * M_PI / 5 - M_PI / 2;
    double x = 18 + r * std::cos(a), y = 16 + r * std::sin(a);
    if (i == 0) cairo_move_to(cr, x, y);
    else cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
  cairo_pattern_t* g = ArtLinear(0, 3, 0, 29, {{0, 0xF6D070}, {1, 0xC08418}});
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  ArtSetHex(cr, 0x2A1406);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  cairo_arc(cr, 32, 33, 3.2, 0, 2 * M_PI);
  ArtSetHex(cr, 0x2A3E7A);
  cairo_fill(cr);
  cairo_destroy(cr);
  ArtPicture p = ArtStrip("LogoPart_TM", {s});
  p.mbOpaque = true;
  return p;
}

// The window icon: a quill over an open book. Magenta is the see-through key colour, so
// edges are decided hard instead of blended toward it.
ArtPicture PaintWindowIcon() {
  // The art is painted with normal smoothing on one surface, then copied pixel by pixel to a
  // second where every pixel is either solid or the key colour.
  const int N = 32;
  cairo_surface_t* art = ArtNewSurface(N, N);
  cairo_t* cr = ArtNewContext(art);
  for (int side = -1; side <= 1; side += 2) {
    cairo_move_to(cr, 16, 28);
    cairo_curve_to(cr, 16 + side * 5, 25, 16 + side * 10, 25, 16 + side * 15, 27);
    cairo_line_to(cr, 16 + side * 15, 11);
    cairo_curve_to(cr, 16 + side * 10, 9, 16 + side * 5, 9, 16, 12);
    cairo_close_path(cr);
    ArtSetHex(cr, 0xF6EACB);
    cairo_fill_preserve(cr);
    ArtSetHex(cr, 0x5A1A12);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
  }
  cairo_save(cr);
  cairo_translate(cr, 17, 22);
  cairo_rotate(cr, -1.0);
  QuillPath(cr, 22);
  ArtSetHex(cr, 0x2F6A3E);
  cairo_fill_preserve(cr);
  ArtSetHex(cr, 0x10301A);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_restore(cr);
  cairo_destroy(cr);
  // Cairo must finish its pending drawing before the pixels are read directly.
  cairo_surface_flush(art);
  cairo_surface_t* s = ArtNewSurface(N, N);
  cairo_surface_flush(s);
  unsigned char* src = cairo_image_surface_get_data(art);
  unsigned char* dst = cairo_image_surface_get_data(s);
  // Strides are in bytes, so rows are stepped on the byte pointer before the cast to 32-bit
  // pixels.
  int ss = cairo_image_surface_get_stride(art), ds = cairo_image_surface_get_stride(s);
  for (int y = 0; y < N; y++)
    for (int x = 0; x < N; x++) {
      uint32_t p = ((uint32_t*)(src + y * ss))[x];
      int a = p >> 24;
      uint32_t out = 0xFFFF00FF;
      // Pixels with alpha below 110 keep the key colour; the rest become fully opaque.
      if (a >= 110) {
        // Unpremultiply over the icon's own dark ink so edges stay crisp.
        int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
        // The channels are already multiplied by alpha, so just the ink's share is added: with a =
        // 155 and r = 100 this gives 100 + 100 * 42 / 255 = 116.
        r = r + (255 - a) * 0x2A / 255;
        g = g + (255 - a) * 0x14 / 255;
        b = b + (255 - a) * 0x06 / 255;
        out = 0xFF000000u | uint32_t(std::min(255, r)) << 16 | uint32_t(std::min(255, g)) << 8 |
              uint32_t(std::min(255, b));
        // A drawn pixel that came out exactly as the key would turn into a hole, so its red is
        // lowered by one.
        if (out == 0xFFFF00FF) out = 0xFFFE00FF;
      }
      ((uint32_t*)(dst + y * ds))[x] = out;
    }
  // Tells cairo the pixels were changed behind its back, so it does not use stale contents.
  cairo_surface_mark_dirty(s);
  cairo_surface_destroy(art);
  ArtPicture p = ArtStrip("WindowIcon", {s});
  p.mbOpaque = true;
  return p;
}

}  // namespace

void ArtAddLogoPainters(std::vector<ArtEntry>& raEntries) {
  // The index is captured by value because the painter runs after this loop has ended. The names
  // here must equal those the painters give to ArtStrip, which main checks.
  for (int i = 0; i < 9; i++)
    raEntries.push_back({"LogoPart_Letter_" + std::to_string(i), [i] { return PaintLogoLetter(i); }});
  raEntries.push_back({"LogoPart_Marzel", PaintLogoEmblem});
  raEntries.push_back({"LogoPart_Games", PaintLogoGames});
  raEntries.push_back({"LogoPart_TM", PaintLogoMark});
  raEntries.push_back({"WindowIcon", PaintWindowIcon});
}
