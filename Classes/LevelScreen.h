// The experiment list: twelve buttons on a paged strip; experiments up to the stored progress
// open their instruction, later ones are dimmed and do nothing.
#pragma once

#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "engine/Ref.h"
#include "engine/Scene.h"

#include <array>
#include <vector>

namespace engine {
class Label;
class Menu;
class MenuItem;
class MenuItemImage;
class Sprite;
class Touch;
} // namespace engine
class PagedScrollLayer;

class LevelScreen : public engine::Layer {
public:
    static LevelScreen* create() { return engine::createAndInit<LevelScreen>(); }
    /// A new scene holding a new selection layer.
    static engine::Scene* scene();
    bool init() override;

    /// A tap on an experiment button that the strip let through: fireworks, then next_phase
    /// 0.5 s later; a locked or unknown experiment does nothing.
    void Selection(engine::MenuItem* item);
    /// Opens the chosen experiment's instruction.
    void next_phase(float dt = 0);
    /// Enables the twelve buttons (2.0 s and 2.5 s after creation).
    void setTouchON(float dt = 0);
    /// The back button: back to the title.
    void Call_Back();

    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;
    /// Back to the title.
    void keyBackClicked() override;

    /// The stored "levelNoSeq" at creation: experiments up to it open.
    int unlockedLevel = 0;
    /// The experiment picked last, 1 ... 12 (0 before any).
    int chosenLevel = 0;

private:
    [[nodiscard]] engine::Vec2 locationOf(const std::vector<engine::Touch*>& touches) const;

    engine::Sprite* background = nullptr;
    engine::MenuItemImage* backButton = nullptr;
    engine::Menu* backMenu = nullptr;
    engine::Sprite* banner = nullptr;
    engine::Label* bannerText = nullptr;
    std::array<engine::MenuItemImage*, 12> levelButtons{};
    PagedScrollLayer* strip = nullptr;
    engine::Sprite* light = nullptr;
    engine::Vec2 touchPoint;
};
