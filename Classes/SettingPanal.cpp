// The settings cluster. At creation only the menu button shows; the settings and sound
// buttons stand at scale 0, which also keeps them from being touched.
#include "SettingPanal.h"

#include "Globals.h"
#include "LevelScreen.h"

#include "engine/Actions.h"
#include "engine/Composite.h"
#include "engine/Director.h"
#include "engine/Ease.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/SoundPlayer.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"

using namespace engine;

namespace {
// The turn a button makes when the panel opens or closes: half a turn while it flattens,
// half a turn while it grows back to `endScale`, then squared up.
std::unique_ptr<IntervalAction> spin(float delay, float turn, float endScale) {
    // Takes 0.5 s after the delay. The flattening goes to full width and 0.05 height, so a button
    // coming from scale 0 first appears as a thin line. The two turns add up to 360 or -360
    // degrees, and the final RotateTo resets the angle to 0 so that it does not pile up over
    // repeated presses. An endScale of 0 makes the button vanish.
    return Sequence::create(DelayTime::create(delay),
                            Spawn::create(RotateBy::create(0.3f, turn), ScaleTo::create(0.3f, 1.0f, 0.05f)),
                            Spawn::create(Ease::create(Easing::BackInOut, ScaleTo::create(0.2f, endScale)),
                                          RotateBy::create(0.2f, turn)),
                            RotateTo::create(0, 0));
}

// Each button gets a menu to itself so that touch can be switched for one button without the
// others. The position goes on the menu, not on the item.
Menu* ownMenu(SettingPanal* panel, const char* name, MenuItemImage* item, Vec2 at, int z) {
    auto* menu = Menu::create({item});
    menu->setName(name);
    menu->setPosition(at);
    panel->addChild(menu, z);
    return menu;
}
} // namespace

SettingPanal* SettingPanal::create() {
    return createAndInit<SettingPanal>();
}

bool SettingPanal::init() {
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    // 1 means closed and 2 means open; Setting() switches between them.
    panelState = 1;

    settingButton =
        MenuItemImage::create("Setting_Setting.png", "Setting_Setting.png", [this](MenuItem*) { Setting(); });
    settingButton->setName("settingButton");
    settingButton->setScale(0);
    // Positions are given before the squeeze at the end of init: x = 975 lands near 929, as 512 +
    // 0.9 x 463.
    settingButtonMenu = ownMenu(this, "settingButtonMenu", settingButton, {975, 700}, 499);

    // Inside the class, Menu() is the member function, which hides the engine's type of the same
    // name.
    menuButton = MenuItemImage::create("Setting_Menu.png", "Setting_Menu.png", [this](MenuItem*) { Menu(); });
    menuButton->setName("menuButton");
    menuButton->setScale(1.0f);
    menuButtonMenu = ownMenu(this, "menuButtonMenu", menuButton, {875, 700}, 502);
    menuButtonMenu->setTouchEnabled(true);

    // Music is a global that outlives the panel, so a new panel has to take its picture and volume
    // from it.
    const char* soundPicture = Music == 0 ? "Setting_SoundOff.png" : "Setting_SoundOn.png";
    soundButton = MenuItemImage::create(soundPicture, soundPicture, [this](MenuItem*) { Sound(); });
    soundButton->setName("soundButton");
    soundButton->setScale(0);
    soundButtonMenu = ownMenu(this, "soundButtonMenu", soundButton, {775, 700}, 503);
    // Stays off until fun_settingTouchOn, which runs 1 s after the panel opens.
    soundButtonMenu->setTouchEnabled(false);

    SoundPlayer& sound = Director::instance().sound();
    sound.setEffectsVolume(1.0f);
    sound.setMusicVolume(Music == 1 ? 0.2f : 0.0f);
    // The cluster was laid out for a wider frame: squeezed about the canvas centre it sits
    // clear of the right edge.
    setScaleX(0.9f);
    return true;
}

void SettingPanal::Setting() {
    settingButtonMenu->stopAllActions();
    menuButtonMenu->stopAllActions();
    soundButtonMenu->stopAllActions();
    Director::instance().sound().playEffect("other button.mp3");
    if (panelState == 1) {
        // The state changes at once, not after the spin, so a second press during the animation
        // already takes the other branch.
        panelState = 2;
        settingButton->runAction(spin(0, 180, 1.0f));
        menuButton->runAction(spin(0.1f, 180, 1.0f));
        soundButton->runAction(spin(0.2f, 180, 1.0f));
        // Cleared first so that the full second is counted from this press. The last spin ends at
        // 0.2 + 0.5 = 0.7 s, before touch comes on.
        unschedule(&SettingPanal::fun_settingTouchOn);
        scheduleOnce(&SettingPanal::fun_settingTouchOn, 1.0f);
    } else if (panelState == 2) {
        panelState = 1;
        settingButton->runAction(spin(0, -180, 1.0f));
        // Menu and sound shrink to 0 while the settings button returns to full size, so a closed
        // panel shows that button alone.
        menuButton->runAction(spin(0.3f, -180, 0));
        soundButton->runAction(spin(0.2f, -180, 0));
        // A close within a second of opening would otherwise be followed by the pending call,
        // which turns the sound button's touch back on.
        unschedule(&SettingPanal::fun_settingTouchOn);
        unschedule(&SettingPanal::fun_settingTouchOff);
        scheduleOnce(&SettingPanal::fun_settingTouchOff, 0);
    }
}

void SettingPanal::Menu() {
    SoundPlayer& sound = Director::instance().sound();
    // Must come before the click, which it would cut off; it also ends looped effects such as the
    // lab's bubbling.
    sound.stopAllEffects();
    sound.playEffect("other button.mp3");
    panelState = 1;
    Director::instance().replaceScene(LevelScreen::scene());
}

void SettingPanal::Sound() {
    SoundPlayer& sound = Director::instance().sound();
    // Switching off only takes the music volume to 0, leaves effects audible and plays no click.
    // Any value other than 1 counts as off and is switched to 1.
    if (Music == 1) {
        Music = 0;
        soundButton->setNormalImage(Sprite::create("Setting_SoundOff.png"));
        sound.setMusicVolume(0);
    } else {
        Music = 1;
        soundButton->setNormalImage(Sprite::create("Setting_SoundOn.png"));
        sound.resumeMusic();
        sound.setEffectsVolume(1.0f);
        sound.setMusicVolume(0.2f);
        sound.playEffect("other button.mp3");
    }
}

// Changes visibility alone: scale, panelState and touch settings stay, so SettingPenalShow brings
// the cluster back as it was.
void SettingPanal::SettingPenalHide() {
    settingButton->setVisible(false);
    menuButton->setVisible(false);
    soundButton->setVisible(false);
}

void SettingPanal::SettingPenalShow() {
    if (hiddenForGood_) return;
    settingButton->setVisible(true);
    menuButton->setVisible(true);
    soundButton->setVisible(true);
}

void SettingPanal::SettingPenalHideForGood() {
    // From here on SettingPenalShow returns without doing anything.
    hiddenForGood_ = true;
    SettingPenalHide();
}

// Only the sound button is disabled; the other two are enabled. This is the items' own enabled
// flag, separate from the menus' touch flag that the fun_ handlers switch.
void SettingPanal::SettingTouchOff() {
    settingButton->setEnabled(true);
    menuButton->setEnabled(true);
    soundButton->setEnabled(false);
}

void SettingPanal::SettingTouchOn() {
    settingButton->setEnabled(true);
    // With the panel open, the menu and sound buttons keep whatever enabled state they had.
    if (panelState == 1) {
        menuButton->setEnabled(true);
        soundButton->setEnabled(true);
    }
}

void SettingPanal::fun_settingTouchOn(float) {
    soundButtonMenu->setTouchEnabled(true);
    menuButtonMenu->setTouchEnabled(true);
}

void SettingPanal::fun_settingTouchOff(float) {
    soundButtonMenu->setTouchEnabled(false);
    menuButtonMenu->setTouchEnabled(true);
}

void SettingPanal::readTouch(const std::vector<Touch*>& touches) {
    // An empty list keeps the last point; otherwise only the first touch counts.
    if (touches.empty()) return;
    touchPoint = Director::instance().convertToGL(touches.front()->locationInView());
}

void SettingPanal::onTouchesBegan(const std::vector<Touch*>& touches) {
    readTouch(touches);
}
void SettingPanal::onTouchesMoved(const std::vector<Touch*>& touches) {
    readTouch(touches);
}
void SettingPanal::onTouchesEnded(const std::vector<Touch*>& touches) {
    readTouch(touches);
}
