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

#include <SDL_rect.h>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
struct SDL_Vertex;

namespace engine {

/// Which renderer a window draws with. `Auto` takes the graphics card when the machine has a
/// real one, and SDL's software renderer on a software GL (llvmpipe, softpipe) or none.
enum class RendererChoice { Auto, Gpu, Software };

class SdlRenderer : public RenderTarget {
public:
    /// Settles `Auto` without loading GL: `Gpu` when a graphics card's render node is present
    /// and nothing asks for software GL, else `Software`. `why` says what decided it.
    [[nodiscard]] static RendererChoice resolve(RendererChoice choice, std::string& why);
    /// Must come before the window is made: a software renderer then draws into the window's own
    /// surface, with no GL behind it.
    static void prepareWindowing(RendererChoice resolved);
    /// A renderer for a window as `choice` resolves: accelerated for `Gpu` (for `Auto`, only if GL
    /// turns out not to be a software one), else SDL's software renderer. The choice and its reason
    /// are logged once. Null (with SDL_GetError set) when no renderer can be made.
    [[nodiscard]] static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window,
                                                                      RendererChoice choice = RendererChoice::Auto);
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
    /// True when SDL's software renderer draws (off screen, or a window without a graphics card).
    [[nodiscard]] bool isSoftware() const { return software_; }
    /// Whether the software renderer draws pictures that hold still while scaled, tinted, faded or
    /// mirrored from copies made at that scale, tint and fade (default on). The frames look the
    /// same either way; the copies make them several times cheaper.
    void setStillCopies(bool on);
    /// Whether the software renderer draws turned particles itself, straight into its output
    /// (default on), rather than through SDL; the pixels are the same either way.
    void setDirectDrawing(bool on);
    /// Still copies kept now (for tests of the cache).
    [[nodiscard]] std::size_t stillCopyCount() const;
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
    /// The surface the software renderer draws into, for drawing into it directly; null on a
    /// graphics card, while a copy is being made, or when direct drawing is off.
    SDL_Surface* directTarget();
    /// A texture from ARGB8888 pixels; in software, one whose pixels our own drawing reads too.
    SDL_Texture* makeTexture(SDL_Surface* argb);
    /// The pixels of a texture made by makeTexture in software; null otherwise.
    [[nodiscard]] SDL_Surface* viewOf(SDL_Texture* texture) const;
    void destroyTexture(SDL_Texture* texture);
    /// An upright, untinted, unfaded picture at its own size, blended by us; false when it is not
    /// one (or cannot be), with nothing drawn.
    bool drawPlain(SDL_Texture* texture, const SDL_Vertex (&corners)[4]);
    /// A picture all of one colour (a dimming veil), at any scale, tint and fade, blended by us;
    /// false when it is not one (or cannot be), with nothing drawn.
    bool drawUniform(SDL_Texture* texture, const SDL_Vertex (&corners)[4]);
    /// An upright picture or unturned particle stretched, tinted or faded (a pulse, a fade-in),
    /// blended or added as light by us as SDL's copy of a rectangle would; false when it is not
    /// one (or cannot be), with nothing drawn.
    bool drawScaled(SDL_Texture* texture, const SDL_Vertex (&corners)[4]);
    /// Blends `src` of the texture at its own size with its top left at `dst`'s, as SDL's copy
    /// would; false when our blender cannot, with nothing drawn.
    bool blendDirect(SDL_Texture* texture, SDL_Rect src, const SDL_FRect& dst);
    /// Clears the output to black if the frame has not been cleared or covered yet.
    void clearIfPending();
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
    /// An upright quad drawn from its still copy: made once the same picture, size, tint, fade and
    /// mirroring come a second frame running. False (nothing drawn) when it has no copy yet.
    bool drawStill(SDL_Texture* texture, const SDL_Vertex (&corners)[4]);
    /// Forgets the still copies of one texture (all when null), before it is destroyed.
    void dropStills(SDL_Texture* of);
    /// Forgets copies no longer drawn, and sightings that did not come again.
    void dropStaleStills();
    /// A turned quad without shear as one rotated blit; false (nothing drawn) for a sheared one.
    bool drawSoftwareTurned(SDL_Texture* texture, const SDL_Vertex (&corners)[4]);
    void drawSoftwareTriangles(SDL_Texture* texture, const SDL_Vertex (&corners)[4]);
    void drawOutline(const Rect& area, const Transform& nodeToOutput);

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Window* window_ = nullptr;
    bool software_ = false;
    int outW_ = 0;
    int outH_ = 0;
    std::uint64_t frame_ = 0;
    std::map<std::string, Picture> textures_;
    SDL_Texture* placeholder_ = nullptr;
    std::map<std::string, TextTexture> texts_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;

    struct StillKey {
        SDL_Texture* texture = nullptr;
        int sx = 0, sy = 0, sw = 0, sh = 0;
        int width = 0, height = 0;
        std::uint32_t modulation = 0;
        int flip = 0;
        auto operator<=>(const StillKey&) const = default;
    };
    /// A still copy, or only a sighting (no copy yet) of a quad drawn once.
    struct StillCopy {
        SDL_Texture* copy = nullptr;
        std::uint64_t lastUsed = 0;
    };
    std::map<StillKey, StillCopy> stills_;
    /// A turned picture as SDL turns it (in software), kept while it holds still: the same part,
    /// size, angle and mirroring a second frame running (a wire laid at a slant, a tilted plug).
    struct TurnedKey {
        SDL_Texture* texture = nullptr;
        int sx = 0, sy = 0, sw = 0, sh = 0;
        int width = 0, height = 0;
        double angle = 0;
        float centreX = 0, centreY = 0;
        int flip = 0;
        auto operator<=>(const TurnedKey&) const = default;
    };
    struct TurnedCopy {
        SDL_Surface* pixels = nullptr;
        /// Where it goes from the corner of the rectangle it is turned in.
        SDL_Point offset{};
        std::uint64_t lastUsed = 0;
    };
    std::map<TurnedKey, TurnedCopy> turned_;
    void forgetTurned(std::map<TurnedKey, TurnedCopy>::iterator it);
    /// Draws a turned picture from its kept copy, or turns it (keeping the copy when it holds
    /// still); false when our blender cannot, with nothing drawn.
    bool drawTurnedCopy(SDL_Surface* target, SDL_Texture* texture, SDL_Surface* picture, SDL_Rect part,
                        SDL_Rect to, double angle, SDL_FPoint centre, int flip, SDL_Color tint,
                        bool additive);
    std::size_t stillPixels_ = 0;
    bool stillCopies_ = true;
    bool clearPending_ = false;
    bool directDrawing_ = true;
    std::map<SDL_Texture*, SDL_Surface*> views_;
    /// The colour of each software texture that is all one colour.
    std::map<SDL_Texture*, std::uint32_t> uniform_;
};

} // namespace engine
