// stamps.h: what the renderer draws once per scale and then copies pixel for pixel: texts,
// pictures at the target's scale, and curves (ovals, slants, shadows, a box's icon). Drawn
// anew under every clip, antialiased edges and emboldened glyphs would not give the same
// pixels twice, and a repaint must give exactly what a full frame gives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "handles.h"

namespace ormal {

// Something drawn into a picture of its own: its top left lies (x, y) target pixels from the
// origin it was drawn for.
struct Stamp {
    CairoSurface surface;
    int x = 0, y = 0;
    bool soft = false;  // a quick stand-in, to be made properly when there is time
};

// The stamps of the current scale, each under a key that names everything its drawing
// depends on. Besides what the frame being drawn uses, it keeps what earlier frames used up
// to one budget, so that a screen shown again need not be drawn again; past the budget it
// forgets the least recently used. The byte count covers every stamp kept.
class StampCache {
  public:
    static constexpr std::size_t kBudget = 4u << 20;
    explicit StampCache(std::size_t budget = kBudget) : budget_(budget) {}

    // The stamp under the key, if kept; it counts as used by this frame.
    const Stamp* find(const std::string& key);
    const Stamp& keep(std::string key, Stamp stamp);
    // Whether what this frame has not used is past the budget.
    bool overBudget() const { return bytes_ - usedBytes_ > budget_; }
    // Ends a frame: past the budget, forgets the least recently used of what it did not use,
    // down to half the budget, so that this happens seldom.
    void endFrame();
    // Everything goes (a new scale, a new translation).
    void clear();
    // Whether any soft stamp is kept; forgetting them all, whether there were any.
    bool hasSoft() const { return soft_ > 0; }
    bool forgetSoft();
    // The bytes of every stamp kept.
    std::size_t bytes() const { return bytes_; }

    // Copies a stamp with its origin at the whole target pixel nearest to the user origin,
    // moved right and down by 'shift' target pixels.
    static void copy(cairo_t* cr, const Stamp& stamp, double shift = 0);

  private:
    struct Kept {
        Stamp stamp;
        std::size_t bytes = 0;
        std::uint64_t used = 0;  // the frame that last used it
    };
    void use(Kept& kept);

    std::unordered_map<std::string, Kept> kept_;
    std::size_t budget_;
    std::size_t bytes_ = 0;
    std::size_t usedBytes_ = 0;  // of the stamps this frame used
    std::size_t soft_ = 0;       // soft stamps kept
    std::uint64_t frame_ = 1;
};

// Builds a stamp's key from the values its drawing depends on, byte for byte, into a string
// that is used again for the next key: looking a stamp up then costs no allocation.
class StampKey {
  public:
    StampKey(std::string& into, char what) : bytes_(into) {
        bytes_.clear();
        bytes_.push_back(what);
    }
    template <class T>
    StampKey& add(const T& value) {
        bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
        return *this;
    }
    StampKey& add(const std::string& text) {
        bytes_.append(text);
        return add(text.size());
    }
    const std::string& key() const { return bytes_; }

  private:
    std::string& bytes_;
};

}  // namespace ormal
