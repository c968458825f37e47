/*
 * Paints people, animals and props from simple shapes. Most figures set up an Xf, which puts the
 * origin at the given point, often the ground between the feet; from there on numbers are local
 * units with negative y going up, until the Xf's scope ends. Figures seen from the side face right
 * until bFlip mirrors them. The order of calls is the depth order: later paint covers earlier
 * paint, and many joints are hidden that way. Blob draws on the brush's generator, so adding or
 * moving one changes the wobble of what follows.
 */
#include "Figures.h"

#include <cmath>

static const Rgb WHITE = {1, 1, 1};
static const Rgb CHEEK = {0.95, 0.55, 0.55};

// Cairo applies the last call first, so a point is scaled and mirrored, then turned, then moved.
// With x = 100, s = 2 and bFlip, the local point (10, 0) lands at 80. As the turn follows the
// mirroring, deg turns the same way on screen for both facings. s mustn't be 0: cairo rejects such
// a scale and the context stays in error.
Xf::Xf(Brush& b, double x, double y, double s, bool bFlip, double deg) : mpCr(b.cr)
{
    cairo_save(mpCr);
    cairo_translate(mpCr, x, y);
    if (deg != 0)
        cairo_rotate(mpCr, deg * M_PI / 180.0);
    cairo_scale(mpCr, bFlip ? -s : s, s);
}

// Undoes the save in the constructor, so Xf objects on one context must end in reverse order of
// creation, as nested scopes do.
Xf::~Xf() { cairo_restore(mpCr); }

// A soft shadow where a figure stands, so it sits on the ground rather than floating.
static void Shadow(Brush& b, double w)
{
    // Lies at the local origin, so it has to follow the Xf and come before the body that covers
    // it.
    b.Fill(Brush::Ellipse(0, -1, w, w * 0.16), {0.1, 0.08, 0.05}, 0.16);
}

// All sizes are fractions of the head radius r, so a face fits any head. look slides the features
// sideways by 0.18 r per unit: 1.8 for r = 10 and look = 1. The nose moves 1.3 times as far as the
// rest, which makes the head seem to turn.
void Face(Brush& b, double cx, double cy, double r, double look, double smile, bool bClosed, bool bLashes)
{
    double ex = r * 0.36, ey = cy + r * 0.02, lx = look * r * 0.18;
    b.Glow(cx - r * 0.52 + lx, cy + r * 0.35, r * 0.28, CHEEK, 0.45);
    b.Glow(cx + r * 0.52 + lx, cy + r * 0.35, r * 0.28, CHEEK, 0.45);
    for (int k = -1; k <= 1; k += 2)
    {
        double x = cx + k * ex + lx;
        if (bClosed)
            b.Stroke(Brush::Arc(x, ey - r * 0.02, r * 0.13, r * 0.08, 20, 160), INK, r * 0.06);
        else
        {
            b.Fill(Brush::Ellipse(x, ey, r * 0.1, r * 0.13), INK);
            // The glint isn't multiplied by k, so it falls on the same side of both eyes, as from
            // one light; the lashes are, so they point outwards.
            b.Dot(x + r * 0.035, ey - r * 0.05, r * 0.035, WHITE);
        }
        if (bLashes)
            b.Line(x + k * r * 0.1, ey - r * 0.1, x + k * r * 0.18, ey - r * 0.16, INK, r * 0.04);
    }
    b.Stroke(Brush::Arc(cx + lx * 1.3, cy + r * 0.2, r * 0.07, r * 0.06, 0, 180), Shade(INK, 1.4), r * 0.04, 0.7);
    // Three mouths: from 1.5 up an open one, above 0.2 a curve whose depth grows with smile (1.4
    // for r = 10 and smile = 1), otherwise a straight line. Negative values give that line too,
    // not a frown.
    if (smile >= 1.5)
        b.Fill(Brush::Arc(cx + lx, cy + r * 0.42, r * 0.2, r * 0.16, 0, 180), Hex(0xA84848));
    else if (smile > 0.2)
        b.Stroke(Brush::Arc(cx + lx, cy + r * 0.36, r * 0.2, r * 0.14 * smile, 20, 160), INK, r * 0.055);
    else
        b.Line(cx + lx - r * 0.13, cy + r * 0.45, cx + lx + r * 0.13, cy + r * 0.45, INK, r * 0.05);
}

// deg counts from an arm hanging straight down: 0 puts the hand at (sx, sy + len), 90 at (sx +
// len, sy), and small negative values swing it towards -x. The middle point lies halfway on the
// same line, so the elbow doesn't bend.
static void Arm(Brush& b, double sx, double sy, double len, double deg, Rgb sleeve, Rgb skin, double w)
{
    double a = (90 - deg) * M_PI / 180.0;
    double ex = sx + std::cos(a) * len * 0.5, ey = sy + std::sin(a) * len * 0.5;
    double hx = sx + std::cos(a) * len, hy = sy + std::sin(a) * len;
    // The ink goes under the sleeve, 2.4 wider, and shows as a rim of 1.2 on each side. Several
    // tails and necks below are outlined the same way.
    b.Stroke({{sx, sy}, {ex, ey}, {hx, hy}}, INK, w + 2.4, 0.85, false);
    b.Stroke({{sx, sy}, {ex, ey}, {hx, hy}}, sleeve, w, 1.0, false);
    b.Shape(Brush::Ellipse(hx, hy, w * 0.55, w * 0.55), skin, 1.0);
}

// Builds the body from fractions of p.h. With h = 100 the head radius is 12, its centre at -88,
// the neck at -76.6 and the hips at -42. x and y give the point between the feet, which deg also
// turns about.
void DrawPerson(Brush& b, const Person& p, double x, double y, double s, bool bFlip, double deg)
{
    Xf t(b, x, y, s, bFlip, deg);
    // A tilted figure gets no shadow, as it would tilt along with the body.
    if (deg == 0)
        Shadow(b, p.h * 0.2);
    double h = p.h, r = h * 0.12;
    double headY = -h + r, neckY = headY + r * 0.95, hipY = -h * 0.42;
    double shW = h * 0.13;
    // Legs.
    double legTop = p.bDress ? -h * 0.16 : hipY;
    // Under a dress the legs start at -0.16 h, just above the hem at -0.14 h, so the skirt hides
    // their tops. They stop at -0.04 h, where the shoes, reaching up to -0.055 h, cover the ends.
    for (int k = -1; k <= 1; k += 2)
    {
        b.Shape(Brush::Rect(k * h * 0.06 - h * 0.03, legTop, h * 0.06, -legTop - h * 0.04),
                p.bDress ? p.skin : p.bottom, 1.1, false);
        b.Shape(Brush::Ellipse(k * h * 0.065 + k * h * 0.015, -h * 0.025, h * 0.055, h * 0.03), Hex(0x4A3328), 1.0);
    }
    // Long hair hangs behind the body.
    if (p.iHair == 1)
        b.Shape({{-r * 1.05, headY}, {r * 1.05, headY}, {r * 1.25, neckY + h * 0.14}, {-r * 1.25, neckY + h * 0.14}},
                p.hair, 1.2);
    if (p.bDress)
        b.Shape({{-shW, neckY + 2}, {shW, neckY + 2}, {h * 0.1, hipY}, {h * 0.24, -h * 0.14}, {-h * 0.24, -h * 0.14},
                 {-h * 0.1, hipY}},
                p.top, 1.4);
    if (p.bDress)
        b.Line(-h * 0.1, hipY + h * 0.01, h * 0.1, hipY + h * 0.01, Shade(p.top, 0.7), h * 0.025);
    else
    {
        b.Shape(Brush::Rect(-h * 0.11, hipY - 2, h * 0.22, h * 0.1), p.bottom, 1.2, false);
        b.Shape({{-shW, neckY + 2}, {shW, neckY + 2}, {h * 0.12, hipY + h * 0.04}, {-h * 0.12, hipY + h * 0.04}},
                p.top, 1.4);
        b.Line(-h * 0.12, hipY + h * 0.02, h * 0.12, hipY + h * 0.02, Hex(0x5A3A22), h * 0.025);
    }
    // armL is negated so that a positive angle lifts either arm away from the body. The darker
    // sleeves set the arms off against the same colour of the top.
    Arm(b, -shW * 0.9, neckY + h * 0.05, h * 0.34, -p.armL, Shade(p.top, 0.9), p.skin, h * 0.06);
    Arm(b, shW * 0.9, neckY + h * 0.05, h * 0.34, p.armR, Shade(p.top, 0.9), p.skin, h * 0.06);
    // Head.
    b.Shape(Brush::Ellipse(0, headY, r, r * 1.05), p.skin, 1.3);
    if (p.bBeard)
        b.Shape({{-r * 0.85, headY + r * 0.1}, {r * 0.85, headY + r * 0.1}, {r * 0.5, headY + r * 1.3},
                 {0, headY + r * 1.6}, {-r * 0.5, headY + r * 1.3}},
                p.hair, 1.2);
    // The face goes on after the beard so the mouth stays visible. A beard fixes the smile at 0.6,
    // whatever p.smile says, and bDress also decides the lashes.
    Face(b, 0, headY, r, p.look, p.bBeard ? 0.6 : p.smile, p.bEyesClosed, p.bDress);
    // Styles 0 and 1 share one cap; the length of style 1 was already painted behind the body. 2
    // adds a bun, 3 gives two tufts at the sides and leaves the top bare, and any other value gets
    // curls.
    switch (p.iHair)
    {
    case 0:
    case 1:
        b.Shape({{-r * 1.05, headY + r * 0.1}, {-r * 0.9, headY - r * 0.75}, {0, headY - r * 1.12},
                 {r * 0.9, headY - r * 0.75}, {r * 1.05, headY + r * 0.1}, {r * 0.6, headY - r * 0.45},
                 {-r * 0.2, headY - r * 0.5}},
                p.hair, 1.2);
        break;
    case 2:
        b.Shape(Brush::Ellipse(0, headY - r * 1.15, r * 0.45, r * 0.38), p.hair, 1.1);
        b.Shape({{-r * 1.02, headY}, {-r * 0.8, headY - r * 0.8}, {0, headY - r * 1.08}, {r * 0.8, headY - r * 0.8},
                 {r * 1.02, headY}, {r * 0.5, headY - r * 0.55}, {-r * 0.5, headY - r * 0.55}},
                p.hair, 1.2);
        break;
    case 3:
        b.Shape(Brush::Ellipse(-r * 0.9, headY - r * 0.1, r * 0.25, r * 0.4), p.hair, 1.0);
        b.Shape(Brush::Ellipse(r * 0.9, headY - r * 0.1, r * 0.25, r * 0.4), p.hair, 1.0);
        break;
    default:
        for (int k = 0; k < 7; k++)
        {
            // Runs from 1.05 pi to 1.95 pi over the seven curls. Sine is negative there and
            // negative y is up, so they follow the top of the head.
            double a = M_PI * (1.05 + k * 0.15);
            b.Shape(Brush::Ellipse(std::cos(a) * r * 0.92, headY + std::sin(a) * r * 0.92, r * 0.33, r * 0.3), p.hair,
                    1.0);
        }
    }
    // Hat and crown come after the hair so that they sit on it. Both flags may be set; the crown
    // then goes over the hat.
    if (p.bHat)
    {
        b.Shape(Brush::Ellipse(0, headY - r * 0.7, r * 1.5, r * 0.28), p.hat, 1.2);
        b.Shape({{-r * 0.8, headY - r * 0.75}, {-r * 0.7, headY - r * 1.7}, {r * 0.7, headY - r * 1.7},
                 {r * 0.8, headY - r * 0.75}},
                p.hat, 1.2, false);
    }
    if (p.bCrown)
        b.Shape({{-r * 0.7, headY - r * 0.8}, {-r * 0.75, headY - r * 1.5}, {-r * 0.35, headY - r * 1.15},
                 {0, headY - r * 1.65}, {r * 0.35, headY - r * 1.15}, {r * 0.75, headY - r * 1.5},
                 {r * 0.7, headY - r * 0.8}},
                Hex(0xF2C232), 1.2, false);
}

void Frog(Brush& b, double x, double y, double s, bool bFlip, bool bCrown, Rgb c)
{
    Xf t(b, x, y, s, bFlip);
    Shadow(b, 38);
    for (int k = -1; k <= 1; k += 2)
        b.Shape(Brush::Ellipse(k * 24, -8, 16, 9), Shade(c, 0.85), 1.2);
    b.Shape(b.Blob(0, -26, 32, 24, 0.03), c, 1.4);
    b.Wash(Brush::Ellipse(0, -18, 20, 13), Hex(0xE8E4A8), 0.8);
    for (int k = -1; k <= 1; k += 2)
    {
        b.Shape(Brush::Ellipse(k * 15, -48, 10, 10), c, 1.2);
        b.Shape(Brush::Ellipse(k * 15, -49, 6.5, 6.5), WHITE, 0.8);
        b.Dot(k * 15 + 1.5, -48.5, 3.2, INK);
        b.Shape(Brush::Ellipse(k * 10, -4, 8, 5), Shade(c, 0.9), 1.0);
    }
    b.Stroke(Brush::Arc(0, -36, 16, 8, 20, 160), INK, 1.6);
    b.Glow(-19, -32, 6, CHEEK, 0.4);
    b.Glow(19, -32, 6, CHEEK, 0.4);
    if (bCrown)
        b.Shape({{-11, -55}, {-12, -70}, {-5, -62}, {0, -73}, {5, -62}, {12, -70}, {11, -55}}, Hex(0xF2C232), 1.1, false);
}

void Hare(Brush& b, double x, double y, double s, bool bFlip, bool bRunning, bool bSleeping)
{
    Xf t(b, x, y, s, bFlip);
    Shadow(b, 40);
    Rgb fur = Hex(0xB89068), belly = Hex(0xEEDDC4);
    // Sleeping wins over running: this branch paints a whole animal of its own and returns.
    if (bSleeping)
    {
        b.Shape(b.Blob(0, -18, 40, 18, 0.03), fur, 1.4);
        b.Shape(Brush::Ellipse(34, -22, 15, 13), fur, 1.3);
        // The pivot (30, -30) is near the ear's root rather than its centre, so the ear folds down
        // as if hinged. The other rotated ears below work the same way.
        b.Shape(Brush::Rotated(Brush::Ellipse(30, -44, 6, 22), 30, -30, -70), fur, 1.2);
        b.Stroke(Brush::Arc(38, -24, 4, 3, 20, 160), INK, 1.4);
        b.Shape(Brush::Ellipse(-40, -20, 8, 7), WHITE, 1.0);
        b.Font("Z003", 18);
        b.Text("z", 56, -44, INK);
        b.Font("Z003", 13);
        b.Text("z", 66, -58, INK);
        return;
    }
    // A runner's tilt goes into the body and both ears: the ears stand at -12 and 10 degrees, or
    // at -24 and -2 with the lean added.
    double lean = bRunning ? -12 : 0;
    if (bRunning)
    {
        b.Shape(Brush::Rotated(Brush::Ellipse(-30, -14, 22, 6), -30, -14, 25), Shade(fur, 0.85), 1.1);
        b.Shape(Brush::Rotated(Brush::Ellipse(26, -12, 16, 5), 26, -12, -30), Shade(fur, 0.85), 1.1);
    }
    else
        for (int k = -1; k <= 1; k += 2)
            b.Shape(Brush::Ellipse(k * 12, -4, 10, 5), Shade(fur, 0.85), 1.0);
    b.Shape(Brush::Rotated(b.Blob(0, -32, 26, 22, 0.03), 0, -32, lean), fur, 1.4);
    b.Wash(Brush::Ellipse(6, -28, 12, 14), belly, 0.8);
    b.Shape(Brush::Ellipse(-26, -34, 7, 7), WHITE, 1.0);
    // Head parts are placed from hx and hy, so the head can be moved as one. The ears come first
    // and their roots end up behind it.
    double hx = 18, hy = -62;
    b.Shape(Brush::Rotated(Brush::Ellipse(hx - 6, hy - 30, 6, 24), hx - 6, hy - 10, -12 + lean), fur, 1.2);
    b.Shape(Brush::Rotated(Brush::Ellipse(hx + 5, hy - 30, 6, 24), hx + 5, hy - 10, 10 + lean), fur, 1.2);
    b.Shape(Brush::Ellipse(hx, hy, 15, 14), fur, 1.3);
    b.Dot(hx + 6, hy - 2, 2.4, INK);
    b.Dot(hx + 14, hy + 3, 2.0, Hex(0xC06070));
    b.Stroke(Brush::Arc(hx + 8, hy + 6, 4, 3, 20, 160), INK, 1.1);
    b.Glow(hx + 3, hy + 5, 4, CHEEK, 0.4);
    for (int k = 0; k < 2; k++)
        b.Line(hx + 14, hy + 4 + k * 2, hx + 24, hy + 1 + k * 4, INK, 0.6, 0.6);
    if (!bRunning)
        b.Shape(Brush::Ellipse(14, -30, 5, 9), fur, 1.0);
}

void Tortoise(Brush& b, double x, double y, double s, bool bFlip)
{
    Xf t(b, x, y, s, bFlip);
    Shadow(b, 48);
    Rgb skin = Hex(0x9AAA62), shell = Hex(0x8A6A3A);
    for (int k = -1; k <= 1; k += 2)
        b.Shape(Brush::Ellipse(k * 22, -5, 8, 7), skin, 1.1);
    b.Shape({{28, -16}, {44, -26}, {54, -24}, {58, -16}, {52, -10}, {30, -8}}, skin, 1.2);
    b.Dot(50, -19, 1.8, INK);
    b.Stroke(Brush::Arc(52, -14, 4, 2, 20, 140), INK, 0.9);
    // The dome is the upper half of an ellipse and ends flat at y = -8; the strip painted last,
    // from -10 to -5, covers that edge.
    Poly dome = Brush::Arc(0, -8, 36, 30, 180, 360);
    b.Shape(dome, shell, 1.5);
    // Six points and no smoothing turn the ellipse into a hexagon. The middle plate sits 6 higher,
    // at -26 against -20, to follow the curve of the dome.
    for (int k = -1; k <= 1; k++)
        b.Ink(Brush::Ellipse(k * 17, -20 - (k == 0) * 6, 8, 7, 6), true, 1.0, false, 0.6);
    b.Shape(Brush::Rect(-38, -10, 76, 5), Shade(shell, 1.2), 1.1, false);
}

void Cat(Brush& b, double x, double y, double s, bool bFlip, bool bFiddle, Rgb c)
{
    Xf t(b, x, y, s, bFlip);
    Shadow(b, 28);
    b.Stroke({{-16, -8}, {-34, -18}, {-36, -40}, {-28, -48}}, INK, 8.5);
    b.Stroke({{-16, -8}, {-34, -18}, {-36, -40}, {-28, -48}}, c, 6);
    if (bFiddle)
    {
        // Standing on its hind legs, playing.
        for (int k = -1; k <= 1; k += 2)
            b.Shape(Brush::Rect(k * 8 - 4, -22, 8, 22), c, 1.1, false);
        b.Shape(b.Blob(0, -42, 17, 24, 0.03), c, 1.3);
        b.Wash(Brush::Ellipse(2, -38, 9, 14), Hex(0xF6E8D2), 0.9);
        b.Shape(Brush::Rotated(Brush::Ellipse(14, -58, 12, 7), 14, -58, -35), Hex(0x9A5A2A), 1.2);
        b.Shape(Brush::Rotated(Brush::Rect(18, -76, 4, 22), 20, -66, -35), Hex(0x4A2E1E), 0.8, false);
        b.Line(-14, -72, 34, -46, Hex(0xE8D8B0), 1.6);
        b.Ink({{-14, -72}, {34, -46}}, false, 0.8);
    }
    else
    {
        b.Shape(b.Blob(0, -22, 22, 22, 0.03), c, 1.3);
        b.Wash(Brush::Ellipse(4, -16, 11, 13), Hex(0xF6E8D2), 0.9);
        for (int k = -1; k <= 1; k += 2)
            b.Shape(Brush::Ellipse(k * 9, -3, 7, 4), c, 1.0);
    }
    // Only the height of the head depends on the pose from here on, so ears, whiskers and mouth
    // serve both.
    double hy = bFiddle ? -76 : -52;
    // 5.0 and not 5: k is an int, and a braced Pt refuses an int variable where it wants a double.
    // The same holds for 14.0 and -20.0 in figures further down.
    for (int k = -1; k <= 1; k += 2)
        b.Shape({{k * 5.0, hy - 10}, {k * 14.0, hy - 24}, {k * 16.0, hy - 4}}, c, 1.1, false);
    b.Shape(Brush::Ellipse(0, hy, 16, 14), c, 1.3);
    for (int k = -1; k <= 1; k += 2)
    {
        b.Fill(Brush::Ellipse(k * 6, hy - 2, 2.2, 3.2), INK);
        b.Line(k * 5, hy + 5, k * 20, hy + 3, INK, 0.6, 0.6);
        b.Line(k * 5, hy + 6, k * 19, hy + 8, INK, 0.6, 0.6);
    }
    b.Fill({{-2, hy + 3}, {2, hy + 3}, {0, hy + 5}}, Hex(0xD07080));
    b.Stroke(Brush::Arc(-2, hy + 6, 2, 2, 0, 160), INK, 0.8);
    b.Stroke(Brush::Arc(2, hy + 6, 2, 2, 20, 180), INK, 0.8);
}

void Cow(Brush& b, double x, double y, double s, bool bFlip, double deg)
{
    Xf t(b, x, y, s, bFlip, deg);
    Rgb hide = Hex(0xF4EEE4);
    for (int k = 0; k < 4; k++)
    {
        // Gives -34, -14, 14 and 34: the extra 8 from the third leg on widens the gap between the
        // rear and front pairs.
        double lx = -34 + k * 20 + (k > 1) * 8;
        // Any tilt also counts as a leap: the rear pair swings by -35 and the front pair by 35
        // degrees, each leg about its top at -30.
        double sw = deg != 0 ? (k < 2 ? -35 : 35) : 0;
        b.Shape(Brush::Rotated(Brush::Rect(lx - 4, -30, 8, 30), lx, -30, sw), hide, 1.1, false);
    }
    b.Stroke({{-44, -52}, {-52, -40}, {-54, -24}}, INK, 2.4);
    b.Shape(b.Blob(0, -50, 46, 24, 0.02), hide, 1.4);
    b.Fill(b.Blob(-18, -55, 12, 9, 0.15), Hex(0x4A3A32), 0.9);
    b.Fill(b.Blob(16, -44, 10, 8, 0.15), Hex(0x4A3A32), 0.9);
    b.Shape(Brush::Ellipse(4, -30, 8, 6), Hex(0xF0B0B8), 1.0);
    b.Shape({{44, -74}, {40, -86}, {46, -78}}, Hex(0xE8DCC0), 0.9, false);
    b.Shape({{60, -74}, {66, -86}, {62, -76}}, Hex(0xE8DCC0), 0.9, false);
    b.Shape(Brush::Ellipse(52, -64, 16, 15), hide, 1.3);
    b.Shape(Brush::Ellipse(56, -54, 13, 8), Hex(0xF0B8B8), 1.1);
    b.Dot(47, -67, 2.2, INK);
    b.Dot(59, -67, 2.2, INK);
    b.Dot(52, -54, 1.5, INK);
    b.Dot(60, -54, 1.5, INK);
}

void Dog(Brush& b, double x, double y, double s, bool bFlip, Rgb c)
{
    Xf t(b, x, y, s, bFlip);
    Shadow(b, 34);
    for (int k = 0; k < 4; k++)
        b.Shape(Brush::Rect(-20 + k * 11, -18, 7, 18), c, 1.0, false);
    b.Stroke({{-24, -28}, {-34, -40}, {-32, -48}}, INK, 6);
    b.Stroke({{-24, -28}, {-34, -40}, {-32, -48}}, c, 4);
    b.Shape(b.Blob(-2, -28, 26, 14, 0.03), c, 1.3);
    b.Shape(Brush::Ellipse(24, -44, 13, 12), c, 1.3);
    b.Shape(Brush::Ellipse(34, -40, 8, 6), Shade(c, 1.15), 1.0);
    b.Dot(40, -42, 2.6, INK);
    b.Dot(26, -48, 2, INK);
    b.Shape(Brush::Rotated(Brush::Ellipse(16, -44, 5, 11), 16, -52, 15), Shade(c, 0.7), 1.0);
    b.Fill(Brush::Arc(32, -35, 5, 5, 0, 180), Hex(0xB04848));
}

void Dish(Brush& b, double x, double y, double s, bool bFlip)
{
    Xf t(b, x, y, s, bFlip);
    // The legs start at -14, above the plate's lower edge near -11, so the plate painted over them
    // hides their tops. The arms are painted on top and start just inside the rim.
    b.Line(-8, -14, -14, 0, INK, 2);
    b.Line(8, -14, 14, 0, INK, 2);
    b.Shape(Brush::Ellipse(0, -30, 26, 20), Hex(0xF8F6F0), 1.4);
    b.Stroke(Brush::Ellipse(0, -30, 20, 14), Hex(0x4A78C0), 2.5, 0.9);
    b.Dot(-6, -33, 1.8, INK);
    b.Dot(6, -33, 1.8, INK);
    b.Stroke(Brush::Arc(0, -28, 6, 4, 20, 160), INK, 1.2);
    b.Stroke({{-24, -30}, {-34, -38}}, INK, 1.8);
    b.Stroke({{24, -30}, {36, -40}}, INK, 1.8);
}

void Spoon(Brush& b, double x, double y, double s, bool bFlip)
{
    Xf t(b, x, y, s, bFlip);
    b.Line(-3, -18, -12, 0, INK, 2);
    b.Line(3, -18, 10, -2, INK, 2);
    b.Shape({{-3, -18}, {3, -18}, {2, -60}, {-2, -60}}, Hex(0xC8CCD4), 1.1, false);
    b.Shape(Brush::Ellipse(0, -72, 11, 15), Hex(0xD8DCE4), 1.3);
    b.Dot(-4, -74, 1.6, INK);
    b.Dot(4, -74, 1.6, INK);
    b.Stroke(Brush::Arc(0, -70, 4, 3, 20, 160), INK, 1);
    b.Stroke({{-2, -40}, {-14, -48}}, INK, 1.6);
    b.Stroke({{2, -40}, {14, -30}}, INK, 1.6);
}

void Duck(Brush& b, double x, double y, double s, bool bFlip, Rgb body, bool bSwan)
{
    Xf t(b, x, y, s, bFlip);
    b.Shape({{-30, -18}, {-40, -30}, {-22, -24}}, body, 1.1, false);
    b.Shape(b.Blob(-4, -16, 30, 15, 0.02), body, 1.4);
    b.Stroke(Brush::Arc(-8, -18, 16, 8, 200, 330), Shade(body, 0.8), 1.5, 0.8);
    // Both birds share tail, body and wing. A swan gets its own neck and head and returns before
    // the duck's head is painted.
    if (bSwan)
    {
        b.Stroke({{18, -20}, {28, -40}, {22, -60}, {28, -72}}, INK, 10);
        b.Stroke({{18, -20}, {28, -40}, {22, -60}, {28, -72}}, body, 7.5);
        b.Shape(Brush::Ellipse(30, -72, 8, 6.5), body, 1.1);
        b.Shape({{36, -75}, {48, -70}, {36, -68}}, Hex(0xE88A2A), 0.9, false);
        b.Dot(31, -74, 1.6, INK);
        return;
    }
    b.Shape(Brush::Ellipse(20, -34, 11, 10), body, 1.2);
    b.Shape({{28, -36}, {40, -32}, {28, -29}}, Hex(0xE8A02A), 0.9, false);
    b.Dot(22, -36, 1.8, INK);
}

void Spider(Brush& b, double x, double y, double s, double threadTop)
{
    // The thread is painted before the Xf because threadTop is a height on the canvas and mustn't
    // be scaled. Its lower end is scaled by hand: for y = 200 and s = 2 it stops at 180, local
    // -10, behind the upper part of the body.
    b.Line(x, threadTop, x, y - 10 * s, Hex(0xE8E8E8), 1.0, 0.9);
    b.Line(x, threadTop, x, y - 10 * s, INK, 0.5, 0.5);
    Xf t(b, x, y, s);
    for (int k = 0; k < 4; k++)
        for (int side = -1; side <= 1; side += 2)
        {
            double a = (-40 + k * 26) * M_PI / 180;
            b.Stroke({{0, 0}, {side * 14 * std::cos(a), 14 * std::sin(a) - 4}, {side * 20 * std::cos(a), 14 * std::sin(a) + 6}},
                     INK, 1.6);
        }
    b.Shape(Brush::Ellipse(0, 2, 9, 10), Hex(0x3A3030), 1.0);
    b.Shape(Brush::Ellipse(0, -8, 6, 5), Hex(0x4A3A38), 1.0);
    b.Dot(-2, -9, 1.5, WHITE);
    b.Dot(2, -9, 1.5, WHITE);
}

void Lion(Brush& b, double x, double y, double s, bool bFlip, bool bNet, bool bSleeping)
{
    Xf t(b, x, y, s, bFlip);
    Shadow(b, 70);
    Rgb fur = Hex(0xD8A850), mane = Hex(0xA8642A);
    b.Stroke({{-50, -30}, {-70, -40}, {-76, -20}}, INK, 4);
    b.Stroke({{-50, -30}, {-70, -40}, {-76, -20}}, fur, 2.5);
    b.Shape(b.Blob(-80, -20, 6, 6, 0.2), mane, 1.0);
    // A sleeping lion has no legs: the body drops from -36 to -22, the head from -56 to -30, and
    // one flat paw is added.
    for (int k = 0; k < 4; k++)
        if (!bSleeping)
            b.Shape(Brush::Rect(-42 + k * 22, -24, 12, 24), fur, 1.1, false);
    b.Shape(b.Blob(-8, bSleeping ? -22 : -36, 50, bSleeping ? 20 : 24, 0.02), fur, 1.4);
    if (bSleeping)
        b.Shape(Brush::Ellipse(10, -6, 26, 7), fur, 1.1);
    double hx = 40, hy = bSleeping ? -30 : -56;
    b.Shape(b.Blob(hx, hy, 30, 30, 0.12, 24), mane, 1.4);
    b.Shape(Brush::Ellipse(hx + 2, hy + 2, 19, 18), fur, 1.3);
    b.Shape(Brush::Ellipse(hx - 12, hy - 16, 5, 5), fur, 1.0);
    b.Shape(Brush::Ellipse(hx + 14, hy - 16, 5, 5), fur, 1.0);
    if (bSleeping)
    {
        b.Stroke(Brush::Arc(hx - 5, hy - 2, 4, 3, 20, 160), INK, 1.4);
        b.Stroke(Brush::Arc(hx + 9, hy - 2, 4, 3, 20, 160), INK, 1.4);
    }
    else
    {
        b.Dot(hx - 5, hy - 3, 2.5, INK);
        b.Dot(hx + 9, hy - 3, 2.5, INK);
    }
    b.Fill({{hx - 1, hy + 5}, {hx + 5, hy + 5}, {hx + 2, hy + 9}}, Hex(0x6A3A2A));
    b.Stroke(Brush::Arc(hx + 2, hy + 11, 6, 3, 20, 160), INK, 1.2);
    // Painted last to lie over the whole animal. Each pass adds two strands that cross, both
    // leaning 20 over a height of 80; their starting points run from -60 to 68 in steps of 16.
    if (bNet)
        for (int k = 0; k < 9; k++)
        {
            b.Line(-60 + k * 16, -80, -40 + k * 16, 0, Hex(0x8A7A5A), 1.6, 0.9);
            b.Line(-60 + k * 16, 0, -40 + k * 16, -80, Hex(0x8A7A5A), 1.6, 0.9);
        }
}

void Mouse(Brush& b, double x, double y, double s, bool bFlip)
{
    Xf t(b, x, y, s, bFlip);
    Rgb fur = Hex(0xA09A98);
    b.Stroke({{-10, -4}, {-20, -2}, {-26, -8}}, INK, 1.6);
    b.Shape(b.Blob(0, -7, 12, 7, 0.03), fur, 1.2);
    b.Shape(Brush::Ellipse(6, -14, 5, 5), Hex(0xE8B8B8), 1.0);
    b.Shape({{8, -10}, {20, -6}, {8, -3}}, fur, 1.0, false);
    b.Dot(13, -8, 1.3, INK);
    b.Dot(20, -6, 1.2, Hex(0xC06070));
}

void Donkey(Brush& b, double x, double y, double s, bool bFlip)
{
    Xf t(b, x, y, s, bFlip);
    Shadow(b, 60);
    Rgb hide = Hex(0x9A9088);
    for (int k = 0; k < 4; k++)
        b.Shape(Brush::Rect(-40 + k * 24, -40, 10, 40), hide, 1.1, false);
    b.Stroke({{-46, -60}, {-54, -44}}, INK, 2.5);
    b.Shape(b.Blob(0, -60, 50, 24, 0.02), hide, 1.4);
    b.Shape({{36, -70}, {50, -104}, {64, -100}, {50, -62}}, hide, 1.3, false);
    b.Shape(Brush::Rotated(Brush::Ellipse(52, -122, 5, 16), 52, -110, -15), hide, 1.1);
    b.Shape(Brush::Rotated(Brush::Ellipse(62, -120, 5, 16), 62, -108, 20), hide, 1.1);
    b.Shape(Brush::Rotated(Brush::Ellipse(64, -98, 12, 18), 64, -98, -50), hide, 1.3);
    b.Shape(Brush::Ellipse(74, -90, 8, 7), Hex(0xD8D0C8), 1.0);
    b.Dot(60, -104, 2.2, INK);
}

void Rooster(Brush& b, double x, double y, double s, bool bFlip)
{
    Xf t(b, x, y, s, bFlip);
    b.Line(-4, -10, -6, 0, Hex(0xE0A030), 2);
    b.Line(4, -10, 6, 0, Hex(0xE0A030), 2);
    // Three feathers fan out at -40, -18 and 4 degrees about one point, (-12, -24), which the body
    // then covers.
    for (int k = 0; k < 3; k++)
        b.Shape(Brush::Rotated(Brush::Ellipse(-18, -34, 6, 18), -12, -24, -40 + k * 22),
                Hex(k == 1 ? 0x2A6A4A : 0x3A3A6A), 1.0);
    b.Shape(b.Blob(0, -22, 16, 13, 0.03), Hex(0xC8642A), 1.2);
    b.Shape(Brush::Ellipse(10, -38, 8, 8), Hex(0xD8843A), 1.1);
    b.Shape({{6, -46}, {8, -52}, {11, -47}, {14, -52}, {15, -44}}, Hex(0xD83030), 0.9, false);
    b.Shape({{17, -40}, {25, -37}, {17, -34}}, Hex(0xE8B030), 0.9, false);
    b.Dot(12, -39, 1.4, INK);
}

void Rabbit(Brush& b, double x, double y, double s, bool bFlip)
{
    Xf t(b, x, y, s, bFlip);
    Person p;
    p.h = 90;
    p.skin = Hex(0xF8F4F0);
    p.top = Hex(0xC84848);
    p.bottom = Hex(0x6A5A8A);
    p.iHair = 3;
    p.hair = Hex(0xF8F4F0);
    p.armL = 40;
    p.armR = 60;
    p.look = 0.6;
    // The Xf above already places the rabbit, so the person goes in at the origin with scale 1 and
    // no flip; passing x, y, s and bFlip again would apply them twice. The shadow comes from this
    // call.
    DrawPerson(b, p, 0, 0, 1, false, 0);
    b.Shape(Brush::Rotated(Brush::Ellipse(-5, -110, 5, 18), -5, -95, -8), Hex(0xF8F4F0), 1.1);
    b.Shape(Brush::Rotated(Brush::Ellipse(6, -110, 5, 18), 6, -95, 10), Hex(0xF8F4F0), 1.1);
    b.Shape(Brush::Ellipse(30, -62, 7, 7), Hex(0xE8C040), 1.1);
    b.Line(30, -62, 30, -66, INK, 0.8);
    b.Line(30, -62, 33, -62, INK, 0.8);
}

void Caterpillar(Brush& b, double x, double y, double s, bool bFlip)
{
    Xf t(b, x, y, s, bFlip);
    for (int k = 0; k < 6; k++)
        b.Shape(Brush::Ellipse(-30 + k * 10, -8 - (k == 5) * 14 - (k == 4) * 5, 8, 8), Hex(0x5AA0C0), 1.0);
    b.Shape(Brush::Ellipse(24, -30, 9, 9), Hex(0x6AB0D0), 1.1);
    b.Dot(27, -32, 1.5, INK);
    b.Stroke({{22, -38}, {20, -46}}, INK, 1);
    b.Stroke({{27, -38}, {30, -46}}, INK, 1);
}

void CardSoldier(Brush& b, double x, double y, double s, bool bFlip, bool bHearts)
{
    Xf t(b, x, y, s, bFlip);
    Shadow(b, 26);
    b.Line(-8, -20, -10, 0, INK, 2.4);
    b.Line(8, -20, 10, 0, INK, 2.4);
    b.Shape(Brush::Rect(-22, -80, 44, 62), Hex(0xFBF8F0), 1.4, false);
    Rgb suit = bHearts ? Hex(0xD03030) : Hex(0x2A2A2A);
    for (int k = 0; k < 3; k++)
    {
        double sx = -10 + (k % 2) * 20, sy = -70 + k * 20;
        if (bHearts)
            b.Fill({{sx, sy + 6}, {sx - 6, sy}, {sx - 4, sy - 4}, {sx, sy - 2}, {sx + 4, sy - 4}, {sx + 6, sy}}, suit);
        else
            b.Fill({{sx, sy - 6}, {sx + 6, sy}, {sx, sy + 6}, {sx - 6, sy}}, suit, 1, false);
    }
    b.Stroke({{-22, -60}, {-32, -44}}, INK, 2);
    b.Stroke({{22, -60}, {34, -70}}, INK, 2);
    b.Shape(Brush::Ellipse(0, -92, 11, 12), Hex(0xF6D8C0), 1.2);
    b.Dot(-4, -93, 1.5, INK);
    b.Dot(4, -93, 1.5, INK);
    b.Stroke(Brush::Arc(0, -89, 4, 2, 20, 160), INK, 1);
}

void Cauldron(Brush& b, double x, double y, double s, bool bFire)
{
    Xf t(b, x, y, s);
    if (bFire)
    {
        b.Glow(0, -8, 70, Hex(0xFFA040), 0.5);
        // In C++ -1 % 2 is -1, so the flames aren't symmetrical: from left to right their tips are
        // at -30, -20, -30, -40 and -30. The colour test only asks for non-zero, so both odd ones
        // match.
        for (int k = -2; k <= 2; k++)
            b.Fill({{k * 14.0 - 10, 0}, {k * 14.0, -30.0 - (k % 2) * 10}, {k * 14.0 + 10, 0}}, Hex(k % 2 ? 0xF8C848 : 0xE86A2A));
        for (int k = -1; k <= 1; k += 2)
            b.Line(k * 30, 0, k * 16, -14, Hex(0x5A3A22), 5);
    }
    b.Shape({{-50, -70}, {50, -70}, {44, -34}, {26, -14}, {-26, -14}, {-44, -34}}, Hex(0x3A3A40), 1.5);
    b.Shape(Brush::Ellipse(0, -70, 50, 9), Hex(0xC89A48), 1.3);
    for (int k = 0; k < 4; k++)
        b.Dot(-26 + k * 17, -70 + (k % 2) * 3, 4, Hex(k % 2 ? 0xE87A3A : 0x7AB048));
    for (int k = 0; k < 3; k++)
        b.Stroke({{-20.0 + k * 20, -80}, {-26.0 + k * 20, -100}, {-16.0 + k * 20, -118}, {-22.0 + k * 20, -136}},
                 Hex(0xFFFFFF), 5, 0.35);
}

void Teapot(Brush& b, double x, double y, double s)
{
    Xf t(b, x, y, s);
    b.Shape({{18, -20}, {36, -34}, {40, -32}, {24, -12}}, Hex(0x5A8AC8), 1.1, false);
    b.Stroke(Brush::Arc(-22, -20, 10, 10, 90, 270), INK, 5);
    b.Stroke(Brush::Arc(-22, -20, 10, 10, 90, 270), Hex(0x5A8AC8), 3);
    b.Shape(b.Blob(0, -18, 24, 18, 0.02), Hex(0x6A9AD8), 1.3);
    b.Shape(Brush::Ellipse(0, -36, 12, 4), Hex(0x5A8AC8), 1.0);
    b.Dot(0, -41, 3, Hex(0xE8C040));
    b.Stroke(Brush::Arc(0, -18, 14, 8, 20, 160), Hex(0xFFFFFF), 1.5, 0.8);
}

void Teacup(Brush& b, double x, double y, double s, Rgb c)
{
    Xf t(b, x, y, s);
    b.Shape(Brush::Ellipse(0, -1, 14, 3), Shade(c, 1.3), 0.9);
    b.Stroke(Brush::Arc(10, -9, 4, 4, -90, 90), INK, 1.4);
    b.Shape({{-10, -14}, {10, -14}, {7, -3}, {-7, -3}}, c, 1.1);
}

void Swallow(Brush& b, double x, double y, double s, bool bFlip, double deg)
{
    Xf t(b, x, y, s, bFlip, deg);
    // The origin is near the middle of the body rather than at the feet, so deg tips the bird
    // about its centre.
    b.Shape({{-30, 0}, {-44, 8}, {-34, -2}, {-46, -6}, {-28, -6}}, Hex(0x2A3A6A), 1.0, false);
    b.Shape({{-6, -6}, {-24, -34}, {4, -10}}, Hex(0x2A3A6A), 1.1, false);
    b.Shape(b.Blob(-6, -2, 24, 8, 0.02), Hex(0x34487A), 1.2);
    b.Wash(Brush::Ellipse(0, 2, 14, 4), Hex(0xF4EEE4), 0.9);
    b.Shape(Brush::Ellipse(18, -6, 8, 7), Hex(0x34487A), 1.1);
    b.Fill(Brush::Ellipse(21, -2, 4, 3), Hex(0xC84A3A));
    b.Fill({{25, -7}, {32, -5}, {25, -4}}, INK);
    b.Dot(20, -8, 1.5, WHITE);
}

void Mole(Brush& b, double x, double y, double s, bool bFlip)
{
    Person p;
    p.h = 80;
    p.skin = Hex(0x4A4048);
    p.hair = Hex(0x3A3038);
    p.top = Hex(0x2A2A3A);
    p.bottom = Hex(0x2A2A3A);
    p.iHair = 3;
    p.smile = 0.4;
    p.bHat = true;
    p.hat = Hex(0x1A1A22);
    DrawPerson(b, p, x, y, s, bFlip);
    // DrawPerson has undone its own transform by now, so the same one is set up again to add the
    // snout. Position, scale and flip must match the call above, or the snout leaves the face.
    Xf t(b, x, y, s, bFlip);
    b.Shape(Brush::Ellipse(0, -60, 5, 4), Hex(0xE8A0A8), 0.8);
}

void Beetle(Brush& b, double x, double y, double s, bool bFlip)
{
    Xf t(b, x, y, s, bFlip);
    for (int k = 0; k < 3; k++)
        b.Line(-10 + k * 10, -8, -14 + k * 12, 0, INK, 1.5);
    b.Shape(Brush::Ellipse(0, -12, 16, 10), Hex(0x3A6A5A), 1.2);
    b.Line(0, -22, 0, -3, INK, 1);
    b.Shape(Brush::Ellipse(16, -14, 6, 5), Hex(0x2A3A3A), 1.0);
    b.Stroke({{18, -18}, {24, -26}}, INK, 1);
}

void Walnut(Brush& b, double x, double y, double s)
{
    Xf t(b, x, y, s);
    b.Shape({{-34, -20}, {-28, -4}, {0, 2}, {28, -4}, {34, -20}}, Hex(0x9A6A3A), 1.4);
    for (int k = 0; k < 4; k++)
        b.Ink({{-24.0 + k * 14, -14}, {-20.0 + k * 14, -4}}, false, 0.8, false, 0.5);
    b.Shape(Brush::Ellipse(0, -21, 30, 6), Hex(0xE8D8F0), 1.0);
}

void Bird(Brush& b, double x, double y, double s)
{
    // No Xf here: s is applied to each offset by hand, and the line width of 1.3 isn't multiplied
    // by it. x and y are where the wings meet.
    b.Stroke({{x - 8 * s, y - 2 * s}, {x - 3 * s, y - 4 * s}, {x, y}, {x + 3 * s, y - 4 * s}, {x + 8 * s, y - 2 * s}}, INK,
             1.3, 0.7);
}

void GoldenBall(Brush& b, double x, double y, double r)
{
    // The glow goes first, since it spreads to 2.2 r and would otherwise tint the ball. For r = 20
    // the highlight has a radius of 5 and sits 7 left of and 7 above the centre (x, y).
    b.Glow(x, y, r * 2.2, Hex(0xFFE890), 0.5);
    b.Shape(Brush::Ellipse(x, y, r, r), Hex(0xF0C030), 1.2);
    b.Dot(x - r * 0.35, y - r * 0.35, r * 0.25, Hex(0xFFF8D0), 0.9);
}

void Rose(Brush& b, double x, double y, double r, Rgb c)
{
    b.Shape(b.Blob(x, y, r, r, 0.1, 16), c, 1.0);
    // Three quarters of a ring, left open so that it reads as a curled petal.
    b.Stroke(Brush::Arc(x, y, r * 0.5, r * 0.5, 0, 270), Shade(c, 0.6), 1.0);
}
