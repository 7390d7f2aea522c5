/*
 * Looks up pictures by name and keeps each answer in a map, so a file is read once until the cache
 * is cleared. On a miss, the name is resolved to a path and the size is taken straight from a PNG
 * header, or from a full decode for other content. A failure is kept as well, as an entry marked
 * missing, so callers get a usable texture either way.
 */
#include "engine/TextureCache.h"

#include "engine/Director.h"

#include <SDL_image.h>
#include <array>
#include <fstream>

namespace engine {

namespace {
std::uint32_t bigEndian32(const unsigned char* p) {
    // Each byte is widened before shifting, since a first byte of 0x80 or more would overflow a
    // signed int. Bytes 0, 0, 1, 64 give 256 + 64 = 320.
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 |
           std::uint32_t(p[3]);
}
} // namespace

bool readPictureSize(const std::filesystem::path& path, Size& size, std::string* why) {
    auto refuse = [&](const std::string& reason) {
        if (why) *why = reason;
        return false;
    };
    auto tooLarge = [&](std::uint32_t w, std::uint32_t h) {
        return refuse("it is " + std::to_string(w) + " x " + std::to_string(h) + " pixels, more than " +
                      std::to_string(kMaxPictureSide) + " on a side");
    };
    std::ifstream in(path, std::ios::binary);
    if (!in) return refuse("it cannot be opened");
    // Enough for the 8-byte signature, the chunk's length and type, then width at offset 16 and
    // height at 20.
    std::array<unsigned char, 24> head{};
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    static constexpr unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (in.gcount() == 24 && std::equal(kPng, kPng + 8, head.begin()) && head[12] == 'I' && head[13] == 'H' &&
        head[14] == 'D' && head[15] == 'R') {
        const auto w = bigEndian32(&head[16]), h = bigEndian32(&head[20]);
        if (w == 0 || h == 0) return refuse("its header gives no size");
        if (w > kMaxPictureSide || h > kMaxPictureSide) return tooLarge(w, h);
        size = Size{float(w), float(h)};
        return true;
    }
    // Not a PNG by content: let SDL_image decode it (it needs no display).
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) return refuse(std::string("it cannot be decoded: ") + IMG_GetError());
    const auto w = std::uint32_t(surface->w), h = std::uint32_t(surface->h);
    SDL_FreeSurface(surface);
    if (w > kMaxPictureSide || h > kMaxPictureSide) return tooLarge(w, h);
    size = Size{float(w), float(h)};
    return true;
}

const Texture& TextureCache::get(const std::string& name) {
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second;
    Texture t;
    t.name = name;
    t.path = resolve_(name);
    std::string why;
    if (!readPictureSize(t.path, t.size, &why)) {
        t.missing = true;
        t.size = kPlaceholderSize;
        log("missing or unreadable picture: %s (%s)", name.c_str(), why.c_str());
    }
    // Map nodes do not move on insertion, so the returned reference holds until clear().
    return textures_.emplace(name, std::move(t)).first->second;
}

} // namespace engine
