#pragma once

#include "Widget.h"

// An invisible rectangle that reports left presses and releases inside it.
class Zone final : public Widget
{
public:
    void Init() override;
    void Cleanup() override;
    void Draw() override;
    void Update() override;
};
