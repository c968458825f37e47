/*
 * Draws the shopkeeper in three separate pieces, body, arm and head, each placed by the caller and
 * scaled by the head radius r, so one set of proportions serves all scenes. Callers paint body
 * first, then arms, then head, so that the head covers the neck and stays in front. The pieces
 * share the colour constants and a small quill helper, used in the hair, the apron pocket and the
 * hand. The head sets its own random seed, while body and arm use the state of the brush they are
 * given, so a caller wanting repeatable lines seeds that brush.
 */
#include "Zelmie.h"

#include <cmath>

// Base colours; the lighter and darker tones of hair, skin and cloth are derived from them with
// Shade, so a change here carries through.
const Rgb ZELMIE_HAIR = {0.72, 0.34, 0.18};
const Rgb ZELMIE_SKIN = {0.97, 0.85, 0.76};
const Rgb ZELMIE_DRESS = {0.24, 0.42, 0.31};
const Rgb ZELMIE_APRON = {0.95, 0.91, 0.82};

// Draws a feather from its point (x0, y0) to its tip (x1, y1), with w as the half width of the
// broader side. The two ends have to differ, since the direction is divided by their distance.
static void Quill(Brush& b, double x0, double y0, double x1, double y1, double w)
{
    double dx = x1 - x0, dy = y1 - y0, len = std::sqrt(dx * dx + dy * dy);
    double nx = -dy / len, ny = dx / len;
    Poly vane;
    for (int i = 0; i <= 8; i++)
    {
        // The vane covers the last three quarters of the shaft. Its half width follows a sine from
        // about 0.1 w at the start through nearly w in the middle to 0.2 w at the tip, so neither
        // end closes to a sharp point.
        double t = 0.25 + 0.75 * i / 8.0, wd = w * std::sin(M_PI * (t - 0.25) / 0.75 * 0.9 + 0.1);
        vane.push_back({x0 + dx * t + nx * wd, y0 + dy * t + ny * wd});
    }
    // Walks back along the other side at 0.7 of the width, which closes the outline in order and
    // makes the feather lopsided.
    for (int i = 8; i >= 0; i--)
    {
        double t = 0.25 + 0.75 * i / 8.0, wd = w * 0.7 * std::sin(M_PI * (t - 0.25) / 0.75 * 0.9 + 0.1);
        vane.push_back({x0 + dx * t - nx * wd, y0 + dy * t - ny * wd});
    }
    b.Shape(vane, Hex(0xF8F4EA), 1.0);
    b.Stroke({{x0 + dx * 0.7 + nx * w * 0.8, y0 + dy * 0.7 + ny * w * 0.8}, {x1, y1}}, Hex(0x4A6AA8), w * 0.5, 0.6,
             false);
    b.Line(x0, y0, x1, y1, Hex(0x8A7A5A), 1.1);
}

void ZelmieHead(Brush& b, double cx, double cy, double r, const ZelmieLook& look)
{
    double t = look.turn;
    double fx = cx - t * r * 0.12; // the face shifts as the head turns
    // The same seed on every call gives the head the same wobble whatever the brush drew before,
    // so blink, smile and turn variants keep matching outlines for the parts that do not change.
    Rng rng(SeedOf("zelmie-head"));
    Brush hb = b;
    hb.rng = rng;
    // Bun and quill behind the head.
    Quill(hb, cx + r * 0.2 + t * r * 0.15, cy - r * 0.95, cx + r * 0.95 + t * r * 0.1, cy - r * 1.55, r * 0.16);
    hb.Shape(Brush::Ellipse(cx + t * r * 0.2, cy - r * 1.0, r * 0.5, r * 0.42), Shade(ZELMIE_HAIR, 0.95), 1.2);
    hb.Stroke(Brush::Arc(cx + t * r * 0.2, cy - r * 1.0, r * 0.3, r * 0.24, 200, 480), Shade(ZELMIE_HAIR, 0.7), 1.2,
              0.8);
    // Back of the hair.
    hb.Shape(Brush::Ellipse(cx + t * r * 0.1, cy - r * 0.1, r * 1.12, r * 1.08), ZELMIE_HAIR, 1.4);
    // Side locks down to the chin.
    for (int k = -1; k <= 1; k += 2)
    {
        // When the head turns, the left lock moves in and the right one slightly out. For r = 36
        // at full turn they sit 25.2 and 36 pixels from the centre, instead of 34.2 each.
        double sx = cx + k * r * (0.95 - (k < 0 ? t * 0.25 : -t * 0.05));
        hb.Shape({{sx - r * 0.18, cy - r * 0.2}, {sx + r * 0.18, cy - r * 0.2}, {sx + k * r * 0.08, cy + r * 0.75},
                  {sx - k * r * 0.05, cy + r * 0.85}},
                 Shade(ZELMIE_HAIR, 1.05), 1.1);
    }
    // Face.
    Poly face = {{fx - r * 0.86, cy - r * 0.25}, {fx - r * 0.8, cy + r * 0.35}, {fx - r * 0.45, cy + r * 0.85},
                 {fx, cy + r * 1.0},          {fx + r * 0.45, cy + r * 0.85}, {fx + r * 0.8, cy + r * 0.35},
                 {fx + r * 0.86, cy - r * 0.25}, {fx + r * 0.6, cy - r * 0.8}, {fx, cy - r * 0.92},
                 {fx - r * 0.6, cy - r * 0.8}};
    // A full turn narrows the face to 88 percent about its own middle; the height is kept.
    if (t > 0)
        face = Brush::Scaled(face, fx, cy, 1 - 0.12 * t, 1);
    hb.Shape(face, ZELMIE_SKIN, 1.3);
    // The shifts add up: for r = 36 at full turn the face moves 4.3 pixels and the features
    // another 7.2, about 11.5 in all, which makes the head look round.
    double lx = fx - t * r * 0.2; // features look left
    // Fringe swept to one side.
    hb.Shape({{fx - r * 0.9, cy - r * 0.15}, {fx - r * 0.75, cy - r * 0.75}, {fx - r * 0.1, cy - r * 1.02},
              {fx + r * 0.65, cy - r * 0.82}, {fx + r * 0.92, cy - r * 0.2}, {fx + r * 0.55, cy - r * 0.5},
              {fx + r * 0.05, cy - r * 0.45}, {fx - r * 0.45, cy - r * 0.58}},
             ZELMIE_HAIR, 1.2);
    // Blush and freckles.
    for (int k = -1; k <= 1; k += 2)
    {
        hb.Glow(lx + k * r * 0.5, cy + r * 0.38, r * 0.25, Hex(0xF08A80), 0.45);
        for (int f = 0; f < 3; f++)
            hb.Dot(lx + k * r * (0.38 + 0.1 * f), cy + r * (0.25 + 0.06 * (f % 2)), r * 0.025, Hex(0xB0704A), 0.7);
    }
    // Brows.
    for (int k = -1; k <= 1; k += 2)
        hb.Stroke(Brush::Arc(lx + k * r * 0.36, cy - r * 0.2, r * 0.17, r * 0.08, 200, 340), Shade(ZELMIE_HAIR, 0.6),
                  r * 0.05);
    // Eyes.
    double ey = cy + r * 0.05;
    for (int k = -1; k <= 1; k += 2)
    {
        double ex = lx + k * r * 0.36;
        // A closed eye is one downward curve on bare skin. The other two states paint the whole
        // eye first and then differ in the lid.
        if (look.eyes == 2)
        {
            hb.Stroke(Brush::Arc(ex, ey - r * 0.02, r * 0.15, r * 0.09, 15, 165), INK, r * 0.06);
        }
        else
        {
            hb.Fill(Brush::Ellipse(ex, ey, r * 0.13, r * 0.16), Hex(0xFFFFFF));
            hb.Fill(Brush::Ellipse(ex - t * r * 0.04, ey + r * 0.01, r * 0.1, r * 0.13), Hex(0x4A3A2C));
            hb.Dot(ex - t * r * 0.04, ey + r * 0.02, r * 0.05, INK);
            hb.Dot(ex + r * 0.04 - t * r * 0.04, ey - r * 0.05, r * 0.035, Hex(0xFFFFFF));
            // Half closed is made by covering the upper half of the finished eye with skin colour.
            // The lid line drawn below then sits at the lower edge of this patch instead of near
            // the top of the eye.
            if (look.eyes == 1)
                hb.Fill({{ex - r * 0.16, ey - r * 0.19}, {ex + r * 0.16, ey - r * 0.19}, {ex + r * 0.16, ey + r * 0.01},
                         {ex - r * 0.16, ey + r * 0.01}},
                        ZELMIE_SKIN, 1, false);
            double lidY = look.eyes == 1 ? ey + r * 0.01 : ey - r * 0.12;
            hb.Stroke(Brush::Arc(ex, lidY + r * 0.1, r * 0.15, r * 0.12, 200, 340), INK, r * 0.055);
        }
        hb.Line(ex + k * r * 0.13, ey - r * (look.eyes == 2 ? 0.0 : 0.09), ex + k * r * 0.2,
                ey - r * (look.eyes == 2 ? 0.03 : 0.15), INK, r * 0.04);
    }
    // Nose and mouth.
    hb.Stroke(Brush::Arc(lx - t * r * 0.05, cy + r * 0.3, r * 0.06, r * 0.05, 0, 160), Hex(0xC08070), r * 0.04);
    double my = cy + r * 0.52;
    if (look.smile == 2)
    {
        // Angles from 0 to 180 run through the lower half, since y grows downwards, so the filled
        // arc is an open smile. The flatter white arc over it forms the teeth.
        hb.Fill(Brush::Arc(lx, my - r * 0.02, r * 0.2, r * 0.16, 0, 180), Hex(0x9A3A3A));
        hb.Fill(Brush::Arc(lx, my - r * 0.02, r * 0.16, r * 0.06, 0, 180), Hex(0xFFFFFF));
        hb.Stroke(Brush::Arc(lx, my - r * 0.02, r * 0.2, r * 0.16, 0, 180), INK, r * 0.04);
    }
    else
        hb.Stroke(Brush::Arc(lx, my - r * 0.06, r * (look.smile ? 0.2 : 0.13), r * (look.smile ? 0.12 : 0.06), 15, 165),
                  INK, r * 0.05);
}

void ZelmieBody(Brush& b, double cx, double neckY, double bottomY, double r)
{
    b.Shape(Brush::Rect(cx - r * 0.22, neckY - r * 0.3, r * 0.44, r * 0.5), Shade(ZELMIE_SKIN, 0.95), 1.1, false);
    // The waist lies 1.9 r below the neck, and bottomY has to be lower still or the skirt would
    // fold upwards. In the shop that is 249 against a bottom of 372.
    double sh = r * 1.15, waist = neckY + r * 1.9;
    Poly torso = {{cx - sh * 0.45, neckY},     {cx + sh * 0.45, neckY},  {cx + sh, neckY + r * 0.35},
                  {cx + sh * 0.8, waist},      {cx + sh * 1.15, bottomY}, {cx - sh * 1.15, bottomY},
                  {cx - sh * 0.8, waist},      {cx - sh, neckY + r * 0.35}};
    b.Shape(torso, ZELMIE_DRESS, 1.4);
    // Puffed shoulders.
    for (int k = -1; k <= 1; k += 2)
        b.Shape(Brush::Ellipse(cx + k * sh * 0.9, neckY + r * 0.32, r * 0.34, r * 0.28), Shade(ZELMIE_DRESS, 1.1), 1.1);
    // Apron: a narrow bib, a ribbon at the waist, a wider skirt with a pocket.
    Poly bib = {{cx - r * 0.42, neckY + r * 0.55}, {cx + r * 0.42, neckY + r * 0.55}, {cx + r * 0.5, waist},
                {cx - r * 0.5, waist}};
    b.Shape(bib, ZELMIE_APRON, 1.2, false);
    b.Line(cx - r * 0.42, neckY + r * 0.58, cx - sh * 0.42, neckY + 1, Shade(ZELMIE_APRON, 0.88), r * 0.07);
    b.Line(cx + r * 0.42, neckY + r * 0.58, cx + sh * 0.42, neckY + 1, Shade(ZELMIE_APRON, 0.88), r * 0.07);
    b.Shape({{cx - r * 0.62, waist}, {cx + r * 0.62, waist}, {cx + r * 0.95, bottomY}, {cx - r * 0.95, bottomY}},
            ZELMIE_APRON, 1.2, false);
    // The ribbon goes over both bib and skirt and hides the seam where they meet at the waist.
    b.Shape(Brush::Rect(cx - r * 0.72, waist - r * 0.08, r * 1.44, r * 0.18), Hex(0xA8443A), 1.0, false);
    b.Shape(Brush::Rect(cx + r * 0.05, waist + r * 0.45, r * 0.42, r * 0.34), Shade(ZELMIE_APRON, 0.94), 1.0, false);
    Quill(b, cx + r * 0.2, waist + r * 0.6, cx + r * 0.55, waist - r * 0.1, r * 0.09);
    // Round white collar.
    b.Shape({{cx - r * 0.5, neckY - 1}, {cx - r * 0.42, neckY + r * 0.3}, {cx, neckY + r * 0.18},
             {cx + r * 0.42, neckY + r * 0.3}, {cx + r * 0.5, neckY - 1}, {cx, neckY + r * 0.05}},
            Hex(0xFBF6EA), 1.0);
}

void ZelmieArm(Brush& b, Pt shoulder, Pt elbow, Pt hand, double r, bool bQuill)
{
    double w = r * 0.36;
    // Upper arm and forearm stroke apart, so a moving forearm leaves the upper arm's pixels alone.
    b.Stroke({shoulder, elbow}, INK, w + 2.6, 0.9, false);
    b.Stroke({elbow, hand}, INK, w + 2.6, 0.9, false);
    // Both dark strokes are down before either coloured one, so no ink line crosses the elbow. The
    // dark ones are 2.6 wider, which leaves an outline of 1.3 pixels on each side.
    b.Stroke({shoulder, elbow}, Shade(ZELMIE_DRESS, 1.08), w, 1.0, false);
    b.Stroke({elbow, hand}, Shade(ZELMIE_DRESS, 1.08), w, 1.0, false);
    // Cuff.
    double dx = hand.x - elbow.x, dy = hand.y - elbow.y, len = std::sqrt(dx * dx + dy * dy);
    // Steps back from the hand along the forearm's direction, so elbow and hand must not coincide.
    // For r = 36 the cuff runs from 6.5 to 1.8 pixels before the hand point.
    Pt cuff = {hand.x - dx / len * r * 0.18, hand.y - dy / len * r * 0.18};
    b.Line(cuff.x, cuff.y, hand.x - dx / len * r * 0.05, hand.y - dy / len * r * 0.05, INK, w + 2.2);
    b.Line(cuff.x, cuff.y, hand.x - dx / len * r * 0.05, hand.y - dy / len * r * 0.05, ZELMIE_APRON, w);
    b.Shape(Brush::Ellipse(hand.x + dx / len * r * 0.08, hand.y + dy / len * r * 0.08, r * 0.2, r * 0.2), ZELMIE_SKIN,
            1.1);
    // The quill follows the forearm, leaning a little right and up, and reaches 0.9 r past the
    // hand. It goes last, so it lies over the fingers. A longer reach here also needs larger wave
    // patches in the shop.
    if (bQuill)
        Quill(b, hand.x - dx / len * r * 0.1, hand.y + r * 0.05, hand.x + dx / len * r * 0.9 + r * 0.2,
              hand.y + dy / len * r * 0.9 - r * 0.1, r * 0.14);
}
