// The settings panel of every experiment: what shows at creation, its open and closed states,
// the sound switch and the way back to the experiment list.
#include "test_framework_support.h"

#include "SettingPanal.h"

#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"

using engine::Vec2;

namespace {
// Runs a fresh panel as the whole scene. The x-scale of a button tells whether it is spun in (1)
// or away (0), which is separate from its visibility flag.
class Settings : public GameTest {
protected:
    SettingPanal* panel = nullptr;
    void SetUp() override { panel = runLayer(SettingPanal::create()); }

    struct Look {
        float setting, menu, sound;
    };
    // The scales come out of float animations, so they are compared within 1e-4 rather than
    // exactly.
    void expectScales(Look l) const {
        EXPECT_NEAR(panel->settingButton->scaleX(), l.setting, 1e-4);
        EXPECT_NEAR(panel->menuButton->scaleX(), l.menu, 1e-4);
        EXPECT_NEAR(panel->soundButton->scaleX(), l.sound, 1e-4);
    }
};
// The panel is squeezed to x-scale 0.9 about the canvas centre.
constexpr Vec2 kMenuButtonOnScreen{512 + 0.9f * (875 - 512), 700};
} // namespace

TEST_F(Settings, AtCreationOnlyTheMenuButtonShowsAndMusicFollowsTheSwitch) {
    EXPECT_EQ(panel->panelState, 1);
    expectScales({0, 1, 0});
    EXPECT_FALSE(panel->soundButtonMenu->isTouchEnabled());
    EXPECT_TRUE(panel->menuButtonMenu->isTouchEnabled());
    EXPECT_FLOAT_EQ(panel->scaleX(), 0.9f);
    EXPECT_EQ(h.events("music-volume").back(), "0.2");
    EXPECT_EQ(h.events("effects-volume").back(), "1");
}

// Music is read at creation, so it has to be cleared before a second panel is made. The fixture's
// own panel has already logged 0.2, which is why the last volume event is the one to check.
TEST_F(Settings, WithSoundOffTheMusicIsMutedAndTheButtonSaysSo) {
    Music = 0;
    SettingPanal* off = SettingPanal::create();
    EXPECT_EQ(h.events("music-volume").back(), "0");
    EXPECT_EQ(off->soundButton->pictureName(), "Setting_SoundOff.png");
}

// Squeezing the panel moves the button from x 875 to about 838.7 on screen, and the tap has to
// land there. The stop may share a frame with the click, so equal times pass; a later stop would
// cut the click off.
TEST_F(Settings, TheMenuButtonLeavesForTheListStoppingTheEffects) {
    h.step();
    h.tap(kMenuButtonOnScreen);
    h.step();
    EXPECT_EQ(runningSceneClass(), "LevelScreen");
    const auto stop = timeOf("effects-stop", "");
    const auto click = timeOf("effect", "other button.mp3");
    ASSERT_TRUE(stop && click);
    EXPECT_LE(*stop, *click);
}

// Hiding works through visibility alone. Scales and panelState must survive it, because showing
// the panel again restores the look from them.
TEST_F(Settings, HiddenButtonsKeepTheirScalesAndState) {
    panel->SettingPenalHide();
    EXPECT_FALSE(panel->menuButton->isVisible());
    EXPECT_FALSE(panel->settingButton->isVisible());
    EXPECT_FALSE(panel->soundButton->isVisible());
    h.step();
    h.tap(kMenuButtonOnScreen); // a hidden button cannot be pressed
    h.step();
    EXPECT_EQ(runningSceneClass(), "SettingPanal");
    panel->SettingPenalShow();
    EXPECT_TRUE(panel->menuButton->isVisible());
    expectScales({0, 1, 0});
    EXPECT_EQ(panel->panelState, 1);
}

// Setting() is a toggle between state 1, with the menu button alone, and state 2, with all three
// in. Closing from state 2 spins the menu and sound buttons away and leaves the setting button,
// the reverse of the look at creation.
TEST_F(Settings, OpeningSpinsAllThreeInAndClosingSpinsTwoAway) {
    panel->Setting();
    EXPECT_EQ(panel->panelState, 2);
    h.advance(0.75); // the last button started 0.2 s late and spins 0.5 s
    expectScales({1, 1, 1});
    EXPECT_NEAR(panel->soundButton->rotation(), 0, 1e-3);
    EXPECT_FALSE(panel->soundButtonMenu->isTouchEnabled());
    h.advance(0.3); // 1 s after opening the sound button takes touches
    EXPECT_TRUE(panel->soundButtonMenu->isTouchEnabled());

    panel->Setting();
    EXPECT_EQ(panel->panelState, 1);
    h.step(2);
    EXPECT_FALSE(panel->soundButtonMenu->isTouchEnabled());
    EXPECT_TRUE(panel->menuButtonMenu->isTouchEnabled());
    h.advance(0.85);
    expectScales({1, 0, 0});
    EXPECT_EQ(countOf("effect", "other button.mp3"), 2);
}

// The touch-on is due 1 s after opening, and closing at 0.5 s must cancel it. The check comes at
// 1.5 s, when a timer left pending would already have made the closed panel's sound button
// touchable.
TEST_F(Settings, ClosingSoonAfterOpeningCancelsThePendingTouchOn) {
    panel->Setting();
    h.advance(0.5);
    panel->Setting();
    h.advance(1.0);
    EXPECT_FALSE(panel->soundButtonMenu->isTouchEnabled());
}

// Switching off writes volume 0 and leaves the effects alone, without even a click. Switching back
// on resumes the music, sets both volumes and then clicks, in that order.
TEST_F(Settings, SoundSwitchMutesOnlyTheMusic) {
    h.trace().clear();
    panel->Sound();
    EXPECT_EQ(Music, 0);
    EXPECT_EQ(panel->soundButton->pictureName(), "Setting_SoundOff.png");
    EXPECT_EQ(h.events("music-volume"), std::vector<std::string>{"0"});
    EXPECT_TRUE(h.events("effects-stop").empty());
    EXPECT_TRUE(h.events("effect").empty());

    h.trace().clear();
    panel->Sound();
    EXPECT_EQ(Music, 1);
    EXPECT_EQ(panel->soundButton->pictureName(), "Setting_SoundOn.png");
    std::vector<std::string> kinds;
    for (const engine::TraceEvent& e : h.trace().events())
        kinds.push_back(e.event + " " + e.words);
    EXPECT_EQ(kinds, (std::vector<std::string>{"music-resume ", "effects-volume 1", "music-volume 0.2",
                                               "effect other button.mp3"}));
}

// SettingTouchOn gives the sound button back in state 1 but leaves it disabled in state 2. The
// state is written directly here, so no opening animation or timer takes part.
TEST_F(Settings, TouchSwitchesFollowThePanelState) {
    panel->SettingTouchOff();
    EXPECT_TRUE(panel->settingButton->isEnabled());
    EXPECT_TRUE(panel->menuButton->isEnabled());
    EXPECT_FALSE(panel->soundButton->isEnabled());
    panel->SettingTouchOn();
    EXPECT_TRUE(panel->soundButton->isEnabled());

    panel->SettingTouchOff();
    panel->panelState = 2;
    panel->SettingTouchOn();
    EXPECT_FALSE(panel->soundButton->isEnabled());
}
