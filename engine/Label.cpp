#include "engine/Label.h"

#include "engine/Director.h"

namespace engine {

Label* Label::create(const std::string& text, const std::string& font, float size, Size dimensions,
                     TextAlign align) {
    return createAndInit<Label>(text, font, size, dimensions, align);
}

bool Label::init(const std::string& text, const std::string& font, float size, Size dimensions,
                 TextAlign align) {
    block_.text = text;
    block_.font = font;
    block_.fontSize = size;
    block_.align = align;
    dimensions_ = dimensions;
    relayout();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == block_.text) return;
    block_.text = text;
    relayout();
}

void Label::relayout() {
    block_.wrap = dimensions_.width > 0;
    if (block_.wrap) {
        block_.box = dimensions_;
    } else {
        Director& d = Director::instance();
        block_.box = d.fonts().measure(d.resourceDir(), block_.font, int(block_.fontSize), block_.text);
    }
    setContentSize(block_.box);
}

void Label::draw(RenderTarget& target, const Transform& nodeToWorld) {
    if (block_.text.empty()) return;
    block_.color = color();
    block_.opacity = opacity();
    target.drawText(block_, nodeToWorld);
}

} // namespace engine
