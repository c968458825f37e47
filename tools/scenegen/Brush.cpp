#include "Brush.h"

#include <algorithm>
#include <cmath>

const Rgb INK = {0x3a / 255.0, 0x29 / 255.0, 0x22 / 255.0};

Rgb Hex(uint32_t ulRgb)
{
    return {((ulRgb >> 16) & 255) / 255.0, ((ulRgb >> 8) & 255) / 255.0, (ulRgb & 255) / 255.0};
}

Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

Rgb Shade(Rgb c, double f)
{
    if (f <= 1.0)
        return {c.r * f, c.g * f, c.b * f};
    return Mix(c, {1, 1, 1}, std::min(1.0, f - 1.0));
}

Rng::Rng(uint64_t ulSeed) : mulState(ulSeed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}

double Rng::Uni()
{
    mulState ^= mulState >> 12;
    mulState ^= mulState << 25;
    mulState ^= mulState >> 27;
    return ((mulState * 0x2545F4914F6CDD1Dull) >> 11) * (1.0 / 9007199254740992.0);
}

double Rng::Range(double lo, double hi) { return lo + (hi - lo) * Uni(); }

int Rng::Int(int lo, int hi) { return lo + (int)(Uni() * (hi - lo + 1)); }

uint64_t SeedOf(const std::string& cName, int n)
{
    uint64_t h = 1469598103934665603ull;
    for (char ch : cName)
        h = (h ^ (unsigned char)ch) * 1099511628211ull;
    return h ^ ((uint64_t)n * 0x9E3779B97F4A7C15ull);
}

double HashNoise(int x, int y, uint32_t seed)
{
    uint32_t h = (uint32_t)x * 374761393u + (uint32_t)y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xFFFFFF) / 16777215.0;
}

double ValueNoise(double x, double y, uint32_t seed)
{
    int ix = (int)std::floor(x), iy = (int)std::floor(y);
    double fx = x - ix, fy = y - iy;
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    double a = HashNoise(ix, iy, seed), b = HashNoise(ix + 1, iy, seed);
    double c = HashNoise(ix, iy + 1, seed), d = HashNoise(ix + 1, iy + 1, seed);
    return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
}

Brush::Brush(Canvas& c, uint64_t ulSeed) : cr(c.Cr()), rng(ulSeed)
{
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
}

Poly Brush::Ellipse(double cx, double cy, double rx, double ry, int n)
{
    Poly p;
    for (int i = 0; i < n; i++)
    {
        double a = 2 * M_PI * i / n;
        p.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return p;
}

Poly Brush::Rect(double x, double y, double w, double h) { return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}; }

Poly Brush::Arc(double cx, double cy, double rx, double ry, double a0, double a1, int n)
{
    Poly p;
    for (int i = 0; i <= n; i++)
    {
        double a = (a0 + (a1 - a0) * i / n) * M_PI / 180.0;
        p.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return p;
}

Poly Brush::Moved(const Poly& p, double dx, double dy)
{
    Poly o = p;
    for (Pt& q : o)
    {
        q.x += dx;
        q.y += dy;
    }
    return o;
}

Poly Brush::Rotated(const Poly& p, double cx, double cy, double deg)
{
    double a = deg * M_PI / 180.0, c = std::cos(a), s = std::sin(a);
    Poly o;
    for (const Pt& q : p)
        o.push_back({cx + (q.x - cx) * c - (q.y - cy) * s, cy + (q.x - cx) * s + (q.y - cy) * c});
    return o;
}

Poly Brush::Scaled(const Poly& p, double cx, double cy, double sx, double sy)
{
    Poly o;
    for (const Pt& q : p)
        o.push_back({cx + (q.x - cx) * sx, cy + (q.y - cy) * sy});
    return o;
}

Poly Brush::Blob(double cx, double cy, double rx, double ry, double wobble, int n)
{
    Poly p;
    double ph1 = rng.Range(0, 6.28), ph2 = rng.Range(0, 6.28);
    for (int i = 0; i < n; i++)
    {
        double a = 2 * M_PI * i / n;
        double k = 1 + wobble * (0.6 * std::sin(3 * a + ph1) + 0.4 * std::sin(5 * a + ph2));
        p.push_back({cx + rx * k * std::cos(a), cy + ry * k * std::sin(a)});
    }
    return p;
}

Poly Brush::Jitter(const Poly& p, double amp)
{
    Poly o;
    for (const Pt& q : p)
        o.push_back({q.x + rng.Range(-amp, amp), q.y + rng.Range(-amp, amp)});
    return o;
}

void Brush::Path(const Poly& p, bool bClosed, bool bSmooth)
{
    cairo_new_path(cr);
    size_t n = p.size();
    if (n == 0)
        return;
    cairo_move_to(cr, p[0].x, p[0].y);
    if (!bSmooth || n < 3)
    {
        for (size_t i = 1; i < n; i++)
            cairo_line_to(cr, p[i].x, p[i].y);
    }
    else
    {
        // Catmull-Rom through the points.
        size_t segs = bClosed ? n : n - 1;
        for (size_t i = 0; i < segs; i++)
        {
            auto at = [&](long k) -> const Pt& {
                if (bClosed)
                    return p[(size_t)((k % (long)n + (long)n) % (long)n)];
                return p[(size_t)std::clamp(k, 0L, (long)n - 1)];
            };
            const Pt &p0 = at((long)i - 1), &p1 = at((long)i), &p2 = at((long)i + 1), &p3 = at((long)i + 2);
            cairo_curve_to(cr, p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6, p2.x - (p3.x - p1.x) / 6,
                           p2.y - (p3.y - p1.y) / 6, p2.x, p2.y);
        }
    }
    if (bClosed)
        cairo_close_path(cr);
}

void Brush::Source(Rgb c, double a) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

void Brush::Fill(const Poly& p, Rgb c, double a, bool bSmooth)
{
    Path(p, true, bSmooth);
    Source(c, a);
    cairo_fill(cr);
}

void Brush::Wash(const Poly& p, Rgb c, double a, bool bSmooth)
{
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const Pt& q : p)
    {
        x0 = std::min(x0, q.x);
        y0 = std::min(y0, q.y);
        x1 = std::max(x1, q.x);
        y1 = std::max(y1, q.y);
    }
    double size = std::max(x1 - x0, y1 - y0);
    cairo_save(cr);
    Path(p, true, bSmooth);
    Source(c, a);
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    // Uneven pigment: a few darker, drifting layers.
    for (int k = 0; k < 2; k++)
    {
        Path(Moved(Jitter(p, size * 0.02), rng.Range(-2, 2), rng.Range(1, 4)), true, bSmooth);
        Source(Shade(c, 0.9), 0.16 * a);
        cairo_fill(cr);
    }
    // Light falls from the upper left.
    cairo_pattern_t* g = cairo_pattern_create_radial(x0 + (x1 - x0) * 0.35, y0 + (y1 - y0) * 0.3, 0,
                                                     x0 + (x1 - x0) * 0.35, y0 + (y1 - y0) * 0.3, size * 0.75);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.95, 0.22 * a);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 0.95, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    // Pigment pools along the edge.
    Path(p, true, bSmooth);
    Source(Shade(c, 0.7), 0.3 * a);
    cairo_set_line_width(cr, std::clamp(size * 0.06, 1.5, 6.0));
    cairo_stroke(cr);
    cairo_restore(cr);
}

void Brush::Ink(const Poly& p, bool bClosed, double w, bool bSmooth, double a)
{
    Path(Jitter(p, w * 0.25), bClosed, bSmooth);
    Source(INK, a);
    cairo_set_line_width(cr, w);
    cairo_stroke(cr);
}

void Brush::Shape(const Poly& p, Rgb c, double inkW, bool bSmooth)
{
    Wash(p, c, 0.96, bSmooth);
    if (inkW > 0)
        Ink(p, true, inkW, bSmooth);
}

void Brush::Stroke(const Poly& p, Rgb c, double w, double a, bool bSmooth)
{
    Path(p, false, bSmooth);
    Source(c, a);
    cairo_set_line_width(cr, w);
    cairo_stroke(cr);
}

void Brush::Line(double x0, double y0, double x1, double y1, Rgb c, double w, double a)
{
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    Source(c, a);
    cairo_set_line_width(cr, w);
    cairo_stroke(cr);
}

void Brush::Dot(double x, double y, double r, Rgb c, double a)
{
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    Source(c, a);
    cairo_fill(cr);
}

void Brush::Gradient(double x, double y, double w, double h, Rgb top, Rgb bottom)
{
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_new_path(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void Brush::Glow(double cx, double cy, double r, Rgb c, double a)
{
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, a);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void Brush::Font(const char* pFamily, double size, bool bBold, bool bItalic)
{
    cairo_select_font_face(cr, pFamily, bItalic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                           bBold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}

double Brush::TextWidth(const std::string& s)
{
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    return e.x_advance;
}

void Brush::Text(const std::string& s, double x, double y, Rgb c, double align, double a)
{
    double w = TextWidth(s);
    cairo_new_path(cr);
    cairo_move_to(cr, x - w * align, y);
    Source(c, a);
    cairo_show_text(cr, s.c_str());
    cairo_new_path(cr);
}

double Brush::Paragraph(const std::string& s, double x, double y, double w, double lineH, Rgb c, double align)
{
    std::string line, word;
    auto flush = [&]() {
        double ax = x + w * align;
        Text(line, ax, y, c, align);
        y += lineH;
        line.clear();
    };
    for (size_t i = 0; i <= s.size(); i++)
    {
        char ch = i < s.size() ? s[i] : '\n';
        if (ch == ' ' || ch == '\n')
        {
            std::string trial = line.empty() ? word : line + " " + word;
            if (!line.empty() && TextWidth(trial) > w)
            {
                flush();
                line = word;
            }
            else
                line = trial;
            word.clear();
            if (ch == '\n')
                flush();
        }
        else
            word += ch;
    }
    return y;
}

void PaperGrain(Canvas& c, uint32_t seed, double strength)
{
    c.Flush();
    for (int y = 0; y < c.H(); y++)
        for (int x = 0; x < c.W(); x++)
        {
            uint32_t p = c.Get(x, y);
            if ((p >> 24) == 0)
                continue;
            // Fine tooth of the paper plus broad blooms of uneven wash.
            double n = 0.35 * HashNoise(x, y, seed) + 0.25 * ValueNoise(x / 3.0, y / 3.0, seed + 1) +
                       0.2 * ValueNoise(x / 37.0, y / 29.0, seed + 2) + 0.35 * ValueNoise(x / 90.0, y / 70.0, seed + 3);
            double f = 1.0 - strength * (n - 0.3);
            uint32_t q = p & 0xFF000000;
            for (int k = 0; k < 3; k++)
            {
                double v = ((p >> (8 * k)) & 255) * f;
                q |= (uint32_t)std::clamp(v, 0.0, 255.0) << (8 * k);
            }
            c.Set(x, y, q);
        }
    cairo_surface_mark_dirty(cairo_get_target(c.Cr()));
}

void Calm(Canvas& c, double x0, double y0, double x1, double y1, double feather, double strength, Rgb tint)
{
    // Softens detail towards a blurred copy and lifts it slightly towards the tint,
    // so dark and light scenes both keep their key.
    c.Flush();
    const int W = c.W(), H = c.H(), R = 10;
    std::vector<double> sum((size_t)(W + 1) * (H + 1) * 3, 0.0);
    auto at = [&](int x, int y, int k) -> double& { return sum[((size_t)y * (W + 1) + x) * 3 + k]; };
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++)
        {
            uint32_t p = c.Get(x, y);
            for (int k = 0; k < 3; k++)
                at(x + 1, y + 1, k) = ((p >> (8 * k)) & 255) + at(x, y + 1, k) + at(x + 1, y, k) - at(x, y, k);
        }
    double tv[3] = {tint.b, tint.g, tint.r};
    for (int y = std::max(0, (int)(y0 - feather)); y < std::min(H, (int)(y1 + feather)); y++)
        for (int x = std::max(0, (int)(x0 - feather)); x < std::min(W, (int)(x1 + feather)); x++)
        {
            double dx = std::max({x0 - x, x - x1, 0.0}), dy = std::max({y0 - y, y - y1, 0.0});
            double d = std::sqrt(dx * dx + dy * dy) / feather;
            if (d >= 1)
                continue;
            double t = strength * (1 - d * d * (3 - 2 * d));
            int ax = std::max(0, x - R), bx = std::min(W, x + R + 1), ay = std::max(0, y - R), by = std::min(H, y + R + 1);
            double n = (double)(bx - ax) * (by - ay);
            uint32_t p = c.Get(x, y);
            uint32_t q = p & 0xFF000000;
            for (int k = 0; k < 3; k++)
            {
                double blur = (at(bx, by, k) - at(ax, by, k) - at(bx, ay, k) + at(ax, ay, k)) / n;
                double v = ((p >> (8 * k)) & 255) * (1 - t) + blur * t;
                v = v * (1 - t * 0.12) + 255 * tv[k] * t * 0.12;
                q |= (uint32_t)std::clamp(v, 0.0, 255.0) << (8 * k);
            }
            c.Set(x, y, q);
        }
    cairo_surface_mark_dirty(cairo_get_target(c.Cr()));
}

void Vignette(Canvas& c, double strength)
{
    c.Flush();
    double cx = c.W() / 2.0, cy = c.H() / 2.0;
    for (int y = 0; y < c.H(); y++)
        for (int x = 0; x < c.W(); x++)
        {
            double dx = (x - cx) / cx, dy = (y - cy) / cy;
            double d = std::max(0.0, std::sqrt(dx * dx + dy * dy) - 0.75);
            double f = 1 - strength * d * d * 2.5;
            uint32_t p = c.Get(x, y);
            uint32_t q = p & 0xFF000000;
            for (int k = 0; k < 3; k++)
                q |= (uint32_t)std::clamp(((p >> (8 * k)) & 255) * f, 0.0, 255.0) << (8 * k);
            c.Set(x, y, q);
        }
    cairo_surface_mark_dirty(cairo_get_target(c.Cr()));
}

void Watercolour(Canvas& c, uint32_t seed, double wander, double pooling, const std::vector<std::vector<int>>& keepOut)
{
    c.Flush();
    const int W = c.W(), H = c.H();
    std::vector<uint32_t> src((size_t)W * H);
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++)
            src[(size_t)y * W + x] = c.Get(x, y);
    auto sample = [&](double fx, double fy, int k) {
        fx = std::clamp(fx, 0.0, W - 1.001);
        fy = std::clamp(fy, 0.0, H - 1.001);
        int ix = (int)fx, iy = (int)fy;
        double ax = fx - ix, ay = fy - iy;
        auto ch = [&](int xx, int yy) { return (double)((src[(size_t)yy * W + xx] >> (8 * k)) & 255); };
        return (ch(ix, iy) * (1 - ax) + ch(ix + 1, iy) * ax) * (1 - ay) +
               (ch(ix, iy + 1) * (1 - ax) + ch(ix + 1, iy + 1) * ax) * ay;
    };
    // Luminance blurred a little, whose slope marks the edges where pigment pools.
    std::vector<double> lum((size_t)W * H), blur((size_t)W * H);
    for (size_t i = 0; i < lum.size(); i++)
    {
        uint32_t p = src[i];
        lum[i] = 0.3 * ((p >> 16) & 255) + 0.59 * ((p >> 8) & 255) + 0.11 * (p & 255);
    }
    const int R = 2;
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++)
        {
            double s = 0;
            int n = 0;
            for (int j = std::max(0, y - R); j <= std::min(H - 1, y + R); j++)
                for (int i = std::max(0, x - R); i <= std::min(W - 1, x + R); i++, n++)
                    s += lum[(size_t)j * W + i];
            blur[(size_t)y * W + x] = s / n;
        }
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++)
        {
            double dx = wander * (ValueNoise(x / 23.0, y / 23.0, seed) - 0.5) * 2;
            double dy = wander * (ValueNoise(x / 23.0, y / 23.0, seed + 9) - 0.5) * 2;
            int xl = std::max(0, x - 1), xr = std::min(W - 1, x + 1), yu = std::max(0, y - 1), yd = std::min(H - 1, y + 1);
            double gx = blur[(size_t)y * W + xr] - blur[(size_t)y * W + xl];
            double gy = blur[(size_t)yd * W + x] - blur[(size_t)yu * W + x];
            double edge = std::min(1.0, std::sqrt(gx * gx + gy * gy) / 60.0);
            double f = 1 - pooling * edge;
            // Distance to the nearest keep-out rectangle: untouched within 6 px, full finish from 16 px.
            double keep = 1;
            for (const std::vector<int>& r : keepOut)
            {
                double ox = std::max({r[0] - 1.0 - x, x - (r[0] + r[2] + 0.0), 0.0});
                double oy = std::max({r[1] - 1.0 - y, y - (r[1] + r[3] + 0.0), 0.0});
                double d = std::sqrt(ox * ox + oy * oy);
                keep = std::min(keep, std::clamp((d - 6) / 10.0, 0.0, 1.0));
            }
            uint32_t q = src[(size_t)y * W + x] & 0xFF000000;
            for (int k = 0; k < 3; k++)
            {
                double painted = sample(x + dx, y + dy, k) * f, plain = (src[(size_t)y * W + x] >> (8 * k)) & 255;
                q |= (uint32_t)std::clamp(plain + (painted - plain) * keep, 0.0, 255.0) << (8 * k);
            }
            c.Set(x, y, q | 0xFF000000);
        }
    cairo_surface_mark_dirty(cairo_get_target(c.Cr()));
}
