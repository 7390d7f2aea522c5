// A timed action that shows another picture on its sprite once its time is over (a jug set
// upright, a bottle tipped): the swap is a one-frame animation run after a delay.
#pragma once

#include "engine/Action.h"

#include <memory>
#include <string>

class ImageChangeAction : public engine::IntervalAction {
public:
    /// An action of `duration` seconds (default 0: the picture changes on the first frame).
    static std::unique_ptr<ImageChangeAction> create(const std::string& file, float duration = 0);
    ImageChangeAction(std::string file, float duration);

    /// Starts the interval and hands the target a delayed one-frame animation of the picture;
    /// stopping this action later does not cancel that change.
    void startWithTarget(engine::Node* target) override;
    void update(float t) override;
    [[nodiscard]] engine::IntervalActionPtr cloneInterval() const override;
    /// The picture shown at the end.
    [[nodiscard]] const std::string& file() const { return file_; }

private:
    std::string file_;
};
