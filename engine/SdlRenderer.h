// Draws the node tree with SDL_Renderer: in a window (hardware accelerated when the machine can)
// or into an off-screen software surface for screenshots and headless checks. The design canvas
// is stretched over the whole output on both axes, and every picture goes through its node's full
// affine transform as geometry, so nested rotation and non-uniform scale show as they are.
//
//   auto screen = engine::SdlRenderer::createOffscreen(1024, 768);
//   engine::Director::instance().drawScene(*screen);
//   screen->savePng("frame.png");
#pragma once

#include "engine/RenderTarget.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
struct SDL_Vertex;

namespace engine {

class SdlRenderer : public RenderTarget {
public:
    /// A renderer for a window: accelerated if possible, else SDL's software one. Null (with
    /// SDL_GetError set) when neither can be made.
    [[nodiscard]] static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window);
    /// A software renderer drawing into its own surface of `width` x `height` pixels. Needs no
    /// display. Null when the surface cannot be made.
    [[nodiscard]] static std::unique_ptr<SdlRenderer> createOffscreen(int width, int height);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    /// Clears the output to black and takes its current pixel size for the canvas stretch.
    void beginFrame() override;
    /// Shows the frame in the window; off screen, finishes drawing into the surface.
    void endFrame() override;
    void drawPicture(const std::string& picture, const Rect& area, const Rect& source,
                     const Transform& nodeToWorld, Color3 color, std::uint8_t opacity, bool flipX) override;
    void drawText(const TextBlock& text, const Transform& nodeToWorld) override;
    /// All particles of a system go out in one geometry call.
    void drawParticles(const std::string& picture, const std::vector<ParticleQuad>& particles, bool additive,
                       const Transform& nodeToWorld, std::uint8_t opacity) override;

    /// Drops every texture (pictures and text); each is loaded again when next drawn. For a lost
    /// render device, whose textures are gone.
    void reloadAll();
    /// Writes the last frame drawn as a PNG; false (with SDL_GetError set) when it cannot.
    bool savePng(const std::filesystem::path& path);
    /// The output size in pixels (the window's drawable size, or the surface's).
    [[nodiscard]] int outputWidth() const { return outW_; }
    [[nodiscard]] int outputHeight() const { return outH_; }
    /// True for the off-screen software renderer.
    [[nodiscard]] bool isOffscreen() const { return surface_ != nullptr; }
    /// Picture textures loaded so far (for tests of the cache).
    [[nodiscard]] std::size_t textureCount() const { return textures_.size(); }
    [[nodiscard]] SDL_Renderer* sdlRenderer() const { return renderer_; }

private:
    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface);

    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };

    /// A loaded picture; opaque ones (no transparent pixel) are copied rather than blended.
    struct Picture {
        SDL_Texture* texture = nullptr;
        bool opaque = false;
    };

    void updateOutputSize();
    /// The picture's texture, loaded on first use; null when it cannot be read.
    const Picture* texture(const std::string& picture);
    /// The SDL_ScaleMode for pictures: smooth on a graphics card, nearest in software.
    [[nodiscard]] int scaleMode() const;
    SDL_Texture* placeholder();
    const TextTexture* textTexture(const TextBlock& text);
    void dropTextTextures(bool all);
    /// Design units to output pixels (origin top left).
    [[nodiscard]] Transform canvasToOutput() const;
    void drawQuad(SDL_Texture* texture, const Rect& area, float u0, float v0, float u1, float v1,
                  const Transform& nodeToOutput, Color3 color, std::uint8_t opacity);
    /// A turned quad without shear as one rotated blit; false (nothing drawn) for a sheared one.
    bool drawSoftwareTurned(SDL_Texture* texture, const SDL_Vertex (&corners)[4]);
    void drawSoftwareTriangles(SDL_Texture* texture, const SDL_Vertex (&corners)[4]);
    void drawOutline(const Rect& area, const Transform& nodeToOutput);

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    bool software_ = false;
    int outW_ = 0;
    int outH_ = 0;
    std::uint64_t frame_ = 0;
    std::map<std::string, Picture> textures_;
    SDL_Texture* placeholder_ = nullptr;
    std::map<std::string, TextTexture> texts_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

} // namespace engine
