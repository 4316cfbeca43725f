// translation.h: texts and pictures as the player sees them. The forms keep their own texts,
// which the program compares; a translation shows each through a function, and each picture
// through its variant named with a suffix, where one is built in.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "picture.h"

namespace ormal {

class Translation {
  public:
    void set(std::function<std::string(const std::string&)> text, std::string pictureSuffix);
    const std::string& text(const std::string& shown);
    const Picture& picture(const Picture& shown);

  private:
    std::function<std::string(const std::string&)> translate_;
    std::string pictureSuffix_;
    std::unordered_map<std::string, std::string> texts_;
    std::unordered_map<const PictureData*, Picture> pictures_;
};

}  // namespace ormal
