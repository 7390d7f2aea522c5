// The experiment list. Buttons stay disabled until the strip has settled (2.0 s on the first
// visit, 2.5 s on a return), so a child's early touch cannot open an experiment by accident.
#include "LevelScreen.h"

#include "ExperimentRegistry.h"

#include "TouchPointLayer.h"

#include "ConclusionPopup.h"
#include "Globals.h"
#include "GoogleAnalytics.h"
#include "HelloWorld.h"
#include "Layout.h"
#include "PagedScrollLayer.h"
#include "demoClass.h"

#include "engine/Actions.h"
#include "engine/Composite.h"
#include "engine/Director.h"
#include "engine/Ease.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/ParticleSystem.h"
#include "engine/SoundPlayer.h"
#include "engine/Sprite.h"
#include "engine/Store.h"
#include "engine/Touch.h"

#include <string>

using namespace engine;

namespace {
SoundPlayer& sound() {
    return Director::instance().sound();
}

// One member picture at a design position, scale 1.0, with its anchor.
Sprite* makeSprite(const char* name, const char* picture, Vec2 at, Vec2 anchor = {0.5f, 0.5f}) {
    Sprite* s = Sprite::create(picture);
    s->setName(name);
    s->setPosition(designPoint(at.x, at.y));
    s->setScale(POSX(), POSY());
    s->setAnchorPoint(anchor);
    return s;
}
} // namespace

Scene* LevelScreen::scene() {
    Scene* scene = Scene::create();
    if (LevelScreen* layer = create()) scene->addChild(layer);
    return scene;
}

bool LevelScreen::init() {
    if (!Layer::init()) return false;
    Director& director = Director::instance();

    var_which_class = 1;
    // Cuts off effects still sounding from the screen before.
    sound().stopAllEffects();
    setKeypadEnabled(true);
    demoClass::ZYNPromotion_ShowMoreButton();
    setTouchEnabled(true);

    // The highest experiment that may be opened. With 3 stored, buttons 1 to 3 are fully opaque
    // and the later ones are dimmed and refused.
    unlockedLevel = director.store().getInt("levelNoSeq");
    demoClass::ShowFullScreenAd();

    sound().playMusic("LEVEL SCREEN.mp3", true);
    // The conclusion's narration leaves the music channel at full volume whatever the sound
    // setting, so the list sets it back either way.
    sound().setMusicVolume(Music == 1 ? 0.2f : 0.0f);

    background = makeSprite("background", "LevelScreen_Bg_Ipad.png", {512, 384});
    addChild(background, 0);

    backButton =
        MenuItemImage::create("Setting_Back.png", "Setting_Back.png", [this](MenuItem*) { Call_Back(); });
    backButton->setName("backButton");
    backButton->setScale(POSX() * 0.8f, POSY() * 1.0f);
    backMenu = Menu::create({backButton});
    backMenu->setName("backMenu");
    backMenu->setPosition(designPoint(875, -300));
    // The menu waits below the canvas, so the back button comes into view only after 1 s and
    // settles at the top at 2 s.
    backMenu->runAction(Sequence::create(
        DelayTime::create(1), Ease::create(Easing::BounceOut, MoveTo::create(1, designPoint(875, 700)))));
    addChild(backMenu, 500);

    banner = makeSprite("banner", "LevelScreen_ChooseLevel.png", {512, 580});
    addChild(banner);
    bannerText = Label::create("Choose Experiment", "arial.ttf", 35);
    bannerText->setName("bannerText");
    // The label is a child of the banner, so half the banner's content size centres it there,
    // whatever the banner's place on the screen.
    bannerText->setPosition({banner->contentSize().width / 2, banner->contentSize().height / 2});
    banner->addChild(bannerText);

    std::vector<MenuItem*> pages;
    for (int n = 1; n <= kExperimentCount; ++n) {
        const std::string picture = "Level_" + std::to_string(n) + ".png";
        MenuItemImage* button =
            MenuItemImage::create(picture, picture, [this](MenuItem* item) { Selection(item); });
        button->setName("levelButtons" + std::to_string(n));
        button->setScale(POSX(), POSY());
        // The tag is how Selection learns which experiment was touched, so it must stay equal to
        // the experiment number; the array index is one less.
        button->setTag(n);
        button->setEnabled(false);
        // Dimming is only a sign to the player. Locked buttons are enabled with the others later,
        // and Selection is what turns them away.
        if (n > unlockedLevel) button->setOpacity(150);
        levelButtons[std::size_t(n - 1)] = button;
        pages.push_back(button);
    }

    strip = PagedScrollLayer::create(pages, Rect{0, 90, 1024, 600});
    strip->setName("strip");
    // The strip follows the finger through its own single-touch handler.
    strip->setTouchEnabled(false);
    addChild(strip, 30);

    // The flag is set by Selection and cleared by the title screen. Coming back from an experiment
    // therefore returns to the page last played, while coming from the title starts the strip
    // afresh.
    if (isScrollLayerFirstTime)
        strip->moveToPage(runningView);
    else
        scheduleOnce(&LevelScreen::setTouchON, 2.0f);
    // On the first visit this finds the 2.0 s call pending and leaves it as it is.
    scheduleOnce(&LevelScreen::setTouchON, 2.5f);

    // The pivot is at y 870, about 100 units above the canvas, so only the lower part of the lamp
    // is seen swinging.
    light = makeSprite("light", "MainScreen_Light.png", {512, 870}, {0.7f, 1.0f});
    light->runAction(
        RepeatForever::create(Sequence::create(RotateTo::create(2, 10), RotateTo::create(2, -10))));
    addChild(light);

    GoogleAnalytics::sendScreen("Quorvex_LevelScreen");
    return true;
}

// Enables every button, locked ones included; whether a touch opens anything is decided in
// Selection.
void LevelScreen::setTouchON(float) {
    for (MenuItemImage* button : levelButtons)
        button->setEnabled(true);
}

void LevelScreen::Selection(MenuItem* item) {
    isScrollLayerFirstTime = 1;
    const int n = item ? item->tag() : 0;
    // A null sender counts as number 0. A number without a registry entry, or above unlockedLevel,
    // ends here with no sound and no scene change.
    if (!experimentInfo(n) || n > unlockedLevel) return;

    // Keeps the on-screen back button from replacing the scene during the half second before
    // next_phase.
    backButton->setEnabled(false);
    sound().playEffect("Sparkling.m4a", false);
    sound().playEffect("other button.mp3", false);
    // Layer 40 puts the fireworks over the strip at 30 but under the back menu at 500. If the
    // effect is not created, the choice goes ahead without it.
    if (ParticleSystem* fireworks = ParticleSystem::create("fireworkstars.plist")) {
        fireworks->setName("fireworks");
        fireworks->setPosition(designPoint(512, 384));
        fireworks->setScale(POSX(), POSY());
        addChild(fireworks, 40);
    }
    chosenLevel = n;
    // A second choice before it fires only changes chosenLevel: the pending call stands.
    scheduleOnce(&LevelScreen::next_phase, 0.5f);
    log("You Are in Level %d", n);
}

// Both globals must be set before the popup scene is built, because they tell it which experiment
// to show and that it opens as the instruction. Touching 2 and then 5 within the half second opens
// 5, at the time set by the first touch.
void LevelScreen::next_phase(float) {
    runningView = chosenLevel;
    isOpenConlusion = false;
    Director::instance().replaceScene(ConclusionPopup::scene());
}

// Unlike the back key, the button clicks and lets running effects play on.
void LevelScreen::Call_Back() {
    sound().playEffect("other button.mp3", false);
    Director::instance().replaceScene(HelloWorld::scene());
}

// The key stops the effects first and makes no click, then leads to the same title screen.
void LevelScreen::keyBackClicked() {
    sound().stopAllEffects();
    Director::instance().replaceScene(HelloWorld::scene());
}

Vec2 LevelScreen::locationOf(const std::vector<Touch*>& touches) const {
    return touchPointIn(*this, touches, touchPoint);
}

// Only records the point; dragging the pages is left to the strip's own handler.
void LevelScreen::onTouchesBegan(const std::vector<Touch*>& touches) {
    if (!touches.empty()) touchPoint = locationOf(touches);
}

void LevelScreen::onTouchesMoved(const std::vector<Touch*>& touches) {
    if (!touches.empty()) touchPoint = locationOf(touches);
}

void LevelScreen::onTouchesEnded(const std::vector<Touch*>& touches) {
    if (touches.empty()) return;
    touchPoint = locationOf(touches);
    // Logs the point in design units, so it can be compared directly with the positions passed to
    // designPoint.
    log("POSX*%0.0f,POSY*%0.0f", touchPoint.x / POSX(), touchPoint.y / POSY());
}
