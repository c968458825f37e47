#pragma once

#include "Widget.h"

// A horizontal track with a knob holding a value from 0 to 1, continuous or stepped.
class Slider final : public Widget
{
public:
    void Init() override;
    void Cleanup() override;
    void Draw() override;
    void Update() override;
    int ProcessMessage(PL_Message* message) override;

    void UpdateSliderValue();
    void SetImageSet(String name, int frame);
    using Widget::SetImageSet;
    void Press();
    void Release();

    float mfValue;
    unsigned long mulTrackColor;
    unsigned long mulKnobColor;
    int miSteps;
    int miMaxStepJump;
    String mcKnobImageSet;
    PL_ImageSet* mpKnobImageSet;
    int miKnobFrame;
};
