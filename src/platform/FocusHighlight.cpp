#include "platform/FocusHighlight.h"

#include <algorithm>
#include <cmath>

#include "platform/Platform.h"

namespace {

constexpr float kMargin = 6;            // units outside the button
constexpr float kBracketLength = 18;    // longest arm, units
constexpr float kBracketThickness = 4;  // gold arm
constexpr float kBracketRim = 2;        // dark rim around each arm

std::shared_ptr<Texture> Ink(const Color& colour) {
    auto ink = NewTexture(1, 1);
    ink->SetPixel(0, 0, colour);
    ink->ApplyPixels();
    return ink;
}

}  // namespace

FocusHighlight::FocusHighlight() : gold(Ink(kLetteringGold)), rim(Ink(kRim)) {}

void FocusHighlight::Draw(const Rect& button, Point unit, Point origin) const {
    // In units; each bar becomes pixels when drawn.
    const float left = button.x - kMargin;
    const float top = button.y - kMargin;
    const float right = button.x + button.width + kMargin;
    const float bottom = button.y + button.height + kMargin;
    const float arm = std::min({kBracketLength, (right - left) / 3, (bottom - top) / 3});
    // Each corner: a horizontal and a vertical arm meeting at the corner.
    struct Corner {
        float x;
        float y;
        float towardX;  // +1 when the arms run right from the corner, -1 left
        float towardY;
    };
    const Corner corners[] = {
        {left, top, 1, 1}, {right, top, -1, 1}, {left, bottom, 1, -1}, {right, bottom, -1, -1}};
    const auto bar = [unit, origin](const std::shared_ptr<Texture>& ink, float x0, float y0, float x1,
                                    float y1) {
        DrawTexture({origin.x + std::min(x0, x1) * unit.x, origin.y + std::min(y0, y1) * unit.y,
                     std::abs(x1 - x0) * unit.x, std::abs(y1 - y0) * unit.y},
                    ink);
    };
    // The rim first, then the gold over it.
    for (const std::shared_ptr<Texture>* ink : {&rim, &gold}) {
        const float grow = ink == &rim ? kBracketRim : 0;
        for (const Corner& c : corners) {
            const float inX = c.x - c.towardX * grow;
            const float inY = c.y - c.towardY * grow;
            const float thickX = c.x + c.towardX * (kBracketThickness + grow);
            const float thickY = c.y + c.towardY * (kBracketThickness + grow);
            bar(*ink, inX, inY, c.x + c.towardX * (arm + grow), thickY);
            bar(*ink, inX, inY, thickX, c.y + c.towardY * (arm + grow));
        }
    }
}
