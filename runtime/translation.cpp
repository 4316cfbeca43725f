// translation.cpp: texts and pictures shown through a translation, each looked up once.
#include "translation.h"

namespace ormal {

// Both caches are emptied, because their entries were made with the previous function and suffix.
void Translation::set(std::function<std::string(const std::string&)> text,
                      std::string pictureSuffix) {
    translate_ = std::move(text);
    pictureSuffix_ = std::move(pictureSuffix);
    texts_.clear();
    pictures_.clear();
}

const std::string& Translation::text(const std::string& shown) {
    // With no function set, the caller's own string is returned, so the result lives only as long
    // as that string does.
    if (!translate_) return shown;
    if (auto it = texts_.find(shown); it != texts_.end()) return it->second;
    if (texts_.size() > 4096) texts_.clear();
    return texts_.emplace(shown, translate_(shown)).first->second;
}

const Picture& Translation::picture(const Picture& shown) {
    const PictureData* p = shown.data();
    // With no suffix, or a picture with no data, the picture given is returned unchanged.
    if (pictureSuffix_.empty() || !p) return shown;
    auto it = pictures_.find(p);
    if (it == pictures_.end()) {
        std::string name = p->name + pictureSuffix_;
        // A picture with no variant caches itself, so each picture's data is checked against
        // exists() only once.
        it = pictures_.emplace(p, Picture::exists(name) ? Picture::named(name) : shown).first;
    }
    return it->second;
}

}  // namespace ormal
