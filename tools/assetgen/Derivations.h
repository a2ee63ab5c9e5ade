// Pictures the baker makes from other pictures: mirrored walking frames and
// the pressed, selected, muted and glinting states of buttons and items.
#pragma once

#include "Picture.h"
#include "catalogue/ResourceCatalogue.h"

// The picture flipped left to right (a creature walking the other way).
Picture Mirrored(const Picture& source);

// Darker and nudged down by a design unit or two: the pressed state of a
// button. `density` is the source's pixels per design unit.
Picture Pressed(const Picture& source, int density);

// A warm glow around the slightly shrunk, brightened picture: a chosen shop item.
Picture Selected(const Picture& source, int density);

// Greyed, with a red cross over it: sound switched off.
Picture Muted(const Picture& source);

// A diagonal band of light at position `step` (1 .. steps - 1) of `steps`
// across the picture's face, kept off its outline: every step shows the band
// at its own place inside the picture.
Picture Glint(const Picture& source, int step, int steps, int density);

// Applies the derivation of the catalogue (for Glint, `step` of `steps`).
Picture Derive(Derivation derivation, const Picture& source, int step, int steps, int density);
