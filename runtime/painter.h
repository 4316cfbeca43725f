// painter.h: one frame's drawing: the application and viewport it shows, and the renderer's
// fonts, stamps and translation, handed explicitly to everything that paints. Texts, pictures
// and curves are drawn once per scale into stamps and copied from there (stamps.h says why).
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app.h"
#include "geometry.h"
#include "stamps.h"
#include "text.h"
#include "translation.h"

namespace ormal {

// A callable borrowed for the length of a call: unlike std::function, taking one copies and
// allocates nothing, and painting calls one for every shape on every frame.
template <class Signature>
class Borrowed;
template <class R, class... Args>
class Borrowed<R(Args...)> {
  public:
    template <class F>
    Borrowed(const F& f)  // NOLINT: any callable of the signature is one
        : object_(&f), call_([](const void* o, Args... args) -> R {
              return (*static_cast<const F*>(o))(std::forward<Args>(args)...);
          }) {}
    R operator()(Args... args) const { return call_(object_, std::forward<Args>(args)...); }

  private:
    const void* object_;
    R (*call_)(const void*, Args...);
};

class Painter {
  public:
    Painter(const Application& app, const Viewport& viewport, Typesetter& typesetter,
            StampCache& stamps, Translation& translation, bool quickPictures = false)
        : quickPictures_(quickPictures),
          app_(app),
          viewport_(viewport),
          typesetter_(typesetter),
          stamps_(stamps),
          translation_(translation) {
        shown_.reserve(64);
    }

    const Application& app() const { return app_; }
    const Viewport& viewport() const { return viewport_; }
    double scale() const { return viewport_.scale; }
    // Sizes of auto-size labels, as hit-testing sees them.
    TextMeasure* measure() const { return app_.measure(); }
    Typesetter& typesetter() { return typesetter_; }

    // Draws a form's text in its box, whose top left is the origin of the current user
    // space; 'shift' moves it right and down by design pixels (a pressed button, an embossed
    // copy).
    void text(cairo_t* cr, const Font& font, const std::string& text, Color color,
              const TextBox& box, double shift = 0);
    // Draws a picture (as the translation shows it) with its top left at (x, y) in the current
    // design-pixel space: copied pixel for pixel from its scaled form, at the target pixel
    // nearest to that point.
    void picture(cairo_t* cr, const Picture& picture, double x, double y, bool greyed);
    // Notes a picture the frame shows, drawn or not; past the stamps' budget, the pictures
    // on screen are kept all the same (keepShownPictures).
    void showsPicture(const Picture& picture, bool greyed) { shown_.push_back({&picture, greyed}); }
    void keepShownPictures();
    // Draws what 'paint' draws within design pixels [x0, x1) x [y0, y1) of the current user
    // space, whose origin must be a whole target pixel: made once per key and scale into a
    // stamp, unclipped, and copied from there. The key names everything the drawing depends
    // on.
    void curves(cairo_t* cr, std::uint64_t key, double x0, double y0, double x1, double y1,
                Borrowed<void(cairo_t*)> paint);

  private:
    const Stamp& pictureStamp(const PictureData& p, bool greyed);

    // Pictures not yet kept are made quickly, as soft stamps (Renderer::setSharpenLater).
    bool quickPictures_;
    const Application& app_;
    Viewport viewport_;
    Typesetter& typesetter_;
    StampCache& stamps_;
    Translation& translation_;
    struct Shown {
        const Picture* picture;
        bool greyed;
    };
    std::vector<Shown> shown_;
    std::string key_;  // the key of the stamp looked up last, its memory used again
};

}  // namespace ormal
