/*
 * Each constructor hands its layout values to wxSizerItem with no user data and stores the
 * priority, which nothing here changes afterwards.
 */
#include "controls/ZtPrioritySizerItem.h"

ZtPrioritySizerItem::ZtPrioritySizerItem(int priority, wxWindow* window, int proportion, int flag,
                                         int border)
    : wxSizerItem(window, proportion, flag, border, nullptr), priority(priority)
{
}

ZtPrioritySizerItem::ZtPrioritySizerItem(int priority, wxSizer* sizer, int proportion, int flag,
                                         int border)
    : wxSizerItem(sizer, proportion, flag, border, nullptr), priority(priority)
{
}

// Proportion 0 makes ZtPriorityBoxSizer::minimumWith count the spacer's length as fixed space, not
// as a share.
ZtPrioritySizerItem::ZtPrioritySizerItem(int priority, int width, int height)
    : wxSizerItem(width, height, 0, 0, 0, nullptr), priority(priority)
{
}

ZtPrioritySizerItem::~ZtPrioritySizerItem() = default;
