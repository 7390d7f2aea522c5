// The three buttons at the top right of every experiment: settings spins the other two open
// or closed, menu leaves for the experiment list, sound switches the background music.
#pragma once

#include "engine/Geometry.h"
#include "engine/Layer.h"

namespace engine {
class Menu;
class MenuItemImage;
} // namespace engine

class SettingPanal : public engine::Layer {
public:
    static SettingPanal* create();
    bool init() override;

    /// The settings button: opens the panel when closed, closes it when open.
    void Setting();
    /// The menu button: stops the effects and replaces the scene with the experiment list.
    void Menu();
    /// The sound button: music on / off (effects keep playing either way).
    void Sound();
    /// Hides all three buttons; their scales and the panel state are kept.
    void SettingPenalHide();
    /// Shows all three buttons again, unless they are hidden for good.
    void SettingPenalShow();
    /// Hides the buttons for the rest of the scene (the conclusion has started): nothing
    /// brings them back, so no tap can leave before the conclusion has been read out.
    void SettingPenalHideForGood();
    /// Enables the settings and menu buttons, disables the sound button.
    void SettingTouchOff();
    /// Enables the settings button, and the other two when the panel is closed.
    void SettingTouchOn();
    /// Turns the sound button's menu touch on (and the menu button's).
    void fun_settingTouchOn(float dt = 0);
    /// Turns the sound button's menu touch off (the menu button's stays on).
    void fun_settingTouchOff(float dt = 0);

    /// Records the touch point (GL coordinates) only.
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;

    /// 1 closed (at creation), 2 open.
    int panelState = 1;
    /// The three buttons (settings and sound start at scale 0), each in a menu of its own.
    engine::MenuItemImage* settingButton = nullptr;
    engine::MenuItemImage* menuButton = nullptr;
    engine::MenuItemImage* soundButton = nullptr;
    engine::Menu* settingButtonMenu = nullptr;
    engine::Menu* menuButtonMenu = nullptr;
    engine::Menu* soundButtonMenu = nullptr;
    /// The last touch, in GL coordinates.
    engine::Vec2 touchPoint;

private:
    void readTouch(const std::vector<engine::Touch*>& touches);
    bool hiddenForGood_ = false;
};
