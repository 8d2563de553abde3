#pragma once

// Picking a row of a drop-down (cListSelectionWidget) by touch: a tap on the box opens its list on the form, a
// tap on the row chooses it. Header only: tests that include it link Qt5::Test.

#include <gtest/gtest.h>

#include "Oru-Core/Components/Frames/ListSelectionPopup.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "kit/Touches.h"

#include <algorithm>
#include <functional>

namespace DropDowns
{
// Opens the drop-down, scrolls its list until the row is in view as a finger would, and taps the row; settle runs
// the queued work between the touches.
inline void Pick(cListSelectionWidget* box, int row, const std::function<void()>& settle)
{
    ASSERT_NE(box, nullptr);
    Touches::Tap(box);
    settle();
    cListSelectionPopup* popup = box->GetPopup();
    ASSERT_TRUE(popup && popup->IsDisplayed()) << "the drop-down did not open";
    cListboxWidget* rows = popup->GetList();
    const int offset = std::clamp(row * rows->GetRowHeight() - rows->height() / 2, 0, rows->GetMaxScrollOffset());
    rows->setProperty("mPixelsOffset", offset);
    Touches::TapRow(rows, row);
    settle();
}
} // namespace DropDowns
