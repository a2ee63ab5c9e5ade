// The scenery beside each full-screen background on a screen of another
// shape than 4:3 (platform/WideScenery.h): the baker continues the
// background past its edges and cuts the continuation into the background's
// wide-parts picture.
//
// The continuation starts from the background itself, so that nothing jumps
// at its edge (EdgeContinuation.h). Over that goes the side art, when the
// background has some: "Wide/<path>.svg" under the art folder, the
// background's canvas grown by kWideSide on the left and right and kTallBand
// above and below (its viewBox starts at -kWideSide, -kTallBand, so that it
// is drawn in the background's own coordinates); what it draws over the
// background itself is left out.
#pragma once

#include <string>

#include "Picture.h"

// The wide-parts picture of `background` (of `density` pixels per design
// unit), with the side art of `sideArtFile` when it is not empty. A side art
// that cannot be drawn is left out and named in `warning`.
Picture MakeWideParts(const Picture& background, int density, const std::string& sideArtFile,
                      std::string& warning);
