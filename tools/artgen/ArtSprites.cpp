// Board sprites: tiles, locks, borders, selection arrows, special tiles, particles.
#include "ArtGen.h"

#include <cmath>

namespace {

const int kTile = 48;  // frame; the tile body is (2, 2, 44, 44)

// Only lays down the path, so the caller decides on fill and stroke. The half-pixel inset puts the
// outline's centre at 2.5 and 45.5, so a stroke one pixel wide would fill exactly pixel 2 and
// pixel 45.
void TileShape(cairo_t* cr) { ArtRoundedRect(cr, 2.5, 2.5, 43, 43, 6); }

// A light paper tile with a printed inner rule: the board's letters sit on it.
void PaintPaperTile(cairo_surface_t* s, int ox, int oy, uint32_t ulTop, uint32_t ulBottom, uint32_t ulSeed,
                    int iVariant) {
  // Works through a context of its own, which is destroyed before the grain is added. A caller
  // that wants to draw more on the tile makes a new context afterwards, as PaintWildCard and
  // PaintQu do, and what it draws then carries no grain.
  cairo_t* cr = ArtNewContext(s);
  cairo_translate(cr, ox, oy);
  TileShape(cr);
  cairo_pattern_t* g = ArtLinear(0, 2, 0, 46, {{0, ulTop}, {1, ulBottom}});
  cairo_set_source(cr, g);
  // The path is kept so that the stroke below can outline the same shape. The pattern may be
  // destroyed right away, because the context holds its own reference while it is the source.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  ArtSetHex(cr, 0x4A2E1A, 0.85);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  // Bevel: light upper-left edge, shaded lower-right.
  cairo_set_line_width(cr, 1.4);
  ArtSetHex(cr, 0xFFFFFF, 0.55);
  cairo_move_to(cr, 5, 42);
  cairo_line_to(cr, 5, 8);
  cairo_curve_to(cr, 5, 6, 6, 5, 8, 5);
  cairo_line_to(cr, 42, 5);
  cairo_stroke(cr);
  ArtSetHex(cr, 0x6B4A2A, 0.35);
  cairo_move_to(cr, 43, 7);
  cairo_line_to(cr, 43, 41);
  cairo_curve_to(cr, 43, 42.5, 42.5, 43, 41, 43);
  cairo_line_to(cr, 7, 43);
  cairo_stroke(cr);
  // Printer's inner rule with small corner dots, a little different on every tile.
  ArtSetHex(cr, 0x9A7446, 0.35);
  cairo_set_line_width(cr, 0.8);
  ArtRoundedRect(cr, 7.5, 7.5, 33, 33, 3);
  cairo_stroke(cr);
  // The variant picks one of three corners: 0 is upper left, 1 lower right, 2 lower left. Tiles 0,
  // 3 and 6 therefore share a corner. The variant must not be negative, since % keeps the sign and
  // would index before the array.
  double dots[3][2] = {{9.5, 9.5}, {38.5, 38.5}, {9.5, 38.5}};
  ArtSetHex(cr, 0x9A7446, 0.4);
  cairo_arc(cr, dots[iVariant % 3][0], dots[iVariant % 3][1], 1.1, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_destroy(cr);
  ArtGrain(s, ox + 2, oy + 2, 44, 44, 0.10, ulSeed);
}

// Builds nine plain tiles that differ in paper shade, corner dot and grain. The two colour tables
// are read in pairs by index, so an added shade needs an entry in both and a higher loop bound.
ArtPicture PaintGameTiles() {
  const uint32_t tops[9] = {0xF7ECD2, 0xF4E7C8, 0xF8EED8, 0xF3E5C4, 0xF7EBCF, 0xF5E9CC, 0xF2E3C2, 0xF8EDD3, 0xF4E6C6};
  const uint32_t bottoms[9] = {0xE4CFA2, 0xE0C99A, 0xE6D3AA, 0xDEC695, 0xE3CDA0, 0xE2CB9D, 0xDCC491, 0xE5D1A6, 0xE1CA9B};
  std::vector<cairo_surface_t*> frames;
  for (int i = 0; i < 9; i++) {
    cairo_surface_t* s = ArtNewSurface(kTile, kTile);
    // Each tile gets a different seed, from 101 for the first to 101 + 8 * 17 = 237 for the last,
    // so the grain does not repeat from tile to tile.
    PaintPaperTile(s, 0, 0, tops[i], bottoms[i], 101 + i * 17, i);
    frames.push_back(s);
  }
  return ArtStrip("game_tiles", frames);
}

// Draws the lock around (cx, cy) in its own small coordinate system. The shackle comes first and
// the body after it, so the body hides the shackle's lower ends. fShackleLift runs from 0 for
// closed to 1 for open.
void Padlock(cairo_t* cr, double cx, double cy, double fShackleLift, double fScale, double fAlpha) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, fScale, fScale);
  // The parts are drawn opaque into a group, and the group is faded as a whole at the end. Fading
  // each part by itself would let the shackle show through the body.
  cairo_push_group(cr);
  // Shackle.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  // The two legs move by different amounts. Closed, the right leg ends at y = -2, hidden below the
  // body's top edge at -3. Fully lifted by 7 it ends at -9, clear of the body, while the left leg
  // only goes from 0 to -1.4 and stays held inside.
  double lift = fShackleLift * 7;
  cairo_new_path(cr);
  cairo_move_to(cr, -7, 0 - lift * 0.2);
  cairo_line_to(cr, -7, -8 - lift);
  // Angles grow clockwise on screen because y points down, so going from pi to 2 pi runs from the
  // left leg over the top to the right leg.
  cairo_arc(cr, 0, -8 - lift, 7, M_PI, 2 * M_PI);
  cairo_line_to(cr, 7, -2 - lift);
  ArtSetHex(cr, 0x2A1A0E);
  cairo_set_line_width(cr, 5.5);
  cairo_stroke_preserve(cr);
  cairo_pattern_t* steel = ArtLinear(-8, 0, 8, 0, {{0, 0x8C8C88}, {0.4, 0xE8E6DC}, {1, 0x6E6A62}});
  cairo_set_source(cr, steel);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_pattern_destroy(steel);
  // Body.
  ArtRoundedRect(cr, -11, -3, 22, 18, 3.5);
  cairo_pattern_t* brass = ArtLinear(0, -3, 0, 15, {{0, 0xF7D98A}, {0.45, 0xD4A23C}, {1, 0x8A5A18}});
  cairo_set_source(cr, brass);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(brass);
  ArtSetHex(cr, 0x2A1A0E);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  // Keyhole.
  ArtSetHex(cr, 0x2A1A0E);
  cairo_arc(cr, 0, 4, 2.4, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_move_to(cr, -1.3, 5);
  cairo_line_to(cr, 1.3, 5);
  cairo_line_to(cr, 1.9, 11);
  cairo_line_to(cr, -1.9, 11);
  cairo_close_path(cr);
  cairo_fill(cr);
  ArtSetHex(cr, 0xFFF0C0, 0.6);
  cairo_set_line_width(cr, 1);
  cairo_move_to(cr, -8.5, -0.5);
  cairo_line_to(cr, 8.5, -0.5);
  cairo_stroke(cr);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, fAlpha);
  cairo_restore(cr);
}

// Makes twelve frames. Only frame 0 has a tile face; the others hold just the padlock, so they are
// meant to lie on top of frame 0, as the mock play screen does with frame 1.
ArtPicture PaintGameLock() {
  std::vector<cairo_surface_t*> frames;
  // 0: the locked cell's own face, dark wood held by iron corners.
  {
    cairo_surface_t* s = ArtNewSurface(kTile, kTile);
    cairo_t* cr = ArtNewContext(s);
    TileShape(cr);
    cairo_pattern_t* g = ArtLinear(0, 2, 0, 46, {{0, 0x6E4424}, {1, 0x3E2412}});
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    ArtSetHex(cr, 0x1E1008);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    // Planks.
    ArtSetHex(cr, 0x24140A, 0.6);
    cairo_set_line_width(cr, 1);
    for (double y : {16.5, 31.5}) {
      cairo_move_to(cr, 4, y);
      cairo_line_to(cr, 44, y);
    }
    cairo_stroke(cr);
    // Iron corner brackets with rivets.
    for (int k = 0; k < 4; k++) {
      cairo_save(cr);
      cairo_translate(cr, 24, 24);
      cairo_rotate(cr, k * M_PI / 2);
      cairo_move_to(cr, -21, -11);
      cairo_line_to(cr, -21, -18);
      cairo_curve_to(cr, -21, -20, -20, -21, -18, -21);
      cairo_line_to(cr, -11, -21);
      cairo_line_to(cr, -11, -17);
      cairo_line_to(cr, -17, -17);
      cairo_line_to(cr, -17, -11);
      cairo_close_path(cr);
      ArtSetHex(cr, 0x5A5650);
      cairo_fill_preserve(cr);
      ArtSetHex(cr, 0x1A1612);
      cairo_set_line_width(cr, 0.8);
      cairo_stroke(cr);
      ArtSetHex(cr, 0xC8C2B4);
      cairo_arc(cr, -18.5, -18.5, 1.1, 0, 2 * M_PI);
      cairo_fill(cr);
      cairo_restore(cr);
    }
    cairo_destroy(cr);
    ArtGrain(s, 2, 2, 44, 44, 0.22, 777, 0.6);
    frames.push_back(s);
  }
  // 1: closed; 2-11: the shackle springs open, the lock lifts away and fades; 11 is empty.
  for (int f = 1; f <= 11; f++) {
    cairo_surface_t* s = ArtNewSurface(kTile, kTile);
    cairo_t* cr = ArtNewContext(s);
    // t runs from 0 at frame 1 to 1 at frame 11. The shackle is fully open by frame 4, where t =
    // 0.3 gives 1.05, capped to 1. Only after that does the lock rise. At frame 10, t = 0.9 gives
    // rise 0.857, so the lock sits about 7 pixels higher, is 1.21 times as large and has an alpha
    // of about 0.27.
    double t = (f - 1) / 10.0;
    double lift = std::min(1.0, t * 3.5);
    double rise = t < 0.3 ? 0 : (t - 0.3) / 0.7;
    double alpha = f == 11 ? 0 : 1 - rise * rise;
    // The last frame skips the drawing but is still added to the strip, so the animation ends on
    // an empty picture and the frame count stays at twelve.
    if (alpha > 0) Padlock(cr, 24, 26 - rise * 8, lift, 1 + rise * 0.25, alpha);
    cairo_destroy(cr);
    frames.push_back(s);
  }
  return ArtStrip("game_lock", frames);
}

// Border pieces around the playable area: bit d set = a playable neighbour in
// direction d (0 up, 1 up-right, 2 down-right, 3 down, 4 down-left, 5 up-left).
ArtPicture PaintBorders() {
  std::vector<cairo_surface_t*> frames;
  // The 70-pixel frame is placed 12 pixels up and left of a cell, so the 46-pixel cell spans 12 to
  // 58 in these coordinates. An ink band 5 wide centred on 8.5 covers 6 to 11, and one centred on
  // 61.5 covers 59 to 64, which leaves one pixel free on either side of the cell.
  const double lo = 8.5, hi = 61.5, mid = 35;
  // One line per direction, in the order of the mask bits. Neighbouring columns are shifted by
  // half a cell, so the left and right sides each face two neighbours and are split at mid, while
  // top and bottom are whole.
  const double seg[6][4] = {{lo, lo, hi, lo},  {hi, lo, hi, mid}, {hi, mid, hi, hi},
                            {lo, hi, hi, hi},  {lo, mid, lo, hi}, {lo, lo, lo, mid}};
  // The mask is the frame number. Mask 63 means neighbours on all six sides and would have no line
  // to draw, so it has no frame, and whoever picks a frame has to skip that value.
  for (int m = 0; m < 63; m++) {
    cairo_surface_t* s = ArtNewSurface(70, 70);
    cairo_t* cr = ArtNewContext(s);
    // Each line starts with its own move_to, so lines that meet get no join. The round caps are
    // what closes the corners.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Soft outer shadow first, then the ink band.
    for (int pass = 0; pass < 2; pass++) {
      for (int d = 0; d < 6; d++) {
        // A set bit leaves that side open. Mask 0 gives the full ring, and mask 1 drops just the
        // top line.
        if (m & (1 << d)) continue;
        cairo_move_to(cr, seg[d][0], seg[d][1]);
        cairo_line_to(cr, seg[d][2], seg[d][3]);
      }
      if (pass == 0) {
        ArtSetHex(cr, 0x1A0E06, 0.22);
        cairo_set_line_width(cr, 9);
      } else {
        ArtSetHex(cr, 0x3B2314);
        cairo_set_line_width(cr, 5);
      }
      // All lines of a pass go into one stroke. Stroked one by one, the see-through shadow would
      // be darker wherever two of them overlap.
      cairo_stroke(cr);
    }
    cairo_destroy(cr);
    frames.push_back(s);
  }
  return ArtStrip("Borders", frames, 9);
}

// Frames 0 to 5 are red and 6 to 11 green. Within each set the directions follow the same order as
// the border mask bits, so frame 8 is the green arrow pointing down-right.
ArtPicture PaintArrows() {
  // These are the pixel steps from one cell to its six neighbours: 46 down a column, and 46 across
  // with a half-cell shift of 23 between columns. They have to follow the board's cell spacing, or
  // the arrows would not aim at the next tile.
  const double dirs[6][2] = {{0, -46}, {46, -23}, {46, 23}, {0, 46}, {-46, 23}, {-46, -23}};
  std::vector<cairo_surface_t*> frames;
  for (int f = 0; f < 12; f++) {
    bool valid = f >= 6;
    const double* d = dirs[f % 6];
    double len = std::hypot(d[0], d[1]);
    double ux = d[0] / len, uy = d[1] / len;
    cairo_surface_t* s = ArtNewSurface(68, 68);
    cairo_t* cr = ArtNewContext(s);
    cairo_translate(cr, 34, 34);
    // For up-right, atan2 of -23 and 46 gives about -27 degrees, which turns the arrow upwards.
    // The gradient below is set after this and turns with it, so the light edge of a left-pointing
    // arrow is its lower one.
    cairo_rotate(cr, std::atan2(uy, ux));
    // Arrow along +x from the letter's edge into the gap toward the next tile.
    cairo_move_to(cr, 15, -2.6);
    cairo_line_to(cr, 22, -2.6);
    cairo_line_to(cr, 22, -7.5);
    cairo_line_to(cr, 33, 0);
    cairo_line_to(cr, 22, 7.5);
    cairo_line_to(cr, 22, 2.6);
    cairo_line_to(cr, 15, 2.6);
    cairo_close_path(cr);
    // A mitred outline would stick out about 2.3 pixels beyond the tip at x = 33, while the frame
    // ends 34 from the centre. The round join keeps that to 1.3.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    ArtSetHex(cr, 0x1A0A06, 0.85);
    cairo_set_line_width(cr, 2.6);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* g = valid ? ArtLinear(15, -7, 15, 7, {{0, 0x8CE07A}, {1, 0x2A8A2A}})
                               : ArtLinear(15, -7, 15, 7, {{0, 0xF08A70}, {1, 0xB0261C}});
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_destroy(cr);
    frames.push_back(s);
  }
  return ArtStrip("Arrows", frames, 6);
}

// An overlay rather than a whole tile: the red fill has an alpha of just 0.32, so the letter
// underneath can still be read through it.
ArtPicture PaintLetterInvalid() {
  cairo_surface_t* s = ArtNewSurface(kTile, kTile);
  cairo_t* cr = ArtNewContext(s);
  TileShape(cr);
  ArtSetHex(cr, 0xB01E14, 0.32);
  cairo_fill_preserve(cr);
  ArtSetHex(cr, 0x8A140C, 0.9);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  // A quick ink strike through the tile.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, 9, 39);
  cairo_curve_to(cr, 18, 30, 28, 19, 39, 9);
  ArtSetHex(cr, 0x6A0C06, 0.85);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  cairo_destroy(cr);
  return ArtStrip("LetterInvalid", {s});
}

// Centres the ink of the text, not its advance box, so uneven side bearings do not push a glyph
// off the middle. With a y bearing of -20 and a height of 20, a centre of 24.5 puts the baseline
// at 24.5 + 20 - 10 = 34.5. Only the path is added; the caller strokes or fills it.
void GlyphCentred(cairo_t* cr, const std::string& cFace, double fSize, const std::string& cText, double cx,
                  double cy) {
  ArtSelectFont(cr, cFace, fSize);
  cairo_text_extents_t e;
  cairo_text_extents(cr, cText.c_str(), &e);
  cairo_move_to(cr, cx - e.x_bearing - e.width / 2, cy - e.y_bearing - e.height / 2);
  cairo_text_path(cr, cText.c_str());
}

ArtPicture PaintWildCard() {
  cairo_surface_t* s = ArtNewSurface(kTile, kTile);
  PaintPaperTile(s, 0, 0, 0xFBE7A8, 0xE8BE5C, 404, 1);
  cairo_t* cr = ArtNewContext(s);
  // Little stars around a big question mark.
  for (int k = 0; k < 4; k++) {
    // The low bit of k picks left or right and the high bit top or bottom, so k = 1 is the
    // upper-right star at (38, 10).
    double x = k % 2 ? 38 : 10, y = k / 2 ? 38 : 10;
    ArtSetHex(cr, 0xA8741E, 0.8);
    for (int i = 0; i < 10; i++) {
      // Ten corners 36 degrees apart swap between the outer and the inner radius, which gives five
      // points. Taking off a quarter turn makes the first point face up.
      double r = i % 2 ? 1.3 : 3.4, a = i * M_PI / 5 - M_PI / 2;
      if (i == 0) cairo_move_to(cr, x + r * std::cos(a), y + r * std::sin(a));
      else cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
    }
    cairo_close_path(cr);
    cairo_fill(cr);
  }
  GlyphCentred(cr, "C059-Bold", 34, "?", 24, 24.5);
  ArtSetHex(cr, 0xFFFFFF, 0.6);
  cairo_set_line_width(cr, 3);
  // The pale stroke goes down before the fill, so the red covers its inner half and a halo 1.5
  // wide remains around the glyph.
  cairo_stroke_preserve(cr);
  ArtSetHex(cr, 0x8E2A1E);
  cairo_fill(cr);
  cairo_destroy(cr);
  return ArtStrip("SL_WildCard", {s});
}

ArtPicture PaintBlocker() {
  cairo_surface_t* s = ArtNewSurface(kTile, kTile);
  cairo_t* cr = ArtNewContext(s);
  TileShape(cr);
  cairo_pattern_t* g = ArtLinear(0, 2, 48, 46, {{0, 0x6C6660}, {0.5, 0x4A4540}, {1, 0x2C2824}});
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  ArtSetHex(cr, 0x14100C);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // Cracks in the stone.
  ArtSetHex(cr, 0x1A1612, 0.8);
  cairo_set_line_width(cr, 1);
  cairo_move_to(cr, 6, 14);
  cairo_line_to(cr, 13, 17);
  cairo_line_to(cr, 15, 24);
  cairo_move_to(cr, 42, 33);
  cairo_line_to(cr, 35, 36);
  cairo_line_to(cr, 33, 43);
  cairo_stroke(cr);
  // An iron cross bolted over it.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Both bars belong to one path in each pass. The dark pass is finished before the red one
  // starts, so no dark rim cuts across the red where the bars cross, and 8 against 5 leaves a rim
  // of 1.5.
  for (int pass = 0; pass < 2; pass++) {
    cairo_move_to(cr, 12, 12);
    cairo_line_to(cr, 36, 36);
    cairo_move_to(cr, 36, 12);
    cairo_line_to(cr, 12, 36);
    if (pass == 0) {
      ArtSetHex(cr, 0x0E0A08);
      cairo_set_line_width(cr, 8);
    } else {
      cairo_pattern_t* r = ArtLinear(0, 10, 0, 38, {{0, 0xD0483A}, {1, 0x7A140E}});
      cairo_set_source(cr, r);
      cairo_set_line_width(cr, 5);
      cairo_stroke(cr);
      cairo_pattern_destroy(r);
      // The second pass has already stroked its path, since the gradient had to stay alive until
      // then, so it leaves before the shared stroke below.
      break;
    }
    cairo_stroke(cr);
  }
  ArtSetHex(cr, 0xE8D8B0);
  cairo_arc(cr, 24, 24, 2, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_destroy(cr);
  ArtGrain(s, 2, 2, 44, 44, 0.35, 909, 0.5);
  return ArtStrip("SL_Blocker", {s});
}

// Adds a closed star with iPoints tips to the current path and neither fills nor strokes it.
// Corners swap between rOut and rIn, so 8 points make 16 corners 22.5 degrees apart. fRot is in
// radians, and 0 puts the first tip straight up.
void StarPath(cairo_t* cr, double cx, double cy, int iPoints, double rOut, double rIn, double fRot) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < iPoints * 2; i++) {
    double r = i % 2 ? rIn : rOut, a = fRot + i * M_PI / iPoints - M_PI / 2;
    if (i == 0) cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    else cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

// The super wildcard is tinted by a turning hue wheel: its alpha is the shape and
// its blue channel the brightness, so it is painted in greys.
ArtPicture PaintSuperWildCard() {
  cairo_surface_t* s = ArtNewSurface(kTile, kTile);
  cairo_t* cr = ArtNewContext(s);
  // PaintSuperWildCardOutline traces the same star with the same numbers. Change both together, or
  // the outline no longer fits the shape.
  StarPath(cr, 24, 24, 8, 21, 14, 0);
  // The inner circle sits up and left of the star's centre, which moves the bright spot there. The
  // outer radius of 22 reaches just past the tips at 21.
  cairo_pattern_t* g = cairo_pattern_create_radial(20, 18, 2, 24, 24, 22);
  cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
  cairo_pattern_add_color_stop_rgb(g, 0.7, 0.82, 0.82, 0.82);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.55, 0.55, 0.55);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  GlyphCentred(cr, "C059-Bold", 28, "?", 24, 24.5);
  ArtSetHex(cr, 0x2A2A2A);
  cairo_fill(cr);
  cairo_destroy(cr);
  return ArtStrip("SL_SuperWildCard", {s});
}

// Painted in real colours, unlike the grey star: a dark see-through tile backing with the star's
// rim on it. The rim is stroked twice on one path, 4 wide in dark and 1.6 wide in gold, which
// leaves 1.2 of dark on each side of the gold.
ArtPicture PaintSuperWildCardOutline() {
  cairo_surface_t* s = ArtNewSurface(kTile, kTile);
  cairo_t* cr = ArtNewContext(s);
  TileShape(cr);
  ArtSetHex(cr, 0x2A1A30, 0.55);
  cairo_fill_preserve(cr);
  ArtSetHex(cr, 0x1A0E12, 0.9);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  StarPath(cr, 24, 24, 8, 21, 14, 0);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  ArtSetHex(cr, 0x1A0E06);
  cairo_set_line_width(cr, 4);
  cairo_stroke_preserve(cr);
  cairo_pattern_t* gold = ArtGold(0, 3, 0, 45);
  cairo_set_source(cr, gold);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  cairo_pattern_destroy(gold);
  cairo_destroy(cr);
  return ArtStrip("SL_SuperWildCard_Outline", {s});
}

// Uses the paper colours of the first plain tile and fits two letters on it by squeezing them to
// 78 percent of their width.
ArtPicture PaintQu() {
  cairo_surface_t* s = ArtNewSurface(kTile, kTile);
  PaintPaperTile(s, 0, 0, 0xF7ECD2, 0xE4CFA2, 515, 2);
  cairo_t* cr = ArtNewContext(s);
  ArtSelectFont(cr, "C059-Bold", 30);
  cairo_save(cr);
  // Only x is moved to the middle before scaling, so the squeeze pulls evenly towards x = 24 while
  // y stays in tile pixels. The extra -1 sets the letters one pixel above centre.
  cairo_translate(cr, 24, 0);
  cairo_scale(cr, 0.78, 1);
  cairo_text_extents_t e;
  cairo_text_extents(cr, "QU", &e);
  cairo_move_to(cr, -e.x_bearing - e.width / 2, 24 - e.y_bearing - e.height / 2 - 1);
  cairo_text_path(cr, "QU");
  // The path is not part of the state that cairo_save keeps, so the letters are still there to be
  // filled after the scaling is undone.
  cairo_restore(cr);
  ArtSetHex(cr, 0x48252C);
  cairo_fill(cr);
  cairo_destroy(cr);
  return ArtStrip("SL_Qu", {s});
}

// Expects a square surface with its centre at (c, c). The halo is painted over the whole surface
// but its alpha reaches 0 at radius r and stays 0 beyond, so r should not exceed c if the glow is
// to end inside the frame.
void Sparkle(cairo_t* cr, double c, double r, double fThin, uint32_t ulCore, uint32_t ulHalo) {
  cairo_pattern_t* halo = cairo_pattern_create_radial(c, c, 0, c, c, r);
  // Colour stops need separate channels from 0 to 1. For example 0xFFD860 becomes 1, 216 / 255 =
  // 0.85 and 96 / 255 = 0.38.
  double hr = ((ulHalo >> 16) & 255) / 255.0, hg = ((ulHalo >> 8) & 255) / 255.0, hb = (ulHalo & 255) / 255.0;
  cairo_pattern_add_color_stop_rgba(halo, 0, hr, hg, hb, 0.75);
  cairo_pattern_add_color_stop_rgba(halo, 0.35, hr, hg, hb, 0.25);
  cairo_pattern_add_color_stop_rgba(halo, 1, hr, hg, hb, 0);
  cairo_set_source(cr, halo);
  cairo_paint(cr);
  cairo_pattern_destroy(halo);
  // Four-pointed star with curved sides.
  cairo_move_to(cr, c, c - r);
  // Both control points of a side coincide near the centre, which pulls the side inwards; a
  // smaller fThin gives thinner spikes. With c = 11, r = 10 and fThin = 0.16 the curve runs from
  // (11, 1) to (21, 11), drawn towards (12.6, 9.4).
  cairo_curve_to(cr, c + r * fThin, c - r * fThin, c + r * fThin, c - r * fThin, c + r, c);
  cairo_curve_to(cr, c + r * fThin, c + r * fThin, c + r * fThin, c + r * fThin, c, c + r);
  cairo_curve_to(cr, c - r * fThin, c + r * fThin, c - r * fThin, c + r * fThin, c - r, c);
  cairo_curve_to(cr, c - r * fThin, c - r * fThin, c - r * fThin, c - r * fThin, c, c - r);
  cairo_close_path(cr);
  cairo_pattern_t* core = cairo_pattern_create_radial(c, c, 0, c, c, r);
  cairo_pattern_add_color_stop_rgb(core, 0, 1, 1, 1);
  cairo_pattern_add_color_stop_rgb(core, 0.6, ((ulCore >> 16) & 255) / 255.0, ((ulCore >> 8) & 255) / 255.0,
                                   (ulCore & 255) / 255.0);
  cairo_set_source(cr, core);
  cairo_fill(cr);
  cairo_pattern_destroy(core);
}

// Fourteen frames of different sizes go into one strip. The order in which the blocks call the
// helper sets the frame numbers, so moving a block renumbers the ones after it.
ArtPicture PaintParticles() {
  std::vector<cairo_surface_t*> frames;
  // Adds the new surface to the list straight away and returns a context for it, which the calling
  // block has to destroy.
  auto frame = [&](int size) {
    cairo_surface_t* s = ArtNewSurface(size, size);
    frames.push_back(s);
    return ArtNewContext(s);
  };
  // 0: a soft glint.
  {
    cairo_t* cr = frame(24);
    cairo_pattern_t* g = cairo_pattern_create_radial(12, 12, 0, 12, 12, 12);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.98, 0.85, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.85, 0.4, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    cairo_destroy(cr);
  }
  // 1-3: stars of the solved-puzzle burst.
  const uint32_t starFill[3][2] = {{0xFFF0A0, 0xE0A020}, {0xFFF8E0, 0xF0C860}, {0xFFD8A0, 0xE07828}};
  const int starSize[3] = {38, 34, 30};
  for (int i = 0; i < 3; i++) {
    int n = starSize[i];
    cairo_t* cr = frame(n);
    double c = n / 2.0;
    // A five-pointed star reaches less far down than up, so its centre is set one pixel low to
    // look balanced. At size 38 the outer radius is 17: the top tip is at y = 3 and the lower tips
    // at about 33.8.
    StarPath(cr, c, c + 1, 5, c - 2, (c - 2) * 0.45, 0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    ArtSetHex(cr, 0x5A3208, 0.9);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* g = ArtLinear(0, 0, 0, n, {{0, starFill[i][0]}, {1, starFill[i][1]}});
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    ArtSetHex(cr, 0xFFFFFF, 0.7);
    cairo_arc(cr, c - c * 0.2, c - c * 0.15, c * 0.12, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_destroy(cr);
  }
  // 4-7: small sparkles.
  const uint32_t smallCol[4] = {0xFFE070, 0xFFFFFF, 0xA8D8FF, 0xFFB0C8};
  for (int i = 0; i < 4; i++) {
    cairo_t* cr = frame(22);
    Sparkle(cr, 11, 10, 0.16, smallCol[i], smallCol[i]);
    cairo_destroy(cr);
  }
  // 8-13: large spinning sparkles of the falling letters.
  const uint32_t bigCol[6] = {0xFFFFFF, 0xFFD860, 0xFF9EB8, 0x9EF0B8, 0x9ED0FF, 0xD8B0FF};
  for (int i = 0; i < 6; i++) {
    cairo_t* cr = frame(40);
    // The spikes take the widths 0.12, 0.14 and 0.16 in turn. The halo uses the next colour in the
    // table, and the last sparkle wraps round to white.
    Sparkle(cr, 20, 19, 0.12 + 0.02 * (i % 3), bigCol[i], bigCol[(i + 1) % 6]);
    cairo_destroy(cr);
  }
  return ArtStrip("Particles", frames, 0, 2);
}

}  // namespace

// Registers the painters without running them and keeps what is already in the list. Each name
// here equals the one its painter hands to ArtStrip, and the mock play screen looks pictures up by
// such names, so a rename has to be made in all of these places.
void ArtAddSpritePainters(std::vector<ArtEntry>& raEntries) {
  raEntries.push_back({"game_tiles", PaintGameTiles});
  raEntries.push_back({"game_lock", PaintGameLock});
  raEntries.push_back({"Borders", PaintBorders});
  raEntries.push_back({"Arrows", PaintArrows});
  raEntries.push_back({"LetterInvalid", PaintLetterInvalid});
  raEntries.push_back({"SL_WildCard", PaintWildCard});
  raEntries.push_back({"SL_Blocker", PaintBlocker});
  raEntries.push_back({"SL_SuperWildCard", PaintSuperWildCard});
  raEntries.push_back({"SL_SuperWildCard_Outline", PaintSuperWildCardOutline});
  raEntries.push_back({"SL_Qu", PaintQu});
  raEntries.push_back({"Particles", PaintParticles});
}
