// picture_scale.h: a picture made for a scale, ready to be copied pixel for pixel.
#pragma once

#include "handles.h"
#include "picture.h"

namespace ormal {

// The picture at 'scale' target pixels per design pixel. A bitmap: its own pixels at 1:1;
// larger, its larger rendering resampled to the size (resample.h); smaller, its own pixels
// shrunk with a good filter. A vector picture: drawn by librsvg at the target size. A greyed
// bitmap is washed out to grey, as a disabled button shows it.
// 'quick' makes a larger bitmap from its own pixels, as fast as that goes and less sharp.
CairoSurface pictureAtScale(const PictureData& picture, double scale, bool greyed,
                            bool quick = false);
// Whether a quick picture at 'scale' would be less sharp than the one made otherwise.
bool quickIsSofter(const PictureData& picture, double scale);

}  // namespace ormal
