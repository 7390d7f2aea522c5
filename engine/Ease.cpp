#include "engine/Ease.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kOvershoot = 1.70158f;
constexpr float kPi = 3.14159265358979f;

float bounceTime(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
} // namespace

float ease(Easing curve, float t, float period) {
    switch (curve) {
    case Easing::Linear:
    case Easing::Bounce:
    case Easing::Elastic:
        return t;
    case Easing::SineIn:
        return -std::cos(t * kPi / 2) + 1;
    case Easing::SineOut:
        return std::sin(t * kPi / 2);
    case Easing::ExponentialOut:
        return t >= 1 ? 1 : -std::pow(2.0f, -10 * t) + 1;
    case Easing::BackIn:
        return t * t * ((kOvershoot + 1) * t - kOvershoot);
    case Easing::BackOut: {
        const float u = t - 1;
        return u * u * ((kOvershoot + 1) * u + kOvershoot) + 1;
    }
    case Easing::BackInOut: {
        const float s = kOvershoot * 1.525f;
        float u = t * 2;
        if (u < 1) return (u * u * ((s + 1) * u - s)) / 2;
        u -= 2;
        return (u * u * ((s + 1) * u + s)) / 2 + 1;
    }
    case Easing::BounceIn:
        return 1 - bounceTime(1 - t);
    case Easing::BounceOut:
        return bounceTime(t);
    case Easing::ElasticIn: {
        if (t <= 0 || t >= 1) return t;
        const float s = period / 4;
        const float u = t - 1;
        return -std::pow(2.0f, 10 * u) * std::sin((u - s) * kPi * 2 / period);
    }
    case Easing::ElasticOut: {
        if (t <= 0 || t >= 1) return t;
        const float s = period / 4;
        return std::pow(2.0f, -10 * t) * std::sin((t - s) * kPi * 2 / period) + 1;
    }
    case Easing::ElasticInOut: {
        if (t <= 0 || t >= 1) return t;
        const float s = period / 4;
        const float u = t * 2 - 1;
        if (u < 0) return -0.5f * std::pow(2.0f, 10 * u) * std::sin((u - s) * kPi * 2 / period);
        return std::pow(2.0f, -10 * u) * std::sin((u - s) * kPi * 2 / period) * 0.5f + 1;
    }
    }
    return t;
}

std::unique_ptr<Ease> Ease::create(Easing curve, IntervalActionPtr inner, float period) {
    return std::make_unique<Ease>(curve, std::move(inner), period);
}

Ease::Ease(Easing curve, IntervalActionPtr inner, float period)
    : IntervalAction(inner->duration()), curve_(curve), inner_(std::move(inner)), period_(period) {}

void Ease::startWithTarget(Node* t) {
    IntervalAction::startWithTarget(t);
    inner_->startWithTarget(t);
}

void Ease::update(float t) {
    // Every curve ends at 1; computed, some end a rounding step away from it.
    inner_->update(t == 1.0f ? 1.0f : ease(curve_, t, period_));
}

void Ease::stop() {
    inner_->stop();
    IntervalAction::stop();
}

IntervalActionPtr Ease::cloneInterval() const {
    return create(curve_, inner_->cloneInterval(), period_);
}

} // namespace engine
