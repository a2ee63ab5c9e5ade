// Where the keyboard and gamepad focus rests: on one button of the page's
// focus table, or on the confirm or cancel button of the open dialog. The
// controller holds one (its field `focus`); the keys move it in the input
// step (ZandrelKeys.cpp) and the draw step draws it (ZandrelFocus.cpp). It is
// drawn only once a key has been pressed, until the next tap.
#pragma once

#include <cstddef>

#include "platform/FocusHighlight.h"

struct FocusPage;

struct KeyFocus {
    bool shown = false;               // a key moved or pressed the focus since the last tap
    const FocusPage* page = nullptr;  // the focus table the index belongs to; null: none served
    std::size_t index = 0;            // entry of that table
    bool dialogSeen = false;          // the open dialog has had its focus placed
    std::size_t dialogButton = 0;     // 0: the dialog's confirm button, 1: its cancel button
    FocusHighlight highlight;         // drawn around the focused button
};
