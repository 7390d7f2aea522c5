#include "engine/FontCache.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <sstream>

namespace engine {

namespace {
bool ttfReady() {
    static const bool ready = TTF_WasInit() || TTF_Init() == 0;
    return ready;
}
} // namespace

FontCache::~FontCache() {
    clear();
}

std::filesystem::path FontCache::resolve(const std::filesystem::path& dir, const std::string& name) {
    std::error_code ec;
    for (const std::filesystem::path& p :
         {dir / name, dir / (name + ".ttf"), dir / "fallback.ttf",
          std::filesystem::path("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")})
        if (std::filesystem::is_regular_file(p, ec)) return p;
    return {};
}

TTF_Font* FontCache::get(const std::filesystem::path& dir, const std::string& name, int size) {
    if (!ttfReady()) return nullptr;
    const auto path = resolve(dir, name);
    if (path.empty()) return nullptr;
    auto key = std::make_pair(path.string(), std::max(1, size));
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(key.first.c_str(), key.second);
    fonts_[key] = font;
    return font;
}

Size FontCache::measure(const std::filesystem::path& dir, const std::string& name, int size,
                        const std::string& text) {
    TTF_Font* font = get(dir, name, size);
    std::istringstream lines(text);
    std::string line;
    float width = 0;
    int count = 0;
    while (std::getline(lines, line)) {
        ++count;
        int w = 0, h = 0;
        if (font && !line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0)
            width = std::max(width, float(w));
        else if (!font)
            width = std::max(width, 0.55f * float(size) * float(line.size()));
    }
    count = std::max(count, 1);
    const float lineHeight = font ? float(TTF_FontLineSkip(font)) : 1.2f * float(size);
    return {width, lineHeight * float(count)};
}

void FontCache::clear() {
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    fonts_.clear();
}

} // namespace engine
