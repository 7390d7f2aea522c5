// The picture changes through a delayed one-frame animation on the target, so the change
// still happens when this action is stopped early.
#include "ImageChangeAction.h"

#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Composite.h"
#include "engine/Node.h"

std::unique_ptr<ImageChangeAction> ImageChangeAction::create(const std::string& file, float duration) {
    return std::make_unique<ImageChangeAction>(file, duration);
}

ImageChangeAction::ImageChangeAction(std::string file, float duration)
    : IntervalAction(duration), file_(std::move(file)) {}

void ImageChangeAction::startWithTarget(engine::Node* target) {
    IntervalAction::startWithTarget(target);
    target->runAction(engine::Sequence::create(engine::DelayTime::create(duration()),
                                               engine::Animate::create(engine::Animation{{file_}, 0.1f})));
}

void ImageChangeAction::update(float) {}

engine::IntervalActionPtr ImageChangeAction::cloneInterval() const {
    return create(file_, duration());
}
