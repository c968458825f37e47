#pragma once

#include "Widget.h"

// A bevelled box with a cross and a label to its right; a click toggles it.
class Checkbox final : public Widget
{
public:
    void Init() override;
    void Cleanup() override;
    void Draw() override;
    void Update() override;
    int ProcessMessage(PL_Message* message) override;

    void Press();
    void Release();

    float mfBoxWidth;
    float mfBoxHeight;
    int mbChecked;
};
