// The studio logo shown on the white opening screen, the window icon, and the
// typewriter pieces that move over the introduction scene.
#include "ArtGen.h"

#include <cmath>

namespace {

// The studio's name, one letter per falling part, each resting with its top-left at the
// logo screen's letter places; all letters share one baseline.
const char gacLogoLetters[10] = "STORYNOOK";
const int gaiLetterTop[9] = {270, 294, 299, 271, 286, 303, 292, 304, 296};
const int gaiLetterLeft[9] = {35, 142, 202, 320, 407, 460, 503, 574, 641};
const uint32_t gaulLetterColour[9] = {0xA8261E, 0x2F6A3E, 0xD49A2A, 0x2A3E7A, 0xA8261E,
                                      0x2F6A3E, 0xD49A2A, 0x2A3E7A, 0xA8261E};
const int kLogoBaseline = 400;

ArtPicture PaintLogoLetter(int i) {
  int iNextLeft = i < 8 ? gaiLetterLeft[i + 1] : 730;
  double slotW = iNextLeft - gaiLetterLeft[i] + 6;
  double capH = kLogoBaseline - gaiLetterTop[i] - 4;
  std::string ch(1, gacLogoLetters[i]);
  // Measure the capital at a reference size, then size it to its place.
  cairo_surface_t* probe = ArtNewSurface(4, 4);
  cairo_t* pc = ArtNewContext(probe);
  ArtSelectFont(pc, "URWBookman-Demi", 100);
  cairo_text_extents_t e;
  cairo_text_extents(pc, ch.c_str(), &e);
  cairo_destroy(pc);
  cairo_surface_destroy(probe);
  double size = 100 * capH / e.height;
  double sx = std::min(1.0, (slotW - 10) / (e.width * size / 100));
  int W = (int)std::ceil(e.width * size / 100 * sx) + 12, H = (int)std::ceil(capH) + 12;
  cairo_surface_t* s = ArtNewSurface(W, H);
  cairo_t* cr = ArtNewContext(s);
  ArtSelectFont(cr, "URWBookman-Demi", size);
  cairo_translate(cr, 6, 0);
  cairo_scale(cr, sx, 1);
  cairo_move_to(cr, -e.x_bearing * size / 100, 4 + capH);
  cairo_text_path(cr, ch.c_str());
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  ArtSetHex(cr, 0x1E1008);
  cairo_set_line_width(cr, 6);
  cairo_stroke_preserve(cr);
  uint32_t c = gaulLetterColour[i];
  auto lighter = [](uint32_t v) {
    return uint32_t(std::min(255, int(((v >> 16) & 255) * 1.35 + 30)) << 16 |
                    std::min(255, int(((v >> 8) & 255) * 1.35 + 30)) << 8 | std::min(255, int((v & 255) * 1.35 + 30)));
  };
  cairo_pattern_t* g = ArtLinear(0, 4, 0, 4 + capH, {{0, lighter(c)}, {0.55, c}, {1, c}});
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  // A pale inline, like a letterpress highlight.
  ArtSetHex(cr, 0xFFFFFF, 0.35);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  cairo_destroy(cr);
  return ArtStrip("LogoPart_Letter_" + std::to_string(i), {s});
}

cairo_surface_t* WhiteSurface(int w, int h) {
  cairo_surface_t* s = ArtNewSurface(w, h);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_destroy(cr);
  return s;
}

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
  for (int side = -1; side <= 1; side += 2) {
    cairo_move_to(cr, cx, 82);
    cairo_curve_to(cr, cx + side * 30, 70, cx + side * 60, 70, cx + side * 84, 78);
    cairo_line_to(cr, cx + side * 84, 30);
    cairo_curve_to(cr, cx + side * 60, 22, cx + side * 30, 22, cx, 34);
    cairo_close_path(cr);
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
  cairo_surface_flush(art);
  cairo_surface_t* s = ArtNewSurface(N, N);
  cairo_surface_flush(s);
  unsigned char* src = cairo_image_surface_get_data(art);
  unsigned char* dst = cairo_image_surface_get_data(s);
  int ss = cairo_image_surface_get_stride(art), ds = cairo_image_surface_get_stride(s);
  for (int y = 0; y < N; y++)
    for (int x = 0; x < N; x++) {
      uint32_t p = ((uint32_t*)(src + y * ss))[x];
      int a = p >> 24;
      uint32_t out = 0xFFFF00FF;
      if (a >= 110) {
        // Unpremultiply over the icon's own dark ink so edges stay crisp.
        int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
        r = r + (255 - a) * 0x2A / 255;
        g = g + (255 - a) * 0x14 / 255;
        b = b + (255 - a) * 0x06 / 255;
        out = 0xFF000000u | uint32_t(std::min(255, r)) << 16 | uint32_t(std::min(255, g)) << 8 |
              uint32_t(std::min(255, b));
        if (out == 0xFFFF00FF) out = 0xFFFE00FF;
      }
      ((uint32_t*)(dst + y * ds))[x] = out;
    }
  cairo_surface_mark_dirty(s);
  cairo_surface_destroy(art);
  ArtPicture p = ArtStrip("WindowIcon", {s});
  p.mbOpaque = true;
  return p;
}

// Typewriter pieces share one frame, top-left at (485, 324) plus the carriage offset
// (about -40 to +30 px); the papers and the back of the carriage are cut off below y 76.
const int kTwW = 315, kTwH = 216;

ArtPicture PaintPaper(bool bFront) {
  cairo_surface_t* s = ArtNewSurface(kTwW, kTwH);
  cairo_t* cr = ArtNewContext(s);
  if (!bFront) {
    // The sheet rising behind the paper table.
    cairo_move_to(cr, 84, 80);
    cairo_line_to(cr, 84, 10);
    cairo_curve_to(cr, 84, 5, 86, 4, 90, 4);
    cairo_line_to(cr, 228, 4);
    cairo_curve_to(cr, 232, 4, 233, 6, 233, 10);
    cairo_line_to(cr, 233, 80);
    cairo_close_path(cr);
    cairo_pattern_t* g = ArtLinear(0, 4, 0, 80, {{0, 0xFFFDF6}, {1, 0xEDE6D6}});
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
  } else {
    // The lower edge of the sheet, curling over the front of the platen.
    cairo_move_to(cr, 84, 44);
    cairo_curve_to(cr, 120, 40, 196, 40, 233, 44);
    cairo_line_to(cr, 233, 78);
    cairo_line_to(cr, 84, 78);
    cairo_close_path(cr);
    cairo_pattern_t* g = ArtLinear(0, 42, 0, 78, {{0, 0xF4EEE0}, {1, 0xD8D0BE}});
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
  }
  ArtSetHex(cr, 0x7A6A50, 0.7);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_destroy(cr);
  return ArtStrip(bFront ? "PreLevel_Paper_1" : "PreLevel_Paper_2", {s});
}

void EnamelFill(cairo_t* cr, double y0, double y1) {
  cairo_pattern_t* g = ArtLinear(0, y0, 0, y1, {{0, 0x3A6A4A}, {0.5, 0x1E3E2A}, {1, 0x0E2016}});
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  ArtSetHex(cr, 0x0A1208);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
}

ArtPicture PaintCarriageBack() {
  cairo_surface_t* s = ArtNewSurface(kTwW, kTwH);
  cairo_t* cr = ArtNewContext(s);
  // Paper table: a curved plate behind the sheet.
  cairo_move_to(cr, 46, 78);
  cairo_line_to(cr, 50, 34);
  cairo_curve_to(cr, 100, 24, 216, 24, 266, 34);
  cairo_line_to(cr, 270, 78);
  cairo_close_path(cr);
  EnamelFill(cr, 24, 78);
  cairo_move_to(cr, 56, 38);
  cairo_curve_to(cr, 104, 29, 212, 29, 260, 38);
  cairo_pattern_t* gold = ArtGold(0, 28, 0, 40);
  cairo_set_source(cr, gold);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  cairo_pattern_destroy(gold);
  cairo_destroy(cr);
  return ArtStrip("PreLevel_Carriage_2", {s});
}

ArtPicture PaintCarriageFront() {
  cairo_surface_t* s = ArtNewSurface(kTwW, kTwH);
  cairo_t* cr = ArtNewContext(s);
  // Platen roller.
  ArtRoundedRect(cr, 40, 52, 236, 22, 11);
  cairo_pattern_t* g = ArtLinear(0, 52, 0, 74, {{0, 0x5A5A58}, {0.3, 0x2A2A28}, {1, 0x080808}});
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  ArtSetHex(cr, 0x000000);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  ArtSetHex(cr, 0xFFFFFF, 0.25);
  cairo_move_to(cr, 48, 57.5);
  cairo_line_to(cr, 268, 57.5);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // Paper bail with its two little rollers.
  cairo_pattern_t* chrome = ArtLinear(0, 44, 0, 50, {{0, 0xF4F4EE}, {0.5, 0x9A9A94}, {1, 0x5A5A54}});
  cairo_rectangle(cr, 56, 45, 204, 4);
  cairo_set_source(cr, chrome);
  cairo_fill(cr);
  for (double x : {120.0, 196.0}) {
    ArtRoundedRect(cr, x - 7, 43, 14, 8, 3);
    cairo_set_source(cr, chrome);
    cairo_fill_preserve(cr);
    ArtSetHex(cr, 0x2A2A28);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
  }
  // Carriage-return lever on the left.
  cairo_move_to(cr, 44, 56);
  cairo_curve_to(cr, 30, 50, 22, 40, 8, 36);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  ArtSetHex(cr, 0x1A1A18);
  cairo_set_line_width(cr, 6);
  cairo_stroke_preserve(cr);
  cairo_set_source(cr, chrome);
  cairo_set_line_width(cr, 3.5);
  cairo_stroke(cr);
  cairo_pattern_destroy(chrome);
  cairo_destroy(cr);
  return ArtStrip("PreLevel_Carriage_1", {s});
}

ArtPicture PaintWheels(int iFrame) {
  cairo_surface_t* s = ArtNewSurface(kTwW, kTwH);
  cairo_t* cr = ArtNewContext(s);
  for (double x0 : {22.0, 276.0}) {
    ArtRoundedRect(cr, x0, 47, 18, 32, 5);
    cairo_pattern_t* g = ArtLinear(x0, 0, x0 + 18, 0, {{0, 0x1A1A18}, {0.4, 0x5A5A56}, {1, 0x0A0A0A}});
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    ArtSetHex(cr, 0x000000);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // Knurling that steps between the two frames as the knob turns.
    ArtSetHex(cr, 0xB8B8B0, 0.55);
    for (double y = 50 + iFrame * 2; y < 77; y += 4) {
      cairo_move_to(cr, x0 + 2, y + 0.5);
      cairo_line_to(cr, x0 + 16, y + 0.5);
    }
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  cairo_destroy(cr);
  return ArtStrip(iFrame ? "PreLevel_TypewriterWheels_2" : "PreLevel_TypewriterWheels_1", {s});
}

ArtPicture PaintTypewriterFront() {
  cairo_surface_t* s = ArtNewSurface(kTwW, kTwH);
  cairo_t* cr = ArtNewContext(s);
  // Type-bar basket behind the keys.
  cairo_move_to(cr, 100, 96);
  cairo_curve_to(cr, 110, 74, 206, 74, 216, 96);
  cairo_close_path(cr);
  ArtSetHex(cr, 0x1A1A16);
  cairo_fill(cr);
  ArtSetHex(cr, 0x8A8A80, 0.6);
  cairo_set_line_width(cr, 0.8);
  for (int i = 0; i <= 16; i++) {
    double a = M_PI + i * M_PI / 16;
    cairo_move_to(cr, 158, 98);
    cairo_line_to(cr, 158 + 52 * std::cos(a), 98 + 20 * std::sin(a));
  }
  cairo_stroke(cr);
  // Body.
  cairo_move_to(cr, 34, 80);
  cairo_curve_to(cr, 60, 72, 100, 92, 110, 92);
  cairo_line_to(cr, 206, 92);
  cairo_curve_to(cr, 216, 92, 256, 72, 282, 80);
  cairo_line_to(cr, 306, 196);
  cairo_curve_to(cr, 306, 206, 300, 210, 290, 210);
  cairo_line_to(cr, 26, 210);
  cairo_curve_to(cr, 16, 210, 10, 206, 10, 196);
  cairo_close_path(cr);
  EnamelFill(cr, 72, 210);
  cairo_pattern_t* gold = ArtGold(0, 80, 0, 210);
  cairo_move_to(cr, 40, 88);
  cairo_line_to(cr, 20, 196);
  cairo_move_to(cr, 276, 88);
  cairo_line_to(cr, 296, 196);
  cairo_set_source(cr, gold);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  // Maker's plate.
  ArtRoundedRect(cr, 118, 98, 80, 14, 4);
  cairo_set_source(cr, gold);
  cairo_fill_preserve(cr);
  ArtSetHex(cr, 0x2A1406);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  ArtSelectFont(cr, "Z003", 12);
  ArtSetHex(cr, 0x2A1406);
  ArtTextPathCentred(cr, "Quillery", 158, 109);
  cairo_fill(cr);
  // Four rows of round keys, wider toward the front, and the space bar.
  for (int row = 0; row < 4; row++) {
    int n = 10 - (row == 3 ? 1 : 0);
    double y = 124 + row * 17, span = 190 + row * 22, r = 6.2 + row * 0.3;
    for (int k = 0; k < n; k++) {
      double x = 158 - span / 2 + (k + 0.5) * span / n + (row % 2) * 4;
      cairo_arc(cr, x, y + 2, r + 1, 0, 2 * M_PI);
      ArtSetHex(cr, 0x050505);
      cairo_fill(cr);
      cairo_arc(cr, x, y, r, 0, 2 * M_PI);
      cairo_pattern_t* key = cairo_pattern_create_radial(x - 2, y - 2, 1, x, y, r);
      cairo_pattern_add_color_stop_rgb(key, 0, 0.99, 0.97, 0.9);
      cairo_pattern_add_color_stop_rgb(key, 1, 0.8, 0.76, 0.66);
      cairo_set_source(cr, key);
      cairo_fill_preserve(cr);
      cairo_pattern_destroy(key);
      cairo_set_source(cr, gold);
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
    }
  }
  ArtRoundedRect(cr, 96, 192, 124, 9, 4.5);
  cairo_set_source(cr, gold);
  cairo_fill_preserve(cr);
  ArtSetHex(cr, 0x050505);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_pattern_destroy(gold);
  cairo_destroy(cr);
  return ArtStrip("PreLevel_TypewriterFront", {s});
}

}  // namespace

void ArtAddLogoPainters(std::vector<ArtEntry>& raEntries) {
  for (int i = 0; i < 9; i++)
    raEntries.push_back({"LogoPart_Letter_" + std::to_string(i), [i] { return PaintLogoLetter(i); }});
  raEntries.push_back({"LogoPart_Marzel", PaintLogoEmblem});
  raEntries.push_back({"LogoPart_Games", PaintLogoGames});
  raEntries.push_back({"LogoPart_TM", PaintLogoMark});
  raEntries.push_back({"WindowIcon", PaintWindowIcon});
  raEntries.push_back({"PreLevel_Paper_1", [] { return PaintPaper(true); }});
  raEntries.push_back({"PreLevel_Paper_2", [] { return PaintPaper(false); }});
  raEntries.push_back({"PreLevel_Carriage_1", PaintCarriageFront});
  raEntries.push_back({"PreLevel_Carriage_2", PaintCarriageBack});
  raEntries.push_back({"PreLevel_TypewriterWheels_1", [] { return PaintWheels(0); }});
  raEntries.push_back({"PreLevel_TypewriterWheels_2", [] { return PaintWheels(1); }});
  raEntries.push_back({"PreLevel_TypewriterFront", PaintTypewriterFront});
}
