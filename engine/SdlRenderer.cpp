// The SDL_Renderer back end of the engine's drawing primitives.
#include "engine/SdlRenderer.h"

#include "engine/Director.h"
#include "engine/FontCache.h"
#include "engine/SoftwareDrawing.h"
#include "engine/TextLayout.h"
#include "engine/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>

namespace engine {

namespace {

// Placeholder colours: loud enough that a missing picture is seen at once on any background.
constexpr SDL_Color kPlaceholderInk{255, 0, 255, 255};
constexpr SDL_Color kPlaceholderDark{0, 0, 0, 255};
constexpr int kPlaceholderCells = 8;

// Text textures not drawn for this many frames are dropped, so changing labels (a clock, a
// counter) do not pile up textures.
constexpr std::uint64_t kTextKeepFrames = 300;

// Still copies: dropped when not drawn for this many frames; no single copy above the first
// bound, and no more than the second in all (16 MB of pixels), so the cache stays small whatever
// a scene does.
constexpr std::uint64_t kStillKeepFrames = 120;
constexpr std::size_t kMaxStillPixels = 1024 * 1024;
constexpr std::size_t kMaxAllStillPixels = 4 * 1024 * 1024;

// Triangle area (pixels) times texture size that SDL's software triangle filler takes without
// overflowing: it fails near 2.7e8; this keeps a wide margin.
constexpr double kMaxTriangleLoad = 6e7;

SDL_Color vertexColor(Color3 c, std::uint8_t opacity) {
    return SDL_Color{c.r, c.g, c.b, opacity};
}

std::uint8_t unitToByte(float v) {
    return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Vertex vertex(const Transform& t, Vec2 p, SDL_Color c, float u, float v) {
    const Vec2 q = t.apply(p);
    return SDL_Vertex{SDL_FPoint{q.x, q.y}, c, SDL_FPoint{u, v}};
}

// Cuts a picture's quad (corners top left, top right, bottom right, bottom left: a
// parallelogram) down to the part that can show in an output of w x h pixels, texture
// coordinates included. A node's transform can be anything (a view scaled by millions, a
// parked sprite): the rasteriser only ever gets coordinates near its target, so its work and
// memory are bounded by the output, not by the node. False when nothing can be seen.
bool clipToOutput(SDL_Vertex (&v)[4], int w, int h) {
    double x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (const SDL_Vertex& q : v) {
        if (!std::isfinite(q.position.x) || !std::isfinite(q.position.y)) return false;
        x0 = std::min(x0, double(q.position.x)), x1 = std::max(x1, double(q.position.x));
        y0 = std::min(y0, double(q.position.y)), y1 = std::max(y1, double(q.position.y));
    }
    if (x1 < 0 || y1 < 0 || x0 > w || y0 > h || x1 - x0 < 1e-3 || y1 - y0 < 1e-3) return false;
    // Within a screen's width of the output: drawn as it is.
    if (x0 >= -w && y0 >= -h && x1 <= 2.0 * w && y1 <= 2.0 * h) return true;

    // The quad is p(s, t) = v0 + s (v1 - v0) + t (v3 - v0) for s, t in [0, 1]: keep the range
    // of s and t that the output's corners (a pixel beyond, for the edges) map back to.
    const double ex = double(v[1].position.x) - v[0].position.x,
                 ey = double(v[1].position.y) - v[0].position.y;
    const double fx = double(v[3].position.x) - v[0].position.x,
                 fy = double(v[3].position.y) - v[0].position.y;
    const double det = ex * fy - ey * fx;
    if (!std::isfinite(det) || std::fabs(det) < 1e-6) return false;
    double s0 = 1, s1 = 0, t0 = 1, t1 = 0;
    for (const double cx : {-1.0, w + 1.0})
        for (const double cy : {-1.0, h + 1.0}) {
            const double dx = cx - v[0].position.x, dy = cy - v[0].position.y;
            const double s = (dx * fy - dy * fx) / det, t = (ex * dy - ey * dx) / det;
            s0 = std::min(s0, s), s1 = std::max(s1, s), t0 = std::min(t0, t), t1 = std::max(t1, t);
        }
    s0 = std::max(s0, 0.0), t0 = std::max(t0, 0.0), s1 = std::min(s1, 1.0), t1 = std::min(t1, 1.0);
    if (!(s0 < s1 && t0 < t1)) return false;

    const SDL_Vertex base = v[0];
    const double du = double(v[1].tex_coord.x) - base.tex_coord.x,
                 dv = double(v[3].tex_coord.y) - base.tex_coord.y;
    auto at = [&](double s, double t) {
        return SDL_Vertex{
            SDL_FPoint{float(base.position.x + ex * s + fx * t), float(base.position.y + ey * s + fy * t)},
            base.color, SDL_FPoint{float(base.tex_coord.x + du * s), float(base.tex_coord.y + dv * t)}};
    };
    v[0] = at(s0, t0), v[1] = at(s1, t0), v[2] = at(s1, t1), v[3] = at(s0, t1);
    return true;
}

std::string textKey(const TextBlock& t) {
    std::ostringstream k;
    k << t.font << '\x1f' << int(t.fontSize) << '\x1f' << t.box.width << 'x' << t.box.height << '\x1f'
      << t.wrap << int(t.align) << '\x1f' << t.text;
    return k.str();
}

// A picture or font is reported once per run, however many renderers draw it.
bool firstReport(const std::string& what) {
    return Director::instance().firstReport(what);
}

bool isOpaque(SDL_Surface* argb) {
    if (SDL_MUSTLOCK(argb)) SDL_LockSurface(argb);
    bool opaque = true;
    for (int y = 0; y < argb->h && opaque; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x)
            if ((row[x] >> 24) != 0xff) {
                opaque = false;
                break;
            }
    }
    if (SDL_MUSTLOCK(argb)) SDL_UnlockSurface(argb);
    return opaque;
}

// The colour of a picture all of one colour (a dimming veil), or nothing.
std::optional<Uint32> onlyColour(SDL_Surface* argb) {
    if (argb->w <= 0 || argb->h <= 0) return std::nullopt;
    const Uint32 first = *static_cast<const Uint32*>(argb->pixels);
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x)
            if (row[x] != first) return std::nullopt;
    }
    return first;
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Mesa's names for its GL drivers that draw on the processor.
bool isSoftwareGl(const std::string& name) {
    std::string lower;
    for (char ch : name)
        lower += char(std::tolower(static_cast<unsigned char>(ch)));
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "lavapipe"})
        if (lower.find(soft) != std::string::npos) return true;
    return false;
}

// The kernel driver of the first graphics card with a render node ("i915", "amdgpu"...), or
// empty. Virtual devices that only pretend to draw do not count.
std::string gpuDriver() {
    std::error_code ec;
    for (const auto& node : std::filesystem::directory_iterator("/sys/class/drm", ec)) {
        if (node.path().filename().string().rfind("renderD", 0) != 0) continue;
        const std::string driver = std::filesystem::read_symlink(node.path() / "device" / "driver", ec).filename();
        if (ec || driver.empty() || driver == "vgem" || driver == "vkms") continue;
        return driver;
    }
    return {};
}

// The GL renderer string of the current context ("Mesa Intel(R) UHD...", "llvmpipe (LLVM 15...)").
std::string glRendererName() {
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    if (!SDL_GL_GetCurrentContext()) return {};
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = get ? get(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

// The source part and the rectangle as SDL's software renderer reads them off an upright quad
// (corners 0 and 2), which it then copies as a rectangle: the texel corner and size truncated.
struct QuadRect {
    SDL_Rect src;
    SDL_FRect dst;
};
QuadRect quadRect(SDL_Texture* tex, const SDL_Vertex (&v)[4]) {
    int tw = 1, th = 1;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    SDL_Rect src{int(v[0].tex_coord.x * float(tw)), int(v[0].tex_coord.y * float(th)), 0, 0};
    src.w = int(v[2].tex_coord.x * float(tw) - float(src.x));
    src.h = int(v[2].tex_coord.y * float(th) - float(src.y));
    return {src, SDL_FRect{v[0].position.x, v[0].position.y, v[2].position.x - v[0].position.x,
                           v[2].position.y - v[0].position.y}};
}

// Whether SDL's software renderer takes the quad for a rectangle: its corners line up exactly.
bool exactRectangle(const SDL_Vertex (&v)[4]) {
    return v[0].position.y == v[1].position.y && v[1].position.x == v[2].position.x &&
           v[2].position.y == v[3].position.y && v[3].position.x == v[0].position.x;
}

} // namespace

RendererChoice SdlRenderer::resolve(RendererChoice choice, std::string& why) {
    if (choice != RendererChoice::Auto) {
        why = "asked for";
        return choice;
    }
    const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    if (forced && *forced && std::string(forced) != "0") {
        why = "LIBGL_ALWAYS_SOFTWARE is set";
        return RendererChoice::Software;
    }
    if (const char* gallium = std::getenv("GALLIUM_DRIVER"); gallium && isSoftwareGl(gallium)) {
        why = std::string("GALLIUM_DRIVER is ") + gallium;
        return RendererChoice::Software;
    }
    const std::string card = gpuDriver();
    if (card.empty()) {
        why = "no graphics card";
        return RendererChoice::Software;
    }
    why = "graphics card " + card;
    return RendererChoice::Gpu;
}

void SdlRenderer::prepareWindowing(RendererChoice resolved) {
    // Without this, SDL builds a software window's surface on an OpenGL texture, which loads the
    // whole software GL (and its compiler) for nothing.
    if (resolved == RendererChoice::Software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window, RendererChoice choice) {
    std::string why;
    const RendererChoice resolved = resolve(choice, why);
    SDL_Renderer* r = nullptr;
    if (resolved == RendererChoice::Gpu) {
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (!r) {
            why += std::string(", but no accelerated renderer: ") + SDL_GetError();
        } else if (const std::string gl = glRendererName(); choice == RendererChoice::Auto && isSoftwareGl(gl)) {
            // Drawing through a software GL is slower than SDL's own software renderer.
            why += ", but GL is " + gl;
            SDL_DestroyRenderer(r);
            r = nullptr;
        }
    }
    const bool accelerated = r != nullptr;
    if (!r) {
        prepareWindowing(RendererChoice::Software);
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r) return nullptr;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r, &info);
    log("renderer: %s (%s; %s)", accelerated ? "gpu" : "software", info.name ? info.name : "?", why.c_str());
    auto out = std::unique_ptr<SdlRenderer>(new SdlRenderer(r, nullptr));
    out->window_ = window;
    out->updateOutputSize();
    return out;
}

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int width, int height) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (!r) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    auto out = std::unique_ptr<SdlRenderer>(new SdlRenderer(r, s));
    out->updateOutputSize();
    return out;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface)
    : renderer_(renderer), surface_(surface) {
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlRenderer::~SdlRenderer() {
    reloadAll();
    SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void SdlRenderer::updateOutputSize() {
    if (SDL_GetRendererOutputSize(renderer_, &outW_, &outH_) != 0 || outW_ <= 0 || outH_ <= 0) {
        outW_ = surface_ ? surface_->w : int(kDesignSize.width);
        outH_ = surface_ ? surface_->h : int(kDesignSize.height);
    }
}

Transform SdlRenderer::canvasToOutput() const {
    const float sx = float(outW_) / kDesignSize.width;
    const float sy = float(outH_) / kDesignSize.height;
    return Transform{sx, 0, 0, -sy, 0, float(outH_)};
}

void SdlRenderer::beginFrame() {
    ++frame_;
    updateOutputSize();
    // Cleared with the first thing drawn, unless that is an opaque picture over the whole output
    // (every lab's backdrop), which makes the clear a second full-screen write for nothing.
    clearPending_ = true;
}

void SdlRenderer::clearIfPending() {
    if (!clearPending_) return;
    clearPending_ = false;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::endFrame() {
    clearIfPending();
    if (surface_)
        SDL_RenderFlush(renderer_);
    else
        SDL_RenderPresent(renderer_);
    dropTextTextures(false);
    dropStaleStills();
}

void SdlRenderer::setStillCopies(bool on) {
    stillCopies_ = on;
    if (!on) dropStills(nullptr);
}

std::size_t SdlRenderer::stillCopyCount() const {
    return std::size_t(
               std::count_if(stills_.begin(), stills_.end(), [](const auto& s) { return s.second.copy; })) +
           std::size_t(
               std::count_if(turned_.begin(), turned_.end(), [](const auto& t) { return t.second.pixels; }));
}

void SdlRenderer::forgetTurned(std::map<TurnedKey, TurnedCopy>::iterator it) {
    if (SDL_Surface* pixels = it->second.pixels) {
        stillPixels_ -= std::size_t(pixels->w) * std::size_t(pixels->h);
        SDL_FreeSurface(pixels);
    }
    turned_.erase(it);
}

void SdlRenderer::dropStills(SDL_Texture* of) {
    for (auto it = stills_.begin(); it != stills_.end();) {
        if (of && it->first.texture != of) {
            ++it;
            continue;
        }
        if (it->second.copy) {
            destroyTexture(it->second.copy);
            stillPixels_ -= std::size_t(it->first.width) * std::size_t(it->first.height);
        }
        it = stills_.erase(it);
    }
    for (auto it = turned_.begin(); it != turned_.end();) {
        const auto next = std::next(it);
        if (!of || it->first.texture == of) forgetTurned(it);
        it = next;
    }
}

void SdlRenderer::dropStaleStills() {
    for (auto it = stills_.begin(); it != stills_.end();) {
        const std::uint64_t idle = frame_ - it->second.lastUsed;
        if (idle > kStillKeepFrames || (!it->second.copy && idle > 1)) {
            if (it->second.copy) {
                destroyTexture(it->second.copy);
                stillPixels_ -= std::size_t(it->first.width) * std::size_t(it->first.height);
            }
            it = stills_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = turned_.begin(); it != turned_.end();) {
        const auto next = std::next(it);
        const std::uint64_t idle = frame_ - it->second.lastUsed;
        if (idle > kStillKeepFrames || (!it->second.pixels && idle > 1)) forgetTurned(it);
        it = next;
    }
}

bool SdlRenderer::drawStill(SDL_Texture* tex, const SDL_Vertex (&v)[4]) {
    if (!stillCopies_) return false;
    // SDL draws the quad as a scaled, tinted copy of its source part.
    auto [src, dst] = quadRect(tex, v);
    int flip = SDL_FLIP_NONE;
    if (src.w < 0) {
        flip |= SDL_FLIP_HORIZONTAL;
        src.w = -src.w;
        src.x -= src.w;
    }
    const int width = int(dst.w), height = int(dst.h);
    const SDL_Color c = v[0].color;
    const bool plain = width == src.w && height == src.h && flip == SDL_FLIP_NONE && c.r == 255 && c.g == 255 &&
                       c.b == 255 && c.a == 255;
    // Mirrored by the transform, or already a plain copy: nothing to gain.
    if (plain || src.w <= 0 || src.h <= 0 || src.h == 0 || width <= 0 || height <= 0 ||
        std::size_t(width) * std::size_t(height) > kMaxStillPixels)
        return false;

    const StillKey key{tex, src.x, src.y, src.w, src.h, width, height,
                       std::uint32_t(c.r) << 24 | std::uint32_t(c.g) << 16 | std::uint32_t(c.b) << 8 | c.a, flip};
    StillCopy& still = stills_[key];
    const bool seenBefore = still.lastUsed > 0 && frame_ - still.lastUsed <= 1;
    still.lastUsed = frame_;
    if (!still.copy) {
        // A picture that changes size, tint or fade every frame (a pulse, a fade-in) is drawn as it
        // is: a copy pays only from the second frame it holds still.
        if (!seenBefore) return false;
        const std::size_t pixels = std::size_t(width) * std::size_t(height);
        if (stillPixels_ + pixels > kMaxAllStillPixels) return false;
        SDL_Texture* copy =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
        if (!copy) return false;
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        SDL_GetTextureBlendMode(tex, &mode);
        SDL_Texture* target = SDL_GetRenderTarget(renderer_);
        SDL_SetRenderTarget(renderer_, copy);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        // Copied unblended, so the copy holds the tinted colours and the faded alpha, which blend
        // onto the frame as the original would.
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(tex, c.a);
        const SDL_FRect whole{0, 0, dst.w, dst.h};
        if (flip == SDL_FLIP_NONE)
            SDL_RenderCopyF(renderer_, tex, &src, &whole);
        else
            SDL_RenderCopyExF(renderer_, tex, &src, &whole, 0, nullptr, SDL_RendererFlip(flip));
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        SDL_SetTextureBlendMode(tex, mode);
        // Read back into a picture of our own, which our blender can read as well as SDL.
        SDL_Surface* made = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (made && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, made->pixels, made->pitch) != 0) {
            SDL_FreeSurface(made);
            made = nullptr;
        }
        SDL_SetRenderTarget(renderer_, target);
        SDL_DestroyTexture(copy);
        copy = made ? makeTexture(made) : nullptr;
        if (made) SDL_FreeSurface(made);
        if (!copy) return false;
        SDL_SetTextureBlendMode(copy, mode);
        still.copy = copy;
        stillPixels_ += pixels;
    }
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(tex, &mode);
    SDL_SetTextureBlendMode(still.copy, mode);
    if (mode == SDL_BLENDMODE_BLEND && blendDirect(still.copy, SDL_Rect{0, 0, width, height}, dst)) return true;
    SDL_RenderCopyF(renderer_, still.copy, nullptr, &dst);
    return true;
}

bool SdlRenderer::drawPlain(SDL_Texture* tex, const SDL_Vertex (&v)[4]) {
    // An upright picture at its own size, untinted and unfaded: SDL blends it as a plain copy of
    // the source part, which our blender does the same, only faster.
    const SDL_Color c = v[0].color;
    if (c.r != 255 || c.g != 255 || c.b != 255 || c.a != 255) return false;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(tex, &mode);
    if (mode != SDL_BLENDMODE_BLEND) return false;
    const auto [src, dst] = quadRect(tex, v);
    if (src.w <= 0 || src.h <= 0 || int(dst.w) != src.w || int(dst.h) != src.h) return false;
    return blendDirect(tex, src, dst);
}

bool SdlRenderer::drawUniform(SDL_Texture* tex, const SDL_Vertex (&v)[4]) {
    const auto it = uniform_.find(tex);
    if (it == uniform_.end()) return false;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(tex, &mode);
    SDL_Surface* target = mode == SDL_BLENDMODE_BLEND ? directTarget() : nullptr;
    if (!target) return false;
    // Where SDL's copy of the quad lands: its corner and size truncated to whole pixels.
    const SDL_FRect dst{v[0].position.x, v[0].position.y, v[2].position.x - v[0].position.x,
                        v[2].position.y - v[0].position.y};
    if (dst.w <= 0 || dst.h <= 0) return false;
    SDL_FRect output{0, 0, float(outW_), float(outH_)};
    if (!SDL_HasIntersectionF(&dst, &output)) return true;
    SDL_RenderFlush(renderer_);
    return blendSoftwareFill(target, SDL_Rect{int(dst.x), int(dst.y), int(dst.w), int(dst.h)}, it->second,
                             v[0].color);
}

bool SdlRenderer::drawScaled(SDL_Texture* tex, const SDL_Vertex (&v)[4]) {
    if (!exactRectangle(v)) return false;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(tex, &mode);
    const bool blends = mode == SDL_BLENDMODE_BLEND || mode == SDL_BLENDMODE_ADD;
    SDL_Surface* target = blends ? directTarget() : nullptr;
    SDL_Surface* picture = target ? viewOf(tex) : nullptr;
    if (!picture) return false;
    // Its destination's corner and size are then truncated on their own.
    const auto [src, to] = quadRect(tex, v);
    SDL_RenderFlush(renderer_);
    return blendSoftwareScaled(target, picture, src, SDL_Rect{int(to.x), int(to.y), int(to.w), int(to.h)},
                               v[0].color,
                               mode == SDL_BLENDMODE_ADD ? SoftwareBlend::Add : SoftwareBlend::Alpha);
}

bool SdlRenderer::blendDirect(SDL_Texture* tex, SDL_Rect src, const SDL_FRect& dst) {
    SDL_Surface* target = directTarget();
    SDL_Surface* picture = target ? viewOf(tex) : nullptr;
    if (!picture) return false;
    // Exactly what SDL's copy would do: the source part cut to the picture, the destination's
    // corner truncated to whole pixels, and nothing drawn when the two do not meet.
    SDL_Rect whole{0, 0, picture->w, picture->h};
    if (!SDL_IntersectRect(&src, &whole, &src)) return true;
    SDL_FRect output{0, 0, float(outW_), float(outH_)};
    if (!SDL_HasIntersectionF(&dst, &output)) return true;
    SDL_RenderFlush(renderer_);
    return blendSoftwareCopy(target, picture, src, int(dst.x), int(dst.y));
}

SDL_Texture* SdlRenderer::makeTexture(SDL_Surface* argb) {
    if (!software_) return SDL_CreateTextureFromSurface(renderer_, argb);
    // A streaming texture of the software renderer is a surface we may read, so our own drawing
    // can use the same pixels SDL draws from.
    SDL_Texture* tex =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, argb->w, argb->h);
    if (!tex) return nullptr;
    if (SDL_UpdateTexture(tex, nullptr, argb->pixels, argb->pitch) != 0) {
        SDL_DestroyTexture(tex);
        return nullptr;
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(tex, nullptr, &pixels, &pitch) == 0) {
        SDL_UnlockTexture(tex);
        if (SDL_Surface* view =
                SDL_CreateRGBSurfaceWithFormatFrom(pixels, argb->w, argb->h, 32, pitch, SDL_PIXELFORMAT_ARGB8888))
            views_[tex] = view;
    }
    return tex;
}

SDL_Surface* SdlRenderer::viewOf(SDL_Texture* tex) const {
    const auto it = views_.find(tex);
    return it == views_.end() ? nullptr : it->second;
}

void SdlRenderer::destroyTexture(SDL_Texture* tex) {
    if (!tex) return;
    uniform_.erase(tex);
    if (const auto it = views_.find(tex); it != views_.end()) {
        SDL_FreeSurface(it->second);
        views_.erase(it);
    }
    SDL_DestroyTexture(tex);
}

void SdlRenderer::reloadAll() {
    for (auto& [name, picture] : textures_)
        destroyTexture(picture.texture);
    textures_.clear();
    dropStills(nullptr);
    if (placeholder_) SDL_DestroyTexture(placeholder_);
    placeholder_ = nullptr;
    dropTextTextures(true);
}

void SdlRenderer::dropTextTextures(bool all) {
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (all || frame_ - it->second.lastUsed > kTextKeepFrames) {
            dropStills(it->second.texture);
            destroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

const SdlRenderer::Picture* SdlRenderer::texture(const std::string& picture) {
    if (auto it = textures_.find(picture); it != textures_.end())
        return it->second.texture ? &it->second : nullptr;
    Director& d = Director::instance();
    // The engine's cache has already read the picture's size and logged it if it is missing.
    const Texture& known = d.textureCache().get(picture);
    Picture made;
    if (!known.missing) {
        // One pixel format for every picture keeps the software renderer on its fast blitters,
        // and knowing a picture has no transparency lets it be copied instead of blended.
        SDL_Surface* loaded = IMG_Load(known.path.c_str());
        SDL_Surface* argb = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        if (argb) {
            made.opaque = isOpaque(argb);
            made.texture = makeTexture(argb);
            if (made.texture && software_) {
                if (const std::optional<Uint32> only = onlyColour(argb)) uniform_[made.texture] = *only;
            }
        }
        if (argb) SDL_FreeSurface(argb);
        if (loaded) SDL_FreeSurface(loaded);
        if (made.texture) {
            SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(made.texture, SDL_ScaleMode(scaleMode()));
        } else if (firstReport("picture " + picture)) {
            log("unreadable picture: %s (%s)", picture.c_str(), SDL_GetError());
        }
    }
    const Picture& kept = textures_.emplace(picture, made).first->second;
    return kept.texture ? &kept : nullptr;
}

int SdlRenderer::scaleMode() const {
    // Smooth scaling costs the software renderer a second pass over every scaled picture.
    return software_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
}

SDL_Texture* SdlRenderer::placeholder() {
    if (placeholder_) return placeholder_;
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, kPlaceholderCells, kPlaceholderCells, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    for (int y = 0; y < kPlaceholderCells; ++y)
        for (int x = 0; x < kPlaceholderCells; ++x) {
            const SDL_Color c = (x + y) % 2 == 0 ? kPlaceholderInk : kPlaceholderDark;
            const SDL_Rect cell{x, y, 1, 1};
            SDL_FillRect(s, &cell, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
        }
    placeholder_ = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    if (placeholder_) {
        SDL_SetTextureBlendMode(placeholder_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(placeholder_, SDL_ScaleModeNearest);
    }
    return placeholder_;
}

void SdlRenderer::drawQuad(SDL_Texture* tex, const Rect& area, float u0, float v0, float u1, float v1,
                           const Transform& nodeToOutput, Color3 color, std::uint8_t opacity) {
    const SDL_Color c = vertexColor(color, opacity);
    // Top left first: node space has y up and picture sources count from the top, so the area's
    // top edge takes v0. (This order is also the one SDL's software renderer recognises as a
    // plain picture and blits.)
    SDL_Vertex v[4] = {vertex(nodeToOutput, {area.minX(), area.maxY()}, c, u0, v0),
                       vertex(nodeToOutput, {area.maxX(), area.maxY()}, c, u1, v0),
                       vertex(nodeToOutput, {area.maxX(), area.minY()}, c, u1, v1),
                       vertex(nodeToOutput, {area.minX(), area.minY()}, c, u0, v1)};
    // Parked far off screen (10000, 10000), scaled to nothing or blown up far past the output:
    // only what can be seen goes to the rasteriser.
    if (!clipToOutput(v, outW_, outH_)) return;

    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    const bool upright = std::fabs(v[1].position.y - v[0].position.y) < 0.01f &&
                         std::fabs(v[3].position.x - v[0].position.x) < 0.01f;
    if (clearPending_) {
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        SDL_GetTextureBlendMode(tex, &mode);
        float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
        for (const SDL_Vertex& q : v) {
            x0 = std::min(x0, q.position.x), x1 = std::max(x1, q.position.x);
            y0 = std::min(y0, q.position.y), y1 = std::max(y1, q.position.y);
        }
        const bool coversAll =
            upright && mode == SDL_BLENDMODE_NONE && x0 <= 0 && y0 <= 0 && x1 >= float(outW_) && y1 >= float(outH_);
        if (coversAll)
            clearPending_ = false;
        else
            clearIfPending();
    }
    if (!software_ || upright) {
        if (software_ &&
            (drawUniform(tex, v) || drawStill(tex, v) || drawPlain(tex, v) || drawScaled(tex, v)))
            return;
        SDL_RenderGeometry(renderer_, tex, v, 4, kQuad, 6);
        return;
    }
    if (!drawSoftwareTurned(tex, v)) drawSoftwareTriangles(tex, v);
}

bool SdlRenderer::drawSoftwareTurned(SDL_Texture* tex, const SDL_Vertex (&v)[4]) {
    // A turned (and maybe scaled or mirrored) picture without shear is a rotated blit, which the
    // software renderer does several times faster than its triangle filler, at any size.
    const double ex = double(v[1].position.x) - v[0].position.x,
                 ey = double(v[1].position.y) - v[0].position.y;
    const double fx = double(v[3].position.x) - v[0].position.x,
                 fy = double(v[3].position.y) - v[0].position.y;
    const double w = std::hypot(ex, ey), h = std::hypot(fx, fy);
    if (w < 1e-3 || h < 1e-3 || std::fabs(ex * fx + ey * fy) > 1e-3 * w * h) return false;
    int tw = 1, th = 1;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    const float u0 = v[0].tex_coord.x, u1 = v[1].tex_coord.x, t0 = v[0].tex_coord.y, t1 = v[3].tex_coord.y;
    const SDL_Rect src{int(std::lround(std::min(u0, u1) * float(tw))),
                       int(std::lround(std::min(t0, t1) * float(th))),
                       std::max(1, int(std::lround(std::fabs(u1 - u0) * float(tw)))),
                       std::max(1, int(std::lround(std::fabs(t1 - t0) * float(th))))};
    const float cx = (v[0].position.x + v[2].position.x) / 2, cy = (v[0].position.y + v[2].position.y) / 2;
    const SDL_FRect dst{cx - float(w) / 2, cy - float(h) / 2, float(w), float(h)};
    // Screen y points down: a positive angle turns clockwise, as SDL wants it. A transform that
    // mirrors (its edges turn the other way) shows the picture upside down about its u edge.
    const double angle = std::atan2(ey, ex) * 180.0 / M_PI;
    int flip = SDL_FLIP_NONE;
    if (u0 > u1) flip ^= SDL_FLIP_HORIZONTAL;
    if (ex * fy - ey * fx < 0) flip ^= SDL_FLIP_VERTICAL;
    const SDL_Color c = v[0].color;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(tex, &mode);
    SDL_Surface* target = mode == SDL_BLENDMODE_BLEND || mode == SDL_BLENDMODE_ADD ? directTarget() : nullptr;
    if (SDL_Surface* picture = target ? viewOf(tex) : nullptr) {
        // As SDL takes it: the part cut to the picture, the rectangle truncated, turned about its
        // middle.
        SDL_Rect part{};
        const SDL_Rect whole{0, 0, tw, th};
        if (!SDL_IntersectRect(&src, &whole, &part)) return true;
        SDL_RenderFlush(renderer_);
        if (drawTurnedCopy(target, tex, picture, part,
                           SDL_Rect{int(dst.x), int(dst.y), int(dst.w), int(dst.h)}, angle,
                           SDL_FPoint{dst.w / 2.0f, dst.h / 2.0f}, flip, c, mode == SDL_BLENDMODE_ADD))
            return true;
    }
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    SDL_RenderCopyExF(renderer_, tex, &src, &dst, angle, nullptr, SDL_RendererFlip(flip));
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    return true;
}

bool SdlRenderer::drawTurnedCopy(SDL_Surface* target, SDL_Texture* tex, SDL_Surface* picture, SDL_Rect part,
                                 SDL_Rect to, double angle, SDL_FPoint centre, int flip, SDL_Color tint,
                                 bool additive) {
    const TurnedKey key{tex, part.x, part.y, part.w, part.h, to.w, to.h, angle, centre.x, centre.y, flip};
    TurnedCopy& kept = turned_[key];
    const bool seenBefore = kept.lastUsed > 0 && frame_ - kept.lastUsed <= 1;
    kept.lastUsed = frame_;
    SDL_Surface* pixels = kept.pixels;
    SDL_Rect placed{};
    if (pixels) {
        placed = SDL_Rect{to.x + kept.offset.x, to.y + kept.offset.y, pixels->w, pixels->h};
    } else {
        pixels = turnSoftwarePicture(picture, part, to, angle, centre, SDL_RendererFlip(flip), placed);
        if (!pixels) return false;
        // Kept from the second frame it holds still, within the same bounds as the still copies.
        const std::size_t size = std::size_t(pixels->w) * std::size_t(pixels->h);
        if (stillCopies_ && seenBefore && size <= kMaxStillPixels &&
            stillPixels_ + size <= kMaxAllStillPixels) {
            kept.pixels = pixels;
            kept.offset = SDL_Point{placed.x - to.x, placed.y - to.y};
            stillPixels_ += size;
        }
    }
    const bool drawn = blendSoftwareTurned(target, pixels, placed, tint,
                                           additive ? SoftwareBlend::Add : SoftwareBlend::Alpha);
    if (pixels != kept.pixels) SDL_FreeSurface(pixels);
    return drawn;
}

void SdlRenderer::drawSoftwareTriangles(SDL_Texture* tex, const SDL_Vertex (&v)[4]) {
    // Sheared pictures only (a turned child of a stretched parent). Two faults of SDL's software
    // renderer shape this. Its triangle filler multiplies texel coordinates by the triangle's
    // area in 32 bits, so a big picture overflows and draws garbage or crashes: the quad is cut
    // into a grid of cells small enough. And it blits an axis-aligned pair of triangles as a
    // plain rectangle, losing a quarter turn of the picture: such cells go out as fans.
    const bool quarterTurn = std::fabs(v[1].position.x - v[0].position.x) < 0.01f &&
                             std::fabs(v[3].position.y - v[0].position.y) < 0.01f;
    int tw = 1, th = 1;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    const SDL_FPoint ex{v[1].position.x - v[0].position.x, v[1].position.y - v[0].position.y};
    const SDL_FPoint ey{v[3].position.x - v[0].position.x, v[3].position.y - v[0].position.y};
    const double quadArea = std::fabs(double(ex.x) * ey.y - double(ex.y) * ey.x);
    const double load = quadArea * double(std::max(tw, th)) / (2 * kMaxTriangleLoad);
    const int n = std::clamp(int(std::ceil(std::sqrt(load))), 1, 64);

    const SDL_Color c = v[0].color;
    auto at = [&](float fx, float fy) {
        const float u = v[0].tex_coord.x + (v[1].tex_coord.x - v[0].tex_coord.x) * fx;
        const float w = v[0].tex_coord.y + (v[3].tex_coord.y - v[0].tex_coord.y) * fy;
        return SDL_Vertex{
            SDL_FPoint{v[0].position.x + ex.x * fx + ey.x * fy, v[0].position.y + ex.y * fx + ey.y * fy}, c,
            SDL_FPoint{u, w}};
    };
    vertices_.clear();
    indices_.clear();
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i)
            vertices_.push_back(at(float(i) / float(n), float(j) / float(n)));
    const int row = n + 1;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const int a = j * row + i, b = a + 1, d = a + row, e = d + 1;
            if (quarterTurn) {
                const int centre = int(vertices_.size());
                vertices_.push_back(at((float(i) + 0.5f) / float(n), (float(j) + 0.5f) / float(n)));
                for (int k : {centre, a, b, centre, b, e, centre, e, d, centre, d, a})
                    indices_.push_back(k);
            } else {
                for (int k : {a, b, e, a, e, d})
                    indices_.push_back(k);
            }
        }
    SDL_RenderGeometry(renderer_, tex, vertices_.data(), int(vertices_.size()), indices_.data(),
                       int(indices_.size()));
}

void SdlRenderer::drawOutline(const Rect& area, const Transform& nodeToOutput) {
    const SDL_Color none{};
    SDL_Vertex v[4] = {vertex(nodeToOutput, {area.minX(), area.maxY()}, none, 0, 0),
                       vertex(nodeToOutput, {area.maxX(), area.maxY()}, none, 1, 0),
                       vertex(nodeToOutput, {area.maxX(), area.minY()}, none, 1, 1),
                       vertex(nodeToOutput, {area.minX(), area.minY()}, none, 0, 1)};
    if (!clipToOutput(v, outW_, outH_)) return;
    clearIfPending();
    SDL_FPoint p[5];
    for (int i = 0; i < 5; ++i)
        p[i] = v[i % 4].position;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, kPlaceholderInk.r, kPlaceholderInk.g, kPlaceholderInk.b, 255);
    SDL_RenderDrawLinesF(renderer_, p, 5);
}

void SdlRenderer::drawPicture(const std::string& picture, const Rect& area, const Rect& source,
                              const Transform& nodeToWorld, Color3 color, std::uint8_t opacity, bool flipX) {
    if (area.isEmpty() || opacity == 0) return;
    const Transform toOutput = canvasToOutput() * nodeToWorld;
    if (const Picture* pic = texture(picture)) {
        SDL_Texture* tex = pic->texture;
        SDL_SetTextureBlendMode(tex,
                                pic->opaque && opacity == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        float u0 = source.minX(), u1 = source.maxX();
        // A flipped picture mirrors within the whole picture, so a partly shown one (a progress
        // bar) shows the mirrored part.
        if (flipX) u0 = 1 - u0, u1 = 1 - u1;
        drawQuad(tex, area, u0, source.minY(), u1, source.maxY(), toOutput, color, opacity);
        return;
    }
    drawQuad(placeholder(), area, 0, 0, 1, 1, toOutput, Color3{}, 255);
    drawOutline(area, toOutput);
}

const SdlRenderer::TextTexture* SdlRenderer::textTexture(const TextBlock& text) {
    const std::string key = textKey(text);
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    Director& d = Director::instance();
    TTF_Font* font = d.fonts().get(d.resourceDir(), text.font, int(text.fontSize));
    if (!font) {
        if (firstReport("font " + text.font)) log("no font for %s", text.font.c_str());
        return nullptr;
    }
    const int w = std::clamp(int(std::ceil(text.box.width)), 1, 4096);
    const int h = std::clamp(int(std::ceil(text.box.height)), 1, 4096);
    const std::vector<std::string> lines =
        text.wrap ? wrapText(font, text.text, int(text.box.width)) : splitLines(text.text);

    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!canvas) return nullptr;
    // Drawn white and tinted when drawn, so a colour or fade change needs no new texture.
    const SDL_Color white{255, 255, 255, 255};
    const int skip = TTF_FontLineSkip(font);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int top = int(i) * skip;
        if (top >= h) break;
        if (lines[i].empty()) continue;
        SDL_Surface* line = TTF_RenderUTF8_Blended(font, lines[i].c_str(), white);
        if (!line) continue;
        int x = 0;
        if (text.align == TextAlign::Center) x = (w - line->w) / 2;
        if (text.align == TextAlign::Right) x = w - line->w;
        SDL_Rect at{x, top, line->w, line->h};
        SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(line, nullptr, canvas, &at);
        SDL_FreeSurface(line);
    }
    TextTexture made;
    made.texture = makeTexture(canvas);
    made.width = w;
    made.height = h;
    made.lastUsed = frame_;
    SDL_FreeSurface(canvas);
    if (!made.texture) return nullptr;
    SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(made.texture, SDL_ScaleMode(scaleMode()));
    return &texts_.emplace(key, made).first->second;
}

void SdlRenderer::drawText(const TextBlock& text, const Transform& nodeToWorld) {
    if (text.text.empty() || text.opacity == 0 || text.box.width <= 0 || text.box.height <= 0) return;
    const TextTexture* t = textTexture(text);
    if (!t) return;
    // The texture hangs from the top of the box, one texture pixel a design unit.
    const Rect area{0, text.box.height - float(t->height), float(t->width), float(t->height)};
    drawQuad(t->texture, area, 0, 0, 1, 1, canvasToOutput() * nodeToWorld, text.color, text.opacity);
}

void SdlRenderer::drawParticles(const std::string& picture, const std::vector<ParticleQuad>& particles,
                                bool additive, const Transform& nodeToWorld, std::uint8_t opacity) {
    if (particles.empty() || opacity == 0) return;
    clearIfPending();
    const Picture* pic = texture(picture);
    SDL_Texture* tex = pic ? pic->texture : placeholder();
    const Transform toOutput = canvasToOutput() * nodeToWorld;
    SDL_SetTextureBlendMode(tex, additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    // Turned particles go to our copy of the software triangle filler, which draws the same
    // pixels several times faster; the rest (and every particle on a graphics card) to SDL.
    SDL_Surface* direct = software_ && pic ? directTarget() : nullptr;
    SDL_Surface* texels = direct ? viewOf(tex) : nullptr;
    const SoftwareBlend blend = additive ? SoftwareBlend::Add : SoftwareBlend::Alpha;
    vertices_.clear();
    indices_.clear();
    auto sendToSdl = [&] {
        if (vertices_.empty()) return;
        SDL_RenderGeometry(renderer_, tex, vertices_.data(), int(vertices_.size()), indices_.data(),
                           int(indices_.size()));
        vertices_.clear();
        indices_.clear();
    };
    // While one particle is drawn, the pixels under the next are fetched.
    const float reach =
        1.415f *
        (std::fabs(toOutput.a) + std::fabs(toOutput.b) + std::fabs(toOutput.c) + std::fabs(toOutput.d)) / 2;
    auto fetchUnder = [&](const ParticleQuad& q) {
        const Vec2 centre = toOutput.apply(q.position);
        const float extent = q.size / 2 * reach;
        if (!(extent > 0 && extent < 512) || !std::isfinite(centre.x) || !std::isfinite(centre.y)) return;
        prefetchSoftwareArea(direct, SDL_Rect{int(centre.x - extent), int(centre.y - extent),
                                              int(2 * extent) + 2, int(2 * extent) + 2});
    };
    for (std::size_t i = 0; i < particles.size(); ++i) {
        const ParticleQuad& q = particles[i];
        if (texels && i + 1 < particles.size()) fetchUnder(particles[i + 1]);
        if (!(q.size > 0)) continue;
        const float half = q.size / 2;
        const Transform local =
            toOutput * Transform::translation(q.position.x, q.position.y) * Transform::rotation(q.rotation);
        const SDL_Color c{unitToByte(q.color.r), unitToByte(q.color.g), unitToByte(q.color.b),
                          std::uint8_t(unitToByte(q.color.a) * opacity / 255)};
        if (c.a == 0) continue;
        SDL_Vertex corners[4] = {vertex(local, {-half, half}, c, 0, 0), vertex(local, {half, half}, c, 1, 0),
                                 vertex(local, {half, -half}, c, 1, 1),
                                 vertex(local, {-half, -half}, c, 0, 1)};
        if (!clipToOutput(corners, outW_, outH_)) continue;
        const float turn = std::fmod(std::fabs(q.rotation), 360.0f);
        const bool quarterTurn = turn == 90 || turn == 180 || turn == 270;
        // SDL blits a quad whose edges lie along the axes as a rectangle: leave those to it.
        const bool upright = (corners[0].position.x == corners[3].position.x &&
                              corners[0].position.y == corners[1].position.y) ||
                             (corners[0].position.y == corners[3].position.y &&
                              corners[0].position.x == corners[1].position.x);
        if (texels && upright && !quarterTurn && exactRectangle(corners)) {
            // SDL copies it as a stretched, tinted rectangle; so do we, in the order it comes.
            sendToSdl();
            if (drawScaled(tex, corners)) continue;
        }
        if (texels && !quarterTurn && !upright) {
            sendToSdl();
            SDL_RenderFlush(renderer_);
            const SDL_Vertex first[3] = {corners[0], corners[1], corners[2]};
            const SDL_Vertex second[3] = {corners[0], corners[2], corners[3]};
            if (drawSoftwareTriangle(direct, texels, first, blend) &&
                drawSoftwareTriangle(direct, texels, second, blend))
                continue;
            texels = nullptr; // a pixel format it does not know: SDL draws from here on
        }
        const int base = int(vertices_.size());
        vertices_.insert(vertices_.end(), std::begin(corners), std::end(corners));
        if (software_ && quarterTurn) {
            // The software renderer would blit this one unturned (see drawSoftwareTriangles).
            const SDL_FPoint mid{(corners[0].position.x + corners[2].position.x) / 2,
                                 (corners[0].position.y + corners[2].position.y) / 2};
            const SDL_FPoint uv{(corners[0].tex_coord.x + corners[2].tex_coord.x) / 2,
                                (corners[0].tex_coord.y + corners[2].tex_coord.y) / 2};
            vertices_.push_back(SDL_Vertex{mid, c, uv});
            for (int i : {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0})
                indices_.push_back(base + i);
        } else {
            for (int i : {0, 1, 2, 0, 2, 3})
                indices_.push_back(base + i);
        }
    }
    sendToSdl();
}

SDL_Surface* SdlRenderer::directTarget() {
    if (!directDrawing_ || SDL_GetRenderTarget(renderer_)) return nullptr;
    if (surface_) return surface_;
    return window_ ? SDL_GetWindowSurface(window_) : nullptr;
}

void SdlRenderer::setDirectDrawing(bool on) {
    directDrawing_ = on;
}


bool SdlRenderer::savePng(const std::filesystem::path& path) {
    SDL_RenderFlush(renderer_);
    if (surface_) return IMG_SavePNG(surface_, path.c_str()) == 0;
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, outW_, outH_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) return false;
    bool ok =
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0 &&
        IMG_SavePNG(shot, path.c_str()) == 0;
    SDL_FreeSurface(shot);
    return ok;
}

} // namespace engine
