// render.h: draws the stack of forms (and an open message box) with cairo and pango, and
// repaints only what changed since the last frame. It works on any cairo image surface, so
// tests render without a display; the window front end hands it the window's own pixels.
//
// The parts: geometry.h (pixels, the viewport, snapping), pixels.h (whole-pixel rectangles,
// bevels, the focus rectangle), text.h (fonts, measuring, placing by ink), stamps.h (what is
// drawn once per scale and copied), painter.h (one frame's drawing), draw.h (what each kind
// of control, a form's background and a message box look like), and here the frame itself:
// what is to be seen, what changed, and the repaint of the damaged rectangles.
#pragma once

#include <cairo.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app.h"
#include "draw.h"
#include "geometry.h"
#include "handles.h"
#include "stamps.h"
#include "text.h"
#include "translation.h"

namespace ormal {

class Renderer : public TextMeasure {
  public:
    Renderer();
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void measure(const Font& font, const std::string& text, double& width, double& height) override;
    double wrappedHeight(const Font& font, const std::string& text, double width) override {
        return typesetter_.wrappedHeight(font, text, width);
    }

    // Brings the target up to date with the application's forms and returns the rectangles
    // (target pixels) that were repainted. The first frame, a new viewport or invalidate()
    // repaint everything.
    std::vector<PixelRect> render(const Application& app, cairo_surface_t* target,
                                  const Viewport& viewport);
    void invalidate() { full_ = true; }

    // A window's first frame at a new scale is drawn as fast as before there were larger
    // renderings: its pictures are enlarged from their own bitmaps, soft. Once the window
    // has a moment, sharpenPictures() drops them, and the next frame, a full one, makes them
    // from their larger renderings. Off (for tests, screenshots and benchmarks), every
    // picture is made sharp at once.
    void setSharpenLater(bool on) { sharpenLater_ = on; }
    bool hasSoftPictures() const { return stamps_.hasSoft(); }
    void sharpenPictures() {
        if (stamps_.forgetSoft()) full_ = true;
    }

    // Where a control's caption is drawn at a scale, in target pixels from the control's top
    // left: the room the caption has (the control, less a button's bevel and the margin a
    // label keeps clear of neighbours that overlap it), and the ink of its letters.
    std::optional<TextFit> textFit(const Application& app, const Control& control, double scale);

    // Texts and pictures as the player sees them (translation.h).
    void setTranslation(std::function<std::string(const std::string&)> text,
                        std::string pictureSuffix);

    // What the renderer keeps for the current scale (pictures, texts and curves drawn at it),
    // in bytes; all of it is dropped when the scale changes.
    std::size_t cachedBytes() const { return stamps_.bytes(); }

    // The pango family that stands for a font name of the forms.
    static std::string family(const std::string& name) { return Typesetter::family(name); }
    // Whether the fonts found can show every letter of the text, in every family the forms
    // name; without them text is drawn as empty boxes.
    bool canShow(const std::string& text) { return typesetter_.canShow(text); }

  private:
    struct Item;
    void list(Painter& painter, std::vector<Item>& items);
    void listChildren(Painter& painter, const Container& container, double x, double y,
                      const PixelRect& clip, std::uint64_t depth, std::vector<Item>& items);
    std::vector<PixelRect> damage(const std::vector<Item>& items, const PixelRect& whole,
                                  bool full) const;
    static void draw(Painter& painter, cairo_t* cr, const Item& item);

    Translation translation_;
    Typesetter typesetter_{translation_};
    StampCache stamps_;
    double stampScale_ = 0;  // the scale the stamps and fonts are kept for
    std::vector<Item> last_;
    const void* lastTarget_ = nullptr;
    Viewport lastViewport_;
    bool full_ = true;
    bool sharpenLater_ = false;
};

// Renders the application once into a new image surface at the design size (for tests and
// screenshots).
CairoSurface renderToImage(const Application& app, Renderer& renderer);

}  // namespace ormal
