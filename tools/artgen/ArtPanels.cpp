// Play-screen panels: score plaque, button trays, time meter, play buttons,
// chapter and book overlays, help balloon pointers.
#include "ArtGen.h"

#include <cmath>

namespace {

// Top and bottom colours of the panel gradients: green for the plaques, walnut for the trays.
const uint32_t kGreenTop = 0x2F5A3A, kGreenBottom = 0x15301E;
const uint32_t kWalnutTop = 0x6A4426, kWalnutBottom = 0x34200F;

// Draws two mirrored waves with a diamond between them, centred on (cx, y). The waves stop 7
// pixels from the centre and the diamond reaches 5, which leaves a small gap. The gold ramp spans
// y - 4 to y + 4, the full height of the diamond.
void Flourish(cairo_t* cr, double cx, double y, double half) {
  cairo_pattern_t* gold = ArtGold(0, y - 4, 0, y + 4);
  cairo_set_source(cr, gold);
  cairo_set_line_width(cr, 1.2);
  cairo_move_to(cr, cx - half, y);
  cairo_curve_to(cr, cx - half * 0.6, y - 3, cx - half * 0.3, y + 3, cx - 7, y);
  cairo_move_to(cr, cx + half, y);
  cairo_curve_to(cr, cx + half * 0.6, y - 3, cx + half * 0.3, y + 3, cx + 7, y);
  cairo_stroke(cr);
  cairo_move_to(cr, cx, y - 4);
  cairo_line_to(cr, cx + 5, y);
  cairo_line_to(cr, cx, y + 4);
  cairo_line_to(cr, cx - 5, y);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_pattern_destroy(gold);
}

// A sunken socket where a button or a readout sits.
void Socket(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Callers pass positions ending in .5 so that the 1 pixel rim falls on whole pixels: an edge at
  // 28.5 covers 28 to 29 instead of blurring over two columns.
  ArtRoundedRect(cr, x, y, w, h, r);
  cairo_pattern_t* g = ArtLinear(0, y, 0, y + h, {{0, 0x120A05}, {1, 0x2A1A0C}});
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  ArtSetHex(cr, 0xE9C15C, 0.55);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

ArtPicture PaintHudPlaque(const std::string& cName, int iW) {
  const int iH = 84;
  cairo_surface_t* s = ArtNewSurface(iW, iH);
  // The grain seed comes from the length of the name, so it is the same on every run; a ten-letter
  // name gives 10 * 31 + 5 = 315.
  ArtLeatherPanel(s, 0, 0, iW, iH, 14, kGreenTop, kGreenBottom, cName.size() * 31 + 5, 3);
  cairo_t* cr = ArtNewContext(s);
  // Between the book's name and the score.
  Flourish(cr, 102 + (iW - 206) / 2.0 * 0.5, 40, 62);
  cairo_destroy(cr);
  return ArtStrip(cName, {s});
}

// Words-remaining tray: Submit at (32, 12), Scramble at (276, 12), counter between.
ArtPicture PaintTrayWords() {
  cairo_surface_t* s = ArtNewSurface(420, 52);
  ArtLeatherPanel(s, 0, 0, 420, 52, 14, kWalnutTop, kWalnutBottom, 4242, 2.5);
  cairo_t* cr = ArtNewContext(s);
  // The sockets start 3.5 pixels left of and above the buttons, which are 126 by 32, and end 4.5
  // beyond them. A button at 32 to 158 thus sits in a socket from 28.5 to 162.5. The counter's
  // socket keeps 3 pixels from both neighbours; moving a button means moving its socket too.
  Socket(cr, 28.5, 8.5, 134, 40, 10);
  Socket(cr, 272.5, 8.5, 134, 40, 10);
  Socket(cr, 165.5, 8.5, 104, 36, 8);
  cairo_destroy(cr);
  return ArtStrip("game_UI_button_background", {s});
}

// Timed tray: Submit at (32, 12), Scramble at (166, 12), time meter at (21, 61).
ArtPicture PaintTrayTimed() {
  cairo_surface_t* s = ArtNewSurface(324, 86);
  ArtLeatherPanel(s, 0, 0, 324, 86, 16, kWalnutTop, kWalnutBottom, 4343, 2.5);
  cairo_t* cr = ArtNewContext(s);
  // Here the two button sockets touch at x = 162.5, since no counter stands between them.
  Socket(cr, 28.5, 8.5, 134, 40, 10);
  Socket(cr, 162.5, 8.5, 134, 40, 10);
  // The meter's tube is 270 by 20, so placed at (21, 61) it has 2.5 pixels of socket to the left
  // and above.
  Socket(cr, 18.5, 58.5, 276, 25, 11);
  cairo_destroy(cr);
  return ArtStrip("game_UI_button_background_2", {s});
}

// Frame 0: the amber ink that fills the meter; frame 1: its glass tube.
ArtPicture PaintTimer() {
  cairo_surface_t* fill = ArtNewSurface(264, 14);
  {
    cairo_t* cr = ArtNewContext(fill);
    // The shape is wider than the surface on purpose of its outline: the left end is rounded,
    // while the right is cut off square at 264.
    ArtRoundedRect(cr, 1, 0.5, 300, 13, 6.5);
    cairo_pattern_t* g = ArtLinear(0, 0, 0, 14, {{0, 0xFFE9A0}, {0.35, 0xF0B43C}, {0.7, 0xC47A12}, {1, 0x8A4A08}});
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Ripples in the ink.
    ArtSetHex(cr, 0xFFF6D0, 0.35);
    for (int x = 14; x < 264; x += 22) {
      cairo_move_to(cr, x, 3);
      cairo_curve_to(cr, x + 4, 2, x + 7, 4, x + 11, 3);
      cairo_set_line_width(cr, 1.2);
      cairo_stroke(cr);
    }
    cairo_destroy(cr);
  }
  cairo_surface_t* tube = ArtNewSurface(270, 20);
  {
    cairo_t* cr = ArtNewContext(tube);
    // The tube is built in layers: a gold body, a dark outline, then a dark inside inset by 2
    // pixels, which leaves the gold showing as a rim. Changing the order would hide the rim or the
    // inside.
    ArtRoundedRect(cr, 0.5, 0.5, 269, 19, 9.5);
    cairo_pattern_t* gold = ArtGold(0, 0, 0, 20);
    cairo_set_source(cr, gold);
    cairo_fill(cr);
    cairo_pattern_destroy(gold);
    ArtRoundedRect(cr, 0.5, 0.5, 269, 19, 9.5);
    ArtSetHex(cr, 0x2A1406);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    ArtRoundedRect(cr, 2.5, 2.5, 265, 15, 7.5);
    cairo_pattern_t* g = ArtLinear(0, 2, 0, 18, {{0, 0x0C0805}, {1, 0x3A2A1A}});
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Quarter marks.
    ArtSetHex(cr, 0xE9C15C, 0.5);
    cairo_set_line_width(cr, 1);
    for (int i = 1; i < 4; i++) {
      // The marks divide a span of 236 pixels starting at 23, so they stand at 82, 141 and 200.
      // Short ticks at the top and bottom leave the middle of the tube bare.
      double x = 23 + 236 * i / 4.0;
      cairo_move_to(cr, x + 0.5, 3);
      cairo_line_to(cr, x + 0.5, 6);
      cairo_move_to(cr, x + 0.5, 14);
      cairo_line_to(cr, x + 0.5, 17);
    }
    cairo_stroke(cr);
    cairo_destroy(cr);
  }
  // One frame per row with a gap of 2 puts the ink above the tube. The order in the list fixes the
  // frame numbers, and having two frames makes main write a frame list.
  ArtPicture p = ArtStrip("timer", {fill, tube}, 1, 2);
  return p;
}

ArtPicture PaintButtonOutline() {
  cairo_surface_t* s = ArtNewSurface(126, 32);
  cairo_t* cr = ArtNewContext(s);
  // Drawn through a palette that paints every pixel with any alpha: keep the edge hard.
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  // The path is inset by half the line width, so the 4 pixel stroke reaches exactly to the borders
  // of the 126 by 32 picture, the size of a play button.
  ArtRoundedRect(cr, 2, 2, 122, 28, 8);
  ArtSetHex(cr, 0xFFFFFF);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  cairo_destroy(cr);
  return ArtStrip("game_button_outline", {s});
}

ArtPicture PaintPlayButton(const std::string& cName, int iState) {
  cairo_surface_t* s = ArtNewSurface(126, 32);
  // The state also goes into the seed, giving the three faces different grain.
  ArtButtonFace(s, 0, 0, 126, 32, 8, iState, 0xB0402C, 0x5A170E, 900 + iState);
  return ArtStrip(cName, {s});
}

// The corner menu button: a green storybook with a bookmark, lettered "Menu".
ArtPicture PaintMenuButton(const std::string& cName, int iState) {
  cairo_surface_t* s = ArtNewSurface(148, 106);
  // Pressed moves the whole drawing down by 2 pixels and darkens it; hover brightens it in place.
  // Every y position below must include dy, or that part would stay behind when the button is
  // pressed.
  double dy = iState == 2 ? 2 : 0;
  double k = iState == 1 ? 1.2 : iState == 2 ? 0.85 : 1.0;
  // Scales the channels one by one. On hover 0xA82A1E goes from red 168 to 201 and green 42 to 50;
  // the cap at 255 keeps a bright channel from spilling into the next.
  auto tone = [k](uint32_t c) {
    return uint32_t(std::min(255, int(((c >> 16) & 255) * k)) << 16 | std::min(255, int(((c >> 8) & 255) * k)) << 8 |
                    std::min(255, int((c & 255) * k)));
  };
  cairo_t* cr = ArtNewContext(s);
  // Bookmark ribbon behind the cover.
  cairo_move_to(cr, 98, 4 + dy);
  cairo_line_to(cr, 114, 4 + dy);
  cairo_line_to(cr, 114, 40 + dy);
  cairo_line_to(cr, 106, 33 + dy);
  cairo_line_to(cr, 98, 40 + dy);
  cairo_close_path(cr);
  ArtSetHex(cr, tone(0xA82A1E));
  cairo_fill_preserve(cr);
  ArtSetHex(cr, 0x2A0A06);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  // Pages peeking out, then the cover.
  ArtRoundedRect(cr, -10, 26 + dy, 138, 90, 14);
  ArtSetHex(cr, 0xF1E4C3);
  cairo_fill_preserve(cr);
  ArtSetHex(cr, 0x4A2E1A);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_destroy(cr);
  // The panel helper draws on the surface rather than on a context, so the current context is
  // closed first and a new one opened for the lettering. The cover must follow the ribbon and
  // pages, which it partly hides.
  ArtLeatherPanel(s, -12, 30 + dy, 136, 90, 14, tone(0x356A42), tone(0x163620), 6060 + iState, 2.5);
  cr = ArtNewContext(s);
  ArtSelectFont(cr, "Z003", 36);
  ArtGildedText(cr, "Menu", 58, 80 + dy, 1.6);
  Flourish(cr, 58, 91 + dy, 34);
  cairo_destroy(cr);
  return ArtStrip(cName, {s});
}

// Chapter and book overlays; the tallies are written over the calm middle.
ArtPicture PaintCompletePanel(const std::string& cName, const std::string& cTitle, uint32_t ulTop,
                              uint32_t ulBottom, bool bBook) {
  // Layers go from back to front: panel, corners, emblem, sprigs, title, then the inner field.
  // bBook selects the emblem and the grain seed; the colours and title come from the caller.
  const int W = 624, H = 364;
  cairo_surface_t* s = ArtNewSurface(W, H);
  ArtLeatherPanel(s, 6, 6, W - 12, H - 12, 30, ulTop, ulBottom, bBook ? 8181 : 7171, 5);
  cairo_t* cr = ArtNewContext(s);
  // Corner ornaments.
  cairo_pattern_t* gold = ArtGold(0, 0, 0, H);
  // One ornament is drawn four times: an odd k means the right side, and k of 2 or more the
  // bottom. For k = 3 the origin is (590, 330) with both axes flipped, so the curves still run
  // inward from the corner.
  for (int k = 0; k < 4; k++) {
    cairo_save(cr);
    cairo_translate(cr, k % 2 ? W - 34 : 34, k / 2 ? H - 34 : 34);
    cairo_scale(cr, k % 2 ? -1 : 1, k / 2 ? -1 : 1);
    cairo_move_to(cr, 0, 30);
    cairo_curve_to(cr, 0, 10, 10, 0, 30, 0);
    cairo_move_to(cr, 6, 40);
    cairo_curve_to(cr, 8, 18, 18, 8, 40, 6);
    // Cairo ties a pattern to the axes in force when it is set, so setting it after the flip
    // mirrors the shading along with the shape.
    cairo_set_source(cr, gold);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_arc(cr, 10, 10, 3.5, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  cairo_pattern_destroy(gold);
  // Emblem above the title: a quill for a chapter, an open book for a whole book.
  cairo_save(cr);
  // The origin moves to the middle of the emblem, so both variants can use small coordinates
  // around zero.
  cairo_translate(cr, W / 2.0, 48);
  if (bBook) {
    for (int side = -1; side <= 1; side += 2) {
      cairo_move_to(cr, 0, 10);
      cairo_curve_to(cr, side * 14, 2, side * 30, 2, side * 40, 6);
      cairo_line_to(cr, side * 40, -16);
      cairo_curve_to(cr, side * 30, -20, side * 14, -20, 0, -12);
      cairo_close_path(cr);
      ArtSetHex(cr, 0xF6EACB);
      cairo_fill_preserve(cr);
      ArtSetHex(cr, 0x2A1406);
      cairo_set_line_width(cr, 1.5);
      cairo_stroke(cr);
      ArtSetHex(cr, 0x8A6A44, 0.6);
      cairo_set_line_width(cr, 0.8);
      for (int l = 0; l < 4; l++) {
        cairo_move_to(cr, side * 8, -10 + l * 5);
        cairo_line_to(cr, side * 34, -12 + l * 5);
      }
      cairo_stroke(cr);
    }
  } else {
    cairo_rotate(cr, -0.5);
    cairo_move_to(cr, 0, 26);
    cairo_curve_to(cr, -12, 6, -10, -18, 4, -30);
    cairo_curve_to(cr, 8, -14, 8, 8, 0, 26);
    ArtSetHex(cr, 0xF8F0DC);
    cairo_fill_preserve(cr);
    ArtSetHex(cr, 0x2A1406);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    cairo_move_to(cr, 0, 30);
    cairo_curve_to(cr, 1, 10, 2, -8, 4, -28);
    ArtSetHex(cr, 0x8A6A44);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  // Gold sprigs on either side of the emblem.
  cairo_pattern_t* leafGold = ArtGold(0, 30, 0, 70);
  for (int side = -1; side <= 1; side += 2) {
    cairo_save(cr);
    // The sprigs start 56 pixels from the middle, clear of the emblem, whose book reaches 40.
    // Flipping x for the left one lets the same numbers serve both sides.
    cairo_translate(cr, W / 2.0 + side * 56, 52);
    cairo_scale(cr, side, 1);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, 28, -1, 56, -6, 84, -22);
    cairo_set_source(cr, leafGold);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    for (int i = 0; i < 5; i++) {
      // The leaves sit on a parabola that follows the stem: at t = 84 it gives about -22, where
      // the stem ends. They shrink from 8.5 to 4.9 toward the tip, and slope is the angle of the
      // parabola at t.
      double t = 8 + i * 15, y = -0.0031 * t * t, r = 8.5 - i * 0.9;
      double slope = std::atan(-0.0062 * t);
      for (int up = -1; up <= 1; up += 2) {
        cairo_save(cr);
        cairo_translate(cr, t, y);
        // A pair of leaves opens 0.55 radians to either side of the stem's direction.
        cairo_rotate(cr, slope + up * 0.55);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, r * 0.6, -r * 0.45, r * 1.4, -r * 0.3, r * 2, 0);
        cairo_curve_to(cr, r * 1.4, r * 0.3, r * 0.6, r * 0.45, 0, 0);
        // Cairo stores a finished path in device space, so restoring the axes does not move the
        // leaf. The gold is set afterwards and therefore does not turn with each leaf.
        cairo_restore(cr);
        cairo_set_source(cr, leafGold);
        cairo_fill(cr);
      }
    }
    ArtSetHex(cr, 0xF2C85A);
    cairo_arc(cr, 86, -23, 2.5, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  cairo_pattern_destroy(leafGold);
  ArtSelectFont(cr, "C059-Bold", 46);
  ArtGildedText(cr, cTitle, W / 2.0, 112, 2.2);
  Flourish(cr, W / 2.0, 134, 170);
  // A faint inner field for the tally rows.
  ArtRoundedRect(cr, 70, 150, W - 140, 168, 16);
  ArtSetHex(cr, 0x000000, 0.22);
  cairo_fill_preserve(cr);
  ArtSetHex(cr, 0xE9C15C, 0.35);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_destroy(cr);
  return ArtStrip(cName, {s});
}

// Pointer of the help balloon: base on the balloon edge over frame x 2-75, tip at the top right
// (up) or bottom right (down); colours match the balloon's fill and bands.
ArtPicture PaintHelpArrow(const std::string& cName, bool bDown) {
  // The downward pointer is 16 pixels taller, and its shape is the upward one drawn with a lower
  // base and then flipped.
  const int W = 128, H = bDown ? 92 : 76;
  cairo_surface_t* s = ArtNewSurface(W, H);
  cairo_t* cr = ArtNewContext(s);
  if (bDown) {
    // Moving to the bottom and flipping y turns a height y into 92 - y: the base at 88 lands at 4
    // and the tip at 2 lands at 90.
    cairo_translate(cr, 0, H);
    cairo_scale(cr, 1, -1);
  }
  // In "up" coordinates: base line at y = 65 (balloon edge), tip near (124, 2).
  double baseY = bDown ? 88 : 65, tipY = 2;
  // Bands drawn inward from the edge: outer 3 px, inner 1 px, as on the balloon.
  cairo_move_to(cr, 2, baseY + 12);
  cairo_line_to(cr, 2, baseY);
  cairo_curve_to(cr, 30, baseY - 26, 92, tipY + 20, 124, tipY);
  cairo_curve_to(cr, 112, tipY + 26, 86, baseY - 20, 75, baseY);
  cairo_line_to(cr, 75, baseY + 12);
  cairo_close_path(cr);
  // A stroke lies half outside its path, and the clip drops that half. The 8 pixel stroke
  // therefore leaves a band 4 deep, and the 6 pixel one covers its outer 3, so 1 pixel of the pale
  // colour remains. The wide stroke has to come first.
  cairo_clip_preserve(cr);
  ArtSetHex(cr, 0x242F92);
  cairo_fill_preserve(cr);
  ArtSetHex(cr, 0xFDFEBD);
  cairo_set_line_width(cr, 8);
  cairo_stroke_preserve(cr);
  ArtSetHex(cr, 0x061174);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  cairo_reset_clip(cr);
  // The part that lies over the balloon's edge is plain fill, so the gap closes.
  cairo_rectangle(cr, 2, baseY - 1, 73, 13);
  ArtSetHex(cr, 0x242F92);
  cairo_fill(cr);
  cairo_destroy(cr);
  return ArtStrip(cName, {s});
}

}  // namespace

void ArtAddPanelPainters(std::vector<ArtEntry>& raEntries) {
  raEntries.push_back({"game_UI_01", [] { return PaintHudPlaque("game_UI_01", 206); }});
  raEntries.push_back({"game_UI_02", [] { return PaintHudPlaque("game_UI_02", 240); }});
  raEntries.push_back({"game_UI_button_background", PaintTrayWords});
  raEntries.push_back({"game_UI_button_background_2", PaintTrayTimed});
  raEntries.push_back({"timer", PaintTimer});
  raEntries.push_back({"game_button_outline", PaintButtonOutline});
  const char* states[3] = {"normal", "hover", "down"};
  // The index is both the place in the name table and the state passed to the painters, so the
  // order normal, hover, down has to stay. Names and index are captured by value because they are
  // gone when the painters run.
  for (int i = 0; i < 3; i++) {
    std::string n = std::string("game_button_") + states[i];
    raEntries.push_back({n, [n, i] { return PaintPlayButton(n, i); }});
    std::string m = std::string("game_button_menu_") + states[i];
    raEntries.push_back({m, [m, i] { return PaintMenuButton(m, i); }});
  }
  raEntries.push_back({"ChapterComplete", [] {
                         return PaintCompletePanel("ChapterComplete", "Chapter Complete", 0x2F5A3A, 0x102418, false);
                       }});
  raEntries.push_back({"BookComplete", [] {
                         return PaintCompletePanel("BookComplete", "Book Complete", 0x7A2420, 0x2E0A08, true);
                       }});
  raEntries.push_back({"Help_Arrow", [] { return PaintHelpArrow("Help_Arrow", false); }});
  raEntries.push_back({"Help_Arrow2", [] { return PaintHelpArrow("Help_Arrow2", true); }});
}
