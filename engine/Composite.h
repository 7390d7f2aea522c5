// Actions made of actions: one after another, together, a number of times, forever.
//
//   node->runAction(engine::RepeatForever::create(engine::Sequence::create(
//       engine::DelayTime::create(1.0f), engine::CallFunc::create([] { /* ... */ }))));
#pragma once

#include "engine/Action.h"

#include <vector>

namespace engine {

/// The actions given, in order, as one list (what `Sequence` and `Spawn` are made of).
template <class... A> std::vector<IntervalActionPtr> actionList(A&&... parts) {
    std::vector<IntervalActionPtr> list;
    (list.push_back(IntervalActionPtr(std::forward<A>(parts))), ...);
    return list;
}

/// Runs its parts one after the other; lasts as long as their sum.
class Sequence : public IntervalAction {
public:
    template <class... A> static std::unique_ptr<Sequence> create(A&&... parts) {
        return create(actionList(std::forward<A>(parts)...));
    }
    static std::unique_ptr<Sequence> create(std::vector<IntervalActionPtr> parts);
    explicit Sequence(std::vector<IntervalActionPtr> parts);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    void stop() override;
    [[nodiscard]] IntervalActionPtr cloneInterval() const override;

private:
    std::vector<IntervalActionPtr> parts_;
    std::vector<double> ends_;
    std::size_t current_ = 0;
    bool currentStarted_ = false;
};

/// Runs its parts together; lasts as long as the longest.
class Spawn : public IntervalAction {
public:
    template <class... A> static std::unique_ptr<Spawn> create(A&&... parts) {
        return create(actionList(std::forward<A>(parts)...));
    }
    static std::unique_ptr<Spawn> create(std::vector<IntervalActionPtr> parts);
    explicit Spawn(std::vector<IntervalActionPtr> parts);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    void stop() override;
    [[nodiscard]] IntervalActionPtr cloneInterval() const override;

private:
    std::vector<IntervalActionPtr> parts_;
    std::vector<bool> finished_;
};

/// Runs an action `times` times in a row.
class Repeat : public IntervalAction {
public:
    static std::unique_ptr<Repeat> create(IntervalActionPtr inner, unsigned times);
    Repeat(IntervalActionPtr inner, unsigned times);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    void stop() override;
    [[nodiscard]] IntervalActionPtr cloneInterval() const override;

private:
    IntervalActionPtr inner_;
    unsigned times_;
    unsigned done_ = 0;
    bool innerRunning_ = false;
};

/// Runs an action again and again until stopped; never done.
class RepeatForever : public Action {
public:
    static std::unique_ptr<RepeatForever> create(IntervalActionPtr inner);
    explicit RepeatForever(IntervalActionPtr inner) : inner_(std::move(inner)) {}
    void startWithTarget(Node* t) override;
    void step(float dt) override;
    void stop() override;
    [[nodiscard]] bool isDone() const override { return false; }
    [[nodiscard]] std::unique_ptr<Action> clone() const override;

private:
    IntervalActionPtr inner_;
};

} // namespace engine
