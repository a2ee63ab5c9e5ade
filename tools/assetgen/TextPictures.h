// The pictures that are mostly lettering (title, menu words, button labels,
// language choices, dialog buttons), composed with Pango and Cairo in English
// and Vietnamese, and the labelled placeholder for a drawn picture whose
// source is still missing.
#pragma once

#include <pango/pangocairo.h>

#include <string>
#include <string_view>

#include "Picture.h"
#include "catalogue/ResourceCatalogue.h"

// The lettering picture for member `member` (0 for a single picture) of a
// Text group, at the group's size times `density` (pixels per design unit).
// A backdrop drawn under assets/art/parts ("parts/button-plank.svg") is used
// when present.
Picture RenderTextPicture(const ImageGroup& group, int member, const std::string& artDir, int density);

// A magenta frame with a cross and the resource path written inside, of
// `width` x `height` design units at `density`.
Picture Placeholder(int width, int height, const std::string& label, int density);

// A layout of `text` in DejaVu Sans (Bold) at `pixels` pixels, centred lines,
// with font options fixed for every bake (grey antialiasing, no hinting), so
// the lettering does not depend on the machine's font settings.
PangoLayout* NewTextLayout(cairo_t* cr, std::string_view text, double pixels, bool bold);
