// Dialog panel and the small buttons of the dialogs, message box, help, story and
// high-score screens.
#include "ArtGen.h"

#include <cmath>

namespace {

// Only adds a closed path and leaves the painting to the caller. cairo_restore undoes the
// translate and rotate but keeps the path, whose points were already transformed when added. At
// angle 0 the tip lies size to the right of (cx, cy); since y grows downwards, -M_PI / 2 points up
// and M_PI / 2 points down.
void Arrowhead(cairo_t* cr, double cx, double cy, double size, double fAngle) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, fAngle);
  cairo_move_to(cr, size, 0);
  cairo_line_to(cr, -size * 0.6, -size * 0.85);
  cairo_curve_to(cr, -size * 0.35, -size * 0.3, -size * 0.35, size * 0.3, -size * 0.6, size * 0.85);
  cairo_close_path(cr);
  cairo_restore(cr);
}

// Expects a current path and uses it up. The dark stroke is 2.2 wide and centred on the edge, and
// the gold fill then covers its inner half, so about 1.1 pixels of outline remain outside.
// Swapping the two steps would let the outline eat into the gold. y0 and y1 set where the gold
// gradient starts and ends.
void GildPath(cairo_t* cr, double y0, double y1) {
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  ArtSetHex(cr, 0x1E0E06);
  cairo_set_line_width(cr, 2.2);
  cairo_stroke_preserve(cr);
  cairo_pattern_t* g = ArtGold(0, y0, 0, y1);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

ArtPicture PaintOptions() {
  const int W = 348, H = 448;
  cairo_surface_t* s = ArtNewSurface(W, H);
  ArtLeatherPanel(s, 4, 4, W - 8, H - 8, 22, 0x5E2A1C, 0x2A0E08, 5151, 4);
  cairo_t* cr = ArtNewContext(s);
  // Title plate behind the heading (window y 54-87).
  ArtRoundedRect(cr, 40.5, 50.5, W - 81, 40, 12);
  ArtSetHex(cr, 0x000000, 0.28);
  // The plate path is preserved here because the gold edge below strokes the same outline.
  cairo_fill_preserve(cr);
  cairo_pattern_t* gold = ArtGold(0, 50, 0, 90);
  cairo_set_source(cr, gold);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  // Quill-and-ribbon crest on the top edge.
  cairo_move_to(cr, W / 2.0 - 40, 28);
  cairo_curve_to(cr, W / 2.0 - 20, 20, W / 2.0 + 20, 36, W / 2.0 + 40, 28);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  cairo_arc(cr, W / 2.0, 29, 4, 0, 2 * M_PI);
  cairo_fill(cr);
  // Corner flourishes.
  for (int k = 0; k < 4; k++) {
    // Each pass needs its own save and restore, or the translate and the mirroring would pile up
    // from corner to corner.
    cairo_save(cr);
    cairo_translate(cr, k % 2 ? W - 22 : 22, k / 2 ? H - 22 : 22);
    // Bit 0 of k picks the right side and bit 1 the bottom, and the negative scale mirrors one
    // drawing into that corner. For k = 3 the origin is (326, 426), so the point (0, 26) lands at
    // (326, 400).
    cairo_scale(cr, k % 2 ? -1 : 1, k / 2 ? -1 : 1);
    cairo_move_to(cr, 0, 26);
    cairo_curve_to(cr, 0, 8, 8, 0, 26, 0);
    // Cairo ties a pattern to the transform in force when it is set, so setting the gold again in
    // here makes it follow the mirrored corner, not the panel.
    cairo_set_source(cr, gold);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    cairo_arc(cr, 7, 7, 2.5, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  cairo_pattern_destroy(gold);
  cairo_destroy(cr);
  return ArtStrip("Options", {s});
}

// Frames are pushed as three states of the 155 wide button, then three of the 129 wide one. The
// state numbers are the same in all the button painters: 0 normal, 1 hover, 2 down.
ArtPicture PaintOptionsButtons() {
  std::vector<cairo_surface_t*> frames;
  for (int w : {155, 129})
    for (int st = 0; st < 3; st++) {
      cairo_surface_t* s = ArtNewSurface(w, 45);
      ArtButtonFace(s, 0, 0, w, 45, 12, st, 0x2F5A3A, 0x112618, 300 + w + st);
      frames.push_back(s);
    }
  return ArtStrip("Options_Buttons", frames, 3, 2);
}

ArtPicture PaintOptionsSlider() {
  cairo_surface_t* s = ArtNewSurface(20, 28);
  cairo_t* cr = ArtNewContext(s);
  // A brass knob with a point toward the track.
  cairo_move_to(cr, 3, 2);
  cairo_line_to(cr, 17, 2);
  cairo_line_to(cr, 17, 19);
  cairo_line_to(cr, 10, 26);
  cairo_line_to(cr, 3, 19);
  cairo_close_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  ArtSetHex(cr, 0x1E0E06);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke_preserve(cr);
  cairo_pattern_t* g = ArtLinear(3, 0, 17, 0, {{0, 0xF8DC90}, {0.45, 0xD6A440}, {1, 0x84561A}});
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  ArtSetHex(cr, 0x5A3A10, 0.7);
  cairo_set_line_width(cr, 1);
  // The half-pixel y values centre a line of width 1 on one pixel row: 7.5 covers exactly row 7.
  // All the grooves collect in one path and are stroked together after the loop.
  for (double y : {7.5, 11.5, 15.5}) {
    cairo_move_to(cr, 6, y);
    cairo_line_to(cr, 14, y);
  }
  cairo_stroke(cr);
  cairo_destroy(cr);
  return ArtStrip("Options_Slider", {s});
}

// Frame index is dir * 3 + st, so frames 0-2 point up and 3-5 point down.
ArtPicture PaintUpDown() {
  std::vector<cairo_surface_t*> frames;
  for (int dir = 0; dir < 2; dir++)
    for (int st = 0; st < 3; st++) {
      cairo_surface_t* s = ArtNewSurface(36, 54);
      ArtButtonFace(s, 0, 0, 36, 54, 9, st, 0x2F5A3A, 0x112618, 600 + dir * 3 + st);
      cairo_t* cr = ArtNewContext(s);
      // The pressed arrow sits one pixel lower, at y 27 instead of 26.
      Arrowhead(cr, 18, 26 + (st == 2 ? 1 : 0), 10, dir == 0 ? -M_PI / 2 : M_PI / 2);
      GildPath(cr, 14, 40);
      cairo_destroy(cr);
      frames.push_back(s);
    }
  return ArtStrip("Options_Button_Up_Down", frames, 3, 2);
}

// Torn paper scraps pinned to the notepad; the caption sits in (24, 22, 92 x 39).
ArtPicture PaintSdButtons() {
  // Each pair is the top and bottom colour of one scrap's gradient; pin below is indexed by the
  // same b.
  const uint32_t paper[4][2] = {{0xFBF3DC, 0xEADBB4}, {0xEEF2F0, 0xD4DCD8}, {0xF3F0D8, 0xDCD8B0}, {0xFBEADF, 0xEACFC0}};
  const uint32_t pin[4] = {0xB8302A, 0x2F6A9A, 0x3A8A3A, 0xC89A2A};
  std::vector<cairo_surface_t*> frames;
  for (int b = 0; b < 4; b++)
    for (int st = 0; st < 3; st++) {
      cairo_surface_t* scrap = ArtNewSurface(140, 80);
      cairo_t* cr = ArtNewContext(scrap);
      // Hover lifts the scrap up and left by 1 pixel, and pressing pushes it down and right by
      // 1.5. The tilt alternates with b and grows by 1.4 on hover, for example from 0.02 to 0.028
      // radians.
      double off = st == 2 ? 1.5 : st == 1 ? -1 : 0;
      double tilt = (b % 2 ? -0.025 : 0.02) * (st == 1 ? 1.4 : 1);
      // The origin moves to the middle of the 140 x 80 surface, so the outline can be given as
      // +-60 by +-31 and turns about its own centre.
      cairo_translate(cr, 70 + off, 40 + off);
      cairo_rotate(cr, tilt);
      // Ragged outline: a rectangle whose edges wander a little.
      int n = 0;
      // The sides run clockwise from the top left corner. t stops short of 1, because the next
      // side supplies the corner point. The noise arguments leave out st, so the states of one
      // scrap ask for the same ragged edge.
      for (int side = 0; side < 4; side++) {
        int steps = side % 2 ? 8 : 22;
        for (int i = 0; i < steps; i++) {
          double t = i / double(steps);
          double x = 0, y = 0;
          double j = (ArtNoise(50 + b, side, i) - 0.5) * 3.2;
          if (side == 0) x = -60 + 120 * t, y = -31 + j;
          if (side == 1) x = 60 + j, y = -31 + 62 * t;
          if (side == 2) x = 60 - 120 * t, y = 31 + j;
          if (side == 3) x = -60 + j, y = 31 - 62 * t;
          if (n++ == 0) cairo_move_to(cr, x, y);
          else cairo_line_to(cr, x, y);
        }
      }
      cairo_close_path(cr);
      // k is the brightness of the paper and is applied as a black layer of opacity 1 - k: none on
      // hover, 2% normally, 6% when pressed.
      double k = st == 1 ? 1.0 : st == 2 ? 0.94 : 0.98;
      cairo_pattern_t* g = ArtLinear(0, -31, 0, 31, {{0, paper[b][0]}, {1, paper[b][1]}});
      cairo_set_source(cr, g);
      cairo_fill_preserve(cr);
      cairo_pattern_destroy(g);
      ArtSetHex(cr, 0x000000, 1 - k);
      cairo_fill_preserve(cr);
      ArtSetHex(cr, 0x7A5A3A, 0.7);
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
      // Faint ruled lines and a pin.
      ArtSetHex(cr, 0x6A8AB0, 0.18);
      for (double y = -18; y < 30; y += 12) {
        cairo_move_to(cr, -56, y);
        cairo_line_to(cr, 56, y);
      }
      cairo_stroke(cr);
      cairo_arc(cr, 0, -25, 4, 0, 2 * M_PI);
      ArtSetHex(cr, pin[b]);
      cairo_fill_preserve(cr);
      ArtSetHex(cr, 0x1A0A06);
      cairo_set_line_width(cr, 0.8);
      cairo_stroke(cr);
      ArtSetHex(cr, 0xFFFFFF, 0.7);
      cairo_arc(cr, -1.2, -26.2, 1.2, 0, 2 * M_PI);
      cairo_fill(cr);
      cairo_destroy(cr);
      ArtGrain(scrap, 0, 0, 140, 80, 0.08, 70 + b * 3 + st);
      // The result is a separate surface, so the bare scrap is destroyed right after. The shadow
      // numbers follow the state: largest on hover, smallest when pressed.
      cairo_surface_t* s = ArtWithShadow(scrap, st == 2 ? 1 : 2, st == 1 ? 4 : st == 2 ? 1 : 3,
                                         st == 1 ? 2.6 : 1.6, 0.5);
      cairo_surface_destroy(scrap);
      frames.push_back(s);
    }
  return ArtStrip("SD_Buttons", frames, 3, 2);
}

ArtPicture PaintThumbFrame() {
  const int W = 176, H = 132;
  cairo_surface_t* s = ArtNewSurface(W, H);
  cairo_t* cr = ArtNewContext(s);
  cairo_rectangle(cr, 0, 0, W, H);
  cairo_rectangle(cr, 6, 6, W - 12, H - 12);
  // With the even-odd rule the area inside both rectangles is not filled, which leaves a gold band
  // 6 pixels wide around a transparent opening.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_pattern_t* gold = ArtGold(0, 0, 0, H);
  cairo_set_source(cr, gold);
  cairo_fill(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  ArtSetHex(cr, 0x2A1406);
  cairo_set_line_width(cr, 1);
  cairo_rectangle(cr, 0.5, 0.5, W - 1, H - 1);
  cairo_rectangle(cr, 5.5, 5.5, W - 11, H - 11);
  cairo_stroke(cr);
  // Photo corners.
  for (int k = 0; k < 4; k++) {
    cairo_save(cr);
    cairo_translate(cr, k % 2 ? W - 6 : 6, k / 2 ? H - 6 : 6);
    // Same mirroring by k as in PaintOptions. The triangles start at the inner edge and reach 18
    // pixels into the opening, so they overlap its corners.
    cairo_scale(cr, k % 2 ? -1 : 1, k / 2 ? -1 : 1);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 18, 0);
    cairo_line_to(cr, 0, 18);
    cairo_close_path(cr);
    ArtSetHex(cr, 0x3A2212, 0.92);
    cairo_fill_preserve(cr);
    cairo_set_source(cr, gold);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  cairo_pattern_destroy(gold);
  cairo_destroy(cr);
  return ArtStrip("Level_Thumbs_Frame", {s});
}

// Round leather tab with a gold arrow; bRight points right.
cairo_surface_t* ArrowButton(int w, int h, int st, bool bRight, uint32_t ulTop, uint32_t ulBottom,
                             const std::string& cLabel) {
  cairo_surface_t* s = ArtNewSurface(w, h);
  ArtButtonFace(s, 0, 0, w, h, h / 2.0 - 2, st, ulTop, ulBottom, 700 + w + h + st + (bRight ? 9 : 0));
  cairo_t* cr = ArtNewContext(s);
  double dy = st == 2 ? 1 : 0;
  // Without a label the arrow fills the middle and bRight sets its direction. With a label the
  // text moves 7 pixels left to make room for a small arrow that points right whatever bRight
  // says; at w = 80 they are placed at x 33 and 65.
  if (cLabel.empty()) {
    Arrowhead(cr, w / 2.0, h / 2.0 - 1 + dy, std::min(w, h) * 0.26, bRight ? 0 : M_PI);
    GildPath(cr, h * 0.2, h * 0.8);
  } else {
    ArtSelectFont(cr, "Z003", h * 0.5);
    ArtGildedText(cr, cLabel, w / 2.0 - 7, h * 0.64 + dy, 1.2);
    Arrowhead(cr, w - 15, h / 2.0 - 1 + dy, 6, 0);
    GildPath(cr, h * 0.3, h * 0.7);
  }
  cairo_destroy(cr);
  return s;
}

ArtPicture PaintHighScoreButtons() {
  std::vector<cairo_surface_t*> frames;
  for (int dir = 0; dir < 2; dir++)
    for (int st = 0; st < 3; st++) frames.push_back(ArrowButton(46, 34, st, dir == 1, 0x5E2A6A, 0x24082A, ""));
  return ArtStrip("HighScore_Buttons", frames, 3, 2);
}

}  // namespace

// Only registers names and functions; nothing is painted until an entry's function is called. Each
// entry name equals the name its painter gives to ArtStrip, so change both together.
void ArtAddDialogPainters(std::vector<ArtEntry>& raEntries) {
  raEntries.push_back({"Options", PaintOptions});
  raEntries.push_back({"Options_Buttons", PaintOptionsButtons});
  raEntries.push_back({"Options_Slider", PaintOptionsSlider});
  raEntries.push_back({"Options_Button_Up_Down", PaintUpDown});
  raEntries.push_back({"SD_Buttons", PaintSdButtons});
  raEntries.push_back({"Level_Thumbs_Frame", PaintThumbFrame});
  raEntries.push_back({"HighScore_Buttons", PaintHighScoreButtons});
  const char* states[3] = {"Normal", "Hover", "Down"};
  for (int st = 0; st < 3; st++) {
    for (int right = 0; right < 2; right++) {
      std::string n = std::string(right ? "Help_Right_Button_" : "Help_Left_Button_") + states[st];
      // The captures are copies because n, st and right are gone by the time the painter runs.
      // Unlike the strips above, each state becomes a picture of its own with a single frame.
      raEntries.push_back({n, [n, st, right] {
                             return ArtStrip(n, {ArrowButton(60, 48, st, right, 0x7A3A1E, 0x3A160A, "")});
                           }});
    }
    std::string lower = states[st];
    // Lowers the first letter by ASCII arithmetic, which needs a capital there: "Hover" gives
    // story_button_hover.
    lower[0] = char(lower[0] - 'A' + 'a');
    std::string n = "story_button_" + lower;
    raEntries.push_back({n, [n, st] {
                           return ArtStrip(n, {ArrowButton(80, 48, st, true, 0x7A3A1E, 0x3A160A, "Next")});
                         }});
  }
}
