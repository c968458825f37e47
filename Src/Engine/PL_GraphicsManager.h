#pragma once

#include "PL_ImageSet.h"
#include "String.h"

#include <cstdint>

struct SDL_Surface;
struct SDL_Rect;

// A rectangle in screen units: fractions of the screen's width (x, w) and height (y, h).
struct PL_Rect
{
    float mfX;
    float mfY;
    float mfW;
    float mfH;
};

enum
{
    PL_MAX_DIRTY_RECTS = 10,
    PL_MAX_CLIP_RECTS = 10
};

// The software renderer: video mode, the 32-bit frame buffer of 0x00RRGGBB words, page
// flips and pacing, and every drawing operation. Positions and sizes are screen units;
// line widths, radii and bands are pixels; colours are 0xAARRGGBB.
class PL_GraphicsManager
{
  public:
    int miLastParticleFrameCtr;
    int miVideoModeTickCount;
    int miVideoModeFrameCtr;
    int miLastInFocusFrameCtr;

    void Init(int width, int height, int fullScreen);
    void Cleanup();
    void SetVideoMode(int width, int height, int fullScreen, int force);
    void FlipPage(int count, PL_Rect* rects);
    // The presenting half of FlipPage, without counting or pacing; 0 when the surface
    // could not be locked.
    int PresentPage(int count, PL_Rect* rects);

    int GetFrameCtr();
    float GetFrameRate();
    static void InitGammaConversionTables();
    static unsigned long GammaConvert(unsigned long colour);

    int GetScreenWidth();
    int GetScreenHeight();
    int IsFullScreen();
    float GetPixelSizeH();
    float GetPixelSizeV();
    uint32_t* GetScreenBuffer();
    int IsAppInFocus();

    void SetWindowCaption(String text);
    void SetWindowIcon(String path);
    void ShowCursor();
    void HideCursor();
    void SetTheCursor(char** picture);
    void MinimizeWindow();

    void DrawBeveledRect(float x, float y, float w, float h, unsigned long fill, unsigned long edge,
                         int sunken, float bevel, float rounding);

    // Image sets.
    PL_ImageSet* LoadImageSet_FromResourceManager(String name);
    // Needs no live manager: the resource cache may free sets after the manager is gone.
    static void FreeImageSet_FromResourceManager(PL_ImageSet* set);
    static PL_ImageSet* CreateImageSet(int width, int height, unsigned long colour);
    static int DoesImageSetExist(String name);
    // The loader behind LoadImageSet_FromResourceManager, for any folder (with its slash).
    static PL_ImageSet* LoadImageSetFromFolder(String folder, String name);
    static int DoesImageSetExistInFolder(String folder, String name);

    // Primitives.
    void FillRect(float x, float y, float w, float h, unsigned long colour);
    void WipePage(unsigned long colour);
    void DrawRect(float x, float y, float w, float h, unsigned long colour, int thickness);
    void FillTriangle(float x1, float y1, float x2, float y2, float x3, float y3, unsigned long colour);
    void FillQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                  unsigned long colour);
    void FillCurvedRect(float x, float y, float w, float h, unsigned long colour, int radius);
    void FillOutlineRect(float x, float y, float w, float h, int cornerRadius, unsigned long fill,
                         unsigned long innerColour, int innerBand, unsigned long outerColour, int outerBand,
                         float gapLeft, float gapTop, float gapRight, float gapBottom);
    void FillCircle(float x, float y, float radius, unsigned long colour);
    void DrawCircle(float x, float y, float radius, int thickness, unsigned long colour);
    void DrawLine(float x1, float y1, float x2, float y2, unsigned long colour, int thickness,
                  int rowRuns = 0);
    void DrawLineWithArrowHead(float x1, float y1, float x2, float y2, unsigned long colour, int thickness);
    void DrawReversibleTileEffect(float x, float y, float w, float h, unsigned long colour);

    // Image blitters.
    void DrawImage(PL_Image* frame, float x, float y, float opacity = 1.0f, int copy = 0);
    void DrawImageColorized(PL_Image* frame, float x, float y, unsigned long colour);
    void DrawImageRotated(PL_Image* frame, float x, float y, int quarterTurns);
    void DrawImageScaled(PL_Image* frame, float x, float y, float scale, float opacity = 1.0f,
                         unsigned long tint = 0, int topLeft = 0);
    void DrawImageRotatedAndScaled(PL_Image* frame, float x, float y, float angleDegrees, float scale,
                                   float opacity = 1.0f, unsigned long tint = 0, int topLeft = 0);
    void DrawImageColorWheelWithContrast(PL_Image* frame, float x, float y, float opacity, int contrast,
                                         int centreOffsetX, int centreOffsetY, int mode);

    // Clipping and screen effects.
    void PushClipRect(int left, int top, int right, int bottom);
    void PushClipRect(float left, float top, float right, float bottom);
    void PopClipRect();
    void DoRadialDim(float amount);
    void DrawCycleRect(float x, float y, float w, float h, unsigned long c1, unsigned long c2,
                       unsigned long c3, int border, float angleDegrees);
    void DrawImageFullScreenFX1(PL_Image* picture, float progress);
    void DrawImageFullScreenFX2(PL_Image* picture, float progress);
    void DrawImageFullScreenFX3(PL_Image* picture, float progress);
    void DrawImageFullScreenFX4(PL_Image* picture, float progress);
    void DrawImageFullScreenFX5(PL_Image* picture, float progress);
};

extern PL_GraphicsManager* gptGraphicsManager;

// Dirty rectangles in pixels, held on the screen (empty ones dropped); an update rectangle
// reaching outside the screen ends the process on X11. Returns how many were kept.
int PL_ScreenRectsFromDirtyRects(int count, const PL_Rect* rects, int screenWidth, int screenHeight,
                                 SDL_Rect* out);
// Milliseconds the page flip sleeps to hold the target rate.
int PL_GetFrameWait(float targetRate, int msSinceLastFlip);

// Screen state of the graphics unit, shared by every drawing operation.
extern SDL_Surface* mpsScreen;
extern int mbUseSecondaryBuffer;
extern uint32_t* mpSecondaryBuffer;
extern uint32_t* mpCurDestOffscreenSurface;
extern int miScreenWidth;
extern int miScreenHeight;
extern int miScreenPitchBytes;
extern int miScreenPitchLongs;
extern float mfPixelSizeH;
extern float mfPixelSizeV;
extern int mbFullScreen;
extern int miClipULX;
extern int miClipULY;
extern int miClipBRX;
extern int miClipBRY;
extern int miFrameCount;
extern int maiFrameTickCount[64];
extern int miLastDrawTickCount;
extern unsigned long maulGammaConvertPCToMacR[256];
extern unsigned long maulGammaConvertPCToMacG[256];
extern unsigned long maulGammaConvertPCToMacB[256];
extern String mcDefaultWindowCaption;
extern String mcDefaultWindowIcon;
extern int maiRoundingInset[5][5];
extern int maiClipRectQueue[PL_MAX_CLIP_RECTS][4];
extern int iClipRectQueueCtr;
