/*
 * Paints landscape and room pieces for 800 by 600 pictures straight into the cairo context of the
 * Brush it is given. No function calls another; each stacks its shapes back to front, so the order
 * in which a scene calls them decides what covers what. Y grows downward, so heights are
 * subtracted from a ground or base line. Scattered detail is drawn from the brush's shared
 * generator, b.rng, and adding or removing one draw shifts the values that later draws receive.
 * Shelf picks its books from a generator of its own instead.
 */
#include "Scenery.h"

#include <cmath>

static const Rgb LEAVES = {0.45, 0.62, 0.32};

void Sky(Brush& b, Rgb top, Rgb bottom, double h) { b.Gradient(0, 0, 800, h, top, bottom); }

// The glow goes down first, so the disc and its outline sit on top of it. It reaches 3.2 radii:
// with r = 30 the light spreads 96 pixels from the centre.
void Sun(Brush& b, double x, double y, double r)
{
    b.Glow(x, y, r * 3.2, Hex(0xFFF4C0), 0.55);
    b.Wash(b.Blob(x, y, r, r, 0.02), Hex(0xF9D46A));
    b.Ink(Brush::Ellipse(x, y, r, r), true, 1.2, true, 0.5);
}

void Moon(Brush& b, double x, double y, double r, bool bCrescent, bool bFace)
{
    b.Glow(x, y, r * 3.0, Hex(0xFFF8D8), 0.35);
    if (bCrescent)
    {
        cairo_save(b.cr);
        cairo_new_path(b.cr);
        cairo_arc(b.cr, x, y, r, 0, 2 * M_PI);
        cairo_new_sub_path(b.cr);
        cairo_arc_negative(b.cr, x + r * 0.45, y - r * 0.2, r * 0.85, 2 * M_PI, 0);
        cairo_set_fill_rule(b.cr, CAIRO_FILL_RULE_EVEN_ODD);
        b.Source(Hex(0xF7EBB5));
        cairo_fill(b.cr);
        cairo_restore(b.cr);
        return;
    }
    // Only the full moon gets this far. Its craters come before the face because the left one
    // overlaps the left eye and would otherwise cover it.
    b.Shape(Brush::Ellipse(x, y, r, r), Hex(0xF5E8B0), 1.2);
    b.Dot(x - r * 0.3, y - r * 0.25, r * 0.14, Hex(0xD8C890), 0.7);
    b.Dot(x + r * 0.25, y + r * 0.3, r * 0.2, Hex(0xD8C890), 0.6);
    if (bFace)
    {
        b.Dot(x - r * 0.3, y - r * 0.1, r * 0.07, INK);
        b.Dot(x + r * 0.25, y - r * 0.1, r * 0.07, INK);
        // With y pointing down, 20 to 160 degrees runs along the lower part of the ellipse, which
        // turns the mouth into a smile.
        b.Ink(Brush::Arc(x, y + r * 0.1, r * 0.35, r * 0.3, 20, 160), false, 1.4);
    }
}

// Each star takes x, y and radius from b.rng in that order, so changing n also changes the scatter
// of whatever is drawn afterwards. Zero or a negative n draws nothing.
void Stars(Brush& b, double x0, double y0, double x1, double y1, int n)
{
    for (int i = 0; i < n; i++)
    {
        double x = b.rng.Range(x0, x1), y = b.rng.Range(y0, y1), r = b.rng.Range(0.8, 2.2);
        b.Glow(x, y, r * 4, Hex(0xFFF6D0), 0.35);
        b.Dot(x, y, r, Hex(0xFFF6D0), 0.9);
    }
}

void Cloud(Brush& b, double cx, double cy, double w, double a)
{
    int n = 7;
    for (int i = 0; i < n; i++)
    {
        // t runs from 0 to 1 across the width, and the sine swells the middle puffs. For w = 100
        // the end puffs have a radius of 12 and the centre one (i = 3, t = 0.5) 22, before the 15
        // percent jitter. The divisor n - 1 needs at least two puffs.
        double t = (double)i / (n - 1);
        double x = cx - w / 2 + w * t, r = w * (0.12 + 0.1 * std::sin(t * M_PI)) * b.rng.Range(0.85, 1.15);
        b.Fill(b.Blob(x, cy - r * 0.35, r, r * 0.8, 0.05), Hex(0xFFFDF6), a * 0.9);
    }
    // A flat, slightly darker ellipse laid over the puffs evens out their undersides into one
    // base.
    b.Fill(Brush::Ellipse(cx, cy + w * 0.03, w * 0.52, w * 0.08), Hex(0xF3EEE8), a * 0.8);
}

// The ridge is two sine waves of different length added together, so it doesn't visibly repeat.
// The factor stays between 0.1 and 1.0: with baseY = 400 and amp = 100 the ridge runs between y =
// 390 and y = 300. Layers given different phases get different outlines.
void Hills(Brush& b, double baseY, double amp, Rgb c, double phase, double x0, double x1)
{
    Poly p;
    for (double x = x0 - 20; x <= x1 + 20; x += 20)
        p.push_back({x, baseY - amp * (0.55 + 0.3 * std::sin(x / 130.0 + phase) + 0.15 * std::sin(x / 47.0 + phase * 2))});
    // Two corners below the 600 pixel picture close the shape, which keeps the lower edge out of
    // sight. They must stay the last two points, because the ridge outline further down cuts off
    // exactly two.
    p.push_back({x1 + 20, 620});
    p.push_back({x0 - 20, 620});
    b.Wash(p, c, 0.96);
    // Sunlit crests, shadowed hollows.
    cairo_save(b.cr);
    // The hill becomes the clip, so the paint call below, which would otherwise cover the whole
    // picture, tints the hill alone. The restore lifts the clip again; without it everything drawn
    // later would be confined to this hill.
    b.Path(p, true);
    cairo_clip(b.cr);
    // Light fades out by the middle stop and shadow builds up from there. For baseY = 400 and amp
    // = 100 the gradient runs from 300 to 480, with no tint at 390.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, baseY - amp, 0, baseY + 80);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.9, 0.22);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 0.9, 0.0);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.1, 0.15, 0.05, 0.18);
    cairo_set_source(b.cr, g);
    cairo_paint(b.cr);
    cairo_pattern_destroy(g);
    cairo_restore(b.cr);
    // Dropping the two bottom corners leaves the crest alone, so no ink runs down the sides or
    // along the bottom.
    Poly ridge(p.begin(), p.end() - 2);
    b.Ink(ridge, false, 1.1, true, 0.45);
}

// The top edge waves by 3 pixels around y, so things standing at exactly y may sit slightly above
// or below the painted edge. The outline runs 20 pixels past the left, right and bottom of the
// picture.
void Ground(Brush& b, double y, Rgb top, Rgb bottom)
{
    Poly p;
    for (double x = -20; x <= 820; x += 40)
        p.push_back({x, y + 3 * std::sin(x / 90.0)});
    p.push_back({820, 620});
    p.push_back({-20, 620});
    b.Path(p, true);
    // Cairo extends the end colours of a gradient beyond its stops, so crests that rise above y
    // simply take the top colour.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, 600);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(b.cr, g);
    cairo_fill(b.cr);
    // The context holds its own reference to the pattern, so this releases only the one taken at
    // creation.
    cairo_pattern_destroy(g);
}

// Kind 1 is a conifer, 3 has bare branches and ignores leaf, and 2 is the round crown with hanging
// strands added. Other values give the plain round crown. The kinds take different numbers of
// draws from b.rng, so swapping one changes the scatter of later pieces.
void Tree(Brush& b, double x, double groundY, double h, Rgb leaf, int iKind)
{
    Rgb bark = Hex(0x7A5A3C);
    if (iKind == 1)
    {
        b.Shape({{x - h * 0.04, groundY}, {x + h * 0.04, groundY}, {x + h * 0.03, groundY - h * 0.3},
                 {x - h * 0.03, groundY - h * 0.3}},
                bark, 1.2, false);
        for (int k = 0; k < 3; k++)
        {
            // Tiers go from the bottom up, each narrower, lighter and overlapping the one below.
            // The top tier starts at 0.99 h and its tip adds 0.22 h, so a conifer with h = 100
            // reaches 121 above the ground.
            double top = groundY - h * (0.45 + 0.27 * k), bw = h * (0.32 - 0.08 * k);
            b.Shape({{x, top - h * 0.22}, {x + bw, top + h * 0.1}, {x - bw, top + h * 0.1}}, Shade(leaf, 0.8 + 0.1 * k),
                    1.3, false);
        }
        return;
    }
    double tw = h * 0.06;
    Poly trunk = {{x - tw * 1.4, groundY}, {x - tw * 0.7, groundY - h * 0.3}, {x - tw * 0.6, groundY - h * 0.55},
                  {x + tw * 0.6, groundY - h * 0.55}, {x + tw * 0.7, groundY - h * 0.3}, {x + tw * 1.4, groundY}};
    b.Shape(trunk, bark, 1.3, false);
    if (iKind == 3)
    {
        for (int k = 0; k < 5; k++)
        {
            // Five branches fan out 30 degrees apart from -150 to -30, with up to 8 degrees of
            // jitter. Negative angles point up because y grows downward. An unjittered middle
            // branch (k = 2, -90 degrees) ends at 0.95 h.
            double a = -150 + k * 30 + b.rng.Range(-8, 8);
            double ex = x + std::cos(a * M_PI / 180) * h * 0.35, ey = groundY - h * 0.55 + std::sin(a * M_PI / 180) * h * 0.4;
            // Branches start at 0.5 h, just below the trunk top at 0.55 h, so their roots overlap
            // the wood. The midpoint is lifted 5 pixels to bend them. The ink line below repeats
            // the same points and must change with them.
            b.Stroke({{x, groundY - h * 0.5}, {(x + ex) / 2, (groundY - h * 0.55 + ey) / 2 - 5}, {ex, ey}}, bark, tw * 0.5);
            b.Ink({{x, groundY - h * 0.5}, {(x + ex) / 2, (groundY - h * 0.55 + ey) / 2 - 5}, {ex, ey}}, false, 0.8);
        }
        return;
    }
    // The crown centre and radius are what the lumps, the flicks and the hanging strands all hang
    // on. For h = 100 the centre is 68 above the ground and r is 34.
    double cy = groundY - h * 0.68, r = h * 0.34;
    int lumps = 6;
    for (int k = 0; k < lumps; k++)
    {
        double a = 2 * M_PI * k / lumps + 0.4;
        double lx = x + std::cos(a) * r * 0.55, ly = cy + std::sin(a) * r * 0.45;
        b.Shape(b.Blob(lx, ly, r * 0.55, r * 0.5, 0.06), Shade(leaf, 0.85 + 0.05 * (k % 3)), 1.1);
    }
    // The larger, lighter centre blob goes over the ring of six and covers the gap in its middle.
    b.Shape(b.Blob(x, cy - r * 0.1, r * 0.62, r * 0.55, 0.06), Shade(leaf, 1.05), 1.1);
    // A few brush flicks of leaves catching the light and the shade.
    for (int k = 0; k < 9; k++)
    {
        double a = b.rng.Range(0, 2 * M_PI), d = b.rng.Range(0.2, 0.8) * r;
        double lx = x + std::cos(a) * d, ly = cy + std::sin(a) * d * 0.8;
        // Light comes from the upper left: a flick is bright only above the crown centre and left
        // of a line slightly right of the middle.
        bool lit = ly < cy && lx < x + r * 0.2;
        b.Stroke(Brush::Arc(lx, ly, r * 0.1, r * 0.06, 210, 330), lit ? Shade(leaf, 1.3) : Shade(leaf, 0.82), 1.2, 0.6);
    }
    if (iKind == 2)
    {
        for (int k = 0; k < 9; k++)
        {
            // Nine strands span the full crown, from x - r at k = 0 to x + r at k = 8, and hang to
            // 1.1 r below its centre.
            double lx = x - r + k * r / 4;
            b.Stroke({{lx, cy}, {lx - 3, cy + r * 0.6}, {lx + 2, cy + r * 1.1}}, Shade(leaf, 0.8), 3, 0.7);
        }
    }
}

// Three blobs sit 0.3 w apart. The comparison k == 1 counts as 0 or 1, which lifts just the middle
// one by 0.1 w, and each blob is a little lighter than the one to its left.
void Bush(Brush& b, double x, double y, double w, Rgb c)
{
    for (int k = 0; k < 3; k++)
        b.Shape(b.Blob(x - w * 0.3 + k * w * 0.3, y - w * 0.22 - (k == 1) * w * 0.1, w * 0.3, w * 0.25, 0.08),
                Shade(c, 0.85 + 0.08 * k), 1.1);
}

void Flowers(Brush& b, double x0, double x1, double y, int n, double spread)
{
    static const uint32_t cols[] = {0xE25C5C, 0xF2C14E, 0xF5F0F0, 0xB070C8, 0xF08CB0};
    for (int i = 0; i < n; i++)
    {
        // Only 0.4 of spread is used, since the bed is seen at a flat angle: 18 moves the stem
        // foot by at most 7.2 pixels up or down.
        double x = b.rng.Range(x0, x1), yy = y + b.rng.Range(-spread, spread) * 0.4;
        double h = b.rng.Range(8, 16);
        b.Line(x, yy, x + b.rng.Range(-2, 2), yy - h, Hex(0x4E7A34), 1.4);
        // The index range has to match the colour table, so adding a colour means raising the
        // upper bound from 4.
        Rgb c = Hex(cols[b.rng.Int(0, 4)]);
        for (int k = 0; k < 5; k++)
        {
            double a = k * 72 * M_PI / 180;
            b.Dot(x + std::cos(a) * 2.6, yy - h + std::sin(a) * 2.6, 2.3, c);
        }
        b.Dot(x, yy - h, 1.6, Hex(0xF4D03F));
    }
}

void Grass(Brush& b, double x0, double x1, double y, int n, Rgb c)
{
    for (int i = 0; i < n; i++)
    {
        double x = b.rng.Range(x0, x1), yy = y + b.rng.Range(-4, 4), h = b.rng.Range(6, 14);
        b.Stroke({{x, yy}, {x + b.rng.Range(-4, 4), yy - h}}, Shade(c, b.rng.Range(0.7, 1.0)), 1.3, 0.8, false);
    }
}

// x is the left wall and h the wall height alone. The roof adds 0.6 h and overhangs by 0.1 w on
// both sides, so w = 100 and h = 80 gives a house 128 high and 120 wide.
void Cottage(Brush& b, double x, double groundY, double w, double h, Rgb wall, Rgb roof)
{
    double top = groundY - h;
    b.Shape({{x + w * 0.7, top - h * 0.35}, {x + w * 0.8, top - h * 0.35}, {x + w * 0.8, top + h * 0.1},
             {x + w * 0.7, top + h * 0.1}},
            Hex(0x9A6A50), 1.2, false);
    b.Shape(Brush::Rect(x, top, w, h), wall, 1.4, false);
    b.Shape({{x - w * 0.1, top + 2}, {x + w / 2, top - h * 0.6}, {x + w * 1.1, top + 2}}, roof, 1.5, false);
    b.Shape(Brush::Rect(x + w * 0.4, groundY - h * 0.55, w * 0.2, h * 0.55), Hex(0x8A5A3A), 1.2, false);
    b.Shape(Brush::Rect(x + w * 0.1, top + h * 0.25, w * 0.2, h * 0.25), Hex(0xF6D98A), 1.2, false);
    b.Shape(Brush::Rect(x + w * 0.7, top + h * 0.25, w * 0.2, h * 0.25), Hex(0xF6D98A), 1.2, false);
    b.Line(x + w * 0.2, top + h * 0.25, x + w * 0.2, top + h * 0.5, INK, 1);
    b.Line(x + w * 0.8, top + h * 0.25, x + w * 0.8, top + h * 0.5, INK, 1);
}

void Castle(Brush& b, double x, double groundY, double s, Rgb stone, Rgb roof)
{
    // Draws one tower standing on groundY with its left edge at tx. Roof, window and flagpole
    // scale with the tower, while the flag length follows s. The peak and pole add 1.6 tw, so the
    // 190 by 44 tower tops out at 260.4 for s = 1.
    auto tower = [&](double tx, double tw, double th) {
        b.Shape(Brush::Rect(tx, groundY - th, tw, th), stone, 1.4, false);
        b.Shape({{tx - tw * 0.15, groundY - th}, {tx + tw / 2, groundY - th - tw * 1.2}, {tx + tw * 1.15, groundY - th}},
                roof, 1.4, false);
        b.Shape(Brush::Rect(tx + tw * 0.38, groundY - th * 0.75, tw * 0.24, th * 0.12), Hex(0x40384A), 1, false);
        b.Line(tx + tw / 2, groundY - th - tw * 1.2, tx + tw / 2, groundY - th - tw * 1.6, INK, 1.2);
        b.Fill({{tx + tw / 2, groundY - th - tw * 1.6}, {tx + tw / 2 + 12 * s, groundY - th - tw * 1.5},
                {tx + tw / 2, groundY - th - tw * 1.4}},
               Hex(0xD04848), 1, false);
    };
    double bw = 160 * s, bh = 90 * s;
    b.Shape(Brush::Rect(x, groundY - bh, bw, bh), Shade(stone, 0.95), 1.4, false);
    // Merlons are half as wide as their spacing, so stone and gap are equal: for s = 1 about 13.3
    // pixels each.
    for (int k = 0; k < 6; k++)
        b.Shape(Brush::Rect(x + k * bw / 6 + 3 * s, groundY - bh - 10 * s, bw / 12, 10 * s), Shade(stone, 0.95), 1.1,
                false);
    b.Shape({{x + bw * 0.4, groundY}, {x + bw * 0.4, groundY - bh * 0.45}, {x + bw * 0.5, groundY - bh * 0.58},
             {x + bw * 0.6, groundY - bh * 0.45}, {x + bw * 0.6, groundY}},
            Hex(0x6A4A34), 1.3, false);
    tower(x - 30 * s, 40 * s, 150 * s);
    tower(x + bw - 10 * s, 40 * s, 150 * s);
    tower(x + bw * 0.5 - 22 * s, 44 * s, 190 * s);
}

void Well(Brush& b, double x, double groundY, double s)
{
    Rgb stone = Hex(0xB8ADA0);
    b.Shape(Brush::Rect(x - 40 * s, groundY - 46 * s, 80 * s, 46 * s), stone, 1.4, false);
    for (int r = 0; r < 3; r++)
        for (int k = 0; k < 4; k++)
            b.Ink(Brush::Rect(x - 40 * s + k * 20 * s + (r % 2) * 10 * s, groundY - 46 * s + r * 15 * s, 20 * s, 15 * s),
                  true, 0.6, false, 0.35);
    b.Shape(Brush::Ellipse(x, groundY - 46 * s, 40 * s, 8 * s), Hex(0x3E4A52), 1.4);
    b.Shape(Brush::Rect(x - 36 * s, groundY - 110 * s, 6 * s, 64 * s), Hex(0x8A6040), 1.1, false);
    b.Shape(Brush::Rect(x + 30 * s, groundY - 110 * s, 6 * s, 64 * s), Hex(0x8A6040), 1.1, false);
    b.Shape({{x - 50 * s, groundY - 104 * s}, {x, groundY - 136 * s}, {x + 50 * s, groundY - 104 * s}}, Hex(0xA24A3A),
            1.4, false);
    b.Line(x - 30 * s, groundY - 90 * s, x + 30 * s, groundY - 90 * s, Hex(0x6A4A30), 3 * s);
    b.Line(x, groundY - 90 * s, x, groundY - 62 * s, Hex(0x8A7A60), 1);
    // The bucket starts at 64 s and the rope ends at 62 s, so the two overlap and no gap shows at
    // any scale.
    b.Shape(Brush::Rect(x - 7 * s, groundY - 64 * s, 14 * s, 12 * s), Hex(0x8A6A4A), 1, false);
}

void Pond(Brush& b, double cx, double cy, double rx, double ry, Rgb water)
{
    b.Shape(b.Blob(cx, cy, rx, ry, 0.04), water, 1.4);
    for (int k = 0; k < 6; k++)
    {
        // The range stops at 0.6 rx on the right because the ripple runs another 0.18 rx that way.
        // Its farthest end, 0.78 rx and 0.6 ry out, gives 0.61 + 0.36 = 0.97, still inside an even
        // ellipse.
        double x = cx + b.rng.Range(-rx * 0.7, rx * 0.6), y = cy + b.rng.Range(-ry * 0.6, ry * 0.6);
        b.Stroke({{x, y}, {x + rx * 0.18, y}}, Shade(water, 1.4), 1.5, 0.8, false);
    }
}

void Lilypad(Brush& b, double x, double y, double r, bool bFlower)
{
    cairo_save(b.cr);
    b.Shape(Brush::Ellipse(x, y, r, r * 0.4), Hex(0x5E9A48), 1.1);
    b.Line(x, y, x + r * 0.9, y - r * 0.15, INK, 1.0, 0.6);
    if (bFlower)
    {
        for (int k = 0; k < 6; k++)
        {
            // Six petals fan over the upper side from -160 to -20 degrees. Each ellipse is built
            // at its own centre and turned about that same point, so both expressions must stay
            // equal or the petal swings away. Rotated gets the angle converted back to degrees.
            double a = (-160 + k * 28) * M_PI / 180;
            b.Shape(Brush::Rotated(Brush::Ellipse(x + std::cos(a) * r * 0.25, y - r * 0.2 + std::sin(a) * r * 0.3,
                                                   r * 0.2, r * 0.09),
                                   x + std::cos(a) * r * 0.25, y - r * 0.2 + std::sin(a) * r * 0.3, a * 180 / M_PI),
                    Hex(0xF4B8C8), 0.8);
        }
        b.Dot(x, y - r * 0.25, r * 0.1, Hex(0xF4D03F));
    }
    cairo_restore(b.cr);
}

void Reeds(Brush& b, double x, double y, int n, double h)
{
    for (int k = 0; k < n; k++)
    {
        // Reeds grow to the right from x, 7 pixels apart, so n = 5 covers about 28 pixels. Every
        // second one, starting with the first, carries a seed head.
        double rx = x + k * 7 + b.rng.Range(-2, 2), hh = h * b.rng.Range(0.7, 1.1);
        b.Stroke({{rx, y}, {rx + 3, y - hh * 0.5}, {rx + 1, y - hh}}, Hex(0x5A7A38), 2.2);
        if (k % 2 == 0)
            b.Shape(Brush::Ellipse(rx + 1, y - hh + 2, 3, 9), Hex(0x7A5030), 0.8);
    }
}

void Fence(Brush& b, double x0, double x1, double y, Rgb c)
{
    b.Shape(Brush::Rect(x0, y - 28, x1 - x0, 5), c, 1.0, false);
    b.Shape(Brush::Rect(x0, y - 14, x1 - x0, 5), c, 1.0, false);
    // Pickets start every 22 pixels and none starts at x1 itself. From 0 to 88 they stand at 0,
    // 22, 44 and 66, so a second fence starting at 88 keeps the rhythm.
    for (double x = x0; x < x1; x += 22)
        b.Shape({{x, y}, {x, y - 36}, {x + 4, y - 42}, {x + 8, y - 36}, {x + 8, y}}, Shade(c, 1.08), 1.0, false);
}

void Mushroom(Brush& b, double x, double groundY, double h, Rgb cap)
{
    b.Shape({{x - h * 0.12, groundY}, {x - h * 0.09, groundY - h * 0.6}, {x + h * 0.09, groundY - h * 0.6},
             {x + h * 0.12, groundY}},
            Hex(0xF2E6D0), 1.2);
    b.Shape({{x - h * 0.5, groundY - h * 0.55}, {x - h * 0.35, groundY - h * 0.9}, {x, groundY - h},
             {x + h * 0.35, groundY - h * 0.9}, {x + h * 0.5, groundY - h * 0.55}},
            cap, 1.3);
    // The spots zigzag between 0.72 h and 0.84 h, which keeps them on the cap, whose lower edge is
    // at 0.55 h.
    for (int k = 0; k < 4; k++)
        b.Dot(x - h * 0.28 + k * h * 0.18, groundY - h * (0.72 + 0.12 * (k % 2)), h * 0.05, Hex(0xFFF8F0));
}

void Road(Brush& b, double topX, double topY, double topW, double botX, double botW, Rgb c)
{
    // The near edge lies at 610, below the picture, so the road runs off the bottom without a
    // visible end.
    b.Wash({{topX - topW / 2, topY}, {topX + topW / 2, topY}, {botX + botW / 2, 610}, {botX - botW / 2, 610}}, c, 0.9);
}

void Wall(Brush& b, double y1, Rgb c, Rgb stripe, double stripeW)
{
    b.Fill(Brush::Rect(0, 0, 800, y1), c, 1.0, false);
    // A stripeW of zero means a plain wall. The test is also what lets the loop finish, since a
    // zero step would never move x. Gaps are as wide as the stripes.
    if (stripeW > 0)
        for (double x = 0; x < 800; x += stripeW * 2)
            b.Fill(Brush::Rect(x, 0, stripeW, y1), stripe, 0.35, false);
    // The skirting board ends at y1, where a floor can take over, and runs 5 pixels past both
    // sides so that its end outlines stay out of the picture.
    b.Shape(Brush::Rect(-5, y1 - 14, 810, 14), Hex(0x8A6246), 1.2, false);
}

void Floor(Brush& b, double y0, Rgb c)
{
    b.Gradient(0, y0, 800, 600 - y0, c, Shade(c, 0.75));
    // The spacing grows with the distance from y0, which makes the floor recede. With y0 = 400 the
    // lines fall at 414, 431.5 and 453.4.
    for (double y = y0 + 14; y < 600; y += 14 + (y - y0) * 0.25)
        b.Line(0, y, 800, y, Shade(c, 0.7), 1.0, 0.45);
    for (int k = 0; k < 12; k++)
    {
        double x = b.rng.Range(0, 800);
        b.Line(x, y0 + b.rng.Range(10, 40), x + b.rng.Range(-30, 30), 600, Shade(c, 0.7), 0.8, 0.3);
    }
}

void Window(Brush& b, double x, double y, double w, double h, Rgb skyTop, Rgb skyBottom, bool bArched)
{
    Poly frame;
    if (bArched)
    {
        // The arc runs from the left side over the top to the right, so the bottom right corner
        // has to follow before the bottom left; swapped, the outline would cross itself. The frame
        // is the glass outline grown by 8 pixels.
        frame = Brush::Arc(x + w / 2, y + w / 2, w / 2 + 8, w / 2 + 8, 180, 360);
        frame.push_back({x + w + 8, y + h + 8});
        frame.push_back({x - 8, y + h + 8});
    }
    else
        frame = Brush::Rect(x - 8, y - 8, w + 16, h + 16);
    b.Shape(frame, Hex(0x8A6246), 1.4, false);
    Poly glass;
    if (bArched)
    {
        glass = Brush::Arc(x + w / 2, y + w / 2, w / 2, w / 2, 180, 360);
        glass.push_back({x + w, y + h});
        glass.push_back({x, y + h});
    }
    else
        glass = Brush::Rect(x, y, w, h);
    cairo_save(b.cr);
    b.Path(glass, true, false);
    // The gradient fills a plain rectangle, and the clip cuts it to the arch. The restore must
    // come before the outline and bars, which would otherwise be clipped too.
    cairo_clip(b.cr);
    b.Gradient(x, y, w, h, skyTop, skyBottom);
    cairo_restore(b.cr);
    b.Ink(glass, true, 1.2, false);
    b.Shape(Brush::Rect(x + w / 2 - 3, y, 6, h), Hex(0x8A6246), 1.0, false);
    b.Shape(Brush::Rect(x, y + h * 0.55 - 3, w, 6), Hex(0x8A6246), 1.0, false);
}

void Curtain(Brush& b, double x, double y, double w, double h, Rgb c, bool bLeft)
{
    // The outer edge hangs straight, while the edge towards the window is gathered to 0.55 w at
    // half height and flares to 0.8 w at the hem. The right curtain is the mirror image, so a
    // change to one needs its counterpart in the other.
    Poly p = bLeft ? Poly{{x, y}, {x + w, y}, {x + w * 0.55, y + h * 0.5}, {x + w * 0.8, y + h}, {x, y + h}}
                   : Poly{{x, y}, {x + w, y}, {x + w, y + h}, {x + w * 0.2, y + h}, {x + w * 0.45, y + h * 0.5}};
    b.Shape(p, c, 1.3);
    for (int k = 1; k < 4; k++)
        b.Stroke({{x + w * k / 4.0, y}, {x + w * k / 4.0 + (bLeft ? -1 : 1) * w * 0.1, y + h * 0.9}}, Shade(c, 0.75), 1.5,
                 0.6);
}

void Table(Brush& b, double x, double y, double w, double h, Rgb top, Rgb cloth)
{
    b.Shape(Brush::Rect(x + 8, y, 10, h), Shade(top, 0.8), 1.2, false);
    b.Shape(Brush::Rect(x + w - 18, y, 10, h), Shade(top, 0.8), 1.2, false);
    // y is the joint between legs and top. The slab reaches from 8 above it to 6 below and is
    // drawn after the legs, so it hides their upper ends.
    b.Shape({{x - 6, y - 8}, {x + w + 6, y - 8}, {x + w + 2, y + 6}, {x - 2, y + 6}}, top, 1.3, false);
    if (cloth.r >= 0)
        b.Shape({{x - 4, y - 9}, {x + w + 4, y - 9}, {x + w + 12, y + h * 0.45}, {x + w * 0.5, y + h * 0.38},
                 {x - 12, y + h * 0.45}},
                cloth, 1.3);
}

void Shelf(Brush& b, double x, double y, double w, int iSeed)
{
    static const uint32_t spines[] = {0x8E3B3B, 0x3F6A5A, 0x2F4C7A, 0x9A7A3A, 0x6A3F6E, 0x7A4A2A, 0x4F7F3F};
    Rng r((uint64_t)iSeed + 17);
    double bx = x + 4;
    // Each book moves bx by at least 7.5 pixels, so the loop ends. Books start 4 pixels in and
    // none begins within 12 of the right end, which leaves a shelf of w = 16 or less empty.
    while (bx < x + w - 12)
    {
        double bw = r.Range(7, 14), bh = r.Range(22, 34);
        b.Shape(Brush::Rect(bx, y - bh, bw, bh), Hex(spines[r.Int(0, 6)]), 1.0, false);
        b.Line(bx + 2, y - bh + 5, bx + bw - 2, y - bh + 5, Hex(0xE8C870), 1.0, 0.8);
        bx += bw + r.Range(0.5, 2);
    }
    b.Shape(Brush::Rect(x, y, w, 7), Hex(0x7A5236), 1.2, false);
}

void Fireplace(Brush& b, double x, double floorY, double w, double h, bool bFire)
{
    b.Shape(Brush::Rect(x, floorY - h, w, h), Hex(0xA89888), 1.4, false);
    b.Shape(Brush::Rect(x - 12, floorY - h - 12, w + 24, 14), Hex(0x8A6246), 1.3, false);
    // The arc has a radius of 0.32 w around the middle, so it ends at 0.82 w and 0.18 w, where the
    // two floor corners continue straight down.
    Poly mouth = Brush::Arc(x + w / 2, floorY - h * 0.55, w * 0.32, h * 0.22, 180, 360);
    mouth.push_back({x + w * 0.82, floorY});
    mouth.push_back({x + w * 0.18, floorY});
    b.Shape(mouth, Hex(0x2E241E), 1.3, false);
    if (bFire)
    {
        b.Glow(x + w / 2, floorY - h * 0.2, w * 0.45, Hex(0xFFB040), 0.6);
        for (int k = 0; k < 3; k++)
        {
            double fx = x + w * (0.38 + 0.12 * k);
            // Flames are sized in pixels and don't grow with the fireplace. Their tips drop from
            // 48 to 42 to 36 from left to right, and the middle one is yellow.
            b.Fill({{fx - 12, floorY - 4}, {fx - 6, floorY - 30}, {fx, floorY - 48 + k * 6}, {fx + 7, floorY - 28},
                    {fx + 12, floorY - 4}},
                   Hex(k == 1 ? 0xF8D048 : 0xE86A2A));
        }
    }
}

void Rug(Brush& b, double cx, double cy, double rx, double ry, Rgb c)
{
    b.Shape(Brush::Ellipse(cx, cy, rx, ry), c, 1.2);
    b.Stroke(Brush::Ellipse(cx, cy, rx * 0.78, ry * 0.72), Shade(c, 1.35), 3, 0.7);
}

void Candle(Brush& b, double x, double y, double h)
{
    b.Glow(x, y - h - 6, 30, Hex(0xFFD890), 0.45);
    // The glow lies behind the candle because it is drawn before it, and the dish comes last to
    // cover the foot. The flame adds 14 pixels above h.
    b.Shape(Brush::Rect(x - 5, y - h, 10, h), Hex(0xF6EBD2), 1.1, false);
    b.Fill({{x, y - h - 14}, {x + 4, y - h - 4}, {x, y - h}, {x - 4, y - h - 4}}, Hex(0xF8C040));
    b.Shape(Brush::Ellipse(x, y, 12, 4), Hex(0xC8A048), 1.0);
}

void Townhouses(Brush& b, double x0, double groundY, int n, double dim)
{
    static const uint32_t walls[] = {0xD8C0A0, 0xC8A888, 0xE0D0B8, 0xB89878};
    for (int k = 0; k < n; k++)
    {
        // The height comes from k rather than from b.rng, so a row looks varied yet keeps its
        // heights: 150, 203, 196, 189 for the first four. Houses are 70 wide on a 74 pixel pitch,
        // and each roof overlaps its neighbour's by 8.
        double x = x0 + k * 74, h = 150 + (k * 53 % 60);
        Rgb w = Shade(Hex(walls[k % 4]), dim);
        b.Shape(Brush::Rect(x, groundY - h, 70, h), w, 1.3, false);
        b.Shape({{x - 6, groundY - h}, {x + 35, groundY - h - 40}, {x + 76, groundY - h}}, Shade(Hex(0x8A4A3A), dim), 1.3,
                false);
        for (int r = 0; r < 2; r++)
            for (int c = 0; c < 2; c++)
                b.Shape(Brush::Rect(x + 10 + c * 32, groundY - h + 20 + r * 50, 18, 24),
                        dim < 0.6 ? Hex(0xF6D07A) : Hex(0x6A7A8A), 1.0, false);
        // Timber framing.
        b.Line(x, groundY - h + 70, x + 70, groundY - h + 70, Hex(0x5A3A26), 3, 0.8);
    }
}

