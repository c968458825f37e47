#pragma once

#include "Widget.h"

// The push button: image sets per state and/or a drawn body, a caption, hot keys,
// press and release sounds. Screens act on MESSAGE_WIDGET_RELEASE.
class Button final : public Widget
{
public:
    void Init() override;
    void Cleanup() override;
    void Draw() override;
    void Update() override;
    int ProcessMessage(PL_Message* message) override;

    void Press();
    void Release();
    void SetImageSetNormal(String name, int frame);
    void SetImageSetHover(String name, int frame);
    void SetImageSetDown(String name, int frame);

    String mcImageSetNormal, mcImageSetHover, mcImageSetDown;
    PL_ImageSet* mpImageSetNormal;
    PL_ImageSet* mpImageSetHover;
    PL_ImageSet* mpImageSetDown;
    int miFrameNormal, miFrameHover, miFrameDown;
    unsigned long mulFillColor;
    unsigned long mulOutlineColor;
    unsigned long mulHoverFillColor;
    float mfTextOffsetX, mfTextOffsetY;
    float mfTextWidth, mfTextHeight;
    int mbKeyPressed;
    int mbMousePressed;

private:
    void SetStateImageSet(String* currentName, PL_ImageSet** set, int* currentFrame, String name, int frame);
    int IsHotKey(int key);
};
