// Full-screen pages: the help pages with all their wording, the story pages, the
// credits and high-score backdrops, the book-summary spread and its picture mask,
// and the message-box notepad.
#include "Figures.h"
#include "Jobs.h"
#include "SceneManifest.h"
#include "Scenery.h"
#include "Zelmie.h"

#include <cmath>

namespace
{

// Shared by the help pages' titles and body text; headings use their own red-brown.
const Rgb PAGE_INK = {0.23, 0.15, 0.12};
const Rgb TILE_LETTER = {0x48 / 255.0, 0x25 / 255.0, 0x2C / 255.0};

// Walks the sheet's outline clockwise from the top left: 21 points along the top, 17 down the
// right, 21 back along the bottom and 17 up the left. Every point is pushed up to 2 pixels across
// its edge, which gives the uneven rim. That takes 76 numbers from the brush's own random stream,
// so changing the point counts also changes whatever the same brush draws at random afterwards.
void Parchment(Brush& b, double x, double y, double w, double h, Rgb c)
{
    Poly p;
    for (int i = 0; i <= 20; i++)
        p.push_back({x + w * i / 20.0, y + b.rng.Range(-2, 2)});
    for (int i = 0; i <= 16; i++)
        p.push_back({x + w + b.rng.Range(-2, 2), y + h * i / 16.0});
    for (int i = 20; i >= 0; i--)
        p.push_back({x + w * i / 20.0, y + h + b.rng.Range(-2, 2)});
    for (int i = 16; i >= 0; i--)
        p.push_back({x + b.rng.Range(-2, 2), y + h * i / 16.0});
    // The shadow is the same outline moved right and down, so it has to go under the sheet.
    b.Fill(Brush::Moved(p, 4, 6), {0, 0, 0}, 0.25, false);
    b.Fill(p, c, 1, false);
    // With the clip set to the outline, just the inner half of the 14-wide stroke shows, a darker
    // band about 7 pixels deep that never spills onto the background. A cairo clip can only
    // shrink, so the restore is what lets later drawing leave the sheet.
    cairo_save(b.cr);
    b.Path(p, true, false);
    cairo_clip(b.cr);
    b.Stroke(p, Shade(c, 0.82), 14, 0.35, false);
    cairo_restore(b.cr);
    // Inked after the clip is gone, otherwise the outer half of the line would be cut away.
    b.Ink(p, true, 1.2, false, 0.6);
}

// Draws a 44 x 44 tile with its top left corner at (x, y), plus a shadow that reaches 2 pixels
// further right and 3 further down. An empty letter leaves the face blank, which Help3 uses for
// tiles that get their sign painted on top.
void Tile(Brush& b, double x, double y, const std::string& letter, Rgb face = {0.97, 0.92, 0.80})
{
    b.Fill(Brush::Rect(x + 2, y + 3, 44, 44), {0, 0, 0}, 0.25, false);
    cairo_new_path(b.cr);
    double r = 6;
    // cairo_arc adds a straight line from the current point to the start of the arc. The fresh
    // sub-path keeps such a line from leading into the first corner; after that the same habit
    // draws the sides between corners, and cairo_close_path adds the last one.
    cairo_new_sub_path(b.cr);
    cairo_arc(b.cr, x + 44 - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(b.cr, x + 44 - r, y + 44 - r, r, 0, M_PI / 2);
    cairo_arc(b.cr, x + r, y + 44 - r, r, M_PI / 2, M_PI);
    cairo_arc(b.cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(b.cr);
    // The gradient runs along the diagonal, light at the top left and dark at the bottom right, to
    // agree with the shadow's direction.
    cairo_pattern_t* g = cairo_pattern_create_linear(x, y, x + 44, y + 44);
    Rgb hi = Shade(face, 1.25), lo = Shade(face, 0.82);
    cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
    cairo_set_source(b.cr, g);
    // The path is kept here because the rim below strokes the same outline.
    cairo_fill_preserve(b.cr);
    // The context holds its own reference to the pattern, so this gives up ours without disturbing
    // the current source.
    cairo_pattern_destroy(g);
    b.Source(Shade(face, 0.55), 1);
    cairo_set_line_width(b.cr, 1.4);
    cairo_stroke(b.cr);
    if (!letter.empty())
    {
        // Two-letter tiles such as "Qu" drop from size 30 to 22 to fit the same face. The test
        // counts bytes, so a single non-ASCII letter in UTF-8 would get the small size too.
        b.Font("C059", letter.size() > 1 ? 22 : 30, true);
        b.Text(letter, x + 22, y + 33, TILE_LETTER, 0.5);
    }
}

// The head's tip lies 6 pixels beyond (x1, y1) and its back corners about 8 behind it and 6 to
// either side. An arrow going right to (100, 50) gets its head at (106, 50), (92, 56) and (92,
// 44), so callers must leave room past the end point.
void Arrow(Brush& b, double x0, double y0, double x1, double y1, Rgb c)
{
    b.Line(x0, y0, x1, y1, c, 3.5);
    // atan2 copes with vertical arrows, where a plain slope would divide by zero.
    double a = std::atan2(y1 - y0, x1 - x0);
    b.Fill({{x1 + std::cos(a) * 6, y1 + std::sin(a) * 6},
            {x1 + std::cos(a + 2.5) * 10, y1 + std::sin(a + 2.5) * 10},
            {x1 + std::cos(a - 2.5) * 10, y1 + std::sin(a - 2.5) * 10}},
           c, 1, false);
}

// Lays the ground that the three help pages share, so it must run before anything else on the
// page. The parchment ends near y = 536 and leaves a dark strip below it, where PageFoot puts the
// number.
void HelpPage(Brush& b, const char* pTitle)
{
    b.Gradient(0, 0, 800, 600, Hex(0x6A4630), Hex(0x4A2E20));
    Parchment(b, 14, 12, 772, 524, Hex(0xF4EAD2));
    b.Font("Z003", 40);
    b.Text(pTitle, 400, 62, PAGE_INK, 0.5);
    b.Stroke({{250, 74}, {400, 78}, {550, 74}}, Hex(0xA87A4A), 1.6, 0.8);
    // The page number sits between the page buttons.
    b.Font("Z003", 22);
}

// By default x is the left end of the line; with an align of 0.5 the line is centred on x.
void Heading(Brush& b, const std::string& s, double x, double y, double align = 0)
{
    b.Font("URW Bookman", 17, true);
    b.Text(s, x, y, Hex(0x7A2E22), align);
}

// Sets a wrapped paragraph with 19 pixels between lines and returns the y that callers continue
// from: the next heading goes at y + 14 and its text at y + 38, so longer wording pushes the rest
// of the column down. Unlike in Heading, x stays the left edge of the column even when centred: x
// = 335 with w = 230 centres on 450, the x of the heading above it.
double Body(Brush& b, const std::string& s, double x, double y, double w, double align = 0)
{
    b.Font("C059", 14.5);
    return b.Paragraph(s, x, y, w, 19, PAGE_INK, align);
}

// Pale lettering, since it stands on the dark strip below the parchment and not on the paper.
void PageFoot(Brush& b, int n)
{
    b.Font("Z003", 24);
    b.Text("~ " + std::to_string(n) + " ~", 400, 575, Hex(0xF0DEB8), 0.5);
}

// Two columns of text, at x = 40 and x = 430 and each 330 wide, run down from a painted example.
// Each column threads its own y through Body, so the right one starts again at a fixed height.
void Help1(Canvas& c)
{
    Brush b(c, SeedOf("help1"));
    HelpPage(b, "How to Play");
    // A chain of neighbouring tiles spelling a word.
    const char* word[4] = {"Qu", "I", "L", "L"};
    // Columns are 46 apart, which leaves a 2 pixel gap between tiles, and every second one sits 23
    // lower, half a step, like the staggered board the text describes.
    double tx[4] = {70, 116, 162, 208}, ty[4] = {120, 143, 120, 143};
    for (int k = 0; k < 4; k++)
        Tile(b, tx[k], ty[k], word[k]);
    // A second loop, because a tile painted after an arrow would cover its head. The first arrow
    // runs from (100, 142) to (130, 165), from inside one tile to inside the next.
    for (int k = 0; k < 3; k++)
        Arrow(b, tx[k] + 30, ty[k] + 22, tx[k + 1] + 14, ty[k + 1] + 22, Hex(0x3A9A3A));
    b.Font("Z003", 22);
    b.Text("= QUILL", 262, 170, Hex(0x3A7A3A));
    Heading(b, "Chain the letters", 40, 228);
    double y = Body(b,
                    "Drag across neighbouring tiles to spell a word of three letters or more. Each tile touches the "
                    "tiles above and below it and the tiles beside it in the staggered columns. You can also click the "
                    "tiles one after another.",
                    40, 252, 330);
    Heading(b, "Send the word", 40, y + 14);
    y = Body(b,
             "Let go of the mouse, double-click the last tile, or press Submit. A red arrow means the word is not in "
             "the dictionary yet; a green arrow means it is.",
             40, y + 38, 330);

    // Green cells.
    for (int k = 0; k < 3; k++)
        for (int r = 0; r < 2; r++)
        {
            // The same 46 step and half-step stagger as the word above, here as three columns of
            // two.
            double x = 470 + k * 46, yy = 110 + r * 46 + (k % 2) * 23;
            bool green = (k + r) % 2 == 0;
            // The backing is one pixel larger than the tile on every side, so it shows as a thin
            // coloured rim.
            b.Fill(Brush::Rect(x - 1, yy - 1, 46, 46), green ? Hex(0x6AB84A) : Hex(0xB8A888), 0.8, false);
            // The string is read column by column: k = 1, r = 0 picks index 2, the R. The columns
            // hold WO, RD and SX, and the chequer test makes W, D and S green.
            Tile(b, x, yy, std::string(1, "WORDSX"[k * 2 + r]), green ? Hex(0xE4F2C8) : Hex(0xF7EBCC));
        }
    Heading(b, "Turn the page green", 430, 268);
    y = Body(b,
             "Every cell a word has used turns green, and new letters fall in from above. When every cell of the board "
             "is green, the chapter is complete. On some chapters a cell needs two words before it turns green.",
             430, 292, 330);
    Heading(b, "Long words pay", 430, y + 14);
    Body(b,
         "A three-letter word scores a little; every letter after the third doubles the score. Long words also win "
         "wildcards and extra words or time.",
         430, y + 38, 330);
    PageFoot(b, 1);
}

// Built like Help1, with a running y for each column. The time bar also hangs from that y, so it
// moves down with the text above it.
void Help2(Canvas& c)
{
    Brush b(c, SeedOf("help2"));
    HelpPage(b, "Words, Time and Luck");
    // Left: the two modes.
    Heading(b, "Two ways to play", 40, 130);
    double y = Body(b,
                    "Words mode: you have a number of words to finish the chapter. Words of six letters or more cost "
                    "nothing and give words back; shorter words use one up.",
                    40, 156, 330);
    y = Body(b,
             "Timed mode: finish before the time bar runs dry. Words of five letters or more add time to the bar.",
             40, y + 8, 330);
    // A small time bar.
    b.Shape(Brush::Rect(60, y + 10, 260, 18), Hex(0x5A3A26), 1.2, false);
    // The fill sits 4 pixels inside the frame and covers 170 of the 252 available, about two
    // thirds of the bar.
    b.Gradient(64, y + 14, 170, 10, Hex(0x8AD86A), Hex(0x3A9A3A));
    Heading(b, "How hard?", 40, y + 64);
    Body(b,
         "Easy, medium or hard: the harder the game, the fewer words or the less time you get, and the more each "
         "word is worth.",
         40, y + 88, 330);
    // Zelmie peeks up from the foot of the page.
    cairo_save(b.cr);
    // Cuts the figure off at y = 532, just above the parchment's lower edge, so it seems to rise
    // from behind the page's foot. The restore has to come before the right column, which lies
    // wholly outside this clip and would not appear at all.
    cairo_rectangle(b.cr, 20, 380, 360, 152);
    cairo_clip(b.cr);
    // Body, arm and head go in this order because each part covers what was painted before it.
    ZelmieBody(b, 200, 500, 620, 34);
    ZelmieArm(b, {238, 520}, {262, 540}, {290, 470}, 34, true);
    ZelmieLook look;
    look.smile = 2;
    ZelmieHead(b, 200, 464, 34, look);
    cairo_restore(b.cr);

    // Right: scrambling and hints.
    b.Shape(Brush::Rect(520, 110, 126, 32), Hex(0xB8782A), 1.4, false);
    b.Font("URW Bookman", 17, true);
    b.Text("Scramble", 583, 132, Hex(0xFFF8E8), 0.5);
    for (int k = 0; k < 3; k++)
        b.Stroke(Brush::Arc(583, 126, 80 + k * 6, 26 + k * 4, 200 + k * 20, 250 + k * 20), Hex(0xA87A4A), 1.5, 0.7);
    Heading(b, "Stuck? Scramble!", 430, 190);
    y = Body(b,
             "Scramble shuffles the letters on the board. It costs one word, or a little of the time bar. Locked tiles "
             "and fixed tiles stay where they are.",
             430, 214, 330);
    Heading(b, "A helping hand", 430, y + 14);
    y = Body(b,
             "Scramble twice without finding a word, and a word you can make is shown on the board for you.",
             430, y + 38, 330);
    Heading(b, "Score and chapters", 430, y + 14);
    Body(b,
         "Every book has four or five chapters. Finish one and Zelmie types the next part of the story for you. "
         "The best scores go into the high-score book.",
         430, y + 38, 330);
    PageFoot(b, 2);
}

void Help3(Canvas& c)
{
    Brush b(c, SeedOf("help3"));
    HelpPage(b, "Special Tiles");
    // Left column: painted examples.
    struct Item
    {
        // Empty for the last two entries, whose signs are painted by row number in the loop below.
        // Reordering the table means changing the k == 2 and k == 3 tests as well.
        const char* tile;
        Rgb face;
        const char* head;
        const char* text;
    } items[4] = {
        {"?", {0.98, 0.90, 0.62}, "Wildcard", "Stands for any letter. Words of five or six letters earn one."},
        {"Qu", {0.97, 0.92, 0.80}, "Two-letter tiles", "Qu, Th, Er and friends count as two letters."},
        {"", {0.45, 0.40, 0.38}, "Blocker", "Cannot be used. It drops out when it reaches the bottom."},
        {"", {0.97, 0.92, 0.80}, "Locked tile", "Use a tile next to it in a word to open the lock."},
    };
    for (int k = 0; k < 4; k++)
    {
        // Rows are 104 apart: 106, 210, 314 and 418. Every offset in the loop hangs from this y.
        double y = 106 + k * 104;
        Tile(b, 36, y, items[k].tile, items[k].face);
        if (k == 2)
        {
            // Two strokes cross at (58, y + 22), the middle of the 44-pixel tile.
            b.Line(46, y + 10, 70, y + 34, Hex(0x2A2420), 4);
            b.Line(70, y + 10, 46, y + 34, Hex(0x2A2420), 4);
        }
        if (k == 3)
        {
            // The shackle comes first so that the lock's body covers its two ends.
            b.Stroke(Brush::Arc(58, y + 22, 8, 9, 180, 360), Hex(0x6A6A70), 3.5);
            b.Shape(Brush::Rect(48, y + 22, 20, 15), Hex(0xD8A840), 1.2, false);
        }
        Heading(b, items[k].head, 92, y + 16);
        Body(b, items[k].text, 92, y + 38, 200);
    }
    // The four live examples: the game draws the special tile over these spots.
    b.Glow(450, 127, 40, Hex(0xFFF0B0), 0.6);
    Heading(b, "Super Wildcard", 450, 176, 0.5);
    Body(b, "Any letter, and it stays on the board after use. Earned with words of seven letters or more.", 335, 198,
         230, 0.5);
    Tile(b, 632, 105, "", Hex(0xDCE8F4));
    Heading(b, "Cycler", 680, 176, 0.5);
    Body(b, "After every word its letter moves on to the next one in the alphabet.", 585, 198, 190, 0.5);
    // Headings on this lower row are centred on their tiles by adding half a tile: 379 + 22 = 401
    // here and 631 + 22 = 653 for the next one.
    Tile(b, 379, 387, "", Hex(0xF7EBCC));
    Heading(b, "Reversible cell", 401, 458, 0.5);
    Body(b, "A word turns it green; the next word through it turns it back.", 300, 480, 210, 0.5);
    Tile(b, 631, 387, "", Hex(0xF4E0E8));
    Heading(b, "Copycat", 653, 458, 0.5);
    Body(b, "Copies the last letter of every word you make.", 565, 478, 180, 0.5);
    // Small worked examples under the live ones.
    auto mini = [&](double x, double y, const char* letter, Rgb face) {
        // Shrinks the whole tile, with its shadow, rim and lettering, to about 27 pixels. The move
        // comes before the scale so that x and y stay in page pixels, and the tile is then drawn
        // at the origin. Without the restore each call would shrink the next.
        cairo_save(b.cr);
        cairo_translate(b.cr, x, y);
        cairo_scale(b.cr, 0.62, 0.62);
        Tile(b, 0, 0, letter, face);
        cairo_restore(b.cr);
    };
    const char* cyc[3] = {"A", "B", "C"};
    for (int k = 0; k < 3; k++)
    {
        mini(600 + k * 50, 262, cyc[k], Hex(0xDCE8F4));
        // Two arrows for three tiles: none follows the last letter.
        if (k < 2)
            Arrow(b, 630 + k * 50, 276, 646 + k * 50, 276, Hex(0x7A5A3A));
    }
    const char* wild[4] = {"S", "T", "?", "R"};
    // Steps of 30 leave a gap of almost 3 pixels between the 27-pixel tiles. Index 2 is the
    // wildcard standing for the A of STAR, hence its golden face.
    for (int k = 0; k < 4; k++)
        mini(364 + k * 30, 262, wild[k], k == 2 ? Hex(0xF8E8A0) : Hex(0xF7EBCC));
    b.Font("Z003", 20);
    b.Text("= STAR", 490, 284, Hex(0x3A7A3A));
    const char* cat[3] = {"C", "A", "T"};
    for (int k = 0; k < 3; k++)
        mini(588 + k * 30, 512 - 6, cat[k], Hex(0xF7EBCC));
    Arrow(b, 680, 520, 700, 520, Hex(0x7A5A3A));
    mini(706, 506, "T", Hex(0xF4E0E8));
    // The rule at x = 318 falls between the left texts, which end at 292, and the right-hand
    // examples; the next one parts the upper pair of examples from the lower.
    b.Line(318, 96, 318, 520, Hex(0xC8B090), 1.2, 0.8);
    b.Line(330, 360, 770, 360, Hex(0xC8B090), 1.2, 0.8);
    PageFoot(b, 3);
}

// Dark ribbon banners carry the story captions.
void Ribbon(Brush& b, double x, double y, double w, double h)
{
    // Both ends are notched: the corners stick out 18 pixels past the given width, the notch 6. A
    // ribbon at x = 38 with w = 334 therefore covers 20 to 390, which matters when placing it near
    // a margin. The left end hangs slightly lower than the right, and the gilt lines below follow
    // that slant.
    Poly p = {{x - 18, y + 4}, {x + w + 18, y}, {x + w + 6, y + h / 2}, {x + w + 18, y + h + 2},
              {x - 18, y + h + 4}, {x - 6, y + h / 2}};
    b.Fill(Brush::Moved(p, 3, 4), {0, 0, 0}, 0.3, false);
    b.Shape(p, Hex(0x2C2438), 1.6, false);
    b.Stroke({{x - 4, y + 5}, {x + w + 4, y + 3}}, Hex(0xC8A050), 1.4, 0.8, false);
    b.Stroke({{x - 4, y + h - 1}, {x + w + 4, y + h - 3}}, Hex(0xC8A050), 1.4, 0.8, false);
}

// Sets a picture into the page, framed and cut to fit. The brush must be drawing on c, since the
// picture goes straight onto the canvas and the frame is then painted over its edges. The art
// itself is left alone because the work happens on a copy. Both w and h must be above zero, as
// they are divisors.
void Panel(Brush& b, Canvas& c, const Canvas& art, double x, double y, double w, double h)
{
    // Crop the art to the panel's shape first, so nothing is squeezed.
    double k = std::min(art.W() / w, art.H() / h);
    // The smaller of the two ratios keeps the crop within the art. For 800 x 600 art in a 364 x
    // 404 panel k is about 1.485, so the crop is 540 wide and as good as full height, with 130
    // columns lost on either side. What matters in a picture should therefore stand near its
    // middle.
    int cw = (int)(w * k), ch = (int)(h * k);
    Canvas painted = art;
    painted.MakeOpaque();
    // Applied at full size, so the effect is scaled down together with the picture.
    Watercolour(painted, 61, 1.6, 0.18);
    Canvas small = painted.Crop((painted.W() - cw) / 2, (painted.H() - ch) / 2, cw, ch).Scaled((int)w, (int)h);
    c.Blit(small, (int)x, (int)y);
    // Centred on the picture's edge, the 6-wide frame covers 3 pixels of picture and reaches 3
    // outside; the ink line after it follows that outer rim.
    b.Stroke(Brush::Rect(x, y, w, h), Hex(0xF4EAD2), 6, 1, false);
    b.Ink(Brush::Rect(x - 3, y - 3, w + 6, h + 6), true, 1.6, false);
}

// Scatters n random capitals around (cx, cy). With y pointing down, negative angles point up: odd
// letters go up and left, even ones up and right. They land between a quarter of spread and the
// full spread away, 82 to 330 pixels for a spread of 330.
void LettersFlying(Brush& b, double cx, double cy, double spread, int n)
{
    b.Font("C059", 22, true);
    for (int k = 0; k < n; k++)
    {
        // Out to both sides, clear of whoever holds the book.
        double a = k % 2 ? b.rng.Range(-3.0, -2.3) : b.rng.Range(-0.85, -0.15), d = b.rng.Range(0.25, 1.0) * spread;
        double x = cx + std::cos(a) * d, y = cy + std::sin(a) * d;
        // Each letter is moved to its place and then turned about that point. The save and restore
        // keep the turns from adding up.
        cairo_save(b.cr);
        cairo_translate(b.cr, x, y);
        cairo_rotate(b.cr, b.rng.Range(-0.8, 0.8));
        // Every third letter, starting with the first, is red and the rest are violet.
        b.Text(std::string(1, (char)('A' + b.rng.Int(0, 25))), 0, 0, Hex(k % 3 ? 0x3A2A5A : 0x8A2A3A), 0.5, 0.85);
        cairo_restore(b.cr);
    }
}

// Must come before the panels and ribbons, since its gradient covers the full page. The glows take
// random numbers from the page's own brush.
void StoryBackdrop(Brush& b)
{
    b.Gradient(0, 0, 800, 600, Hex(0x3A2A3A), Hex(0x20182A));
    for (int k = 0; k < 30; k++)
        b.Glow(b.rng.Range(0, 800), b.rng.Range(0, 600), b.rng.Range(20, 60), Hex(0x6A4A6A), 0.12);
}

// Paints a full 800 x 600 picture for Panel to cut down: the room first, then the figure, then the
// props in front of it. The seed name fixes the random details. Each caller here switches on one
// prop; the book and the glowing book would lie on the same spot.
Canvas ZelmieCloseUp(const char* pSeed, int smile, bool bBook, bool bQuill, bool bGlow = false)
{
    Canvas c(800, 600);
    Brush b(c, SeedOf(pSeed));
    Wall(b, 600, Hex(0xE6CFA2), Hex(0xD8BC88), 18);
    Shelf(b, 30, 160, 240, 2);
    Shelf(b, 530, 160, 240, 4);
    Candle(b, 690, 420, 60);
    ZelmieBody(b, 400, 340, 620, 110);
    ZelmieLook look;
    look.smile = smile;
    ZelmieHead(b, 400, 230, 110, look);
    if (bBook)
    {
        b.Shape({{230, 600}, {250, 470}, {400, 490}, {550, 470}, {570, 600}}, Hex(0xF6EEDC), 2.0);
        b.Line(400, 490, 400, 600, INK, 1.5);
        for (int k = 0; k < 5; k++)
        {
            // The two pages mirror each other about the spine at x = 400, with lines sloping down
            // towards it.
            b.Line(270, 500 + k * 16, 385, 515 + k * 16, Hex(0x9A9080), 2, 0.5);
            b.Line(415, 515 + k * 16, 530, 500 + k * 16, Hex(0x9A9080), 2, 0.5);
        }
        LettersFlying(b, 400, 470, 330, 40);
    }
    if (bGlow)
    {
        // An old storybook, glowing as she opens it.
        b.Glow(400, 540, 260, Hex(0xFFE8A0), 0.55);
        for (int k = 0; k < 9; k++)
        {
            // Nine rays fan over the upper half circle, from 1.1 to 1.9 times pi. The middle one,
            // k = 4, points straight up from (400, 460) to (400, 320). They come before the book
            // so that it covers whatever overlaps.
            double a = M_PI * (1.1 + k * 0.1);
            b.Line(400 + std::cos(a) * 120, 520 + std::sin(a) * 60, 400 + std::cos(a) * 300, 520 + std::sin(a) * 200,
                   Hex(0xFFF4C8), 6, 0.35);
        }
        // The red cover goes first and the pages slightly inside it, which leaves a red rim.
        b.Shape({{250, 600}, {262, 500}, {400, 520}, {538, 500}, {550, 600}}, Hex(0x7A2A2A), 2.0);
        b.Shape({{268, 600}, {276, 512}, {400, 530}, {524, 512}, {532, 600}}, Hex(0xFBF4DC), 1.6);
        b.Line(400, 530, 400, 600, INK, 1.4);
        // The arms follow the book so that the hands lie on top of it.
        ZelmieArm(b, {300, 400}, {250, 500}, {285, 540}, 110);
        ZelmieArm(b, {500, 400}, {550, 500}, {515, 540}, 110);
    }
    if (bQuill)
    {
        ZelmieArm(b, {500, 400}, {560, 500}, {640, 410}, 110, true);
        b.Glow(700, 300, 120, Hex(0xFFF0B0), 0.4);
    }
    PaperGrain(c, 5, 0.06);
    return c;
}

// Paints from far to near, so each layer may overlap the one behind. Night swaps the sky colours,
// adds stars and moon, and passes darker factors for hills, ground and houses; the trees get the
// same colour either way.
Canvas Landscape(const char* pSeed, bool bNight)
{
    Canvas c(800, 600);
    Brush b(c, SeedOf(pSeed));
    Sky(b, bNight ? Hex(0x1A2244) : Hex(0x8CC0E4), bNight ? Hex(0x5A5A8A) : Hex(0xF0E8D0), 420);
    if (bNight)
    {
        Stars(b, 0, 0, 800, 300, 50);
        Moon(b, 640, 110, 40, true);
    }
    Hills(b, 380, 90, Shade(Hex(0x7AA868), bNight ? 0.5 : 1), 1.0);
    Ground(b, 430, Shade(Hex(0x7AAA5A), bNight ? 0.5 : 1), Shade(Hex(0x5A8A48), bNight ? 0.5 : 1));
    Townhouses(b, 120, 470, 5, bNight ? 0.55 : 1.0);
    Tree(b, 60, 480, 260, Hex(0x4A7A40), 0);
    Tree(b, 720, 490, 220, Hex(0x4A7A40), 1);
    PaperGrain(c, 6, 0.06);
    return c;
}

// The ribbons are painted without words. They lie above and below the panels, which start at y =
// 92 and y = 104 and end at y = 496. The vignette goes last so that it darkens panels and ribbons
// alike.
void Story1A(Canvas& c)
{
    Brush b(c, SeedOf("story1a"));
    StoryBackdrop(b);
    Panel(b, c, Landscape("story-town", true), 22, 92, 364, 404);
    Panel(b, c, ZelmieCloseUp("story-zelmie-book", 2, false, false, true), 414, 104, 364, 392);
    Ribbon(b, 38, 30, 334, 36);
    Ribbon(b, 416, 30, 346, 48);
    Ribbon(b, 167, 518, 453, 40);
    Vignette(c, 0.3);
}

void Story1B(Canvas& c)
{
    Brush b(c, SeedOf("story1b"));
    StoryBackdrop(b);
    Panel(b, c, ZelmieCloseUp("story-zelmie-letters", 0, true, false), 22, 96, 340, 340);
    // A second canvas with its own brush and seed, so changes to the shelves leave the page's
    // random stream as it was. The inner block ends that brush before Panel reads the picture.
    Canvas shelf(800, 600);
    {
        Brush sb(shelf, SeedOf("story-shelf"));
        Wall(sb, 600, Hex(0xD8C098), Hex(0xC8A878), 18);
        for (int k = 0; k < 4; k++)
            Shelf(sb, 40, 150 + k * 120, 720, 10 + k);
        LettersFlying(sb, 400, 560, 520, 70);
        PaperGrain(shelf, 7, 0.06);
    }
    // This tall panel keeps the middle 503 of the 800 columns, roughly 148 to 651, so the shelf
    // ends are cut off and the shelves seem to run on past the frame.
    Panel(b, c, shelf, 392, 110, 386, 460);
    Ribbon(b, 31, 30, 267, 54);
    Ribbon(b, 374, 44, 324, 54);
    // A light note for the dark caption at the bottom left.
    b.Fill(Brush::Rotated(Brush::Rect(66, 446, 246, 90), 189, 491, -2), {0, 0, 0}, 0.3, false);
    // Note and shadow are each turned about their own centre, (185, 487) and (189, 491). Moving a
    // rectangle means moving its pivot by the same amount, or it will swing out of place.
    b.Shape(Brush::Rotated(Brush::Rect(62, 442, 246, 90), 185, 487, -2), Hex(0xF8F0DC), 1.4, false);
    b.Dot(185, 448, 5, Hex(0xC83A3A));
    Vignette(c, 0.3);
}

void Story1C(Canvas& c)
{
    Brush b(c, SeedOf("story1c"));
    StoryBackdrop(b);
    // A wide panel, so the height is cropped this time: all 800 columns stay and about 39 rows go
    // from the top and from the bottom.
    Panel(b, c, ZelmieCloseUp("story-zelmie-quill", 2, false, true), 40, 106, 720, 470);
    Ribbon(b, 71, 46, 387, 44);
    Vignette(c, 0.3);
}

// The party is painted on its own canvas and then framed as one wide panel. The animals go in
// first and Zelmie last, so she covers any that overlap her.
void Story2A(Canvas& c)
{
    Brush b(c, SeedOf("story2a"));
    StoryBackdrop(b);
    Canvas party(800, 600);
    {
        Brush pb(party, SeedOf("story-party"));
        Sky(pb, Hex(0x1A2244), Hex(0x6A5A9A), 600);
        for (int k = 0; k < 8; k++)
        {
            double fx = pb.rng.Range(60, 740), fy = pb.rng.Range(60, 260);
            // The colours go round in threes: gold, pink, blue.
            Rgb col = Hex(k % 3 == 0 ? 0xF8D060 : k % 3 == 1 ? 0xF07890 : 0x80D0F0);
            for (int r = 0; r < 12; r++)
            {
                // Twelve sparks, one every 30 degrees, each running from 8 to 34 pixels from the
                // burst's centre. With centres no lower than 260 they stay well above the ground
                // at 440.
                double a = r * M_PI / 6;
                pb.Line(fx + std::cos(a) * 8, fy + std::sin(a) * 8, fx + std::cos(a) * 34, fy + std::sin(a) * 34, col, 2);
            }
        }
        Ground(pb, 440, Hex(0x3A5A40), Hex(0x2A4030));
        // The trailing flags differ by figure: the last true is the crown for the frog, the swan
        // shape for the duck and the fiddle for the cat.
        Frog(pb, 120, 520, 1.4, false, true);
        Hare(pb, 220, 520, 1.2);
        Tortoise(pb, 310, 530, 1.0);
        Duck(pb, 600, 520, 1.3, true, Hex(0xFBFAF6), true);
        Lion(pb, 700, 540, 0.8, true);
        Cat(pb, 520, 530, 1.0, false, true);
        ZelmieBody(pb, 400, 400, 620, 60);
        ZelmieArm(pb, {460, 430}, {500, 380}, {520, 320}, 60, true);
        ZelmieLook look;
        look.smile = 2;
        ZelmieHead(pb, 400, 340, 60, look);
        PaperGrain(party, 8, 0.06);
    }
    // The crop keeps roughly rows 48 to 551, so the lowest feet, the lion's at 540, stay in view.
    Panel(b, c, party, 30, 110, 740, 466);
    Ribbon(b, 14, 12, 263, 60);
    Ribbon(b, 434, 36, 308, 60);
    Vignette(c, 0.3);
}

// Paints the backdrop alone, with no names on it; the sheet between the border lines is left free.
void CreditsPage(Canvas& c)
{
    Brush b(c, SeedOf("credits"));
    b.Gradient(0, 0, 800, 600, Hex(0x5A3A28), Hex(0x3A2418));
    for (int k = 0; k < 8; k++)
        b.Line(0, 60 + k * 70, 800, 64 + k * 70, Hex(0x2A1A10), 1.2, 0.4);
    Parchment(b, 120, 18, 560, 420, Hex(0xF8F0DA));
    b.Stroke(Brush::Rect(138, 34, 524, 388), Hex(0xC8A070), 1.6, 0.6, false);
    // One dot for each corner, 12 pixels inside the border: 138 + 12 = 150 across and 34 + 12 = 46
    // down.
    for (double x : {150.0, 650.0})
        for (double y : {46.0, 410.0})
            b.Dot(x, y, 4, Hex(0xB88A50));
    // Friends from the books keep the credits company on the desk.
    Frog(b, 60, 420, 1.0, false, true);
    Tortoise(b, 740, 430, 1.0, true);
    Hare(b, 730, 330, 0.9, true);
    Mouse(b, 70, 330, 1.4);
    b.Shape(Brush::Ellipse(70, 520, 30, 24), Hex(0x22284A), 1.4);
    b.Stroke({{74, 500}, {110, 440}}, Hex(0xF8F4EA), 6, 1, false);
    PaperGrain(c, 41, 0.06);
    Vignette(c, 0.3);
}

// The slate is left without text. Everything is layered from the back: shelves, board, candles,
// then the ledge.
void HighScoresPage(Canvas& c)
{
    Brush b(c, SeedOf("highscores"));
    b.Gradient(0, 0, 800, 600, Hex(0x2A2448), Hex(0x1A1630));
    // Tall shelves in the dark at both sides.
    for (double x : {0.0, 660.0})
    {
        b.Fill(Brush::Rect(x, 0, 140, 600), Hex(0x2A1E1A), 1, false);
        for (int k = 0; k < 5; k++)
        {
            // Adding x to the last argument gives the two sides different values, 20 to 24 on the
            // left and 680 to 684 on the right, so they are not copies of each other.
            Shelf(b, x + 6, 100 + k * 110, 128, 20 + k + (int)x);
        }
        // A translucent wash in the background's colour pushes the shelves back into the dark. It
        // has to follow them.
        b.Fill(Brush::Rect(x, 0, 140, 600), Hex(0x1A1630), 0.45, false);
    }
    // The score board: a dark slate in a gilded frame.
    b.Shape(Brush::Rect(150, 84, 500, 440), Hex(0x8A6A3A), 2.0, false);
    // The frame steps inwards by 8 pixels at a time: wood from 150, gilt line at 158, slate from
    // 166. Resizing one means resizing the other two.
    b.Stroke(Brush::Rect(158, 92, 484, 424), Hex(0xE8C870), 2.4, 0.9, false);
    b.Gradient(166, 100, 468, 408, Hex(0x1E3430), Hex(0x16262A));
    // Forty nearly invisible scratches; their ranges keep them inside the slate.
    for (int k = 0; k < 40; k++)
        b.Line(b.rng.Range(170, 620), b.rng.Range(104, 500), b.rng.Range(170, 630), b.rng.Range(104, 500),
               Hex(0xFFFFFF), 0.8, 0.03);
    b.Ink(Brush::Rect(166, 100, 468, 408), true, 1.2, false);
    Candle(b, 110, 560, 50);
    Candle(b, 690, 560, 50);
    // Painted after the candles, so it hides whatever of them falls below y = 560.
    b.Fill(Brush::Rect(0, 560, 800, 40), Hex(0x3A2418), 1, false);
    PaperGrain(c, 43, 0.05);
    Vignette(c, 0.35);
}

// The gutter is at x = 474, not in the middle, so the left page is 458 wide and the right one 310.
// Both polygons share the points (474, 44) and (474, 566), so they must be moved together or a gap
// opens.
void SummarySpread(Canvas& c)
{
    Brush b(c, SeedOf("summary"));
    b.Gradient(0, 0, 800, 600, Hex(0x6A4630), Hex(0x4A2E20));
    for (int k = 0; k < 9; k++)
        b.Line(0, 30 + k * 68, 800, 36 + k * 68, Hex(0x3A2418), 1.2, 0.4);
    // Open book: cover edge, then the two pages meeting at the gutter.
    b.Shape({{8, 30}, {792, 30}, {796, 576}, {4, 576}}, Hex(0x5A2A2A), 1.8, false);
    Poly left = {{16, 40}, {240, 30}, {474, 44}, {474, 566}, {240, 556}, {16, 566}};
    Poly right = {{474, 44}, {620, 30}, {784, 40}, {784, 566}, {620, 556}, {474, 566}};
    b.Shape(left, Hex(0xF6EEDA), 1.4);
    b.Shape(right, Hex(0xF8F0DE), 1.4);
    // Used here as a shadow: a brownish glow over both pages, then the fold line on top of it.
    b.Glow(474, 300, 60, Hex(0x8A6A4A), 0.35);
    b.Line(474, 44, 474, 566, INK, 1.2, 0.6);
    // A ribbon bookmark and a little flourish below the closing words.
    b.Shape({{748, 40}, {762, 40}, {762, 600}, {755, 588}, {748, 600}}, Hex(0xA82A3A), 1.2, false);
    b.Stroke({{520, 500}, {560, 486}, {600, 500}, {640, 486}, {680, 500}}, Hex(0xB88A50), 1.8, 0.8);
    PaperGrain(c, 47, 0.05);
    Vignette(c, 0.3);
}

// Works out for each pixel a signed distance to a rectangle set 18 pixels in from the edges,
// negative inside and positive outside, wobbles it with noise and turns it into a grey level. Zero
// lets the picture through, and the level reaches 255 about 14 pixels outside the rectangle.
Canvas SummaryMatte()
{
    // Green = inverse opacity: the picture shows through a soft, painted-edged window.
    Canvas m(SCENE_SUMMARY_W, SCENE_SUMMARY_H);
    for (int y = 0; y < m.H(); y++)
        for (int x = 0; x < m.W(); x++)
        {
            // How far the pixel lies outside the rectangle in each direction, or 0 when it is
            // level with it.
            double dx = std::max({18.0 - x, x - (m.W() - 19.0), 0.0});
            double dy = std::max({18.0 - y, y - (m.H() - 19.0), 0.0});
            // The distance to the nearest side; it counts only for pixels within the rectangle,
            // where e is 0.
            double inside = std::min({x - 18.0, m.W() - 19.0 - x, y - 18.0, m.H() - 19.0 - y});
            // The straight-line distance rounds the corners: at (8, 8) it is about 14.1, while 10
            // pixels out from the middle of a side it is just 10.
            double e = std::sqrt(dx * dx + dy * dy);
            // The noise changes slowly, over about 9 pixels, so the edge wanders like a brush
            // stroke instead of looking grainy.
            double d = (e > 0 ? e : -inside) + 9 * (ValueNoise(x / 9.0, y / 9.0, 77) - 0.5);
            // Leaving the noise aside, a pixel at x = 11 halfway down is 7 outside, giving t = 0.5
            // and g = 127; at x = 4 it is 14 outside and g = 255. Clamping keeps g within one
            // byte.
            double t = std::clamp(d / 14.0, 0.0, 1.0);
            uint32_t g = (uint32_t)(t * 255);
            m.Set(x, y, 0xFF000000 | (g << 16) | (g << 8) | g);
        }
    // The pixels were set one by one and not through cairo's drawing calls, so cairo has to be
    // told before it uses the surface again.
    cairo_surface_mark_dirty(cairo_get_target(m.Cr()));
    return m;
}

// Paints just the sheet, its shadow and the binding, with nothing behind them, so that it can be
// laid over another picture.
Canvas Notepad()
{
    Canvas c(312, 386);
    Brush b(c, SeedOf("notepad"));
    Poly sheet = {{6, 22}, {306, 20}, {304, 378}, {150, 381}, {8, 378}};
    b.Fill(Brush::Moved(sheet, 3, 4), {0, 0, 0}, 0.3, false);
    b.Fill(sheet, Hex(0xFBF6E6), 1, false);
    // The sheet's sides slant a little, so the clip trims the ruled lines to them and keeps the
    // inner half of the edge stroke.
    cairo_save(b.cr);
    b.Path(sheet, true, false);
    cairo_clip(b.cr);
    // Thirteen lines, from y = 56 to y = 368.
    for (double y = 56; y < 376; y += 26)
        b.Line(8, y, 304, y, Hex(0xA8C0D8), 1.0, 0.45);
    b.Line(26, 22, 26, 380, Hex(0xD87A7A), 1.2, 0.5);
    b.Stroke(sheet, Hex(0xE8DCC0), 10, 0.5, false);
    cairo_restore(b.cr);
    b.Ink(sheet, true, 1.2, false, 0.6);
    // Binding with rings.
    b.Shape(Brush::Rect(4, 8, 304, 20), Hex(0x6A3A2A), 1.4, false);
    for (int k = 0; k < 11; k++)
    {
        // Eleven rings from x = 22 to x = 292, within the binding's 4 to 308. The hole goes first
        // so that the ring passes over it.
        double x = 22 + k * 27;
        b.Dot(x, 30, 3.2, Hex(0x2A2020));
        b.Stroke(Brush::Arc(x, 22, 5, 14, 200, 340), Hex(0xB8B8C0), 2.4, 1.0);
    }
    return c;
}

} // namespace

// Only queues the work: nothing is painted until a job is called. Each page becomes a job of its
// own, and the matte and the notepad share one more.
void AddPageJobs(std::vector<Job>& jobs)
{
    struct Page
    {
        const char* name;
        // A plain function pointer is enough, as each painter needs nothing but the canvas.
        void (*paint)(Canvas&);
    };
    // The painters seed themselves with their own strings, so renaming an entry here changes the
    // output name but not the picture.
    static const Page pages[] = {{"Help_1", Help1},         {"Help_2", Help2},         {"Help_3", Help3},
                                 {"Story_1A", Story1A},     {"Story_1B", Story1B},     {"Story_1C", Story1C},
                                 {"Story_2A", Story2A},     {"Credits", CreditsPage},  {"HighScores", HighScoresPage},
                                 {"Summary_Background", SummarySpread}};
    // Each job keeps its own copy of the entry, since it runs after this loop has finished.
    for (const Page& p : pages)
        jobs.push_back([p](JobOutput& out) {
            // Made inside the job, so a page takes up memory only once its job runs. The painters
            // use fixed coordinates and rely on this 800 x 600 size.
            Canvas c(800, 600);
            p.paint(c);
            // A page is a list with a single frame.
            out.push_back({p.name, {c}});
        });
    jobs.push_back([](JobOutput& out) {
        Canvas matte = SummaryMatte(), pad = Notepad();
        out.push_back({"Summary_Matte", {matte}});
        out.push_back({"SD_Notepad", {pad}});
        // The message box as the game lays it out over the menu's dimmed shop.
        Canvas box(800, 600);
        Brush b(box, 3);
        b.Gradient(0, 0, 800, 600, Hex(0x5A4A3A), Hex(0x3A2A20));
        // The pad covers 294 to 606 across and 96 to 482 down.
        box.Over(pad, 294, 96);
        out.push_back({"~Message box (notepad)", {box}});
    });
}
