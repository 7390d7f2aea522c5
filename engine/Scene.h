// The root of what is shown: the director runs one scene at a time.
#pragma once

#include "engine/Node.h"

namespace engine {

/// A scene has the canvas size and is placed by its lower-left corner at (0, 0).
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

} // namespace engine
