// render.cpp: the frame. Each frame lists what is to be seen (one item per form background,
// control and message box, with the pixels it can touch and the fingerprint of its looks),
// compares the list with the last frame's, and repaints only the rectangles whose items
// changed, every item in them from the back to the front.
#include "render.h"

#include <unordered_map>

namespace ormal {

struct Renderer::Item {
    enum class What { FormBack, Control, Pause, Box };
    What what;
    const void* id;  // the same thing from frame to frame
    const Form* form = nullptr;
    const Control* control = nullptr;
    const MessageBox* box = nullptr;
    double originX = 0, originY = 0;  // target pixels, snapped
    PixelRect rect;                   // what it can touch, clipped
    PixelRect clip;                   // its container's interior
    std::uint64_t key = 0;            // its looks and where it lies

    explicit Item(const Form& f) : what(What::FormBack), id(&f), form(&f) {}
    explicit Item(const Control& c) : what(What::Control), id(&c), control(&c) {}
    explicit Item(const MessageBox& b) : what(What::Box), id(&b), box(&b) {}
    explicit Item(const Application& a) : what(What::Pause), id(&a) {}
};

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

void Renderer::measure(const Font& font, const std::string& text, double& width, double& height) {
    typesetter_.measure(font, text, width, height);
}

void Renderer::setTranslation(std::function<std::string(const std::string&)> text,
                              std::string pictureSuffix) {
    translation_.set(std::move(text), std::move(pictureSuffix));
    typesetter_.forgetMeasures();
    stamps_.clear();
    full_ = true;
}

std::optional<TextFit> Renderer::textFit(const Application& app, const Control& control,
                                         double scale) {
    Viewport at;
    at.scale = scale;
    Painter painter(app, at, typesetter_, stamps_, translation_);
    return ormal::textFit(control, painter);
}

// ---- Listing what is to be seen, back to front ----

void Renderer::list(Painter& painter, std::vector<Item>& items) {
    const Viewport& vp = painter.viewport();
    const auto& z = painter.app().zorder();
    // Nothing behind the front-most screen that covers the whole desktop can be seen.
    std::size_t start = z.size();
    for (std::size_t i = 0; i < z.size(); ++i) {
        if (z[i]->Visible && z[i]->coversDesktop()) {
            start = i + 1;
            break;
        }
    }
    PixelRect target{0, 0, vp.width, vp.height};
    std::uint64_t depth = 0;
    for (std::size_t i = start; i-- > 0;) {
        const Form& f = *z[i];
        if (!f.Visible) continue;
        ++depth;
        Item back(f);
        Placement p = backgroundPlacement(f);
        back.originX = vp.snapX(p.x);
        back.originY = vp.snapY(p.y);
        back.rect =
            intersect(vp.touched(back.originX, back.originY, p.x0, p.y0, p.x1, p.y1), target);
        back.clip = target;
        back.key = Hash()
                       .add(depth)
                       .add(backgroundFingerprint(f, painter))
                       .add(back.originX)
                       .add(back.originY)
                       .h;
        items.push_back(back);
        double w = f.Width / kTwipsPerPixel, h = f.Height / kTwipsPerPixel;
        PixelRect client = vp.inside(back.originX, back.originY, 0, 0, w, h);
        listChildren(painter, f, f.Left, f.Top, intersect(client, target), depth, items);
    }
    if (painter.app().paused()) {
        Item pause(painter.app());
        pause.originX = vp.offsetX;
        pause.originY = vp.offsetY;
        pause.rect = intersect(
            vp.touched(pause.originX, pause.originY, 0, 0, kDesignWidth, kDesignHeight), target);
        pause.clip = target;
        pause.key = pauseFingerprint(painter.app());
        items.push_back(pause);
    }
    if (const MessageBox* box = painter.app().openBox()) {
        PixelRect reach = boxReach(ormal::layoutBox(*box, &typesetter_));
        Item item(*box);
        item.originX = vp.offsetX;
        item.originY = vp.offsetY;
        item.rect = intersect(vp.touched(item.originX, item.originY, reach.x, reach.y,
                                         reach.x + reach.w, reach.y + reach.h),
                              target);
        item.clip = target;
        item.key = boxFingerprint(*box);
        items.push_back(item);
    }
}

// The controls of a container whose top left lies at desktop twips (x, y), back to front,
// and inside each container what it holds.
void Renderer::listChildren(Painter& painter, const Container& container, double x, double y,
                            const PixelRect& clip, std::uint64_t depth, std::vector<Item>& items) {
    const Viewport& vp = painter.viewport();
    double ix = x + container.inset(), iy = y + container.inset();
    const std::vector<Control*>& order = container.frontToBack();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const Control& c = **it;
        if (!c.Visible) continue;
        Placement p = placement(c, painter.measure());
        Item item(c);
        item.originX = vp.snapX(ix + p.x);
        item.originY = vp.snapY(iy + p.y);
        item.rect = intersect(vp.touched(item.originX, item.originY, p.x0, p.y0, p.x1, p.y1), clip);
        item.clip = clip;
        if (!item.rect.empty()) {
            if (std::optional<std::uint64_t> looks = fingerprint(c, painter)) {
                item.key = Hash().add(depth).add(*looks).add(item.originX).add(item.originY).h;
                items.push_back(item);
            }
        }
        if (const Container* inner = c.asContainer()) {
            double in = inner->inset() / kTwipsPerPixel;
            PixelRect innerClip = intersect(
                clip, vp.inside(item.originX, item.originY, in, in, p.x1 - in, p.y1 - in));
            if (!innerClip.empty())
                listChildren(painter, *inner, ix + c.Left, iy + c.Top, innerClip, depth, items);
        }
    }
}

// ---- What changed ----

std::vector<PixelRect> Renderer::damage(const std::vector<Item>& items, const PixelRect& whole,
                                        bool full) const {
    std::vector<PixelRect> damage;
    if (full) {
        damage.push_back(whole);
        return damage;
    }
    auto add = [&](PixelRect r) {
        r = intersect(r, whole);
        if (r.empty()) return;
        // Merge with anything it touches, repeatedly, so the list stays short.
        for (bool merged = true; merged;) {
            merged = false;
            for (std::size_t i = 0; i < damage.size(); ++i) {
                if (touches(damage[i], r)) {
                    r = unite(damage[i], r);
                    damage.erase(damage.begin() + static_cast<std::ptrdiff_t>(i));
                    merged = true;
                    break;
                }
            }
        }
        damage.push_back(r);
    };
    auto compare = [&](const Item& was, const Item& now) {
        if (was.key != now.key || !(was.rect == now.rect)) {
            add(was.rect);
            add(now.rect);
        }
    };
    // Most frames list the same items in the same order: compare them pairwise, and match by
    // identity only where the lists differ.
    std::size_t same = 0;
    while (same < items.size() && same < last_.size() && items[same].id == last_[same].id) {
        compare(last_[same], items[same]);
        ++same;
    }
    if (same < items.size() || same < last_.size()) {
        std::unordered_map<const void*, const Item*> before;
        for (std::size_t i = same; i < last_.size(); ++i) before.emplace(last_[i].id, &last_[i]);
        for (std::size_t i = same; i < items.size(); ++i) {
            auto old = before.find(items[i].id);
            if (old == before.end()) {
                add(items[i].rect);
                continue;
            }
            compare(*old->second, items[i]);
            before.erase(old);
        }
        for (auto& [id, it] : before) add(it->rect);
    }
    return damage;
}

// ---- Drawing ----

void Renderer::draw(Painter& painter, cairo_t* cr, const Item& item) {
    // The path is not part of the saved state: an item must not inherit what the one drawn
    // before it left behind (text leaves a current point, and an arc would join it).
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, item.originX, item.originY);
    cairo_scale(cr, painter.scale(), painter.scale());
    switch (item.what) {
        case Item::What::FormBack:
            paintBackground(*item.form, painter, cr);
            break;
        case Item::What::Control:
            paint(*item.control, painter, cr);
            break;
        case Item::What::Pause:
            paintPause(painter.app(), painter, cr);
            break;
        case Item::What::Box:
            paintBox(*item.box, painter, cr);
            break;
    }
    cairo_restore(cr);
}

std::vector<PixelRect> Renderer::render(const Application& app, cairo_surface_t* target,
                                        const Viewport& viewport) {
    bool newScale = viewport.scale != stampScale_;
    if (newScale) {
        // What was kept for another scale goes.
        stampScale_ = viewport.scale;
        stamps_.clear();
        typesetter_.resetFonts();
    }
    const Viewport& was = lastViewport_;
    bool full = full_ || target != lastTarget_ || viewport.width != was.width ||
                viewport.height != was.height || viewport.scale != was.scale ||
                viewport.offsetX != was.offsetX || viewport.offsetY != was.offsetY;
    Painter painter(app, viewport, typesetter_, stamps_, translation_, newScale && sharpenLater_);
    std::vector<Item> items;
    items.reserve(last_.size() + 8);
    list(painter, items);

    std::vector<PixelRect> repaint = damage(items, {0, 0, viewport.width, viewport.height}, full);
    if (!repaint.empty()) {
        CairoContext context(cairo_create(target));
        cairo_t* cr = context.get();
        for (const PixelRect& d : repaint) {
            cairo_save(cr);
            cairo_rectangle(cr, d.x, d.y, d.w, d.h);
            cairo_clip(cr);
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_paint(cr);
            for (const Item& it : items) {
                if (intersect(it.rect, d).empty()) continue;
                cairo_save(cr);
                cairo_rectangle(cr, it.clip.x, it.clip.y, it.clip.w, it.clip.h);
                cairo_clip(cr);
                draw(painter, cr, it);
                cairo_restore(cr);
            }
            cairo_restore(cr);
        }
        cairo_surface_flush(target);
    }
    // Past the budget, the pictures on screen stay all the same: an intro page or a planet's
    // surface seen once need not.
    if (stamps_.overBudget()) painter.keepShownPictures();
    stamps_.endFrame();
    last_ = std::move(items);
    lastTarget_ = target;
    lastViewport_ = viewport;
    full_ = false;
    return repaint;
}

CairoSurface renderToImage(const Application& app, Renderer& renderer) {
    CairoSurface surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, kDesignWidth, kDesignHeight));
    renderer.invalidate();
    renderer.render(app, surface.get(), Viewport{});
    return surface;
}

}  // namespace ormal
