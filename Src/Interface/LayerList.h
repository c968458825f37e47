#pragma once

// Windows in the window stack and widgets in a window share one kind of list: doubly
// linked through mpNext (up) and mpPrev (down), sorted by miLayer, equal layers in the
// order added.

template <typename T> void InsertByLayer(T** first, T** last, T* item)
{
    if (*first == nullptr)
    {
        *first = item;
        *last = item;
        return;
    }
    T* anchor = *first;
    while (anchor != nullptr && anchor->miLayer <= item->miLayer)
        anchor = anchor->mpNext;
    if (anchor == nullptr)
    {
        item->mpNext = nullptr;
        item->mpPrev = *last;
        (*last)->mpNext = item;
        *last = item;
        return;
    }
    item->mpNext = anchor;
    item->mpPrev = anchor->mpPrev;
    if (item->mpPrev != nullptr)
        item->mpPrev->mpNext = item;
    anchor->mpPrev = item;
    if (anchor == *first)
        *first = item;
}

// The item's own links are left as they were.
template <typename T> void UnlinkFromLayerList(T** first, T** last, T* item)
{
    if (item == *first)
        *first = item->mpNext;
    if (item == *last)
        *last = item->mpPrev;
    if (item->mpNext != nullptr)
        item->mpNext->mpPrev = item->mpPrev;
    if (item->mpPrev != nullptr)
        item->mpPrev->mpNext = item->mpNext;
}
