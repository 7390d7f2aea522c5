/*
 * Keeps a picture's name and the size the texture cache reports for it in step, so that drawing
 * stretches the whole picture over the node's own box.
 */
#include "engine/Sprite.h"

#include "engine/Director.h"
#include "engine/RenderTarget.h"

namespace engine {

Sprite* Sprite::create(const std::string& picture) {
    return createAndInit<Sprite>(picture);
}
Sprite* Sprite::create() {
    return createAndInit<Sprite>();
}

bool Sprite::init(const std::string& picture) {
    setPicture(picture);
    return true;
}

void Sprite::setPicture(const std::string& picture) {
    picture_ = picture;
    // An empty name is not looked up; the sprite then measures 0 by 0.
    setContentSize(picture.empty() ? Size{} : Director::instance().textureCache().get(picture).size);
}

void Sprite::draw(RenderTarget& target, const Transform& nodeToWorld) {
    if (picture_.empty()) return;
    const Size s = contentSize();
    target.drawPicture(picture_, Rect{0, 0, s.width, s.height}, Rect{0, 0, 1, 1}, nodeToWorld, color(),
                       opacity(), flipX_);
}

} // namespace engine
