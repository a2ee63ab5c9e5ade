// One way to ask for a text image. Every text image of the game is composed
// with letter and line spacing 1, no margins and a transparent ground; what
// differs is the frame, the alignment and the colour. A TextRequest holds the
// frame and the alignment, and ComposeText makes the image with a renderer.
//
// Used by the controller's HUD, shop, notice board and dialog texts and by
// the miner's value labels.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "platform/Geometry.h"
#include "platform/Texture.h"
#include "widgets/MChuoiKyTuAnh.h"

struct TextRequest {
    int rongkhung = 0;        // frame width, pixels; 0 fits the text
    int daikhung = 0;         // frame height, pixels; 0 fits the text
    int canle = kAlignLeft;   // horizontal alignment code
    int candong = kAlignTop;  // vertical alignment code
};

// The request of a text image that fits its text, aligned top-left.
inline constexpr TextRequest kFittedText{};

// Composes `text` in `colour` as `request` asks, with `renderer`.
std::shared_ptr<Texture> ComposeText(MChuoiKyTuAnh& renderer, std::string_view text,
                                     const TextRequest& request, const Color& colour);

// Composes into `image` with renderer `slot` of `renderers`; a slot the list
// does not hold (the renderers are not built yet) leaves `image` as it is.
void ComposeText(std::span<MChuoiKyTuAnh> renderers, int slot, std::string_view text,
                 const TextRequest& request, const Color& colour, std::shared_ptr<Texture>& image);
