#pragma once

#include "Widget.h"

// One frame of the widget's image set.
class Picture final : public Widget
{
public:
    void Init() override;
    void Cleanup() override;
    void Draw() override;
    void Update() override;

    int miFrame;
};
