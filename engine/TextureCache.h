// Pictures by file name: their size (which is a sprite's content size and so its hit box) is
// read from the file without a display; pixels are the renderer's business.
#pragma once

#include "engine/Geometry.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace engine {

/// A picture file known to the engine.
struct Texture {
    std::string name;
    std::filesystem::path path;
    Size size;
    /// True when the file is missing or unreadable: it then has a placeholder size.
    bool missing = false;
};

class TextureCache {
public:
    /// The size a missing or unreadable picture gets, so it still shows (as a placeholder).
    static constexpr Size kPlaceholderSize{64, 64};

    explicit TextureCache(std::function<std::filesystem::path(const std::string&)> resolve)
        : resolve_(std::move(resolve)) {}
    /// The picture of that name, read on first use; a missing one is logged once.
    const Texture& get(const std::string& name);
    /// Forgets every picture (they are read again on next use).
    void clear() { textures_.clear(); }

private:
    std::function<std::filesystem::path(const std::string&)> resolve_;
    std::map<std::string, Texture> textures_;
};

/// The largest picture side loaded, in pixels: a bigger one would cost the renderer hundreds of
/// megabytes, and no picture of the game comes near it.
inline constexpr unsigned kMaxPictureSide = 4096;

/// The pixel size of a picture file, or false when it cannot be read or is larger than
/// kMaxPictureSide on a side; `why`, when given, then says which.
[[nodiscard]] bool readPictureSize(const std::filesystem::path& path, Size& size, std::string* why = nullptr);

} // namespace engine
