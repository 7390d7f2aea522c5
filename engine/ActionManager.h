// Runs the actions of all nodes, frame by frame, in the order the nodes first ran one.
#pragma once

#include "engine/Action.h"

#include <memory>
#include <vector>

namespace engine {

class Node;

/// The director's list of running actions. Actions of a node that is not in the running scene
/// are paused until it enters; they die with the node.
class ActionManager {
public:
    /// Starts `action` on `target` (its clock starts on the next frame).
    Action* add(std::unique_ptr<Action> action, Node* target, bool paused);
    void remove(Action* action);
    void removeAll(Node* target);
    void removeByTag(Node* target, int tag);
    [[nodiscard]] Action* byTag(const Node* target, int tag) const;
    [[nodiscard]] int count(const Node* target) const;
    /// Running actions of every node, paused ones included (for checks that nothing piles up).
    [[nodiscard]] std::size_t totalCount() const;
    void setPaused(Node* target, bool paused);
    /// One frame for every running action.
    void update(float dt);
    void clear();

private:
    struct Entry {
        Node* target;
        std::vector<std::shared_ptr<Action>> actions;
        bool paused;
    };
    Entry* find(const Node* target);
    const Entry* find(const Node* target) const;
    void compact();

    std::vector<Entry> entries_;
    int depth_ = 0;
};

} // namespace engine
