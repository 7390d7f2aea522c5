/*
 * Turns a property-list definition into settings and runs an emitter from them. A definition is
 * loaded, checked and cached by path, then copied into each system, which applies the limits
 * again, seeds its own random stream and schedules itself for updates. Each update first emits new
 * particles, then ages and moves them all, drops the dead ones and, for a finished finite system,
 * leaves the parent. Emission fixes a particle's changes per second once, so the update only has
 * to add them up, and drawing only copies the living particles into quads.
 */
#include "engine/ParticleSystem.h"

#include "engine/Director.h"
#include "engine/PropertyList.h"
#include "engine/Trace.h"
#include "engine/Value.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>

namespace engine {

namespace {
constexpr float kRadians = 3.14159265358979f / 180.0f;

// Definitions are read once per file and run (the director's reset clears them), and so are
// their failures (empty): a broken file used by every burst of a scene is reported once, not
// read again each time.
std::map<std::filesystem::path, std::optional<ParticleSettings>>& definitionCache() {
    static std::map<std::filesystem::path, std::optional<ParticleSettings>> cache;
    return cache;
}

const char* typeName(const Value& v) {
    switch (v.type()) {
    case Value::Type::Null:
        return "nothing";
    case Value::Type::Bool:
        return "a boolean";
    case Value::Type::Int:
        return "an integer";
    case Value::Type::Real:
        return "a real";
    case Value::Type::String:
        return "a string";
    case Value::Type::Array:
        return "an array";
    case Value::Type::Dictionary:
        return "a dictionary";
    }
    return "?";
}
} // namespace

ParticleSettings ParticleSettings::fromValue(const Value& dict, std::vector<std::string>* complaints) {
    ParticleSettings s;
    auto complain = [&](const std::string& line) {
        if (complaints) complaints->push_back(line);
    };
    // A missing key falls back silently; a present but unusable one also complains. The range test
    // comes before the cast because a double beyond float's range, such as 1e300, has no defined
    // float value.
    auto num = [&](const char* key, float fallback) {
        const Value* v = dict.find(key);
        if (!v) return fallback;
        if (!v->isNumber()) {
            complain(std::string(key) + " is " + typeName(*v) + ", not a number");
            return fallback;
        }
        const double d = v->asNumber();
        if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max())) {
            complain(std::string(key) + " is " + Trace::formatNumber(d) + ", not a usable number");
            return fallback;
        }
        return float(d);
    };
    auto capped = [&](const char* key, float value, float limit) {
        if (value <= limit) return value;
        complain(std::string(key) + " " + Trace::formatNumber(value) + " is held to " +
                 Trace::formatNumber(limit));
        return limit;
    };
    if (const Value* t = dict.find("textureFileName"); t && t->isString())
        s.texture = t->asString();
    else
        complain(t ? std::string("textureFileName is ") + typeName(*t) + ", not a string"
                   : "there is no textureFileName: nothing can be drawn");
    // Capped while still a float, so the cast to int stays in range: 2.6 gives 3, 20000 gives
    // 10000 and -5 gives 0.
    s.maxParticles = int(
        std::max(0.0f, capped("maxParticles", std::round(num("maxParticles", 100)), float(kMaxParticles))));
    s.duration = num("duration", -1);
    s.radial = num("emitterType", 0) == 1;
    s.life = num("particleLifespan", 1);
    s.lifeVar = num("particleLifespanVariance", 0);
    // maxParticles and life must be read before this: the fallback rate fills the system once per
    // lifetime, so 100 particles living 2 seconds give 50 a second. A life of zero or less gives
    // 0, which avoids the division and emits nothing.
    s.emissionRate =
        capped("emissionRate", num("emissionRate", s.life > 0 ? float(s.maxParticles) / s.life : 0),
               kMaxEmissionRate);
    s.angle = num("angle", 90);
    s.angleVar = num("angleVariance", 0);
    s.speed = num("speed", 0);
    s.speedVar = num("speedVariance", 0);
    s.gravity = {num("gravityx", 0), num("gravityy", 0)};
    s.sourceVar = {num("sourcePositionVariancex", 0), num("sourcePositionVariancey", 0)};
    s.radialAccel = num("radialAcceleration", 0);
    s.radialAccelVar = num("radialAccelVariance", 0);
    s.tangentialAccel = num("tangentialAcceleration", 0);
    s.tangentialAccelVar = num("tangentialAccelVariance", 0);
    s.maxRadius = num("maxRadius", 0);
    s.maxRadiusVar = num("maxRadiusVariance", 0);
    s.minRadius = num("minRadius", 0);
    s.rotatePerSecond = num("rotatePerSecond", 0);
    s.rotatePerSecondVar = num("rotatePerSecondVariance", 0);
    s.startSize = num("startParticleSize", 10);
    s.startSizeVar = num("startParticleSizeVariance", 0);
    // Any negative end size makes emit keep the size the particle started with.
    s.endSize = num("finishParticleSize", -1);
    s.endSizeVar = num("finishParticleSizeVariance", 0);
    s.startSpin = num("rotationStart", 0);
    s.startSpinVar = num("rotationStartVariance", 0);
    s.endSpin = num("rotationEnd", 0);
    s.endSpinVar = num("rotationEndVariance", 0);
    auto color = [&](const char* prefix, Color4F fallback) {
        const std::string p = prefix;
        return Color4F{num((p + "Red").c_str(), fallback.r), num((p + "Green").c_str(), fallback.g),
                       num((p + "Blue").c_str(), fallback.b), num((p + "Alpha").c_str(), fallback.a)};
    };
    s.startColor = color("startColor", {1, 1, 1, 1});
    s.startColorVar = color("startColorVariance", {0, 0, 0, 0});
    s.endColor = color("finishColor", {1, 1, 1, 0});
    s.endColorVar = color("finishColorVariance", {0, 0, 0, 0});
    s.additive = num("blendFuncDestination", 771) == 1;
    return s;
}

ParticleSystem* ParticleSystem::create(const std::string& definitionFile) {
    return createAndInit<ParticleSystem>(definitionFile);
}

void ParticleSystem::clearDefinitions() {
    definitionCache().clear();
}

ParticleSystem* ParticleSystem::create(const ParticleSettings& settings) {
    return createAndInit<ParticleSystem>(settings);
}

bool ParticleSystem::init(const std::string& definitionFile) {
    const auto path = Director::instance().resourcePath(definitionFile);
    auto& cache = definitionCache();
    auto it = cache.find(path);
    if (it == cache.end()) {
        std::optional<ParticleSettings> read;
        try {
            const Value definition = PropertyList::loadFile(path);
            if (!definition.isDictionary())
                throw PropertyListError(path.string() + ": holds " + typeName(definition) +
                                        ", not a dictionary");
            std::vector<std::string> complaints;
            read = ParticleSettings::fromValue(definition, &complaints);
            for (const std::string& c : complaints)
                log("particle definition %s: %s", definitionFile.c_str(), c.c_str());
        } catch (const std::exception& e) {
            log("particle definition %s cannot be used: %s", definitionFile.c_str(), e.what());
        }
        it = cache.emplace(path, std::move(read)).first;
    }
    if (!it->second) return false;
    file_ = definitionFile;
    return init(*it->second);
}

bool ParticleSystem::init(const ParticleSettings& settings) {
    settings_ = settings;
    // Settings handed in directly have not passed through fromValue, so the limits are applied
    // here too.
    settings_.maxParticles = std::clamp(settings_.maxParticles, 0, ParticleSettings::kMaxParticles);
    // Written as a negated comparison so that NaN, which fails every ordered comparison, lands
    // here as well: NaN becomes 0, infinity the limit.
    if (!(settings_.emissionRate <= ParticleSettings::kMaxEmissionRate))
        settings_.emissionRate = std::isnan(settings_.emissionRate) ? 0 : ParticleSettings::kMaxEmissionRate;
    // Each system draws from its own stream, seeded by creation order, so that adding an effect
    // never shifts the game's own random draws, and runs stay repeatable.
    random_.seed(Director::instance().nextStreamSeed());
    // Reserves at most 4096 slots up front; a larger system grows its vector only when it really
    // fills.
    particles_.reserve(std::size_t(std::clamp(settings_.maxParticles, 0, 4096)));
    scheduleUpdate();
    return true;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

// Living particles are left to update, which keeps ageing them; a finite system stopped early
// therefore still removes itself once they are gone, if auto-removal is on.
void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = settings_.duration;
    emitCounter_ = 0;
}

// The order of the var calls is part of the result: each takes the next number of the stream, so
// adding, dropping or reordering one changes what is drawn after it.
void ParticleSystem::emit() {
    const ParticleSettings& s = settings_;
    Particle p{};
    // The floor keeps the divisions by life below finite when the variance takes it to zero or
    // under.
    p.life = std::max(0.0001f, var(s.life, s.lifeVar));
    p.pos = {var(0, s.sourceVar.x), var(0, s.sourceVar.y)};
    auto clamp01 = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    const Color4F c0{
        clamp01(var(s.startColor.r, s.startColorVar.r)), clamp01(var(s.startColor.g, s.startColorVar.g)),
        clamp01(var(s.startColor.b, s.startColorVar.b)), clamp01(var(s.startColor.a, s.startColorVar.a))};
    const Color4F c1{clamp01(var(s.endColor.r, s.endColorVar.r)), clamp01(var(s.endColor.g, s.endColorVar.g)),
                     clamp01(var(s.endColor.b, s.endColorVar.b)),
                     clamp01(var(s.endColor.a, s.endColorVar.a))};
    p.color = c0;
    // Changes per second that reach the end color just as life runs out: alpha going from 1 to 0
    // over 2 seconds gives -0.5.
    p.deltaColor = {(c1.r - c0.r) / p.life, (c1.g - c0.g) / p.life, (c1.b - c0.b) / p.life,
                    (c1.a - c0.a) / p.life};
    p.size = std::max(0.0f, var(s.startSize, s.startSizeVar));
    const float endSize = s.endSize < 0 ? p.size : std::max(0.0f, var(s.endSize, s.endSizeVar));
    p.deltaSize = (endSize - p.size) / p.life;
    p.rotation = var(s.startSpin, s.startSpinVar);
    p.deltaRotation = (var(s.endSpin, s.endSpinVar) - p.rotation) / p.life;
    const float a = var(s.angle, s.angleVar) * kRadians;
    if (!s.radial) {
        const float speed = var(s.speed, s.speedVar);
        p.dir = {std::cos(a) * speed, std::sin(a) * speed};
        p.radialAccel = var(s.radialAccel, s.radialAccelVar);
        p.tangentialAccel = var(s.tangentialAccel, s.tangentialAccelVar);
    } else {
        p.radius = var(s.maxRadius, s.maxRadiusVar);
        p.deltaRadius = (s.minRadius - p.radius) / p.life;
        p.angle = a;
        // Holds radians per second despite its name: the factor is applied here once, and update
        // adds the result straight to the angle.
        p.degreesPerSecond = var(s.rotatePerSecond, s.rotatePerSecondVar) * kRadians;
    }
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    const ParticleSettings& s = settings_;
    if (active_ && s.emissionRate > 0) {
        // Seconds between two particles, despite the name. At 50 a second it is 0.02, so a step of
        // 0.05 emits two and carries 0.01 over to the next update.
        const float rate = 1.0f / s.emissionRate;
        // An update that begins full collects no time; otherwise a burst would follow as soon as
        // particles died.
        if (int(particles_.size()) < s.maxParticles) emitCounter_ += dt;
        while (int(particles_.size()) < s.maxParticles && emitCounter_ > rate) {
            emit();
            emitCounter_ -= rate;
        }
        elapsed_ += dt;
        if (s.duration >= 0 && elapsed_ > s.duration) stopSystem();
    }
    // Particles emitted just above take part too, with the whole dt, so one whose life is no
    // longer than that goes before it is ever drawn.
    for (Particle& p : particles_) {
        p.life -= dt;
        if (p.life <= 0) continue;
        if (!s.radial) {
            const float len = p.pos.length();
            // Unit vector pointing away from the emitter; a particle exactly on it gets zero
            // instead of a division by zero.
            const Vec2 radial = len > 0 ? Vec2{p.pos.x / len, p.pos.y / len} : Vec2{};
            const Vec2 tangential{-radial.y, radial.x};
            const Vec2 accel = s.gravity + radial * p.radialAccel + tangential * p.tangentialAccel;
            // Velocity first, then position with the new velocity; swapping the two lines would
            // change the paths under acceleration.
            p.dir = p.dir + accel * dt;
            p.pos = p.pos + p.dir * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            // The minus signs put the particle opposite its angle: angle 0 and radius 10 give
            // (-10, 0). This overwrites the random starting position set by emit.
            p.pos = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
        }
        p.color = {p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt,
                   p.color.b + p.deltaColor.b * dt, p.color.a + p.deltaColor.a * dt};
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.life <= 0; });
    // Comes last because leaving the parent may destroy this system, so no member may be touched
    // afterwards. An endless system stays attached even after stopSystem.
    if (!active_ && particles_.empty() && autoRemove_ && s.duration >= 0 && parent()) removeFromParent(true);
}

void ParticleSystem::draw(RenderTarget& target, const Transform& nodeToWorld) {
    if (particles_.empty() || settings_.texture.empty()) return;
    quads_.clear();
    for (const Particle& p : particles_)
        quads_.push_back(ParticleQuad{p.pos, p.size, p.rotation, p.color});
    target.drawParticles(settings_.texture, quads_, settings_.additive, nodeToWorld, opacity());
}

} // namespace engine
