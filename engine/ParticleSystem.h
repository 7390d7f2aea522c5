// Particle effects (smoke, sparkles, bubbles, fireworks) from a property-list definition.
#pragma once

#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/RenderTarget.h"

#include <string>
#include <vector>

namespace engine {

class Value;

/// The settings of an emitter, as read from its definition file.
struct ParticleSettings {
    std::string texture;
    int maxParticles = 100;
    float duration = -1; ///< seconds of emission; -1 for endless
    bool radial = false; ///< radius emitter instead of gravity
    float emissionRate = 0;
    float angle = 90, angleVar = 0, speed = 0, speedVar = 0;
    Vec2 gravity, sourceVar;
    float radialAccel = 0, radialAccelVar = 0, tangentialAccel = 0, tangentialAccelVar = 0;
    float maxRadius = 0, maxRadiusVar = 0, minRadius = 0, rotatePerSecond = 0, rotatePerSecondVar = 0;
    float life = 1, lifeVar = 0;
    float startSize = 10, startSizeVar = 0, endSize = -1, endSizeVar = 0;
    float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;
    Color4F startColor, startColorVar{0, 0, 0, 0}, endColor, endColorVar{0, 0, 0, 0};
    bool additive = false;

    /// The most particles a system keeps alive, and the most it emits a second: far above any
    /// effect of the game, low enough that a mistyped definition cannot eat the memory.
    static constexpr int kMaxParticles = 10000;
    static constexpr float kMaxEmissionRate = 100000;

    /// Reads the settings from a definition; missing keys keep their defaults. A value that is
    /// not a finite number, or asks for more than the limits above, keeps its default or the
    /// limit, and each such value adds a line to `complaints` when given.
    [[nodiscard]] static ParticleSettings fromValue(const Value& dict,
                                                    std::vector<std::string>* complaints = nullptr);
};

/// An emitter. A finite system (duration > 0) stops emitting after its duration and, once its
/// last particle is gone, removes itself from its parent, so scenes that keep adding bursts
/// stay bounded. Particles live in the system's own space.
class ParticleSystem : public Node {
public:
    /// A running system from a definition file in the asset folder; null when the file is
    /// missing, malformed or not a dictionary. Each file is read once a run: its problems are
    /// logged the first time and a failure is remembered.
    static ParticleSystem* create(const std::string& definitionFile);
    static ParticleSystem* create(const ParticleSettings& settings);
    /// Forgets the definitions read so far (the director's reset calls it).
    static void clearDefinitions();
    using Node::init;
    bool init(const std::string& definitionFile);
    bool init(const ParticleSettings& settings);

    /// Starts (again) from nothing: emission restarts and the duration counts anew.
    void resetSystem();
    /// Stops emitting; living particles fade out on their own.
    void stopSystem();
    [[nodiscard]] bool isActive() const { return active_; }
    [[nodiscard]] int particleCount() const { return int(particles_.size()); }
    /// Replaces whether a finished finite system removes itself (default true).
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    [[nodiscard]] const ParticleSettings& settings() const { return settings_; }
    [[nodiscard]] const std::string& definitionFile() const { return file_; }
    [[nodiscard]] std::string pictureName() const override { return file_; }

    void update(float dt) override;
    void draw(RenderTarget& target, const Transform& nodeToWorld) override;

private:
    struct Particle {
        Vec2 pos, dir;
        float radialAccel, tangentialAccel;
        Color4F color, deltaColor;
        float size, deltaSize, rotation, deltaRotation, life;
        float angle, degreesPerSecond, radius, deltaRadius;
    };
    void emit();
    float var(float base, float spread) { return base + spread * (random_.next01() * 2 - 1); }

    ParticleSettings settings_;
    std::string file_;
    std::vector<Particle> particles_;
    std::vector<ParticleQuad> quads_;
    Random random_;
    float elapsed_ = 0;
    float emitCounter_ = 0;
    bool active_ = true;
    bool autoRemove_ = true;
};

} // namespace engine
