// The tales' cast. Every figure stands with its feet (or base) at (x, y); s scales it,
// bFlip mirrors it to face the other way, deg tilts it about its base.
#pragma once

#include "Brush.h"

struct Person
{
    double h = 150;                   // height in pixels at scale 1
    Rgb skin{0.96, 0.82, 0.70};
    Rgb hair{0.45, 0.28, 0.16};
    Rgb top{0.35, 0.50, 0.70};
    Rgb bottom{0.40, 0.30, 0.25};     // skirt or breeches
    int iHair = 0;                    // 0 short, 1 long, 2 bun, 3 bald, 4 curls
    bool bDress = false;
    bool bCrown = false;
    bool bBeard = false;
    bool bHat = false;
    Rgb hat{0.3, 0.25, 0.2};
    double armL = 15, armR = 15;      // degrees out from hanging down
    double look = 0;                  // -1 .. 1: eyes to the left or right
    double smile = 1;                 // 0 straight, 1 smile, 2 open mouth
    bool bEyesClosed = false;
};

class Xf
{
  public:
    Xf(Brush& b, double x, double y, double s = 1, bool bFlip = false, double deg = 0);
    ~Xf();

  private:
    cairo_t* mpCr;
};

void DrawPerson(Brush& b, const Person& p, double x, double y, double s = 1, bool bFlip = false, double deg = 0);
void Face(Brush& b, double cx, double cy, double r, double look, double smile, bool bClosed, bool bLashes);

void Frog(Brush& b, double x, double y, double s, bool bFlip = false, bool bCrown = false, Rgb c = {0.42, 0.66, 0.30});
void Hare(Brush& b, double x, double y, double s, bool bFlip = false, bool bRunning = false, bool bSleeping = false);
void Tortoise(Brush& b, double x, double y, double s, bool bFlip = false);
void Cat(Brush& b, double x, double y, double s, bool bFlip = false, bool bFiddle = false, Rgb c = {0.85, 0.55, 0.25});
void Cow(Brush& b, double x, double y, double s, bool bFlip = false, double deg = 0);
void Dog(Brush& b, double x, double y, double s, bool bFlip = false, Rgb c = {0.80, 0.66, 0.45});
void Dish(Brush& b, double x, double y, double s, bool bFlip = false);
void Spoon(Brush& b, double x, double y, double s, bool bFlip = false);
void Duck(Brush& b, double x, double y, double s, bool bFlip, Rgb body, bool bSwan = false);
void Spider(Brush& b, double x, double y, double s, double threadTop);
void Lion(Brush& b, double x, double y, double s, bool bFlip = false, bool bNet = false, bool bSleeping = false);
void Mouse(Brush& b, double x, double y, double s, bool bFlip = false);
void Donkey(Brush& b, double x, double y, double s, bool bFlip = false);
void Rooster(Brush& b, double x, double y, double s, bool bFlip = false);
void Rabbit(Brush& b, double x, double y, double s, bool bFlip = false);
void Caterpillar(Brush& b, double x, double y, double s, bool bFlip = false);
void CardSoldier(Brush& b, double x, double y, double s, bool bFlip, bool bHearts);
void Cauldron(Brush& b, double x, double y, double s, bool bFire);
void Teapot(Brush& b, double x, double y, double s);
void Teacup(Brush& b, double x, double y, double s, Rgb c);
void Swallow(Brush& b, double x, double y, double s, bool bFlip = false, double deg = 0);
void Mole(Brush& b, double x, double y, double s, bool bFlip = false);
void Beetle(Brush& b, double x, double y, double s, bool bFlip = false);
void Walnut(Brush& b, double x, double y, double s);
void Bird(Brush& b, double x, double y, double s); // a small ink "v" in the sky
void GoldenBall(Brush& b, double x, double y, double r);
void Rose(Brush& b, double x, double y, double r, Rgb c);
