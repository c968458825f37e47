// The fifty chapter pictures: one scene of each book's tale per chapter, the cast on
// the left and a quieter landscape on the right where the board lies. Also the
// closing picture of each book for the book summary, and the summary's open book.
#include "Figures.h"
#include "Jobs.h"
#include "SceneManifest.h"
#include "Scenery.h"

#include <cmath>

namespace
{

// Set by Outdoors() while a chapter is painted, so the foreground knows to add grass.
thread_local bool msbSceneOutdoors = false;
// Foreground() scales its plants by this, so they match the light Outdoors() chose. It is
// thread_local, like its neighbours, so chapters painted on different threads do not overwrite
// each other's mood.
thread_local double msfSceneDim = 1.0;
thread_local bool msbSceneWinter = false;
// PaintChapter() does not reset this one. That holds because only Foreground() reads it, and
// Foreground() runs only after Outdoors() has stored the current scene's ground.
thread_local Rgb msSceneGround = {0.5, 0.7, 0.4};

// The values index the tops and bots tables in Outdoors(), so their order must match the colours
// there: MORNING is entry 0 and NIGHT is entry 3.
enum TimeOfDay
{
    MORNING,
    NOON,
    DUSK,
    NIGHT
};

// Paints the open-air backdrop from back to front: sky, light, clouds, far hills, ridge trees,
// near hills, meadow, bushes, grass. A tale calls it first and puts its cast on top. It also
// records the mood that Foreground() reads at the end. Its random draws come from the brush's own
// generator, so adding or removing one shifts whatever is drawn after it.
void Outdoors(Brush& b, TimeOfDay t, double horizon, Rgb hill1, Rgb hill2, Rgb ground, bool bSkyLight = true)
{
    static const uint32_t tops[4] = {0x9CC8E6, 0x7EB8E4, 0x6A6AAE, 0x141C3E};
    static const uint32_t bots[4] = {0xF6E8CC, 0xDCEEF6, 0xF4B68C, 0x464A7C};
    Sky(b, Hex(tops[t]), Hex(bots[t]), horizon + 40);
    if (t == NIGHT)
        Stars(b, 0, 0, 800, horizon - 60, 60);
    // A scene that paints its own moon or sun leaves the sky light out.
    if (bSkyLight)
    {
        // The light is painted before the hills. At dusk the sun stands only 40 above the horizon,
        // so the hills that follow can cover its foot.
        if (t == NIGHT)
            Moon(b, 690, 80, 26, false);
        else if (t == DUSK)
            Sun(b, 640, horizon - 40, 34);
        else
            Sun(b, 700, 78, 28);
    }
    // Three clouds spread around x 120, 390 and 660, each moved by up to 30 so that they do not
    // look evenly spaced.
    if (t != NIGHT)
        for (int k = 0; k < 3; k++)
            Cloud(b, 120 + k * 270 + b.rng.Range(-30, 30), 70 + b.rng.Range(0, 60), b.rng.Range(110, 170), 0.85);
    // Only the land goes through this factor. The tales paint their figures and props in full
    // colour afterwards, which keeps the cast readable against a night meadow at 62 percent.
    double dim = t == NIGHT ? 0.62 : t == DUSK ? 0.85 : 1.0;
    // From here on the scene counts as outdoors, and PaintChapter() will add the foreground grass
    // even if the tale later covers the meadow with water or paving.
    msbSceneOutdoors = true;
    msfSceneDim = dim;
    // Snow is recognised by colour alone. The two winter scenes pass 0xF0F4F8, whose red is
    // 240/255 = 0.94 and blue 248/255 = 0.97. Asking for high blue as well keeps a pale yellow
    // ground from counting as snow. A new winter ground must stay above 0.9 in both channels.
    msbSceneWinter = ground.r > 0.9 && ground.b > 0.9;
    msSceneGround = ground;
    Hills(b, horizon - 10, 70, Shade(hill1, dim), b.rng.Range(0, 6));
    // Little trees along the far ridge.
    for (int k = 0; k < 9; k++)
    {
        double x = b.rng.Range(0, 800), h = b.rng.Range(34, 60);
        // Every third tree (k = 0, 3, 6) takes the other tree kind. The feet lie around horizon +
        // 12, and the nearer hills painted next can hide them. The extra 0.8 makes the trees
        // darker than their ridge; at night that is 0.62 * 0.8, about 0.5.
        Tree(b, x, horizon + 12 + b.rng.Range(-6, 6), h, Shade(hill1, dim * 0.8), k % 3 == 0 ? 1 : 0);
    }
    Hills(b, horizon + 30, 50, Shade(hill2, dim), b.rng.Range(0, 6));
    // The meadow starts at horizon + 40, the same height that was given to the sky, so the two
    // meet behind the hills.
    Ground(b, horizon + 40, Shade(ground, dim), Shade(ground, dim * 0.8));
    // Uneven washes and tufts over the meadow.
    for (int k = 0; k < 14; k++)
        b.Fill(b.Blob(b.rng.Range(0, 800), b.rng.Range(horizon + 60, 600), b.rng.Range(40, 120), b.rng.Range(10, 26), 0.1),
               Shade(ground, dim * 0.85), 0.25);
    // The bushes stand 46 to 56 below the horizon, just under the meadow's upper edge, and so
    // break up that straight line.
    for (int k = 0; k < 5; k++)
        Bush(b, b.rng.Range(0, 800), horizon + 46 + b.rng.Range(0, 10), b.rng.Range(40, 70), Shade(hill2, dim * 0.85));
    // The two grass rows get darker towards the viewer (0.75, then 0.7), which adds depth. With a
    // horizon of 300 they lie at 420 and 520.
    Grass(b, 0, 800, horizon + 120, 60, Shade(ground, dim * 0.75));
    Grass(b, 0, 800, horizon + 220, 80, Shade(ground, dim * 0.7));
}

// The indoor counterpart of Outdoors(). It leaves the scene flags alone, so a room gets no
// foreground grass. Tales call it first and then place furniture and people relative to floorY.
void Indoors(Brush& b, Rgb wall, Rgb stripe, double floorY, Rgb floor)
{
    Wall(b, floorY, wall, stripe, 20);
    // Wood panelling along the lower wall, a picture rail above.
    double top = floorY - 120;
    // The panelling fills the 120 above the floor: with floorY 430 it runs from 310 to 430.
    b.Fill(Brush::Rect(0, top, 800, 120), Hex(0x8A5E40), 1, false);
    b.Line(0, top, 800, top, Hex(0x5A3A26), 3);
    // Panels are 80 wide at a pitch of 96, leaving a gap of 16. The last one starts at 14 + 8 * 96
    // = 782 and is cut by the canvas edge.
    for (double x = 14; x < 800; x += 96)
        b.Shape(Brush::Rect(x, top + 16, 80, 86), Hex(0x96684A), 1.0, false);
    // The rail stays at y 70 whatever floorY is, so windows and banners can be placed against a
    // fixed height.
    b.Line(0, 70, 800, 70, Hex(0x9A6A44), 4, 0.8);
    Floor(b, floorY, floor);
}

// Fills everything from y down to the canvas bottom, so it must come before ships, shore and
// people. A stormy sea uses the same 40 waves, only longer, higher and thicker.
void Sea(Brush& b, double y, Rgb c, bool bStormy)
{
    b.Gradient(0, y, 800, 600 - y, c, Shade(c, 0.6));
    for (int k = 0; k < 40; k++)
    {
        // Waves may start at -20 so that the left edge shows cut-off crests too and not an empty
        // strip.
        double wx = b.rng.Range(-20, 800), wy = b.rng.Range(y + 5, 600), w = b.rng.Range(20, bStormy ? 70 : 40);
        b.Stroke(Brush::Arc(wx, wy, w / 2, bStormy ? 8 : 3, 200, 340), Shade(c, 1.4), bStormy ? 2.5 : 1.5, 0.7);
    }
}

void Ship(Brush& b, double x, double y, double s, double deg)
{
    // The transform works for as long as t lives, that is, to the end of the function, although t
    // is not mentioned again. The ship is drawn around the middle of its keel at (0, 0) with
    // negative y upwards. At scale 1 the hull is 160 wide and the mast tops out at 170, so the
    // fleet ships at 0.2 are 32 wide.
    Xf t(b, x, y, s, false, deg);
    b.Shape({{-80, -30}, {80, -30}, {60, 0}, {-64, 0}}, Hex(0x7A4A2A), 1.6, false);
    b.Line(-80, -22, 78, -22, Hex(0xD8B060), 2);
    b.Line(0, -30, 0, -170, INK, 3);
    b.Line(-40, -30, -40, -120, INK, 2.4);
    b.Shape({{4, -160}, {60, -150}, {56, -60}, {4, -54}}, Hex(0xF4ECDA), 1.3);
    b.Shape({{-36, -112}, {-4, -106}, {-4, -46}, {-36, -50}}, Hex(0xF4ECDA), 1.2);
    b.Fill({{0, -170}, {22, -164}, {0, -158}}, Hex(0xC83A3A), 1, false);
}

// Scatters n flakes over the whole canvas, on top of whatever is already there. The tales call it
// directly after Outdoors(), so the flakes stay behind the cast.
void Snow(Brush& b, int n)
{
    for (int k = 0; k < n; k++)
        b.Dot(b.rng.Range(0, 800), b.rng.Range(0, 600), b.rng.Range(1.2, 3.2), {1, 1, 1}, 0.85);
}

void Columns(Brush& b, double floorY, Rgb c)
{
    for (int k = 0; k < 4; k++)
    {
        // The columns start at x 40, 270, 500 and 730. Capital and base are 60 wide around a shaft
        // of 44, so they stick out by 8 on each side.
        double x = 40 + k * 230;
        b.Shape(Brush::Rect(x, 40, 44, floorY - 40), c, 1.4, false);
        b.Shape(Brush::Rect(x - 8, 30, 60, 16), Shade(c, 0.9), 1.2, false);
        b.Shape(Brush::Rect(x - 8, floorY - 16, 60, 16), Shade(c, 0.9), 1.2, false);
    }
}

void Throne(Brush& b, double x, double floorY, double s)
{
    // The origin is the middle of the foot, on the floor. The seat's upper edge is 70 above it, so
    // at floorY 440 and scale 1.2 it lies at 440 - 84 = 356; scale the sitter with the throne.
    Xf t(b, x, floorY, s);
    b.Shape({{-40, 0}, {-40, -150}, {-26, -176}, {26, -176}, {40, -150}, {40, 0}}, Hex(0xB83A3A), 1.5);
    b.Stroke({{-34, -4}, {-34, -146}, {-22, -168}, {22, -168}, {34, -146}, {34, -4}}, Hex(0xE8C050), 3, 1, false);
    b.Shape(Brush::Rect(-46, -70, 92, 16), Hex(0xC89A48), 1.3, false);
}

void Banner(Brush& b, double x, double y, double w, double h, Rgb c)
{
    // The middle point of the lower edge sits at 0.8 of the height and gives the swallow tail. A
    // banner 130 high is notched at 104, while its two tips reach 130.
    b.Shape({{x, y}, {x + w, y}, {x + w, y + h}, {x + w / 2, y + h * 0.8}, {x, y + h}}, c, 1.3, false);
    b.Stroke({{x + 4, y + 6}, {x + w - 4, y + 6}}, Hex(0xE8C050), 2, 1, false);
}

// x and groundY mark the foot of the left post. The right post stands 120 further right and 10
// lower, and ribbon and board follow that slope, so the line seems to run towards the viewer.
void Finish(Brush& b, double x, double groundY)
{
    b.Line(x, groundY, x, groundY - 110, Hex(0x7A5A3C), 4);
    b.Line(x + 120, groundY + 10, x + 120, groundY - 100, Hex(0x7A5A3C), 4);
    b.Stroke({{x, groundY - 60}, {x + 60, groundY - 52}, {x + 120, groundY - 50}}, Hex(0xD83A3A), 3);
    b.Shape({{x - 30, groundY - 112}, {x + 150, groundY - 102}, {x + 150, groundY - 82}, {x - 30, groundY - 92}},
            Hex(0xF4ECD0), 1.2, false);
    b.Font("URW Bookman", 13, true);
    // x + 60 is the middle of the board, which reaches from x - 30 to x + 150. Move the text with
    // the board if that changes.
    b.Text("FINISH", x + 60, groundY - 92, Hex(0x8A2A2A), 0.5);
}

void Tuffet(Brush& b, double x, double groundY)
{
    // The body ends 40 above groundY, where the cushion's ellipse is centred and covers the upper
    // edge. Callers paint the tuffet before the girl so that she sits in front of it.
    b.Shape({{x - 44, groundY}, {x - 40, groundY - 40}, {x + 40, groundY - 40}, {x + 44, groundY}}, Hex(0xC86A8A), 1.4);
    b.Shape(Brush::Ellipse(x, groundY - 40, 42, 10), Hex(0xE08AA8), 1.3);
    for (int k = 0; k < 5; k++)
        b.Dot(x - 30 + k * 15, groundY - 20, 3, Hex(0xF8E0A0));
}

void Web(Brush& b, double cx, double cy, double r)
{
    for (int k = 0; k < 8; k++)
    {
        double a = k * M_PI / 4;
        b.Line(cx, cy, cx + std::cos(a) * r, cy + std::sin(a) * r, {1, 1, 1}, 1.0, 0.8);
    }
    // Dividing by 4.5 and not by 4 keeps the outermost ring inside the spokes. For r = 80 the
    // rings have radii of about 18, 36, 53 and 71, and the spokes run on to 80.
    for (int ring = 1; ring <= 4; ring++)
        b.Stroke(Brush::Ellipse(cx, cy, r * ring / 4.5, r * ring / 4.5, 8), {1, 1, 1}, 0.9, 0.75, false);
}

void Butterfly(Brush& b, double x, double y, double s, Rgb c)
{
    Xf t(b, x, y, s);
    b.Shape(Brush::Rotated(Brush::Ellipse(-8, -6, 9, 6), -8, -6, -30), c, 0.9);
    b.Shape(Brush::Rotated(Brush::Ellipse(8, -6, 9, 6), 8, -6, 30), c, 0.9);
    b.Shape(Brush::Ellipse(-6, 5, 6, 4), Shade(c, 0.85), 0.8);
    b.Shape(Brush::Ellipse(6, 5, 6, 4), Shade(c, 0.85), 0.8);
    // The body comes last because it covers the place where the four wings meet.
    b.Line(0, -8, 0, 8, INK, 1.6);
}

void Tulip(Brush& b, double x, double y, double s, Rgb c)
{
    // The origin is the foot of the stem. The bloom reaches from 72 to 108 above it before
    // scaling, which matters when a figure has to sit in the flower.
    Xf t(b, x, y, s);
    b.Stroke({{0, 0}, {2, -40}, {0, -80}}, Hex(0x4E7A34), 3);
    b.Shape(Brush::Rotated(Brush::Ellipse(-12, -30, 6, 18), -12, -20, -30), Hex(0x5E9A48), 1.0);
    b.Shape({{-16, -80}, {-14, -104}, {-6, -94}, {0, -108}, {6, -94}, {14, -104}, {16, -80}, {0, -72}}, c, 1.2);
}

void Veg(Brush& b, double x, double y, int kind)
{
    // x and y mark the lower end of the vegetable. Kinds other than 0 and 1 come out as an onion,
    // so a wrong number still paints something.
    if (kind == 0) // carrot
    {
        b.Shape({{x - 6, y - 30}, {x + 6, y - 30}, {x, y}}, Hex(0xE8802A), 1.0, false);
        b.Stroke({{x, y - 30}, {x - 5, y - 42}}, Hex(0x4E8A34), 2.4);
        b.Stroke({{x, y - 30}, {x + 5, y - 42}}, Hex(0x4E8A34), 2.4);
    }
    else if (kind == 1) // cabbage
        b.Shape(b.Blob(x, y - 12, 14, 12, 0.08), Hex(0x8AC060), 1.1);
    else // onion
    {
        b.Shape(Brush::Ellipse(x, y - 10, 10, 10), Hex(0xD8A860), 1.0);
        b.Stroke({{x, y - 20}, {x, y - 30}}, Hex(0x6A9A44), 2);
    }
}

// ---------- the twelve tales ----------

void FrogPrince(Brush& b, int ch)
{
    // The princess is described once, and each chapter changes arms, gaze or smile just before
    // drawing her. The other tales treat their heroes the same way, so a change here shows up in
    // all chapters of this tale.
    Person princess;
    princess.bDress = true;
    princess.bCrown = true;
    princess.iHair = 1;
    princess.hair = Hex(0xE8C060);
    princess.top = Hex(0xE890A8);
    // The one indoor chapter returns before Outdoors() is reached. The outdoor flag therefore
    // stays off, and no grass grows across the dining hall.
    if (ch == 3)
    {
        Indoors(b, Hex(0xD8C098), Hex(0xC8A878), 430, Hex(0xA87A50));
        Window(b, 560, 70, 120, 180, Hex(0x6A8AC8), Hex(0xC8D8E8), true);
        Banner(b, 420, 20, 70, 130, Hex(0x3A5A9A));
        princess.armL = 60;
        princess.look = 1;
        princess.smile = 0.3;
        DrawPerson(b, princess, 120, 470, 1.1);
        Person king;
        king.bCrown = true;
        king.bBeard = true;
        king.hair = Hex(0xE8E8E0);
        king.top = Hex(0x8A2A3A);
        king.bottom = Hex(0x4A2A3A);
        king.armR = 50;
        king.look = -1;
        DrawPerson(b, king, 320, 470, 1.25);
        // The table follows the princess and the king because it has to hide their lower halves.
        // Plate, frog, ball and candles come after it to stand on its top.
        Table(b, 40, 420, 330, 60, Hex(0x8A5A3A), Hex(0xF4ECDA));
        b.Shape(Brush::Ellipse(200, 404, 44, 10), Hex(0xF0C030), 1.3);
        Frog(b, 200, 406, 1.0, false, false);
        GoldenBall(b, 270, 400, 9);
        Candle(b, 70, 410, 40);
        Candle(b, 340, 410, 40);
        return;
    }
    // Chapter 1 falls through to MORNING. The last branch below also takes chapter numbers other
    // than 1 to 3, though the light is DUSK for 4 alone.
    Outdoors(b, ch == 4 ? DUSK : ch == 2 ? NOON : MORNING, 300, Hex(0x8AB070), Hex(0x6A9A58), Hex(0x7AAA5A));
    Castle(b, 560, 300, 0.9, Hex(0xD8D0C8), Hex(0x5A6AA8));
    Tree(b, 40, 420, 260, Hex(0x5A8A44), 0);
    if (ch == 1)
    {
        Well(b, 260, 440, 1.0);
        princess.armR = 150;
        princess.armL = 30;
        princess.look = 1;
        DrawPerson(b, princess, 130, 470, 1.15);
        GoldenBall(b, 190, 200, 13);
        Flowers(b, 20, 340, 480, 20);
    }
    else if (ch == 2)
    {
        Well(b, 250, 440, 1.0);
        Frog(b, 250, 396, 0.8);
        GoldenBall(b, 282, 386, 10);
        princess.smile = 0.1;
        princess.armL = 70;
        princess.armR = 70;
        princess.look = 1;
        DrawPerson(b, princess, 120, 470, 1.15);
        Reeds(b, 300, 470, 5, 50);
    }
    else
    {
        Person prince;
        prince.bCrown = true;
        prince.top = Hex(0x4A7A5A);
        prince.bottom = Hex(0x3A3A5A);
        prince.armR = 40;
        prince.look = 1;
        princess.armL = 40;
        princess.look = -1;
        DrawPerson(b, prince, 130, 470, 1.2);
        DrawPerson(b, princess, 220, 470, 1.12);
        Frog(b, 300, 480, 0.6, true, true);
        Flowers(b, 20, 340, 485, 24);
    }
}

void PrincePauper(Brush& b, int ch)
{
    Person pauper;
    pauper.top = Hex(0x8A7A5A);
    pauper.bottom = Hex(0x6A5A48);
    pauper.hair = Hex(0x6A4A2A);
    // The prince starts as a copy of the pauper and changes only clothes and headwear. Hair and
    // face stay equal, which the tale needs: set shared looks on the pauper before this line.
    Person prince = pauper;
    prince.top = Hex(0x5A3A8A);
    prince.bottom = Hex(0x2A2A4A);
    prince.bCrown = false;
    prince.bHat = true;
    prince.hat = Hex(0x2A2A4A);
    if (ch == 1)
    {
        Outdoors(b, MORNING, 260, Hex(0x9AA890), Hex(0x8A9A80), Hex(0xB8A88A));
        Townhouses(b, 380, 360, 6, 0.95);
        Castle(b, 80, 360, 0.7, Hex(0xC8C0B0), Hex(0x8A3A3A));
        // The pavement covers the meadow from y 360 down. The scene still counts as outdoors, so
        // the grass at the bottom edge is added later all the same.
        b.Shape(Brush::Rect(0, 360, 800, 240), Hex(0xA89880), 1.2, false);
        // Stones are spread over five rows, with odd ones shifted by half a stone. For k = 7 that
        // gives x = 280 + 20 = 300 and y = 380 + 2 * 40 = 460.
        for (int k = 0; k < 20; k++)
            b.Ink(Brush::Rect(k * 40 + (k % 2) * 20, 380 + (k % 5) * 40, 40, 20), true, 0.6, false, 0.3);
        // The railing is painted before the pauper and the guard, so both stand in front of it.
        // The bars run from x 40 to 328 in steps of 24.
        for (double x = 40; x < 340; x += 24)
            b.Line(x, 360, x, 250, INK, 3);
        b.Line(30, 262, 340, 262, INK, 3);
        pauper.armR = 120;
        pauper.look = -0.5;
        DrawPerson(b, pauper, 250, 480, 1.0);
        Person guard;
        guard.top = Hex(0xC83A3A);
        guard.bHat = true;
        guard.hat = Hex(0x1A1A1A);
        guard.armL = 10;
        DrawPerson(b, guard, 110, 470, 1.25);
        b.Line(80, 470, 78, 280, Hex(0x8A6A4A), 3);
        return;
    }
    Indoors(b, Hex(0xC8B8D8), Hex(0xB8A8C8), 420, Hex(0xA88A6A));
    Columns(b, 420, Hex(0xE8E0D0));
    Rug(b, 200, 500, 180, 40, Hex(0xA83A4A));
    if (ch == 2)
    {
        Window(b, 590, 90, 100, 160, Hex(0x8AB0D8), Hex(0xD8E8F0), true);
        // A mirror frames the two look-alikes.
        b.Shape(Brush::Ellipse(200, 270, 80, 120), Hex(0xD8B060), 1.6);
        b.Fill(Brush::Ellipse(200, 270, 66, 106), Hex(0xC8D8E0), 1);
        prince.armR = 80;
        pauper.armL = 80;
        // Both boys share scale and height and stand 60 to either side of the mirror's centre at
        // 200. They are painted after the glass so that it frames them.
        DrawPerson(b, prince, 140, 490, 1.1, false);
        DrawPerson(b, pauper, 260, 490, 1.1, true);
    }
    else if (ch == 3)
    {
        Throne(b, 200, 440, 1.2);
        // A copy of the prince with a crown in place of the hat. Working on the copy leaves the
        // prince himself unchanged.
        Person fake = prince;
        fake.bHat = false;
        fake.bCrown = true;
        fake.smile = 0.2;
        fake.armL = 40;
        fake.armR = 40;
        DrawPerson(b, fake, 200, 440, 0.95);
        Person lord;
        lord.top = Hex(0x3A5A3A);
        lord.bBeard = true;
        lord.hair = Hex(0x9A9A9A);
        lord.armL = 60;
        DrawPerson(b, lord, 70, 490, 1.15, true);
        Banner(b, 300, 0, 60, 140, Hex(0x8A2A3A));
    }
    else
    {
        Banner(b, 60, 0, 60, 140, Hex(0x8A2A3A));
        Banner(b, 300, 0, 60, 140, Hex(0x2A4A8A));
        prince.bHat = false;
        prince.bCrown = true;
        prince.armR = 30;
        pauper.top = Hex(0x3A6A4A);
        pauper.armL = 30;
        pauper.smile = 2;
        DrawPerson(b, prince, 150, 480, 1.2);
        DrawPerson(b, pauper, 250, 480, 1.1);
        // The confetti is painted last so that it falls in front of both boys. Odd pieces are gold
        // and even ones pink.
        for (int k = 0; k < 14; k++)
            b.Fill(Brush::Rect(b.rng.Range(20, 340), b.rng.Range(60, 300), 6, 3), Hex(k % 2 ? 0xE8C050 : 0xD85A7A), 0.9,
                   false);
    }
}

void DiddleDiddle(Brush& b, int ch)
{
    // The last argument turns off the built-in moon because each chapter below paints its own;
    // otherwise a second one would stand at (690, 80).
    Outdoors(b, NIGHT, 330, Hex(0x5A7A6A), Hex(0x4A6A58), Hex(0x4A6A50), false);
    if (ch == 1)
    {
        Cat(b, 180, 440, 1.8, false, true);
        Moon(b, 260, 110, 50, false, true);
        Tree(b, 40, 430, 220, Hex(0x3A5A40), 0);
    }
    else if (ch == 2)
    {
        Moon(b, 190, 190, 60, false, true);
        // The cow comes after the moon so that she passes in front of it.
        Cow(b, 170, 150, 1.4, false, -15);
        Fence(b, 0, 340, 470, Hex(0x9A7A5A));
        Flowers(b, 20, 330, 490, 12);
    }
    else if (ch == 3)
    {
        Dog(b, 170, 460, 2.0);
        // Seen from the dog's place, the jump is far away: the cow shrinks from 1.4 to 0.6 and the
        // moon from 60 to 24, both to roughly two fifths.
        Cow(b, 300, 140, 0.6, false, -15);
        Moon(b, 330, 100, 24, false, true);
        Grass(b, 20, 340, 470, 60, Hex(0x5A8A48));
    }
    else
    {
        Moon(b, 250, 96, 34, false, true);
        Dish(b, 130, 470, 1.8);
        Spoon(b, 240, 470, 1.6, true);
        Cat(b, 320, 330, 0.6, true, true);
        Road(b, 420, 380, 30, 200, 260, Hex(0xB8A080));
    }
}

void HareTortoise(Brush& b, int ch)
{
    Outdoors(b, ch == 4 ? DUSK : MORNING, 300, Hex(0x9ABE78), Hex(0x7AAE60), Hex(0x8ABA60));
    // The road belongs to all four chapters and is laid before the branches, so animals and props
    // always end up on top of it.
    Road(b, 560, 340, 40, 250, 320, Hex(0xD8C098));
    if (ch == 1)
    {
        Hare(b, 140, 470, 1.7);
        Tortoise(b, 260, 480, 1.4, true);
        Tree(b, 30, 400, 220, Hex(0x5A9A48), 0);
        Mouse(b, 330, 470, 1.0, true);
        Flowers(b, 20, 340, 490, 20);
    }
    else if (ch == 2)
    {
        Hare(b, 230, 450, 1.6, false, true);
        Tortoise(b, 100, 480, 1.3);
        // The starting flag and two friends cheering.
        b.Line(50, 500, 50, 380, Hex(0x7A5A3C), 3);
        b.Fill({{50, 380}, {92, 392}, {50, 404}}, Hex(0xD83A3A), 1, false);
        b.Ink({{50, 380}, {92, 392}, {50, 404}}, true, 1.0, false);
        Frog(b, 120, 548, 0.8, true);
        Duck(b, 40, 545, 0.8, false, Hex(0xFBFAF6));
        b.Line(40, 500, 330, 500, {1, 1, 1}, 3, 0.8);
        // Three speed streaks trail the hare, each further left, lower and slightly longer: the
        // first runs from x 170 to 140, the third from 142 to 108. The decimal points matter,
        // since a variable int inside these braces would be a narrowing conversion and fail to
        // compile.
        for (int k = 0; k < 3; k++)
            b.Stroke({{170.0 - k * 14, 420.0 + k * 10}, {140.0 - k * 16, 422.0 + k * 10}}, INK, 1.3, 0.6);
    }
    else if (ch == 3)
    {
        Tree(b, 180, 440, 300, Hex(0x4A8A40), 0);
        Hare(b, 220, 470, 1.5, true, false, true);
        Tortoise(b, 90, 490, 1.2);
        Grass(b, 20, 340, 480, 50, Hex(0x5A8A48));
    }
    else
    {
        Finish(b, 120, 470);
        // x 180 is halfway between the posts at 120 and 240, and the tortoise is painted after the
        // ribbon so that it is seen crossing it.
        Tortoise(b, 180, 480, 1.4);
        Hare(b, 330, 470, 1.1, false, true);
        Flowers(b, 20, 340, 495, 20);
    }
}

void Gulliver(Brush& b, int ch)
{
    // No chapter of this tale uses Outdoors(). Sea and shore are painted directly, so the grass
    // and ferns of the foreground stay away from the beach.
    if (ch == 1)
    {
        Sky(b, Hex(0x4A5A7A), Hex(0x9AA8B8), 380);
        for (int k = 0; k < 4; k++)
            Cloud(b, 80 + k * 220, 70 + (k % 2) * 40, 220, 0.6);
        Sea(b, 330, Hex(0x3A6A8A), true);
        Ship(b, 190, 440, 1.2, -12);
        b.Fill({{300, 0}, {318, 0}, {296, 60}, {312, 60}, {270, 150}, {284, 78}, {268, 78}}, Hex(0xFFF8C0), 0.95, false);
        // The rain goes over sky, sea, ship and lightning alike, so it has to come last. Each
        // streak leans 6 to the left over a fall of 18.
        for (int k = 0; k < 90; k++)
        {
            double rx = b.rng.Range(0, 800), ry = b.rng.Range(0, 560);
            b.Line(rx, ry, rx - 6, ry + 18, Hex(0xD8E0E8), 1.0, 0.45);
        }
        return;
    }
    if (ch == 4)
    {
        Indoors(b, Hex(0xD0B890), Hex(0xC0A880), 470, Hex(0x9A7050));
        // A giant's table edge and a huge hand beside tiny Gulliver.
        b.Shape(Brush::Rect(-10, 360, 820, 30), Hex(0x8A5A3A), 1.6, false);
        b.Shape(Brush::Ellipse(150, 330, 70, 18), Hex(0xF4ECDA), 1.4);
        Teacup(b, 290, 360, 4.0, Hex(0xD8E4F0));
        b.Shape(b.Blob(90, 300, 60, 40, 0.08), Hex(0xF0C8A8), 1.6);
        // The fingers fan out from the hand: each lies 6 further right and 8 lower than the one
        // before and is turned 4 degrees more, from 10 to 22, around the common point (110, 270).
        for (int k = 0; k < 4; k++)
            b.Shape(Brush::Rotated(Brush::Ellipse(130 + k * 6, 262 + k * 8, 30, 11), 110, 270, 10 + k * 4),
                    Hex(0xF0C8A8), 1.3);
        Person g;
        g.bHat = true;
        g.top = Hex(0x3A4A8A);
        g.armR = 110;
        // The scale of 0.45 against the cup's 4.0 makes the people of this house giants.
        DrawPerson(b, g, 170, 330, 0.45);
        // The farmer's daughter leans in to look at her tiny guest.
        Rgb skin = Hex(0xF2CCAE);
        // Hair first, then the face over it. Both ellipses reach beyond the left and upper canvas
        // edges (the hair from x -130 and y -160), so only part of the head fits in, which makes
        // it look huge.
        b.Shape(Brush::Ellipse(70, 30, 200, 190), Hex(0xB8703A), 1.8);
        b.Shape(Brush::Ellipse(90, 60, 170, 170), skin, 1.8);
        b.Glow(160, 150, 40, Hex(0xF08A80), 0.35);
        b.Shape(Brush::Ellipse(190, 92, 26, 20), Hex(0xFFFFFF), 1.4);
        b.Fill(Brush::Ellipse(198, 98, 14, 14), Hex(0x4A6A3A));
        b.Dot(198, 98, 6, INK);
        b.Dot(203, 93, 3, Hex(0xFFFFFF));
        b.Stroke(Brush::Arc(188, 74, 30, 14, 200, 330), Hex(0x8A4A2A), 4);
        b.Stroke(Brush::Arc(236, 150, 12, 10, 90, 200), Hex(0xC08060), 2.5);
        b.Stroke(Brush::Arc(200, 200, 34, 14, 20, 150), INK, 3);
        return;
    }
    Sky(b, Hex(0x8CC0E4), Hex(0xEAF2F0), 360);
    Sun(b, 700, 80, 28);
    Sea(b, 300, Hex(0x5A9AB8), false);
    // The shore reaches 20 past both sides of the canvas so that its ink outline does not show
    // there as a vertical line.
    b.Shape({{-20, 600}, {-20, 360}, {200, 340}, {500, 352}, {820, 380}, {820, 600}}, Hex(0xE8D8A8), 1.4);
    Person g;
    g.bHat = true;
    g.top = Hex(0x3A4A8A);
    g.bottom = Hex(0x6A5A4A);
    if (ch == 2)
    {
        g.armL = 80;
        g.armR = 80;
        g.bEyesClosed = true;
        // Turned by -90 the figure lies on its back line with the feet near x 340 and the head to
        // the left. The ropes below span x 120 to 310 for that reason and must move with him.
        DrawPerson(b, g, 340, 432, 1.6, false, -90);
        for (int k = 0; k < 6; k++)
        {
            double x = 120 + k * 38;
            b.Line(x - 4, 384, x + 4, 482, Hex(0x9A8A6A), 1.5, 0.9);
            b.Dot(x - 4, 384, 2.5, Hex(0x6A4A2A));
            b.Dot(x + 4, 482, 2.5, Hex(0x6A4A2A));
        }
        for (int k = 0; k < 7; k++)
        {
            Person l;
            l.top = Hex(k % 2 ? 0xC83A3A : 0x3A7A4A);
            l.bHat = true;
            l.hat = Hex(0x2A2A2A);
            l.armR = 120;
            // The crowd is split by k % 3: 0, 3 and 6 stand behind him at 378, 1 and 4 in front at
            // 505, and 2 and 5 on top of him at 420. At 0.22 against 1.6 they are about a seventh
            // of his scale.
            DrawPerson(b, l, 70 + k * 42, k % 3 == 0 ? 378 : k % 3 == 1 ? 505 : 420, 0.22);
        }
        Ship(b, 560, 318, 0.25, 8);
    }
    else
    {
        // Gulliver wades ashore towing the little fleet.
        g.armR = 70;
        g.armL = 20;
        DrawPerson(b, g, 140, 470, 2.2);
        for (int k = 0; k < 4; k++)
        {
            Ship(b, 250 + k * 40, 330 + k * 22, 0.2, 0);
            // All tow ropes start at his hand's side at (190, 330) and end 8 above each ship's
            // origin. For k = 3 the ship lies at (370, 396) and the rope ends at (370, 388).
            b.Line(190, 330, 250 + k * 40, 322 + k * 22, INK, 0.8);
        }
        for (int k = 0; k < 6; k++)
            Cottage(b, 20 + k * 30, 380, 20, 16, Hex(0xE8D8C0), Hex(0xB84A3A));
    }
}

void Thumbelina(Brush& b, int ch)
{
    Person t;
    t.bDress = true;
    t.iHair = 1;
    t.hair = Hex(0xF0D070);
    t.top = Hex(0xF4A8C0);
    t.h = 40;
    if (ch == 1)
    {
        Indoors(b, Hex(0xE8D8B8), Hex(0xD8C8A0), 420, Hex(0xA88060));
        Window(b, 520, 60, 180, 220, Hex(0x8AC0E4), Hex(0xE8F0E8), false);
        Table(b, 40, 420, 320, 60, Hex(0x9A6A44), Hex(0xF6F0F8));
        b.Shape({{150, 412}, {140, 360}, {240, 360}, {230, 412}}, Hex(0xC86A3A), 1.4, false);
        // The stem's foot at 362 sits just inside the pot's rim at 360. At scale 1.6 the petals
        // reach from about 247 up to 189, so the tiny girl placed at y 205 stands within the
        // bloom. Changing position or scale here means moving her too.
        Tulip(b, 190, 362, 1.6, Hex(0xE84A6A));
        DrawPerson(b, t, 190, 205, 1.0);
        Person mum;
        mum.bDress = true;
        mum.iHair = 2;
        mum.hair = Hex(0x8A6A4A);
        mum.top = Hex(0x6A8AB8);
        mum.armR = 60;
        mum.look = 1;
        DrawPerson(b, mum, 70, 490, 1.3);
        return;
    }
    if (ch == 4)
    {
        Outdoors(b, NOON, 300, Hex(0xE8F0F4), Hex(0xDCE8F0), Hex(0xF0F4F8));
        Snow(b, 160);
        // Angles run clockwise with y pointing down, so 180 to 360 is the upper half of an
        // ellipse: a mound here, and a smaller dark doorway around the same centre. The bowls of
        // Miss Muffet use 0 to 180, the lower half.
        b.Shape(Brush::Arc(180, 470, 120, 90, 180, 360), Hex(0x9A7A5A), 1.6);
        b.Shape(Brush::Arc(180, 470, 40, 46, 180, 360), Hex(0x3A2A20), 1.4);
        Mouse(b, 250, 478, 2.2, true);
        t.armL = 40;
        DrawPerson(b, t, 120, 480, 1.2);
        Tree(b, 330, 440, 200, Hex(0xB0B8B0), 3);
        return;
    }
    Outdoors(b, ch == 2 ? NIGHT : MORNING, 290, Hex(0x8ABA78), Hex(0x6AA060), Hex(0x7AAA58));
    if (ch == 2)
    {
        Pond(b, 190, 470, 170, 60, Hex(0x3A5A7A));
        Walnut(b, 170, 470, 2.6);
        t.bEyesClosed = true;
        DrawPerson(b, t, 200, 408, 1.3, false, -86);
        // The petal blanket has to follow the sleeping figure in order to cover her, just as she
        // follows the walnut shell she lies in.
        b.Shape({{110, 418}, {230, 414}, {236, 428}, {104, 432}}, Hex(0xE8B8D0), 1.0);
        Frog(b, 280, 470, 1.2, true, false, Hex(0x8A8A4A));
        Reeds(b, 20, 480, 6, 90);
    }
    else if (ch == 3)
    {
        // The stream replaces the middle of the meadow between y 360 and 520. The ripples below
        // keep 10 away from both banks.
        b.Shape({{-20, 360}, {820, 360}, {820, 520}, {-20, 520}}, Hex(0x5A9AB8), 1.2, false);
        for (int k = 0; k < 20; k++)
            b.Stroke(Brush::Arc(b.rng.Range(0, 800), b.rng.Range(370, 510), 18, 3, 200, 340), Hex(0xC8E4F0), 1.5, 0.8);
        Lilypad(b, 180, 440, 80, false);
        DrawPerson(b, t, 180, 440, 1.3);
        Butterfly(b, 200, 320, 1.6, Hex(0xF0B040));
        // The ribbon runs from the girl to just under the butterfly at (200, 320); its ends are
        // fixed numbers and must be changed along with either of them.
        b.Line(180, 398, 200, 325, Hex(0xE8E0D0), 1);
        Lilypad(b, 60, 490, 30, true);
        Reeds(b, 320, 370, 5, 80);
    }
    else
    {
        for (int k = 0; k < 10; k++)
            Tulip(b, 20 + k * 34, 500, b.rng.Range(0.9, 1.3), Hex(k % 2 ? 0xF0A0C0 : 0xF8E070));
        Swallow(b, 170, 250, 3.0, false, -10);
        t.armR = 130;
        // The girl is painted after the swallow, 28 above its position, and so appears to ride on
        // its back.
        DrawPerson(b, t, 160, 222, 1.0);
        Butterfly(b, 300, 160, 1.2, Hex(0xA0C0F0));
    }
}

void Bremen(Brush& b, int ch)
{
    if (ch == 3 || ch == 4)
    {
        if (ch == 3)
        {
            Outdoors(b, NIGHT, 320, Hex(0x3A5A4A), Hex(0x2A4A3A), Hex(0x2A4030));
            for (int k = 0; k < 4; k++)
                Tree(b, 380 + k * 120, 360, 220, Hex(0x2A4A38), 1);
            Cottage(b, 140, 470, 220, 150, Hex(0x9A8A70), Hex(0x5A3A2A));
            b.Glow(195, 370, 60, Hex(0xFFD080), 0.6);
            // Stacked up to peer in at the robbers' window.
            Donkey(b, 130, 490, 1.0);
            Dog(b, 140, 408, 0.9);
            Cat(b, 146, 358, 0.8);
            Rooster(b, 150, 306, 1.0);
        }
        else
        {
            Indoors(b, Hex(0xC8A070), Hex(0xB89060), 430, Hex(0x8A6040));
            Fireplace(b, 90, 430, 200, 190, true);
            Rug(b, 200, 500, 170, 36, Hex(0x8A4A3A));
            Donkey(b, 300, 500, 0.9, true);
            Dog(b, 110, 500, 1.1);
            Cat(b, 210, 470, 1.0, false, false, Hex(0x5A5A5A));
            Rooster(b, 330, 290, 0.9, true);
            // The shelf's upper edge at y 290 is the height the rooster was placed at, so it
            // serves as his perch.
            b.Shape(Brush::Rect(280, 290, 90, 10), Hex(0x7A5236), 1.2, false);
        }
        return;
    }
    Outdoors(b, ch == 1 ? MORNING : NOON, 290, Hex(0x9AB878), Hex(0x7AA860), Hex(0x8AB060));
    Road(b, 560, 330, 40, 200, 300, Hex(0xD0B890));
    if (ch == 1)
    {
        Cottage(b, 20, 380, 130, 90, Hex(0xE8D8B8), Hex(0x9A5A3A));
        Fence(b, 0, 200, 420, Hex(0x9A7A5A));
        Donkey(b, 200, 480, 1.2);
    }
    else
    {
        Tree(b, 30, 420, 240, Hex(0x4A8A44), 1);
        Donkey(b, 110, 480, 0.9);
        Dog(b, 210, 485, 0.9);
        Cat(b, 270, 485, 0.8);
        Rooster(b, 320, 488, 1.0);
        b.Shape({{380, 300}, {440, 300}, {446, 290}, {440, 280}, {380, 280}}, Hex(0xE8DCC0), 1.1, false);
        b.Line(410, 300, 410, 360, Hex(0x7A5A3C), 3);
        b.Font("URW Bookman", 10, true);
        // 410 is the middle of the board's straight part from 380 to 440; the tip at 446 points
        // along the road.
        b.Text("BREMEN", 410, 294, INK, 0.5);
    }
}

void UglyDuckling(Brush& b, int ch)
{
    // Grey is the hero in chapters 1 to 3, and white is the mother's colour in the first and his
    // own in the last.
    Rgb grey = Hex(0x9A9890), yellow = Hex(0xF4D860), white = Hex(0xFBFAF6);
    if (ch == 3)
    {
        Outdoors(b, NOON, 300, Hex(0xE4ECF0), Hex(0xD8E4EC), Hex(0xF0F4F8));
        Snow(b, 180);
        Pond(b, 230, 470, 200, 60, Hex(0xB8D4E4));
        Duck(b, 180, 470, 1.4, false, grey);
        // Tree kind 3 appears only in the two snow scenes, here and in Thumbelina's fourth
        // chapter.
        Tree(b, 40, 420, 220, Hex(0xB0B8B0), 3);
        return;
    }
    Outdoors(b, ch == 2 ? DUSK : MORNING, 300, Hex(0x9ABE78), Hex(0x7AAE60), Hex(0x8ABA60));
    Pond(b, 220, 470, 230, 70, Hex(0x5A9AC0));
    if (ch == 1)
    {
        Cottage(b, 10, 380, 120, 80, Hex(0xE8D8B8), Hex(0xB86A3A));
        Duck(b, 130, 470, 1.4, false, white);
        // The ducklings line up at x 200, 236 and 272, each 4 higher. The grey one follows at 320
        // and, at 0.9 against 0.55, is visibly too big for the brood.
        for (int k = 0; k < 3; k++)
            Duck(b, 200 + k * 36, 478 - k * 4, 0.55, false, yellow);
        Duck(b, 320, 480, 0.9, false, grey);
        Reeds(b, 360, 440, 5, 60);
    }
    else if (ch == 2)
    {
        Reeds(b, 20, 470, 12, 120);
        Reeds(b, 260, 480, 8, 100);
        Duck(b, 180, 470, 1.3, false, grey);
        for (int k = 0; k < 3; k++)
            Swallow(b, 300 + k * 60, 110 + k * 20, 0.7);
    }
    else
    {
        Duck(b, 150, 470, 1.7, false, white, true);
        Duck(b, 280, 460, 1.2, true, white, true);
        Duck(b, 60, 440, 1.0, false, white, true);
        Tree(b, 320, 380, 240, Hex(0x6AAA50), 2);
        Flowers(b, 0, 340, 560, 18);
        Reeds(b, 10, 520, 6, 70);
    }
}

void MissMuffet(Brush& b, int ch)
{
    Outdoors(b, ch == 4 ? DUSK : ch == 3 ? MORNING : NOON, 300, Hex(0x9ABE78), Hex(0x7AAE60), Hex(0x8ABA60));
    // The tree moves to the left edge in chapter 3, because there the tuffet and the spider take
    // the space around x 250.
    Tree(b, ch == 3 ? 40 : 300, 420, 300, Hex(0x5A9A48), ch == 4 ? 2 : 0);
    Person m;
    m.bDress = true;
    m.iHair = 4;
    m.hair = Hex(0xC87A3A);
    m.top = Hex(0x6A9AD8);
    Rgb bowl = Hex(0xF0E8E0);
    // The first two chapters are the same picture up to the spider: chapter 2 adds it, turns her
    // gaze and flattens her smile.
    if (ch == 1 || ch == 2)
    {
        Tuffet(b, 150, 480);
        m.armL = 12;
        m.armR = 12;
        m.look = ch == 2 ? 1 : 0;
        m.smile = ch == 2 ? 0.2 : 1;
        DrawPerson(b, m, 150, 462, 1.2);
        // The filled ellipse is the food seen from above. The half bowl painted over it hides its
        // front half, so the order matters.
        b.Fill(Brush::Ellipse(150, 392, 26, 6), Hex(0xFFFDF4));
        b.Shape(Brush::Arc(150, 392, 26, 16, 0, 180), bowl, 1.3);
        b.Stroke({{160, 390}, {176, 370}}, Hex(0xB8B8C0), 2.5);
        if (ch == 2)
            Spider(b, 250, 320, 1.6, 150);
        Flowers(b, 10, 340, 495, 16);
    }
    else if (ch == 3)
    {
        Tuffet(b, 250, 480);
        Spider(b, 260, 380, 1.4, 150);
        m.armL = 140;
        m.armR = 140;
        m.smile = 2;
        DrawPerson(b, m, 110, 480, 1.2, true, -8);
        b.Shape(Brush::Arc(210, 484, 18, 10, 0, 180), bowl, 1.2);
    }
    else
    {
        Tuffet(b, 160, 480);
        Spider(b, 160, 430, 2.0, 420);
        b.Shape(Brush::Arc(200, 440, 20, 12, 0, 180), bowl, 1.2);
        Web(b, 90, 220, 80);
        Flowers(b, 10, 340, 495, 16);
    }
}

void StoneSoup(Brush& b, int ch)
{
    Outdoors(b, ch == 4 ? DUSK : NOON, 290, Hex(0xA8B888), Hex(0x8AA870), Hex(0xB8A880));
    Cottage(b, 20, 400, 120, 100, Hex(0xE8D8B8), Hex(0xA85A3A));
    Cottage(b, 390, 370, 110, 90, Hex(0xD8C8A8), Hex(0x8A5A3A));
    Person trav;
    trav.bHat = true;
    trav.hat = Hex(0x5A4A3A);
    trav.bBeard = true;
    trav.hair = Hex(0x8A6A4A);
    trav.top = Hex(0x7A5A8A);
    Person v1;
    v1.bDress = true;
    v1.iHair = 2;
    v1.top = Hex(0xC85A4A);
    Person v2;
    v2.top = Hex(0x4A7A5A);
    v2.iHair = 3;
    if (ch == 1)
    {
        trav.armR = 30;
        DrawPerson(b, trav, 240, 480, 1.3);
        b.Line(272, 480, 290, 330, Hex(0x7A5A3C), 3);
        b.Shape(Brush::Ellipse(212, 420, 16, 20), Hex(0x9A7A52), 1.2);
        v1.look = 1;
        v1.smile = 0.1;
        v1.armL = 60;
        DrawPerson(b, v1, 80, 400, 0.9);
    }
    else
    {
        // From chapter 2 on the scene builds up. The pot and the traveller stay, chapter 3 adds a
        // villager and vegetables, and chapter 4 a second villager and a laid table.
        Cauldron(b, 210, 480, 1.1, true);
        trav.armL = 70;
        DrawPerson(b, trav, 100, 480, 1.3);
        if (ch >= 3)
        {
            v1.armL = 80;
            DrawPerson(b, v1, 310, 480, 1.1, true);
            Veg(b, 300, 420, 0);
            Veg(b, 40, 500, 1);
            Veg(b, 70, 505, 2);
        }
        if (ch == 4)
        {
            v2.smile = 2;
            DrawPerson(b, v2, 160, 500, 1.0);
            Table(b, 150, 566, 220, 30, Hex(0x8A5A3A), Hex(0xF0E8D8));
            for (int k = 0; k < 4; k++)
                b.Shape(Brush::Ellipse(175 + k * 52, 552, 15, 5), Hex(0xD8C8B0), 1.0);
        }
        // The stone hangs above the pot in chapter 2 only; later chapters show the vegetables
        // instead.
        if (ch == 2)
            b.Shape(Brush::Ellipse(190, 400, 12, 9), Hex(0x9A9A9A), 1.1);
    }
}

void LionMouse(Brush& b, int ch)
{
    Outdoors(b, ch == 3 ? DUSK : ch == 4 ? MORNING : NOON, 300, Hex(0xD8C080), Hex(0xC8B070), Hex(0xD8C078));
    // Acacia trees of the savanna.
    for (int k = 0; k < 2; k++)
    {
        // Index 0 is the near tree, 240 high at x 60; index 1 the far one, 120 high and standing
        // higher up at 330. The near trunk ends at 420 - 168 = 252, inside a crown that reaches
        // from about 206 to 274, so no gap can show.
        double x = k ? 560 : 60, gy = k ? 330 : 420, h = k ? 120 : 240;
        b.Shape({{x - 6, gy}, {x + 6, gy}, {x + 4, gy - h * 0.7}, {x - 4, gy - h * 0.7}}, Hex(0x7A5A3C), 1.2, false);
        b.Shape(Brush::Ellipse(x, gy - h * 0.75, h * 0.55, h * 0.14), Hex(0x6A8A44), 1.3);
    }
    Grass(b, 0, 360, 470, 70, Hex(0xB8A050));
    if (ch == 1)
    {
        Lion(b, 170, 470, 1.5, false, false, true);
        Mouse(b, 200, 420, 1.2);
    }
    else if (ch == 2)
    {
        Lion(b, 160, 480, 1.5);
        Mouse(b, 276, 478, 1.4, true);
        // The great paw comes down over the mouse.
        b.Shape(Brush::Ellipse(262, 452, 20, 13), Hex(0xD8A850), 1.4);
        // The three claws at x 252, 261 and 270 lie within the paw, which spans 242 to 282, and
        // must move with it.
        for (int k = 0; k < 3; k++)
            b.Line(252 + k * 9, 458, 252 + k * 9, 464, INK, 1.2);
    }
    else if (ch == 4)
    {
        // Friends now: the mouse rides home on the lion's mane.
        Lion(b, 160, 480, 1.5);
        Mouse(b, 222, 356, 1.3);
        for (int k = 0; k < 6; k++)
            b.Line(300 + k * 12, 500, 316 + k * 12, 486, Hex(0x8A7A5A), 1.6);
    }
    else
    {
        // This is chapter 3, left to the final branch because chapter 4 is tested before it.
        // Unlisted chapter numbers land here too.
        Lion(b, 160, 480, 1.5, false, true);
        Mouse(b, 250, 420, 1.3);
    }
}

void Alice(Brush& b, int ch)
{
    Person a;
    a.bDress = true;
    a.iHair = 1;
    a.hair = Hex(0xF0D070);
    a.top = Hex(0x6AA0E0);
    if (ch == 2)
    {
        // The fall uses neither Outdoors() nor Indoors(); the shaft fills the whole canvas, and no
        // foreground is added.
        b.Gradient(0, 0, 800, 600, Hex(0x3A2A2A), Hex(0x6A4A3A));
        // The shelves alternate between the left wall at x 20 and the right at 250, 90 apart, from
        // y 90 down to 540.
        for (int k = 0; k < 6; k++)
            Shelf(b, k % 2 ? 250 : 20, 90 + k * 90, 110, k);
        b.Fill(Brush::Ellipse(400, 300, 260, 320), Hex(0x8A6A4A), 0.3);
        a.armL = 150;
        a.armR = 150;
        a.smile = 2;
        DrawPerson(b, a, 190, 380, 1.2, false, 12);
        Teacup(b, 320, 200, 2.0, Hex(0xF0E0E8));
        b.Shape(Brush::Rect(60, 240, 26, 34), Hex(0xE8A040), 1.1, false);
        b.Fill(Brush::Rect(62, 250, 22, 10), Hex(0xF8F0DC), 1, false);
        // A clock and a map tumble past her.
        b.Shape(Brush::Ellipse(290, 440, 26, 26), Hex(0xE8C860), 1.4);
        b.Fill(Brush::Ellipse(290, 440, 20, 20), Hex(0xFBF6E8));
        b.Line(290, 440, 290, 426, INK, 2);
        b.Line(290, 440, 300, 446, INK, 2);
        // (115, 465) is the centre of the 70 by 50 map, so turning it does not shift it. The route
        // drawn next is not turned and only has to stay within it.
        b.Shape(Brush::Rotated(Brush::Rect(80, 440, 70, 50), 115, 465, -18), Hex(0xE8D8A8), 1.2, false);
        b.Stroke({{92, 470}, {112, 452}, {130, 466}}, Hex(0x8A6A4A), 1.2, 0.8);
        return;
    }
    if (ch == 4)
    {
        Outdoors(b, NOON, 290, Hex(0x9ABE78), Hex(0x7AAE60), Hex(0x8ABA60));
        Tree(b, 40, 380, 280, Hex(0x5A9A48), 0);
        Table(b, 20, 440, 340, 60, Hex(0x8A5A3A), Hex(0xF6F0E8));
        Teapot(b, 180, 430, 1.4);
        // The cups stand at x 60, 140, 260 and 340. The extra 40 from the third cup on leaves room
        // for the teapot at 180.
        for (int k = 0; k < 4; k++)
            Teacup(b, 60 + k * 80 + (k > 1) * 40, 432, 1.3, Hex(k % 2 ? 0xF0C0D0 : 0xC0E0F0));
        Person hatter;
        hatter.bHat = true;
        hatter.hat = Hex(0x3A3A5A);
        hatter.top = Hex(0x8A4A7A);
        hatter.smile = 2;
        hatter.armR = 100;
        DrawPerson(b, hatter, 300, 400, 1.1);
        DrawPerson(b, a, 90, 400, 1.0);
        return;
    }
    Outdoors(b, ch == 1 ? MORNING : NOON, 300, Hex(0x9ABE78), Hex(0x7AAE60), Hex(0x8ABA60));
    if (ch == 1)
    {
        Tree(b, 60, 420, 280, Hex(0x5A9A48), 0);
        b.Shape({{-20, 520}, {380, 500}, {820, 530}, {820, 600}, {-20, 600}}, Hex(0x5A9AC0), 1.2);
        a.look = 1;
        DrawPerson(b, a, 150, 480, 1.1);
        Rabbit(b, 280, 470, 1.0);
        // Her sister's book lies open on the grass.
        b.Shape({{40, 476}, {70, 468}, {100, 476}, {100, 488}, {70, 482}, {40, 488}}, Hex(0xF6EEDC), 1.2, false);
        b.Line(70, 468, 70, 482, INK, 1);
    }
    else if (ch == 3)
    {
        Mushroom(b, 200, 480, 200, Hex(0xC84A4A));
        // The mushroom stands at 480 with a size of 200, so its cap is near 280, where the
        // caterpillar has to sit.
        Caterpillar(b, 200, 282, 1.6);
        a.h = 70;
        a.look = 1;
        DrawPerson(b, a, 70, 480, 1.0);
        Mushroom(b, 330, 480, 60, Hex(0xE8A040));
        Grass(b, 0, 360, 480, 40, Hex(0x5A8A48));
    }
    else
    {
        for (int k = 0; k < 3; k++)
        {
            Bush(b, 60 + k * 110, 400, 110, Hex(0x4A8A44));
            // Each bush carries four roses in a zigzag, even ones red and odd ones white, so the
            // gardeners look half done. The paintbrush below has the same red.
            for (int r = 0; r < 4; r++)
                Rose(b, 30 + k * 110 + r * 20, 360 + (r % 2) * 14, 7, r % 2 ? Hex(0xF8F4F0) : Hex(0xD83A3A));
        }
        CardSoldier(b, 120, 480, 1.1, false, true);
        CardSoldier(b, 220, 490, 1.1, true, false);
        b.Stroke({{150, 420}, {170, 380}}, Hex(0x8A6A4A), 3);
        b.Dot(170, 378, 4, Hex(0xD83A3A));
        DrawPerson(b, a, 320, 480, 0.9, true);
    }
}

void Foreground(Brush& b)
{
    // Tall grass and ferns between the menu button's corner and the button tray frame the tale.
    // Ferns take on the meadow's colour: green grass, dry savanna, bare winter stalks.
    Rgb g = Shade(msbSceneWinter ? Hex(0x8A7A6A) : Mix(Hex(0x4E7E3A), Shade(msSceneGround, 0.7), 0.45), msfSceneDim);
    for (int k = 0; k < 5; k++)
    {
        double x = 170 + k * 34 + b.rng.Range(-6, 6), a0 = -120 + k * 14;
        Poly frond;
        for (int i = 0; i < 8; i++)
        {
            // The angle opens by 6 degrees per point, which bends the frond, and the width is
            // squeezed to 0.6. For k = 0 the last point has -78 degrees and d = 112, so it ends
            // about 14 right of the root at y 496. The root lies at 606, below the canvas, and its
            // end is not seen.
            double a = (a0 + i * 6) * M_PI / 180, d = i * 16;
            frond.push_back({x + std::cos(a) * d * 0.6, 606 + std::sin(a) * d});
        }
        b.Stroke(frond, Shade(g, 0.8), 2.2);
        // Leaflets start at the second point, since the first is off the canvas. Each pair turns
        // around its own rib point, 30 degrees to either side plus a share of the frond's lean.
        for (size_t i = 1; i < frond.size(); i++)
            for (int side = -1; side <= 1; side += 2)
                b.Shape(Brush::Rotated(Brush::Ellipse(frond[i].x + side * 9, frond[i].y, 10, 3.5), frond[i].x,
                                       frond[i].y, side * 30.0 + a0 / 3),
                        Shade(g, 0.9 + 0.05 * (i % 3)), 0.6);
    }
    for (int k = 0; k < 60; k++)
    {
        // Blades get shorter to the right: the factor is about 0.79 at x 150 and 0.5 at x 350, so
        // the tallest shrink from 36 to 23 towards the button tray.
        double x = b.rng.Range(150, 350), h = b.rng.Range(18, 46) * (1 - x / 700);
        b.Stroke({{x, 602}, {x + b.rng.Range(-8, 8), 602 - h * 0.6}, {x + b.rng.Range(-14, 14), 602 - h}},
                 Shade(g, b.rng.Range(0.75, 1.1)), 2.0, 0.9);
    }
}

// Paints one finished chapter picture; iChapter counts from 1. The tale comes first, then the
// foreground, then the filters over the whole canvas. With bCalmBoard the area under the board is
// paled for play; the book summary passes false to keep the full picture.
void PaintChapter(Canvas& c, int iBook, int iChapter, bool bCalmBoard)
{
    c.Clear();
    // These flags survive from the previous job on the same thread. Without the reset an indoor
    // chapter painted after an outdoor one would get grass.
    msbSceneOutdoors = false;
    msbSceneWinter = false;
    msfSceneDim = 1.0;
    // The seed depends only on book and chapter, not on which job or thread ran before. The
    // summary picture therefore starts from the same random state as the chapter it repeats.
    Brush b(c, SeedOf(SceneBooks()[iBook].mpFileName, iChapter));
    // The case numbers are positions in SceneBooks(), so reordering that list without this switch
    // gives books the wrong tale. Index 11 and anything above it goes to Alice.
    switch (iBook)
    {
    case 0: FrogPrince(b, iChapter); break;
    case 1: PrincePauper(b, iChapter); break;
    case 2: DiddleDiddle(b, iChapter); break;
    case 3: HareTortoise(b, iChapter); break;
    case 4: Gulliver(b, iChapter); break;
    case 5: Thumbelina(b, iChapter); break;
    case 6: Bremen(b, iChapter); break;
    case 7: UglyDuckling(b, iChapter); break;
    case 8: MissMuffet(b, iChapter); break;
    case 9: StoneSoup(b, iChapter); break;
    case 10: LionMouse(b, iChapter); break;
    default: Alice(b, iChapter); break;
    }
    // This has to follow the tale, because the grass must stand in front of the cast.
    if (msbSceneOutdoors)
        Foreground(b);
    c.MakeOpaque();
    // The numbers passed to this and the paper grain vary by book and not by chapter, so all pages
    // of one book share the same treatment.
    Watercolour(c, 51 + iBook, 1.3, 0.16);
    PaperGrain(c, 31 + iBook, 0.07);
    if (bCalmBoard)
    {
        // Where the board, its tray and the score plaque go, the picture steps back.
        Calm(c, 380, 36, 770, 495, 110, 0.55, Hex(0xF6EEDC));
        // The arguments are two corners: this strip reaches from (380, 535) to (760, 585) under
        // the board. The vignette comes after both so that it also darkens the paled area's edge.
        Calm(c, 380, 535, 760, 585, 40, 0.4, Hex(0xF6EEDC));
    }
    Vignette(c, 0.3);
}

} // namespace

// Queues one job for each chapter of each book; nothing is painted until a job runs. Book and
// chapter are captured by value because the loop variables are gone by then, and each job makes
// its own canvas, so jobs share no picture.
void AddBackgroundJobs(std::vector<Job>& jobs)
{
    for (size_t book = 0; book < SceneBooks().size(); book++)
        for (int ch = 1; ch <= SceneBooks()[book].miLevels; ch++)
            jobs.push_back([book, ch](JobOutput& out) {
                Canvas c(800, 600);
                PaintChapter(c, (int)book, ch, true);
                out.push_back({SceneBackgroundName((int)book, ch), {c}});
            });
}

// Queues one closing picture per book: its last chapter painted again without the pale board area,
// then cut to the summary's size.
void AddSummaryJobs(std::vector<Job>& jobs)
{
    for (size_t book = 0; book < SceneBooks().size(); book++)
        jobs.push_back([book](JobOutput& out) {
            Canvas c(800, 600);
            // miLevels is the number of the last chapter, as chapters count from 1. A new final
            // chapter thus becomes the closing picture by itself.
            PaintChapter(c, (int)book, SceneBooks()[book].miLevels, false);
            // The cut starts at the left edge, where the cast stands, and 40 below the top, so
            // what is lost is sky or ceiling above them.
            Canvas pic = c.Crop(0, 40, SCENE_SUMMARY_W, SCENE_SUMMARY_H);
            out.push_back({std::string("Summary_") + SceneBooks()[book].mpFileName, {pic}});
        });
}
