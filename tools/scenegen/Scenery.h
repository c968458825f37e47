// Landscape and room pieces shared by every illustrated scene.
#pragma once

#include "Brush.h"

void Sky(Brush& b, Rgb top, Rgb bottom, double h = 600);
void Sun(Brush& b, double x, double y, double r);
// bFace has no effect on a crescent.
void Moon(Brush& b, double x, double y, double r, bool bCrescent, bool bFace = false);
void Stars(Brush& b, double x0, double y0, double x1, double y1, int n);
void Cloud(Brush& b, double cx, double cy, double w, double a = 0.9);
void Hills(Brush& b, double baseY, double amp, Rgb c, double phase, double x0 = 0, double x1 = 800);
void Ground(Brush& b, double y, Rgb top, Rgb bottom);
// h sets the proportions and isn't an exact height; iKind 1 to 3 choose conifer, hanging strands
// or bare branches.
void Tree(Brush& b, double x, double groundY, double h, Rgb leaf, int iKind);
void Bush(Brush& b, double x, double y, double w, Rgb c);
void Flowers(Brush& b, double x0, double x1, double y, int n, double spread = 18);
void Grass(Brush& b, double x0, double x1, double y, int n, Rgb c);
void Cottage(Brush& b, double x, double groundY, double w, double h, Rgb wall, Rgb roof);
// x is the left edge of the main block. The side towers reach from x - 30 s to x + 190 s, and
// their roofs 6 s further.
void Castle(Brush& b, double x, double groundY, double s, Rgb stone, Rgb roof);
void Well(Brush& b, double x, double groundY, double s);
void Pond(Brush& b, double cx, double cy, double rx, double ry, Rgb water);
void Lilypad(Brush& b, double x, double y, double r, bool bFlower);
void Reeds(Brush& b, double x, double y, int n, double h);
void Fence(Brush& b, double x0, double x1, double y, Rgb c);
void Mushroom(Brush& b, double x, double groundY, double h, Rgb cap);
void Road(Brush& b, double topX, double topY, double topW, double botX, double botW, Rgb c);

// dim darkens walls and roofs, and below 0.6 lights the windows.
void Townhouses(Brush& b, double x0, double groundY, int n, double dim);

// Rooms.
void Wall(Brush& b, double y1, Rgb c, Rgb stripe, double stripeW);
void Floor(Brush& b, double y0, Rgb c);
// An arched top takes up w / 2 of h, so h has to be larger than that.
void Window(Brush& b, double x, double y, double w, double h, Rgb skyTop, Rgb skyBottom, bool bArched);
void Curtain(Brush& b, double x, double y, double w, double h, Rgb c, bool bLeft);
// A cloth with a negative r leaves the table bare.
void Table(Brush& b, double x, double y, double w, double h, Rgb top, Rgb cloth);
// y is the top of the board the books stand on; the same iSeed and w give the same books.
void Shelf(Brush& b, double x, double y, double w, int iSeed);
void Fireplace(Brush& b, double x, double floorY, double w, double h, bool bFire);
void Rug(Brush& b, double cx, double cy, double rx, double ry, Rgb c);
void Candle(Brush& b, double x, double y, double h);
