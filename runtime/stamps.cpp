// stamps.cpp: keeping stamps within one budget, and copying them onto the target.
#include "stamps.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ormal {

const Stamp* StampCache::find(const std::string& key) {
    auto it = kept_.find(key);
    if (it == kept_.end()) return nullptr;
    it->second.used = frame_;
    return &it->second.stamp;
}

const Stamp& StampCache::keep(std::string key, Stamp stamp) {
    cairo_surface_t* s = stamp.surface.get();
    cairo_surface_flush(s);
    Kept kept;
    kept.bytes = static_cast<std::size_t>(cairo_image_surface_get_stride(s)) *
                 static_cast<std::size_t>(cairo_image_surface_get_height(s));
    kept.used = frame_;
    kept.stamp = std::move(stamp);
    auto it = kept_.find(key);
    if (it != kept_.end()) {
        bytes_ -= it->second.bytes;
        it->second = std::move(kept);
    } else {
        it = kept_.emplace(std::move(key), std::move(kept)).first;
    }
    bytes_ += it->second.bytes;
    return it->second.stamp;
}

void StampCache::endFrame() {
    if (bytes_ > budget_) {
        std::vector<decltype(kept_)::iterator> unused;
        for (auto it = kept_.begin(); it != kept_.end(); ++it)
            if (it->second.used != frame_) unused.push_back(it);
        std::sort(unused.begin(), unused.end(),
                  [](const auto& a, const auto& b) { return a->second.used < b->second.used; });
        for (auto it : unused) {
            if (bytes_ <= budget_) break;
            bytes_ -= it->second.bytes;
            kept_.erase(it);
        }
    }
    ++frame_;
}

void StampCache::clear() {
    kept_.clear();
    bytes_ = 0;
}

void StampCache::copy(cairo_t* cr, const Stamp& stamp, double shift) {
    double x = 0, y = 0;
    cairo_user_to_device(cr, &x, &y);
    x = std::round(x) + stamp.x + shift;
    y = std::round(y) + stamp.y + shift;
    cairo_surface_t* s = stamp.surface.get();
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, s, x, y);
    cairo_rectangle(cr, x, y, cairo_image_surface_get_width(s), cairo_image_surface_get_height(s));
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace ormal
