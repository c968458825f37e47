/*
 * Draws one frame of the widget's image set at its absolute position, and skips the image when no
 * set is loaded or miFrame lies outside it.
 */
#include "Picture.h"

#include "PL_GraphicsManager.h"
#include "PL_ImageSet.h"

void Picture::Init()
{
    Widget::Init();
    miType = WIDGET_TYPE_PICTURE;
    miFrame = 0;
}

void Picture::Cleanup()
{
    Widget::Cleanup();
}

void Picture::Draw()
{
    if (mpImageSet != nullptr && gptGraphicsManager != nullptr && miFrame >= 0 && miFrame < mpImageSet->miNumImages)
        gptGraphicsManager->DrawImage(&mpImageSet->mpImages[miFrame], GetAbsoluteX(), GetAbsoluteY(), 1.0f, 0);
    Widget::Draw();
}

void Picture::Update()
{
    Widget::Update();
}
