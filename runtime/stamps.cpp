// stamps.cpp: keeping stamps within one budget, and copying them onto the target.
#include "stamps.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ormal {

// Counts a stamp's bytes into usedBytes_ once per frame: the first call in a frame sets used to
// frame_, and later calls in the same frame return at once, so a stamp found twice is not counted
// twice.
void StampCache::use(Kept& kept) {
    if (kept.used == frame_) return;
    kept.used = frame_;
    usedBytes_ += kept.bytes;
}

const Stamp* StampCache::find(const std::string& key) {
    auto it = kept_.find(key);
    if (it == kept_.end()) return nullptr;
    use(it->second);
    return &it->second.stamp;
}

// The flush makes any drawing cairo still holds reach the pixels before the stamp is kept. A stamp
// kept again under the same key first takes the old one's bytes and softness out of the totals,
// and out of usedBytes_ if this frame used it; its used is reset to 0 so that the use() at the end
// counts the new bytes instead of returning early.
const Stamp& StampCache::keep(std::string key, Stamp stamp) {
    cairo_surface_t* s = stamp.surface.get();
    cairo_surface_flush(s);
    auto it = kept_.find(key);
    if (it == kept_.end()) {
        it = kept_.emplace(std::move(key), Kept{}).first;
    } else {
        bytes_ -= it->second.bytes;
        soft_ -= it->second.stamp.soft;
        if (it->second.used == frame_) usedBytes_ -= it->second.bytes;
        it->second.used = 0;
    }
    Kept& kept = it->second;
    kept.stamp = std::move(stamp);
    // Bytes are stride times height, e.g. a surface with a 400-byte stride and 20 rows counts 8000
    // bytes.
    kept.bytes = static_cast<std::size_t>(cairo_image_surface_get_stride(s)) *
                 static_cast<std::size_t>(cairo_image_surface_get_height(s));
    bytes_ += kept.bytes;
    soft_ += kept.stamp.soft;
    use(kept);
    return kept.stamp;
}

void StampCache::endFrame() {
    if (overBudget()) {
        std::vector<decltype(kept_)::iterator> unused;
        for (auto it = kept_.begin(); it != kept_.end(); ++it)
            if (it->second.used != frame_) unused.push_back(it);
        // Oldest frame first, so the least recently used go first; erasing from the map leaves the
        // other saved iterators valid.
        std::sort(unused.begin(), unused.end(),
                  [](const auto& a, const auto& b) { return a->second.used < b->second.used; });
        for (auto it : unused) {
            // Stops at half the budget: with a 4 MiB budget and 5 MiB unused, stamps go until at
            // most 2 MiB of unused ones remain.
            if (bytes_ - usedBytes_ <= budget_ / 2) break;
            bytes_ -= it->second.bytes;
            soft_ -= it->second.stamp.soft;
            kept_.erase(it);
        }
    }
    // frame_ starts at 1 and only grows, so a new Kept, whose used is 0, never counts as used by
    // the current frame.
    ++frame_;
    usedBytes_ = 0;
}

void StampCache::clear() {
    kept_.clear();
    bytes_ = 0;
    usedBytes_ = 0;
    soft_ = 0;
}

bool StampCache::forgetSoft() {
    if (soft_ == 0) return false;
    for (auto it = kept_.begin(); it != kept_.end();) {
        if (it->second.stamp.soft) {
            bytes_ -= it->second.bytes;
            if (it->second.used == frame_) usedBytes_ -= it->second.bytes;
            it = kept_.erase(it);
        } else {
            ++it;
        }
    }
    soft_ = 0;
    return true;
}

void StampCache::copy(cairo_t* cr, const Stamp& stamp, double shift) {
    double x = 0, y = 0;
    cairo_user_to_device(cr, &x, &y);
    // The user origin is rounded to a whole device pixel before the stamp's offset is added, so
    // its pixels land one for one.
    x = std::round(x) + stamp.x + shift;
    y = std::round(y) + stamp.y + shift;
    cairo_surface_t* s = stamp.surface.get();
    cairo_save(cr);
    // Under the identity matrix the stamp is placed and filled in device pixels, with no scale or
    // fraction applied.
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, s, x, y);
    cairo_rectangle(cr, x, y, cairo_image_surface_get_width(s), cairo_image_surface_get_height(s));
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace ormal
