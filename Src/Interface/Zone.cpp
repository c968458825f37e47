/*
 * Adds only its kind code; Widget reports the presses and releases.
 */
#include "Zone.h"

void Zone::Init()
{
    Widget::Init();
    miType = WIDGET_TYPE_ZONE;
}

void Zone::Cleanup()
{
    Widget::Cleanup();
}

void Zone::Draw()
{
    Widget::Draw();
}

void Zone::Update()
{
    Widget::Update();
}
