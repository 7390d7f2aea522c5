// TrueType fonts by the names the game uses, resolved in the asset folder with a fallback.
#pragma once

#include "engine/Geometry.h"

#include <filesystem>
#include <map>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontCache {
public:
    FontCache() = default;
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    /// Where the font of that name lives: "NAME", then "NAME.ttf" in `dir`, then "fallback.ttf"
    /// there, then a system font. Empty when none exists.
    [[nodiscard]] static std::filesystem::path resolve(const std::filesystem::path& dir,
                                                       const std::string& name);
    /// The opened font at a pixel size, or null when no font can be opened.
    TTF_Font* get(const std::filesystem::path& dir, const std::string& name, int size);
    /// The size of text in a font (one line per '\n', no wrapping); an estimate without fonts.
    Size measure(const std::filesystem::path& dir, const std::string& name, int size,
                 const std::string& text);
    void clear();

private:
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

} // namespace engine
