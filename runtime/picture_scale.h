// picture_scale.h: a picture made for a scale, ready to be copied pixel for pixel.
#pragma once

#include "handles.h"
#include "picture.h"

namespace ormal {

// The picture at 'scale' target pixels per design pixel: a bitmap's own pixels at 1:1, and
// scaled with a good filter otherwise; a vector picture drawn by librsvg at the target size.
// A greyed bitmap is washed out to grey, as a disabled button shows it.
CairoSurface pictureAtScale(const PictureData& picture, double scale, bool greyed);

}  // namespace ormal
