// The quill shop of the main menu, with its copied patches (blink, wave), the lit
// books and their masks, the swinging sign, the falling leaf; and Zelmie peeking
// over the message-box notepad.
#include "Figures.h"
#include "Jobs.h"
#include "SceneManifest.h"
#include "Scenery.h"
#include "Zelmie.h"

#include <cmath>

namespace
{

// One pose of the shop. The defaults are the resting picture, so a caller builds a fresh state and
// changes a single field to get a variant that can be laid over the base.
struct ShopState
{
    int blink = 0;     // 0 open, 1 half, 2 closed
    // Used directly as the index into the three hand positions in PaintShop, so it has to stay
    // within 0 to 2.
    int wave = 1;      // frame of the wave, 1 = resting
    bool lit = false;  // the five big books lit
};

const uint32_t gaulSpine[5] = {0x6E2A2A, 0x2C4E3E, 0x27385E, 0x5A3A22, 0x4A2A52};
// Left edge and width of each book, indexed like the spine colours. BigBook and BookMask both read
// these tables, so a moved book takes its mask along, but the crop of the lit books in ShopJob is
// fixed and has to be checked by hand.
const double gafBookX[5] = {44, 34, 40, 30, 38};
const double gafBookW[5] = {262, 276, 268, 282, 272};

// Top edge of book n in shop coordinates. Books are 53 high on a pitch of 55, so book 0 starts at
// 276 and book 4 at 496, ending at 549, just above the board line at 556.
double BookTop(int n) { return 276 + 55.0 * n; }

void BigBook(Brush& b, int n, bool bLit)
{
    double x = gafBookX[n], y = BookTop(n), w = gafBookW[n], h = 53;
    Rgb spine = Hex(gaulSpine[n]);
    // The glow goes down before the spine, so only its spill around the book remains visible. For
    // book 0, 262 wide, its radius is about 162 pixels and reaches over the neighbouring rows.
    if (bLit)
    {
        b.Glow(x + w / 2, y + h / 2, w * 0.62, Hex(0xFFE8A0), 0.4);
        spine = Shade(spine, 1.14);
    }
    // Page block peeking out at the right end.
    b.Shape({{x + w - 6, y + 4}, {x + w + 8, y + 7}, {x + w + 8, y + h - 5}, {x + w - 6, y + h - 2}}, Hex(0xF2E6C8), 1.1,
            false);
    Poly p = {{x, y + 2}, {x + w, y}, {x + w + 2, y + h}, {x - 1, y + h - 1}};
    b.Shape(p, spine, 1.6, false);
    // Rounded spine shading, gold bands at both ends leave the middle plain for the caption.
    b.Gradient(x + 2, y + 3, w - 2, 10, Shade(spine, bLit ? 1.35 : 1.18), spine);
    Rgb gold = bLit ? Hex(0xFFE27A) : Hex(0xC8A050);
    for (double bx : {x + 14, x + 24, x + w - 30, x + w - 20})
    {
        b.Line(bx, y + 4, bx, y + h - 4, gold, 3.0);
        b.Line(bx, y + 4, bx, y + h - 4, INK, 0.6, 0.5);
    }
    b.Dot(x + 19 + 0 * w, y + h / 2, 3, gold);
    b.Dot(x + w - 25, y + h / 2, 3, gold);
    if (bLit)
        b.Stroke({{x + 40, y + 5}, {x + w - 40, y + 4}}, Hex(0xFFF4C8), 2.0, 0.6, false);
}

// Repaints the whole shop for one state, back to front. Each call starts from the same seed and
// ends with the same finishing arguments, which is what lets a patch cut from one painting sit on
// another. The canvas is cleared first, so a used one may be passed in.
void PaintShop(Canvas& c, const ShopState& s)
{
    c.Clear();
    Brush b(c, SeedOf("shop"));
    // Wall with a faint stripe and wainscot.
    Wall(b, 560, Hex(0xE6CFA2), Hex(0xD8BC88), 18);
    b.Fill(Brush::Rect(0, 0, 800, 20), Hex(0x6A4530), 1, false);
    b.Ink(Brush::Rect(-2, 0, 804, 20), true, 1.4, false);
    // Upper shelves of small books on the left wall.
    b.Shape(Brush::Rect(8, 30, 330, 236), Hex(0x8A5E40), 1.5, false);
    b.Fill(Brush::Rect(18, 40, 310, 216), Hex(0x4A3226), 1, false);
    Shelf(b, 18, 112, 310, 3);
    Shelf(b, 18, 184, 310, 5);
    Shelf(b, 18, 252, 310, 8);
    // Shelves of quills and ink behind Zelmie.
    for (int row = 0; row < 2; row++)
    {
        double sy = 120 + row * 96;
        b.Shape(Brush::Rect(345, sy, 220, 8), Hex(0x7A5236), 1.2, false);
        for (int k = 0; k < 5; k++)
        {
            double jx = 360 + k * 42 + row * 12;
            // Quill jars and ink bottles alternate, and the row number shifts the pattern: the
            // upper shelf has jars at k = 1 and 3, the lower one at 0, 2 and 4.
            if ((k + row) % 2)
            {
                b.Shape({{jx - 9, sy}, {jx - 10, sy - 26}, {jx + 10, sy - 26}, {jx + 9, sy}}, Hex(0x9AB8C0), 1.1, false);
                for (int q = 0; q < 3; q++)
                    b.Stroke({{jx - 4.0 + q * 4, sy - 24}, {jx - 10.0 + q * 9, sy - 60 - q * 4}}, Hex(0xF4F0E4), 4, 1, false);
                b.Ink({{jx - 10, sy - 26}, {jx + 10, sy - 26}}, false, 1.0, false);
            }
            else
            {
                b.Shape(Brush::Ellipse(jx, sy - 10, 11, 10), Hex(0x2A2A4A), 1.2);
                b.Shape(Brush::Rect(jx - 4, sy - 26, 8, 8), Hex(0x9A7A4A), 1.0, false);
                b.Fill(Brush::Rect(jx - 7, sy - 12, 14, 6), Hex(0xF2E6C8), 0.9, false);
            }
        }
    }
    // Evening window at the top right, for the greeting.
    Window(b, 584, 32, 198, 170, Hex(0x1E2850), Hex(0x5A5A8E), false);
    // The clip holds the skyline inside the window. The last house starts at 760 and is 42 wide,
    // so it would run to 802, past the pane's edge at 782. The matching restore has to follow the
    // moon, or everything painted later would be clipped too.
    cairo_save(b.cr);
    cairo_rectangle(b.cr, 584, 32, 198, 170);
    cairo_clip(b.cr);
    for (int k = 0; k < 5; k++)
    {
        // The remainder gives uneven but repeatable roof heights: 30, 42, 54, 41 and 53 for k = 0
        // to 4.
        double hx = 584 + k * 44, hh = 30 + (k * 37 % 25);
        b.Fill({{hx, 202}, {hx, 202 - hh}, {hx + 20, 202 - hh - 18}, {hx + 42, 202 - hh}, {hx + 42, 202}},
               Hex(0x2A2A48), 0.95, false);
        b.Fill(Brush::Rect(hx + 14, 202 - hh + 8, 8, 9), Hex(0xF6D88A), 0.8, false);
    }
    Moon(b, 760, 52, 10, true);
    cairo_restore(b.cr);
    b.Shape(Brush::Rect(584 - 8, 32 + 93 - 3, 198 + 16, 6), Hex(0x8A6246), 1.0, false);
    Curtain(b, 566, 22, 38, 196, Hex(0xA84A3A), true);
    Curtain(b, 762, 22, 38, 196, Hex(0xA84A3A), false);
    // A hanging ivy pot at the top left, where the leaf falls from.
    b.Line(52, 20, 52, 36, INK, 1.2);
    b.Shape({{30, 36}, {74, 36}, {68, 62}, {36, 62}}, Hex(0xB0643C), 1.3, false);
    for (int k = 0; k < 4; k++)
    {
        Poly vine;
        // Later vines hang lower because their step grows with k: the first ends at 58 + 5 * 14 =
        // 128, the last at 58 + 5 * 23 = 173.
        for (int i = 0; i < 6; i++)
            vine.push_back({36.0 + k * 12 + std::sin(i * 1.3 + k) * 6, 58.0 + i * (14 + k * 3)});
        b.Stroke(vine, Hex(0x3E6A30), 1.6);
        for (size_t i = 1; i < vine.size(); i++)
            b.Shape(Brush::Rotated(Brush::Ellipse(vine[i].x + 4, vine[i].y, 6, 3.5), vine[i].x, vine[i].y, 30.0 * (i % 2 ? 1 : -1) + 20),
                    Hex(0x5A9A40), 0.7);
    }

    // Zelmie behind the counter.
    const double cx = 426, cy = 142, r = 36;
    {
        Brush zb = b;
        // A seed of her own keeps Zelmie's line wobble independent of how much scenery was painted
        // before her. The arm below gets its own seed for the same reason.
        zb.rng = Rng(SeedOf("shop-zelmie"));
        // The dress runs down to 372, ten pixels below the top of the counter at 362, so the
        // counter painted later hides its lower edge.
        ZelmieBody(zb, cx, cy + r * 1.08, 372, r);
        ZelmieArm(zb, {cx - 38, cy + 64}, {cx - 56, cy + 146}, {cx - 26, cy + 210}, r);
    }
    {
        Brush ab = b;
        ab.rng = Rng(SeedOf("shop-wave"));
        // Hand positions for the three wave frames. Shoulder and elbow stay put, so just the
        // forearm, hand and quill swing between frames.
        static const Pt hands[3] = {{517, 228}, {529, 224}, {543, 234}};
        ZelmieArm(ab, {cx + 40, cy + 64}, {500, 277}, hands[s.wave], r, true);
    }
    {
        ZelmieLook look;
        look.eyes = s.blink;
        look.smile = 1;
        ZelmieHead(b, cx, cy, r, look);
    }

    // The counter, its typewriter, register and bell.
    b.Shape(Brush::Rect(330, 378, 480, 230), Hex(0x7A4E32), 1.6, false);
    for (int k = 0; k < 4; k++)
        b.Shape(Brush::Rect(350 + k * 116, 398, 96, 130), Hex(0x8A5C3C), 1.2, false);
    b.Shape(Brush::Rect(322, 362, 490, 18), Hex(0x9A6A44), 1.5, false);
    b.Line(326, 366, 808, 366, Hex(0xC8946A), 2, 0.7);
    // The shop's motto on a brass plate across the counter front.
    b.Shape(Brush::Rect(596, 412, 172, 40), Hex(0xC8A048), 1.4, false);
    b.Stroke(Brush::Rect(601, 417, 162, 30), Hex(0x8A6A2A), 1.2, 0.8, false);
    b.Font("Z003", 18);
    b.Text("Quills, Inks & Stories", 682, 439, Hex(0x4A3418), 0.5);
    // Small typewriter on the counter.
    b.Shape({{516, 372}, {582, 372}, {574, 332}, {524, 332}}, Hex(0x2E3A34), 1.4, false);
    b.Shape(Brush::Rect(518, 318, 62, 12), Hex(0x1E2420), 1.2, false);
    b.Shape(Brush::Rect(530, 300, 38, 20), Hex(0xF8F4EA), 1.0, false);
    for (int rr = 0; rr < 3; rr++)
        for (int k = 0; k < 6 - rr; k++)
            b.Dot(530 + k * 8 + rr * 4, 344 + rr * 8, 2.6, Hex(0xE8E0D0));
    // Cash register at the right end.
    b.Shape({{700, 364}, {796, 364}, {790, 300}, {706, 300}}, Hex(0xB08A3A), 1.5, false);
    b.Shape(Brush::Rect(716, 256, 66, 44), Hex(0xC89A48), 1.4, false);
    b.Shape(Brush::Rect(726, 264, 46, 18), Hex(0xF6EED8), 1.0, false);
    b.Font("C059", 13, true);
    b.Text("0.25", 749, 278, INK, 0.5);
    for (int rr = 0; rr < 2; rr++)
        for (int k = 0; k < 5; k++)
            b.Dot(716 + k * 16, 316 + rr * 16, 4.5, Hex(0xF2E6C8));
    b.Shape(Brush::Rect(700, 344, 96, 18), Hex(0x9A7430), 1.2, false);
    // Brass bell on the counter's front ledge.
    b.Shape(Brush::Rect(470, 540, 110, 10), Hex(0x6A4028), 1.3, false);
    b.Shape(Brush::Ellipse(521, 538, 34, 5), Hex(0x5A4A3A), 1.1);
    b.Shape(Brush::Arc(521, 536, 28, 30, 180, 360), Hex(0xD8A840), 1.4);
    b.Shape(Brush::Ellipse(521, 503, 5, 4), Hex(0xE8C060), 1.0);
    b.Glow(510, 518, 14, Hex(0xFFF4C0), 0.5);

    // The stack of big books, one behind each menu caption.
    b.Fill(Brush::Rect(0, 556, 330, 44), Hex(0x6A4630), 1, false);
    b.Line(0, 556, 330, 556, INK, 1.4, 0.8);
    // Painted from the bottom of the stack upwards, so each book overlaps the one beneath it. The
    // stack also comes after all other drawing, so the extra strokes of the lit state cannot
    // disturb the wobble of anything painted earlier.
    for (int n = 4; n >= 0; n--)
        BigBook(b, n, s.lit);

    // These passes work on the finished picture, so patches have to be cropped after them to match
    // the surrounding texture.
    c.MakeOpaque();
    Watercolour(c, 71, 1.0, 0.14);
    PaperGrain(c, 11, 0.06);
    Vignette(c, 0.25);
}

// Paints the sign turned by deg degrees about the middle of its top edge, where it hangs. Positive
// angles turn clockwise on screen.
Canvas SignFrame(double deg)
{
    Canvas c(250, 150);
    Brush b(c, SeedOf("sign"));
    cairo_save(b.cr);
    // Moves the pivot (125, 0) to the origin, turns, and moves it back; in another order the sign
    // would swing about the canvas corner. At 7 degrees the board's left corner (14, 84) lands
    // near (4.6, 70), still inside the canvas.
    cairo_translate(b.cr, 125, 0);
    cairo_rotate(b.cr, deg * M_PI / 180);
    cairo_translate(b.cr, -125, 0);
    // One chain on each side. The links step inwards by a pixel as they go down, on the right from
    // 195 to 190.
    for (int k = -1; k <= 1; k += 2)
        for (int i = 0; i < 6; i++)
            b.Stroke(Brush::Ellipse(125 + k * (70 - i * 1.0), 4 + i * 5.5, 2.2, 3.4, 12), Hex(0x5A5048), 1.3, 1.0);
    Poly board = {{22, 36}, {125, 30}, {228, 36}, {236, 84}, {228, 128}, {125, 134}, {22, 128}, {14, 84}};
    b.Fill(Brush::Moved(board, 3, 4), Hex(0x000000), 0.25);
    b.Shape(board, Hex(0x2E4A3A), 2.0);
    b.Stroke(Brush::Scaled(board, 125, 82, 0.93, 0.88), Hex(0xD8B060), 2.2, 0.95);
    b.Font("Z003", 34);
    b.Text("Zelmie's", 125 + 1.5, 74 + 1.5, Hex(0x101810), 0.5, 0.6);
    b.Text("Zelmie's", 125, 74, Hex(0xF2D98A), 0.5);
    b.Font("URW Bookman", 24, true);
    b.Text("QUILLERY", 125 + 1.5, 112 + 1.5, Hex(0x101810), 0.5, 0.6);
    b.Text("QUILLERY", 125, 112, Hex(0xF8EED0), 0.5);
    b.Line(48, 86, 96, 86, Hex(0xD8B060), 1.2);
    b.Line(154, 86, 202, 86, Hex(0xD8B060), 1.2);
    cairo_restore(b.cr);
    return c;
}

// One frame of the tumbling leaf, turned 47 degrees further each time: -30, 17, 64, 111 and 158.
// The farthest leaf point is 13 pixels from the centre (17, 17), so no angle pushes the outline
// off the 34 pixel canvas.
Canvas LeafFrame(int i)
{
    Canvas c(34, 34);
    Brush b(c, SeedOf("leaf"));
    Poly leaf = {{17, 4}, {24, 11}, {26, 19}, {17, 30}, {8, 19}, {10, 11}};
    leaf = Brush::Rotated(leaf, 17, 17, i * 47.0 - 30);
    b.Shape(leaf, i % 2 ? Hex(0x6AA048) : Hex(0x8AB050), 1.0);
    // Same angle and centre as the leaf, or the vein would slide off it.
    Poly vein = Brush::Rotated({{17, 6}, {17, 29}}, 17, 17, i * 47.0 - 30);
    b.Stroke(vein, Hex(0x3E6A30), 0.9, 0.8, false);
    return c;
}

Canvas BookMask(int n)
{
    // Black shows the book (and its halo), white hides everything else.
    Canvas m(290, 300);
    Brush b(m, 0);
    b.Fill(Brush::Rect(0, 0, 290, 300), {1, 1, 1});
    cairo_save(b.cr);
    // Puts the crop corner (28, 256) at the mask's origin, so the book tables can be used in shop
    // coordinates and the mask lines up with the cropped lit books.
    cairo_translate(b.cr, -28, -256);
    double x = gafBookX[n], y = BookTop(n), w = gafBookW[n];
    // Paints from the largest, white rectangle down to the black core, each smaller one leaving a
    // grey rim of the last. The rim grows 1.6 pixels a step sideways but just 0.3 up and down,
    // because the 55 high core already fills a whole row and more would light the neighbours.
    for (int k = 6; k >= 0; k--)
    {
        double g = k / 6.0;
        cairo_new_path(b.cr);
        cairo_rectangle(b.cr, x - 2 - k * 1.6, y - 1 - k * 0.3, w + 14 + k * 3.2, 55 + k * 0.6);
        cairo_set_source_rgb(b.cr, g, g, g);
        cairo_fill(b.cr);
    }
    cairo_restore(b.cr);
    return m;
}

void ShopJob(JobOutput& out)
{
    ShopState base;
    Canvas setup(800, 600);
    PaintShop(setup, base);

    Frames blink, wave;
    for (int i = 0; i < 3; i++)
    {
        ShopState s;
        s.blink = i;
        Canvas v(800, 600);
        // Open eyes, like wave 1 below, are the base state, so the finished painting is reused.
        // This needs assignment to copy the pixels: the first pass goes on to paint wave 0 into v,
        // while setup is still needed afterwards.
        if (i == 0)
            v = setup;
        else
            PaintShop(v, s);
        blink.push_back(v.Crop(394, 128, 64, 32));
        s = ShopState();
        s.wave = i;
        if (i != 1)
            PaintShop(v, s);
        else
            v = setup;
        // The box has to hold all three forearms with their quills. In the resting frame the quill
        // tip lies near (552, 192), eight pixels below the top of the box at 184.
        wave.push_back(v.Crop(489, 184, 104, 124));
    }
    ShopState lit;
    lit.lit = true;
    // All five books are lit in a single painting; the masks written below pick out one book each.
    Canvas litShop(800, 600);
    PaintShop(litShop, lit);

    out.push_back({"Setup", {setup}});
    out.push_back({"Setup_Blink", blink});
    out.push_back({"Setup_Wave", wave});
    out.push_back({"Setup_Books", {litShop.Crop(28, 256, 290, 300)}});
    for (int n = 0; n < 5; n++)
        out.push_back({"Setup_Books_" + std::to_string(n + 1) + "_Matte", {BookMask(n)}});

    Frames sign, leaf;
    // Evenly spaced swing with the upright sign in the middle, which the preview takes as sign[2].
    static const double angles[5] = {-7, -3.5, 0, 3.5, 7};
    for (int i = 0; i < 5; i++)
    {
        sign.push_back(SignFrame(angles[i]));
        leaf.push_back(LeafFrame(i));
    }
    out.push_back({"Setup_Sign", sign});
    out.push_back({"Setup_Leaf", leaf});

    // How the menu looks with its sign and the third book lit.
    Canvas preview = setup;
    Canvas books = litShop.Crop(28, 256, 290, 300);
    Canvas mask = BookMask(2);
    Canvas shown(290, 300);
    // Turns the mask into alpha by inverting its green byte; the mask is grey, so any colour
    // channel would do. Black gives 255, white 0, and a grey of 128 gives 127.
    for (int y = 0; y < 300; y++)
        for (int x = 0; x < 290; x++)
            shown.Set(x, y, ((uint32_t)(255 - ((mask.Get(x, y) >> 8) & 255)) << 24) | (books.Get(x, y) & 0xFFFFFF));
    // Pixels were set one by one, and cairo has to be told so before the surface is used as a
    // source.
    cairo_surface_mark_dirty(cairo_get_target(shown.Cr()));
    preview.Over(shown, 28, 256);
    preview.Over(sign[2], 155, 0);
    out.push_back({"~Setup (menu look)", {preview}});
}

void NotepadZelmieJob(JobOutput& out)
{
    Canvas c(210, 250);
    Brush b(c, SeedOf("sd-zelmie"));
    const double cx = 72, cy = 92, r = 40;
    ZelmieBody(b, cx, cy + r * 1.08, 250, r);
    ZelmieArm(b, {cx + 44, cy + 74}, {138, 150}, {127, 74}, r);
    ZelmieLook look;
    look.smile = 2;
    ZelmieHead(b, cx, cy, r, look);
    // Fade the body out towards the bottom so it sits softly beside the pad.
    c.Flush();
    // The fade starts at full strength in row 190 and falls in a straight line: half at row 220,
    // where an alpha of 255 becomes 127, and one sixtieth in the last row. The colour bits stay as
    // they are.
    for (int y = 190; y < 250; y++)
        for (int x = 0; x < 210; x++)
        {
            uint32_t p = c.Get(x, y);
            uint32_t a = (uint32_t)((p >> 24) * (250 - y) / 60.0);
            c.Set(x, y, (a << 24) | (p & 0xFFFFFF));
        }
    cairo_surface_mark_dirty(cairo_get_target(c.Cr()));
    out.push_back({"SD_Zelmie", {c}});
    Canvas box(800, 600);
    Brush bb(box, 3);
    bb.Gradient(0, 0, 800, 600, Hex(0x5A4A3A), Hex(0x3A2A20));
    Canvas pad(312, 386);
    Brush pb(pad, 4);
    pb.Fill(Brush::Rect(6, 20, 300, 360), Hex(0xFBF6E6));
    box.Over(pad, 294, 96);
    // Offsets are relative to the pad's corner. She is drawn after the pad and spans 170 to 380,
    // so her right side overlaps its left edge.
    box.Over(c, 294 - 124, 96 - 60);
    out.push_back({"~Message box (Zelmie)", {box}});
}

} // namespace

void AddShopJobs(std::vector<Job>& jobs)
{
    jobs.push_back(ShopJob);
    jobs.push_back(NotepadZelmieJob);
}
