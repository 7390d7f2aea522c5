// Text on the canvas in a TrueType font.
#pragma once

#include "engine/Node.h"
#include "engine/RenderTarget.h"

namespace engine {

/// A text label. With dimensions it wraps its words within them and that box is its content
/// size; without, its content size is the measured text.
class Label : public Node {
public:
    static Label* create(const std::string& text, const std::string& font, float size, Size dimensions = {},
                         TextAlign align = TextAlign::Left);
    using Node::init;
    bool init(const std::string& text, const std::string& font, float size, Size dimensions, TextAlign align);

    /// Replaces the text.
    void setString(const std::string& text);
    [[nodiscard]] const std::string& string() const { return block_.text; }
    [[nodiscard]] const std::string& fontName() const { return block_.font; }
    [[nodiscard]] float fontSize() const { return block_.fontSize; }
    [[nodiscard]] Size dimensions() const { return dimensions_; }
    [[nodiscard]] TextAlign alignment() const { return block_.align; }

    void draw(RenderTarget& target, const Transform& nodeToWorld) override;

private:
    void relayout();

    TextBlock block_;
    Size dimensions_;
};

} // namespace engine
