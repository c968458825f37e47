// Zelmie, who keeps the quill shop: copper hair in a bun with a quill through it,
// freckles, a green dress and a cream apron. The same head serves every scene.
#pragma once

#include "Brush.h"

struct ZelmieLook
{
    double turn = 0;  // 0 facing us, 1 turned to look left
    int eyes = 0;     // 0 open, 1 half closed, 2 closed
    int smile = 0;    // 0 gentle, 1 slight smile, 2 full smile
};

extern const Rgb ZELMIE_HAIR, ZELMIE_SKIN, ZELMIE_DRESS, ZELMIE_APRON;

void ZelmieHead(Brush& b, double cx, double cy, double r, const ZelmieLook& look);
// Shoulders and upper body from the neck at (cx, neckY) down to bottomY.
void ZelmieBody(Brush& b, double cx, double neckY, double bottomY, double r);
// An arm from shoulder to elbow to hand, sleeve and hand.
void ZelmieArm(Brush& b, Pt shoulder, Pt elbow, Pt hand, double r, bool bQuill = false);
