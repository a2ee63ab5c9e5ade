// The highlight of the keyboard and gamepad focus: four gold corner brackets
// on a dark rim, a little outside the focused button, in the gold of the
// game's lettering. The controller draws it around the focused button of a
// page or dialog and the stand-in consent form around its focused answer, so
// the focus looks the same wherever the keys move it. Each owner keeps one
// and draws it in its draw step; its two inks are made when it is built.
#pragma once

#include <memory>

#include "platform/Geometry.h"
#include "platform/Texture.h"

class FocusHighlight {
public:
    // The dark rim under the gold (kLetteringGold).
    static constexpr Color kRim{0.16f, 0.08f, 0.02f, 0.9f};

    FocusHighlight();

    // Draws the brackets around `button`, a rectangle in units that are
    // `unit` screen pixels across and down, measured from the screen pixel
    // `origin` (top-left): the game's design units and its tile, or a form's
    // own units and its scale and place.
    void Draw(const Rect& button, Point unit, Point origin = {}) const;

    std::shared_ptr<Texture> gold;  // 1 x 1 inks
    std::shared_ptr<Texture> rim;
};
