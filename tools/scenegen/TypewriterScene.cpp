// The typewriter scene before each chapter: Zelmie types by a night window (the
// typed text goes over its dark glass), a standing frame waits for the next
// chapter's picture. The head turn and arm patches are copied over the scene; the
// blink and smile overlays blend over it; the typewriter's moving parts are drawn
// on top at the typewriter's base point.
#include "Figures.h"
#include "Jobs.h"
#include "SceneManifest.h"
#include "Scenery.h"
#include "Zelmie.h"

#include <cmath>

namespace
{

// Centre and radius of the head. Body, shoulders and head follow these values, but the elbows,
// hands, patch rectangles and finishing rectangles are plain numbers and have to be moved along by
// hand.
const double HEAD_X = 622, HEAD_Y = 128, HEAD_R = 36;
const double TX = SCENE_TYPEWRITER_X, TY = SCENE_TYPEWRITER_Y;

// One pose of the typist. The default is the scene itself, and the job changes one aspect at a
// time from there.
struct TypistState
{
    ZelmieLook look;
    int arm = 0; // 0 both hands on the keys, 1 left raised, 2 right raised
};

const Rgb ENAMEL = {0.16, 0.25, 0.22};

// Paints the full scene for one pose, back to front: window, wall, Zelmie, desk, then the
// typewriter housing. The same seeds are used in every pose, so that pixels away from the change
// can match the base scene, which Overlay depends on.
void PaintTypist(Canvas& c, const TypistState& s)
{
    c.Clear();
    Brush b(c, SeedOf("typist"));
    Wall(b, 372, Hex(0x8A5A44), Hex(0x7A4A38), 22);
    // The night window: its dark glass carries the typed page.
    b.Shape(Brush::Rect(30, 18, 522, 348), Hex(0x7A5236), 1.8, false);
    b.Gradient(44, 30, 494, 322, Hex(0x121A34), Hex(0x26305A));
    b.Glow(290, 190, 300, Hex(0x3A4A80), 0.25);
    b.Ink(Brush::Rect(44, 30, 494, 322), true, 1.4, false);
    {
        Brush sb = b;
        // The stars keep to narrow strips along the top, left and right of the glass, leaving its
        // middle dark for the text.
        Stars(sb, 46, 31, 536, 45, 9);
        Stars(sb, 46, 31, 60, 350, 6);
        Stars(sb, 520, 31, 536, 350, 5);
    }
    Moon(b, 522, 46, 9, true);
    b.Shape(Brush::Rect(24, 350, 534, 14), Hex(0x9A6A44), 1.4, false);
    Curtain(b, 0, 10, 44, 362, Hex(0x8A3A34), true);
    // Right wall: a shelf with a candle, jars of quills.
    b.Shape(Brush::Rect(700, 120, 96, 8), Hex(0x6A4230), 1.2, false);
    Candle(b, 770, 120, 26);
    b.Shape({{716, 120}, {715, 96}, {737, 96}, {736, 120}}, Hex(0x9AB8C0), 1.1, false);
    for (int q = 0; q < 3; q++)
        b.Stroke({{722.0 + q * 5, 98}, {716.0 + q * 10, 58.0 - q * 5}}, Hex(0xF4F0E4), 4, 1, false);

    // Zelmie.
    {
        Brush zb = b;
        zb.rng = Rng(SeedOf("typist-body"));
        ZelmieBody(zb, HEAD_X, HEAD_Y + HEAD_R * 1.08, 420, HEAD_R);
    }
    {
        Brush ab = b;
        ab.rng = Rng(SeedOf("typist-arms"));
        // Raising an arm moves the hand from 356 up to 277 while the elbow stays at 300, so the
        // forearm flips from pointing down to pointing up and the upper arm holds still.
        Pt lh = s.arm == 1 ? Pt{594, 277} : Pt{600, 356};
        Pt rh = s.arm == 2 ? Pt{650, 277} : Pt{646, 356};
        ZelmieArm(ab, {HEAD_X - 34, HEAD_Y + 68}, {574, 300}, lh, HEAD_R);
        ZelmieArm(ab, {HEAD_X + 34, HEAD_Y + 68}, {676, 300}, rh, HEAD_R);
    }
    ZelmieHead(b, HEAD_X, HEAD_Y, HEAD_R, s.look);

    // Desk.
    b.Gradient(0, 364, 800, 160, Hex(0x9A6A44), Hex(0x7A4E32));
    b.Ink({{0, 364}, {800, 364}}, false, 1.4, false);
    // The square term widens the gaps between the board lines towards the viewer: 22, 24, 26 and
    // so on. The seventh line falls at 542, below the desk edge, and is covered by the front panel
    // painted next.
    for (int k = 0; k < 7; k++)
        b.Line(0, 380 + k * 21 + k * k, 800, 378 + k * 21 + k * k, Hex(0x6A4230), 1.0, 0.35);
    b.Gradient(0, 524, 800, 76, Hex(0x4A2E20), Hex(0x2E1C14));
    b.Line(0, 524, 800, 524, Hex(0xB88A5A), 2, 0.7);
    // Standing frame for the next chapter's picture.
    b.Fill(Brush::Rect(93, 500, 212, 14), Hex(0x000000), 0.25, false);
    b.Shape(Brush::Rect(85, 329, 224, 174), Hex(0x6A3E26), 1.8, false);
    b.Stroke(Brush::Rect(89, 333, 216, 166), Hex(0xD8B060), 2.0, 0.9, false);
    // The picture area is 200 by 150, inset 12 pixels from the outer frame on all sides.
    b.Fill(Brush::Rect(97, 341, 200, 150), Hex(0xF2E6C8), 1, false);
    // Inkwell with a quill and a pile of paper.
    b.Fill(Brush::Ellipse(360, 470, 40, 7), Hex(0x000000), 0.2);
    b.Shape(Brush::Ellipse(360, 452, 22, 18), Hex(0x22284A), 1.4);
    b.Shape(Brush::Rect(352, 426, 16, 10), Hex(0xB08A4A), 1.1, false);
    b.Stroke({{362, 428}, {392, 360}}, Hex(0xF8F4EA), 6, 1, false);
    b.Ink({{362, 428}, {392, 360}}, false, 0.9, false);
    for (int k = 0; k < 4; k++)
        b.Shape(Brush::Rotated(Brush::Rect(396, 474 - k * 3, 70, 40), 431, 494, -4 + k * 3), Hex(0xF6F0E0), 1.0, false);

    // The typewriter's fixed housing, behind its moving parts; it hides the hands.
    b.Fill(Brush::Ellipse(TX + 125, TY + 142, 135, 14), Hex(0x000000), 0.3);
    // The housing reaches down to TY + 76 and the separate front part begins at 72, so they
    // overlap by four pixels and leave no gap.
    Poly housing = {{TX + 12, TY + 76}, {TX + 20, TY + 12}, {TX + 222, TY + 12}, {TX + 232, TY + 76}};
    b.Fill(housing, ENAMEL, 1.0, false);
    b.Shape(housing, ENAMEL, 1.6, false);
    b.Stroke({{TX + 22, TY + 18}, {TX + 220, TY + 18}}, Hex(0x8AA89A), 1.5, 0.6, false);

    c.MakeOpaque();
    // The three rectangles equal the head, arm and face patches cut in TypewriterJob. Change them
    // in both places together.
    Watercolour(c, 73, 0.8, 0.14, {{536, 38, 136, 150}, {540, 263, 150, 76}, {599, 112, 64, 60}});
    PaperGrain(c, 23, 0.06);
    Vignette(c, 0.25);
}

// Common canvas size for the moving parts. They are all drawn in coordinates relative to the
// typewriter's base point, so equal offsets make them fit together.
Canvas Part() { return Canvas(250, 140); }

Canvas PaperUpper()
{
    Canvas c = Part();
    Brush b(c, SeedOf("paper2"));
    b.Shape({{40, 1}, {190, 0}, {192, 80}, {38, 80}}, Hex(0xFBF7EC), 1.2, false);
    // Lines already typed, one every seven pixels as the paper climbs.
    for (int k = 0; k < 10; k++)
    {
        // Gives uneven line lengths that repeat on each run: 60, 97, 134, 91 and so on. The
        // longest ends at 52 + 134 = 186, short of the paper's right edge.
        double w = 60 + (k * 37) % 80;
        b.Line(52, 10 + k * 7, 52 + w, 10 + k * 7, Hex(0x8A8478), 1.6, 0.5);
    }
    return c;
}

Canvas PaperLower()
{
    Canvas c = Part();
    Brush b(c, SeedOf("paper1"));
    b.Shape({{42, 40}, {188, 40}, {190, 64}, {40, 64}}, Hex(0xF4EEDF), 1.0, false);
    b.Line(52, 48, 150, 48, Hex(0x8A8478), 1.4, 0.4);
    return c;
}

Canvas CarriageBack()
{
    Canvas c = Part();
    Brush b(c, SeedOf("carriage2"));
    b.Shape({{28, 60}, {32, 30}, {200, 30}, {204, 60}}, Hex(0x2A3430), 1.4, false);
    b.Stroke({{34, 34}, {198, 34}}, Hex(0x9AB0A8), 1.4, 0.7, false);
    return c;
}

// The platen covers rows 54 to 72, exactly down to where the front part begins, so the two
// together hide the lower paper as it moves behind them.
Canvas CarriageFront()
{
    Canvas c = Part();
    Brush b(c, SeedOf("carriage1"));
    // Platen.
    b.Shape(Brush::Rect(26, 54, 180, 18), Hex(0x1A1A1C), 1.4, false);
    b.Gradient(28, 57, 176, 4, Hex(0x6A6A70), Hex(0x1A1A1C));
    // Paper bail with its two small rollers.
    b.Line(36, 52, 196, 52, Hex(0xC8CCD0), 2.0);
    b.Dot(80, 53, 3.5, Hex(0xE0E0E4));
    b.Dot(152, 53, 3.5, Hex(0xE0E0E4));
    // Carriage return lever on the left.
    b.Stroke({{26, 60}, {12, 44}, {2, 40}}, INK, 5.5, 0.9, false);
    b.Stroke({{26, 60}, {12, 44}, {2, 40}}, Hex(0xD0D4D8), 3.5, 1, false);
    return c;
}

Canvas Knobs(int phase)
{
    Canvas c = Part();
    Brush b(c, SeedOf("knobs"));
    // The knobs are 16 wide, so they span 10 to 26 and 206 to 222 and touch both ends of the
    // platen.
    for (double kx : {18.0, 214.0})
    {
        b.Shape(Brush::Rect(kx - 8, 50, 16, 26), Hex(0x2A2A2C), 1.3, false);
        for (int k = 0; k < 5; k++)
        {
            // Phase 1 shifts the ridges by half their spacing of 5, so swapping the two pictures
            // reads as turning. The last ridge then sits at 74.5, still inside the knob, which
            // ends at 76.
            double y = 52 + k * 5 + (phase ? 2.5 : 0);
            b.Line(kx - 7, y, kx + 7, y, Hex(0x8A8A90), 1.2, 0.9);
        }
    }
    return c;
}

Canvas Front()
{
    Canvas c = Part();
    Brush b(c, SeedOf("front"));
    Poly body = {{6, 136}, {14, 72}, {236, 72}, {244, 136}};
    b.Shape(body, ENAMEL, 1.8, false);
    b.Gradient(16, 74, 218, 8, Hex(0x4A6A5E), ENAMEL);
    b.Stroke({{14, 80}, {236, 80}}, Hex(0xC8CCD0), 1.6, 0.9, false);
    b.Shape(Brush::Rect(98, 84, 54, 12), Hex(0xD8B060), 1.0, false);
    b.Font("C059", 9, true);
    b.Text("QUILLERY", 125, 93.5, Hex(0x2A2A20), 0.5);
    const char* rows[3] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    b.Font("DejaVu Sans", 7, true);
    for (int r = 0; r < 3; r++)
    {
        int n = (int)std::string(rows[r]).size();
        for (int k = 0; k < n; k++)
        {
            // Each row starts 9 pixels further right, as on a real keyboard. Keys are 10.4 high on
            // a row pitch of 10, so a lower row slightly overlaps the one above.
            double kx = 40 + r * 9 + k * 18.5, ky = 101 + r * 10;
            b.Dot(kx, ky + 1.5, 6.2, Hex(0x101010), 0.8);
            b.Shape(Brush::Ellipse(kx, ky, 6.2, 5.2, 16), Hex(0xF2ECDC), 0.9);
            b.Text(std::string(1, rows[r][k]), kx, ky + 2.5, Hex(0x2A2A2A), 0.5);
        }
    }
    b.Shape(Brush::Rect(70, 127, 110, 5), Hex(0xF2ECDC), 1.0, false);
    return c;
}

// Alpha where the variant differs from the scene; the variant's own colour there.
Canvas Overlay(const Canvas& base, const Canvas& variant, int x, int y, int w, int h)
{
    Canvas o(w, h);
    for (int j = 0; j < h; j++)
        for (int i = 0; i < w; i++)
        {
            // The comparison is exact, so base and variant have to come from the same painting
            // routine with equal seeds; any stray difference would turn into an opaque speck.
            // Equal pixels are left as the new canvas had them.
            uint32_t p = variant.Get(x + i, y + j), q = base.Get(x + i, y + j);
            if (p != q)
                o.Set(i, j, p | 0xFF000000);
        }
    cairo_surface_mark_dirty(cairo_get_target(o.Cr()));
    return o;
}

void TypewriterJob(JobOutput& out)
{
    TypistState s;
    Canvas scene(800, 600);
    PaintTypist(scene, s);
    out.push_back({"PreLevel", {scene}});

    // One canvas serves all variants. PaintTypist clears it, and each patch is cut out before the
    // next pose is painted.
    Canvas v(800, 600);
    TypistState t;
    t.look.turn = 1;
    PaintTypist(v, t);
    out.push_back({"PreLevel_Head_Turn", {v.Crop(536, 38, 136, 150)}});
    for (int arm = 1; arm <= 2; arm++)
    {
        // Starts again from the default pose, so the head turn or the previous arm does not leak
        // into this patch.
        t = TypistState();
        t.arm = arm;
        PaintTypist(v, t);
        out.push_back({"PreLevel_Arm_Turn_" + std::to_string(arm), {v.Crop(540, 263, 150, 76)}});
    }
    static const struct
    {
        const char* name;
        int eyes, smile;
    } faces[4] = {{"PreLevel_Blink_1", 1, 0}, {"PreLevel_Blink_2", 2, 0}, {"PreLevel_Smile_1", 0, 1}, {"PreLevel_Smile_2", 0, 2}};
    for (const auto& f : faces)
    {
        t = TypistState();
        t.look.eyes = f.eyes;
        t.look.smile = f.smile;
        PaintTypist(v, t);
        out.push_back({f.name, {Overlay(scene, v, 599, 112, 64, 60)}});
    }

    Canvas p2 = PaperUpper(), p1 = PaperLower(), c2 = CarriageBack(), c1 = CarriageFront(), w1 = Knobs(0),
           w2 = Knobs(1), fr = Front();
    out.push_back({"PreLevel_Paper_2", {p2}});
    out.push_back({"PreLevel_Paper_1", {p1}});
    out.push_back({"PreLevel_Carriage_2", {c2}});
    out.push_back({"PreLevel_Carriage_1", {c1}});
    out.push_back({"PreLevel_TypewriterWheels_1", {w1}});
    out.push_back({"PreLevel_TypewriterWheels_2", {w2}});
    out.push_back({"PreLevel_TypewriterFront", {fr}});

    // The scene as the game assembles it, mid-page.
    Canvas look = scene;
    // Sample offsets for the preview: the carriage 10 pixels to the right, the paper 18 up.
    int cx = 10, py = -18;
    // Paper and carriage back are drawn on a copy of the top 400 rows, so whatever hangs below
    // that line is cut off when the copy is put back.
    Canvas clip(800, 400);
    clip.Blit(look.Crop(0, 0, 800, 400), 0, 0);
    clip.Over(p2, (int)TX + cx, (int)TY + py);
    clip.Over(c2, (int)TX + cx, (int)TY);
    // The lower paper moves opposite to the upper one: here the upper piece rises 18 pixels while
    // this one sinks 18.
    clip.Over(p1, (int)TX + cx, (int)TY - py);
    look.Blit(clip, 0, 0);
    look.Over(c1, (int)TX + cx, (int)TY);
    look.Over(w1, (int)TX + cx, (int)TY);
    // The front takes no carriage offset and comes last, over the parts that slide behind it.
    look.Over(fr, (int)TX, (int)TY);
    Brush b(look, 5);
    b.Font("Nimbus Mono PS", 22, true);
    b.Paragraph("Once upon a time, in a kingdom by a deep green wood, a princess played with her golden ball...", 64,
                72, 451, 28, Hex(0xEFEFEF));
    out.push_back({"~PreLevel (assembled)", {look}});
}

} // namespace

void AddTypewriterJobs(std::vector<Job>& jobs) { jobs.push_back(TypewriterJob); }
