// Pictures the baker makes from other pictures: mirrored walking frames and
// the pressed, selected, muted and glinting states of buttons and items.
#pragma once

#include "Picture.h"
#include "shell/ResourceCatalogue.h"

// The picture flipped left to right (a creature walking the other way).
Picture Mirrored(const Picture& source);

// Darker and nudged down by a pixel or two: the pressed state of a button.
Picture Pressed(const Picture& source);

// A warm glow around the slightly shrunk, brightened picture: a chosen shop item.
Picture Selected(const Picture& source);

// Greyed, with a red cross over it: sound switched off.
Picture Muted(const Picture& source);

// A diagonal band of light at position `step` of `steps` across the picture.
Picture Glint(const Picture& source, int step, int steps);

// Applies the derivation of the catalogue (for Glint, `step` of `steps`).
Picture Derive(Derivation derivation, const Picture& source, int step, int steps);
