// How the baker continues a background past its edges, under the side art
// (WideParts.h): each row beside it, or column above and below it, goes on
// from the background's edge.
//
// Next to the edge the continuation is the edge region mirrored, so that
// nothing jumps at the seam, fading within a few design units into the
// line's usual colour. That colour is the one the line has next to the edge
// when it keeps it far along the edge (a band, an outline running level) or
// when the neighbouring lines share it (a post or a frame down the edge);
// a colour that only touches the edge in a few lines (a pebble, a stroke, a
// streak in the edge column) gives way to its neighbours', so that it never
// becomes a long bar beside the field.
#pragma once

#include "Picture.h"

// `background` (of `density` pixels per design unit) grown by `side` pixels
// on the left and right and `band` pixels above and below, the growth
// continued from its edges; the corners stay transparent (no screen is both
// wider and taller than 4:3).
Picture ContinuePastEdges(const Picture& background, int density, int side, int band);
