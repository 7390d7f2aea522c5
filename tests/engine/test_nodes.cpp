// Node placement: transforms, bounding boxes, layers placed by their corner, z-order, dump.
#include "engine/Director.h"
#include "engine/Harness.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TreeDump.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
// Compares each coordinate on its own, within 0.01, so float rounding in rotations and scales does
// not fail a test.
void expectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 0.01f);
    EXPECT_NEAR(a.y, b.y, 0.01f);
}
} // namespace

TEST(Nodes, BoundingBoxThroughAnchorScaleAndRotation) {
    Harness h{{}};
    Node* n = Node::create();
    n->setContentSize({100, 50});
    n->setPosition({200, 100});
    // The position is where the anchor sits, and the default anchor is the middle: 200 - 100/2 =
    // 150 and 100 - 50/2 = 75.
    EXPECT_EQ(n->boundingBox(), (Rect{150, 75, 100, 50}));
    n->setScale(2, 0.5f);
    // Scaling happens about the anchor: the width becomes 200 and the height 25, so the corner
    // moves to 200 - 100 = 100 and 100 - 12.5 = 87.5.
    EXPECT_EQ(n->boundingBox(), (Rect{100, 87.5f, 200, 25}));
    n->setScale(1);
    n->setRotation(90);
    // A quarter turn swaps the extents, 100x50 to 50x100. The size is compared with a tolerance
    // because the box comes from rotated corners.
    const Rect r = n->boundingBox();
    EXPECT_NEAR(r.size.width, 50, 0.01);
    EXPECT_NEAR(r.size.height, 100, 0.01);
    n->setScale(0);
    EXPECT_TRUE(n->boundingBox().isEmpty());
    // The node's position (200, 100) lies inside this rectangle, yet an empty box must meet
    // nothing.
    EXPECT_FALSE(n->boundingBox().intersects(Rect{0, 0, 1000, 1000}));
}

TEST(Nodes, ClosedRectanglesTouchAtTheirEdges) {
    // The two share just the corner (10, 10), which is enough; the next pair is 0.01 apart and is
    // not.
    EXPECT_TRUE((Rect{0, 0, 10, 10}).intersects(Rect{10, 10, 5, 5}));
    EXPECT_FALSE((Rect{0, 0, 10, 10}).intersects(Rect{10.01f, 0, 5, 5}));
    EXPECT_TRUE((Rect{0, 0, 10, 10}).contains({10, 0}));
}

TEST(Nodes, RotationIsClockwise) {
    Harness h{{}};
    Node* parent = Node::create();
    parent->setRotation(90);
    Node* child = Node::create();
    child->setPosition({10, 0});
    parent->addChild(child);
    // With y pointing up, a clockwise quarter turn carries +x onto -y, so (10, 0) lands on (0,
    // -10). The next check takes the same point back through the inverse.
    expectNear(child->convertToWorldSpace({0, 0}), {0, -10});
    expectNear(parent->convertToNodeSpace({0, -10}), {10, 0});
}

TEST(Nodes, LayerScalesAboutTheCanvasCentre) {
    Harness h{{}};
    Layer* layer = Layer::create();
    layer->setScaleX(0.9f);
    Node* button = Node::create();
    button->setPosition({975, 700});
    layer->addChild(button);
    // The canvas centre is x = 512, so the button lands at 512 + (975 - 512) * 0.9 = 928.7. Its y
    // is unchanged because x alone is scaled.
    expectNear(button->convertToWorldSpace({0, 0}), {928.7f, 700});
}

TEST(Nodes, SceneAnchoredAtTheTopKeepsItsTopEdge) {
    Harness h{{}};
    Scene* scene = Scene::create();
    scene->setAnchorPoint({0.5f, 1.0f});
    scene->setScale(1, 0.91f);
    // The anchor at height 1 makes y = 768 the fixed point of the scale; the bottom edge rises to
    // 768 - 698.88 = 69.12.
    expectNear(scene->convertToWorldSpace({0, 768}), {0, 768});
    expectNear(scene->convertToWorldSpace({0, 0}), {0, 768 - 0.91f * 768});
}

TEST(Nodes, MenuItemsLiveInTheMenusSpace) {
    Harness h{{}};
    auto* item = MenuItemImage::create("missing.png", "missing.png");
    Menu* centred = Menu::create({item});
    expectNear(item->convertToWorldSpace({32, 32}), {512, 384});
    // Moving the menu alone must carry the item along, since the item's own position is untouched.
    centred->setPosition({222, 194});
    expectNear(item->convertToWorldSpace({32, 32}), {222, 194});
}

TEST(Nodes, ZOrderOverTheFullRangeThenInsertionOrder) {
    Harness h{{}};
    Node* root = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    // The distance between this value and the next is 3852516352, too big for an int, so ordering
    // by subtraction would overflow. The minimum is spelled as a difference because 2147483648
    // does not fit an int literal.
    root->addChild(a, 1705032704);
    root->addChild(b, -2147483647 - 1);
    root->addChild(c, 0);
    root->addChild(d, 0);
    EXPECT_EQ(root->children(), (std::vector<Node*>{b, c, d, a}));
    // A later change of z must reorder the parent's list as well, not just the order at insertion.
    b->setZOrder(2147483647);
    EXPECT_EQ(root->children().back(), b);
}

TEST(Nodes, ReplacingAPictureTakesItsSize) {
    Harness h{{QUORVEX_TEST_DATA}};
    Sprite* s = Sprite::create("red-16x8.png");
    EXPECT_EQ(s->contentSize(), (Size{16, 8}));
    // A picture that cannot be found still replaces the size: the sprite takes the placeholder's
    // size and does not keep 16x8.
    s->setPicture("nowhere.png");
    EXPECT_EQ(s->contentSize(), TextureCache::kPlaceholderSize);
}

TEST(Nodes, DumpShowsNamesPicturesAndState) {
    Harness h{{QUORVEX_TEST_DATA}};
    Scene* scene = Scene::create();
    Sprite* s = Sprite::create("red-16x8.png");
    s->setName("glass");
    s->setPosition({140, 650.5f});
    s->setOpacity(150);
    scene->addChild(s, 2);
    // The text is compared exactly. A child is indented by two spaces, a name takes the place of
    // the type, and whole numbers print without a decimal point.
    EXPECT_EQ(dumpTree(*scene),
              "Scene pos=0,0 scale=1,1 rot=0 opacity=255 visible=1 z=0 actions=0\n"
              "  glass picture=red-16x8.png pos=140,650.5 scale=1,1 rot=0 opacity=150 visible=1 "
              "z=2 actions=0\n");
}
