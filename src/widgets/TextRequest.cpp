/*
 * Supplies the fixed spacing, border and ground of a text image, so that callers choose only
 * frame, alignment and colour. The slot form checks its index and then delegates to the form that
 * takes a renderer.
 */
#include "widgets/TextRequest.h"

#include "widgets/TextColours.h"

namespace {

// The spacing every text image of the game is composed with, in pixels.
constexpr int kLetterSpacing = 1;
constexpr int kLineSpacing = 1;

}  // namespace

std::shared_ptr<Texture> ComposeText(MChuoiKyTuAnh& renderer, std::string_view text,
                                     const TextRequest& request, const Color& colour) {
    return renderer.XuatAnhKyTu(text, request.rongkhung, request.daikhung, kLetterSpacing, kLineSpacing,
                                request.canle, request.candong, kTextBorder, kTextGround, colour);
}

void ComposeText(std::span<MChuoiKyTuAnh> renderers, int slot, std::string_view text,
                 const TextRequest& request, const Color& colour, std::shared_ptr<Texture>& image) {
    // In an empty list even slot 0 is refused, since 0 >= 0.
    if (slot < 0 || static_cast<std::size_t>(slot) >= renderers.size()) {
        return;
    }
    image = ComposeText(renderers[static_cast<std::size_t>(slot)], text, request, colour);
}
