// A picture on the canvas. Its content size is the picture's size, so it is also its hit box.
#pragma once

#include "engine/Node.h"

namespace engine {

class Sprite : public Node {
public:
    /// A sprite showing a picture file (a missing file shows a placeholder).
    static Sprite* create(const std::string& picture);
    /// A sprite with no picture (size 0, draws nothing).
    static Sprite* create();
    using Node::init;
    bool init(const std::string& picture);

    /// Replaces the picture; the sprite takes the new picture's size.
    void setPicture(const std::string& picture);
    [[nodiscard]] const std::string& picture() const { return picture_; }
    [[nodiscard]] std::string pictureName() const override { return picture_; }
    /// Mirrors the picture left to right (default false); the box does not change.
    void setFlipX(bool flip) { flipX_ = flip; }
    [[nodiscard]] bool isFlipX() const { return flipX_; }

    void draw(RenderTarget& target, const Transform& nodeToWorld) override;

private:
    std::string picture_;
    bool flipX_ = false;
};

} // namespace engine
