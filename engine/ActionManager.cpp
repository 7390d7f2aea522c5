/*
 * Groups actions by target node and steps them once per frame. A step may call back in here to add
 * or remove actions, so a removal during an update only empties a slot or clears an entry's
 * target, and the loops skip both. The vectors shrink in compact(), which runs only when depth_ is
 * back to 0, so the indices held by update() stay valid.
 */
#include "engine/ActionManager.h"

#include "engine/Node.h"

#include <algorithm>

namespace engine {

ActionManager::Entry* ActionManager::find(const Node* target) {
    for (Entry& e : entries_)
        if (e.target == target) return &e;
    return nullptr;
}

const ActionManager::Entry* ActionManager::find(const Node* target) const {
    for (const Entry& e : entries_)
        if (e.target == target) return &e;
    return nullptr;
}

// For a node that already has an entry, `paused` is ignored and the entry keeps its own flag. A
// null action or target gives null.
Action* ActionManager::add(std::unique_ptr<Action> action, Node* target, bool paused) {
    if (!action || !target) return nullptr;
    Entry* e = find(target);
    if (!e) {
        entries_.push_back(Entry{target, {}, paused});
        e = &entries_.back();
    }
    std::shared_ptr<Action> shared(std::move(action));
    shared->startWithTarget(target);
    e->actions.push_back(shared);
    return shared.get();
}

void ActionManager::remove(Action* action) {
    for (Entry& e : entries_)
        for (auto& a : e.actions)
            if (a.get() == action) {
                a->stop();
                a.reset();
            }
    if (depth_ == 0) compact();
}

void ActionManager::removeAll(Node* target) {
    if (Entry* e = find(target)) {
        // Keep the actions alive while they stop: a stop may run game code.
        auto doomed = e->actions;
        for (auto& a : e->actions)
            a.reset();
        for (auto& a : doomed)
            if (a) a->stop();
        e->target = nullptr;
    }
    if (depth_ == 0) compact();
}

// Removes only the first match; later actions with the same tag keep running.
void ActionManager::removeByTag(Node* target, int tag) {
    if (Entry* e = find(target))
        for (auto& a : e->actions)
            if (a && a->tag() == tag) {
                auto keep = a;
                a.reset();
                keep->stop();
                break;
            }
    if (depth_ == 0) compact();
}

Action* ActionManager::byTag(const Node* target, int tag) const {
    if (const Entry* e = find(target))
        for (const auto& a : e->actions)
            if (a && a->tag() == tag) return a.get();
    return nullptr;
}

int ActionManager::count(const Node* target) const {
    const Entry* e = find(target);
    if (!e) return 0;
    return int(
        std::count_if(e->actions.begin(), e->actions.end(), [](const auto& a) { return a != nullptr; }));
}

// The flag lives in the entry, so this does nothing for a node with no actions, and the flag is
// lost once compact() drops the entry.
void ActionManager::setPaused(Node* target, bool paused) {
    if (Entry* e = find(target)) e->paused = paused;
}

void ActionManager::update(float dt) {
    // A counter rather than a flag, so that an update nested in a step leaves compacting to the
    // outermost one.
    ++depth_;
    const std::size_t entryCount = entries_.size();
    for (std::size_t i = 0; i < entryCount; ++i) {
        if (!entries_[i].target || entries_[i].paused) continue;
        Node* target = entries_[i].target;
        RefGuard keep(target);
        // Actions started during this frame take their first step on the next one.
        const std::size_t actionCount = entries_[i].actions.size();
        for (std::size_t k = 0; k < actionCount; ++k) {
            // This copy keeps the action alive if its own step empties the slot.
            std::shared_ptr<Action> action = entries_[i].actions[k];
            if (!action) continue;
            action->step(dt);
            // The step may have stopped it, or all of the node's actions, or the node itself.
            if (!entries_[i].target || entries_[i].actions[k] != action) continue;
            if (action->isDone()) {
                // Emptied before stop(), so a removal made from within stop() cannot find the
                // action and stop it twice.
                entries_[i].actions[k].reset();
                action->stop();
            }
        }
    }
    --depth_;
    if (depth_ == 0) compact();
}

void ActionManager::compact() {
    for (Entry& e : entries_)
        std::erase_if(e.actions, [](const auto& a) { return a == nullptr; });
    std::erase_if(entries_, [](const Entry& e) { return e.target == nullptr || e.actions.empty(); });
}

// Unlike removeAll(), this drops the actions without calling stop(), so nothing a stop would
// restore is restored.
void ActionManager::clear() {
    for (Entry& e : entries_) {
        for (auto& a : e.actions)
            a.reset();
        e.target = nullptr;
    }
    if (depth_ == 0) compact();
}

std::size_t ActionManager::totalCount() const {
    std::size_t n = 0;
    for (const Entry& e : entries_)
        for (const auto& a : e.actions)
            n += a ? 1 : 0;
    return n;
}

} // namespace engine
