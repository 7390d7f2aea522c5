// One popup, two uses: the instruction (a scene of its own over a fresh lab) and the
// conclusion (laid over the finished experiment). Neither can be skipped: the only button
// is a see-through sheet that swallows touches.
#include "ConclusionPopup.h"

#include "ExperimentRegistry.h"
#include "Globals.h"
#include "LevelScreen.h"
#include "PlayAreaBG.h"
#include "ZynMultiLanguageString.h"
#include "demoClass.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/SoundPlayer.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"

#include <string>

using namespace engine;

namespace {
// Seconds each experiment's instruction and conclusion stay up, long enough for their
// recordings; index 0 is unused.
constexpr int kInstructionSeconds[13] = {0, 7, 9, 8, 5, 7, 11, 6, 9, 9, 8, 7, 7};
constexpr int kConclusionSeconds[13] = {0, 8, 10, 7, 12, 9, 12, 12, 8, 8, 8, 11, 10};

// Guards the two tables above, which are indexed without a bounds check. It holds only while the
// registry knows no number past 12, so a thirteenth experiment needs an entry in both tables as
// well.
bool isExperiment(int n) {
    return experimentInfo(n) != nullptr;
}
} // namespace

ConclusionPopup* ConclusionPopup::create() {
    return createAndInit<ConclusionPopup>();
}

Scene* ConclusionPopup::scene() {
    Scene* s = Scene::create();
    s->addChild(create());
    return s;
}

bool ConclusionPopup::init() {
    if (!Layer::init()) return false;
    setKeypadEnabled(true);
    setTouchEnabled(true);
    demoClass::ZYNPromotion_HideMoreButton();

    // The global flag decides the use once, at build time. StartInstruction sets it, so the popup
    // an experiment builds afterwards comes out as the conclusion.
    const bool instruction = !isOpenConlusion;
    if (instruction) {
        play = PlayAreaBG::create();
        play->setName("play");
        addChild(play);
    }

    touchBlocker = MenuItemImage::create("Transparent_ipad.png", "Transparent_ipad.png");
    touchBlocker->setName("touchBlocker");
    touchBlocker->setScale(2.0f, 1.0f);
    touchBlocker->setPosition({512, 384});
    touchBlocker->setOpacity(150);
    blockerMenu = Menu::create({touchBlocker});
    blockerMenu->setName("blockerMenu");
    blockerMenu->setPosition({0, 0});
    if (instruction)
        play->addChild(blockerMenu, 10000);
    else
        addChild(blockerMenu);

    demoClass::ZYNPromotion_HideMoreButton();

    slidingPanel = Layer::create();
    slidingPanel->setName("slidingPanel");
    slidingPanel->setContentSize({1024, 768});
    if (instruction)
        play->addChild(slidingPanel, 100000);
    else
        addChild(slidingPanel);
    // One screen height down, so the panel starts out of sight. The frame and the text are its
    // children, so one MoveTo to (0, 0) brings both in.
    slidingPanel->setPosition({0, -768});

    popupFrame = Sprite::create("ConclusionPopupFrame.png");
    popupFrame->setName("popupFrame");
    popupFrame->setPosition({512, 380.919556f});
    popupFrame->setScale(1.0f);
    slidingPanel->addChild(popupFrame);

    const Size frame = popupFrame->contentSize();
    popupText = Label::create("Hi", "Arial Rounded MT Bold", 40, Size{frame.width - 70, frame.height},
                              TextAlign::Left);
    popupText->setName("popupText");
    popupText->setScale(1.0f);
    popupText->setPosition({520.002533f, 350});
    popupText->setColor({0, 0, 255});
    popupText->setOpacity(0);
    slidingPanel->addChild(popupText);

    // Only the instruction starts itself, one second after it is built. A conclusion stays below
    // the screen until its owner calls StartConclusion or OpenConclusion.
    if (instruction)
        OpenInstruction(1);
    else
        touchBlocker->setEnabled(false); // the experiment keeps its touches until the conclusion starts
    return true;
}

void ConclusionPopup::OpenInstruction(int seconds) {
    scheduleOnce(&ConclusionPopup::StartInstruction, float(seconds));
}

void ConclusionPopup::OpenConclusion(int seconds) {
    scheduleOnce(&ConclusionPopup::StartConclusion, float(seconds));
}

void ConclusionPopup::StartInstruction(float) {
    engine::log("language id %d %d", LanguageID, runningView);
    // Set before the number is checked, so the next popup is a conclusion even if this one shows
    // nothing.
    isOpenConlusion = true;
    const int n = runningView;
    if (!isExperiment(n)) return;
    slidingPanel->runAction(MoveTo::create(n == 1 ? 1.5f : 0.2f, {0, 0}));
    popupText->setString(ZynMultiLanguageString("View" + std::to_string(n)));
    popupText->runAction(FadeIn::create(2.0f));
    // Both delays count from now. For experiment 6 the voice starts at 1.8 s and the scene changes
    // at 11 s, which leaves the recording 9.2 s. A longer recording needs a larger table entry.
    scheduleOnce(&ConclusionPopup::Navigation, float(kInstructionSeconds[n]));
    scheduleOnce(&ConclusionPopup::StartInstructionSound, 1.8f);
}

void ConclusionPopup::StartInstructionSound(float) {
    if (!isExperiment(runningView)) return;
    Director::instance().sound().playEffect("StartInstructionSound_" + std::to_string(runningView) + ".mp3");
}

void ConclusionPopup::Navigation(float) {
    engine::log("Running View %d", runningView);
    if (!isExperiment(runningView)) return;
    demoClass::ZYNPromotion_HideMoreButton();
    // An experiment that is not built yet must not strand the child on its instruction.
    const ExperimentSceneFactory factory = experimentFactory(runningView);
    Director::instance().replaceScene(factory ? factory() : LevelScreen::scene());
}

void ConclusionPopup::StartConclusion(float) {
    // Enabled ahead of the number check, so touches are swallowed from here on even when no text
    // follows.
    touchBlocker->setEnabled(true);
    const int n = runningView;
    if (!isExperiment(n)) return;
    slidingPanel->runAction(MoveTo::create(0.2f, {0, 0}));
    popupText->setString(ZynMultiLanguageString("Conclusion" + std::to_string(n)));
    popupText->runAction(FadeIn::create(2.0f));
    scheduleOnce(&ConclusionPopup::StartConclusionSound, 1.8f);
    // The table covers only the first part of the stay, since unLoadView adds three seconds.
    // Experiment 3 takes 7 + 3 = 10 s from here to the list.
    scheduleOnce(&ConclusionPopup::unLoadView, float(kConclusionSeconds[n]));
}

void ConclusionPopup::StartConclusionSound(float) {
    if (!isExperiment(runningView)) return;
    SoundPlayer& sound = Director::instance().sound();
    // Cuts effects still sounding from the experiment, so that they do not talk over the
    // narration. This must come before playMusic, not after it.
    sound.stopAllEffects();
    // The narration is the point of the conclusion: it plays at full volume even with the
    // music switched off.
    sound.setMusicVolume(1.0f);
    // Overwrites the number the experiment's init left here, such as 10 from
    // Electricity_from_potato.
    var_which_class = 15;
    sound.playMusic("ConclusionSound_" + std::to_string(runningView) + ".mp3", false);
}

void ConclusionPopup::unLoadView(float) {
    scheduleOnce(&ConclusionPopup::MoveToLevelScreen, 3.0f);
}

void ConclusionPopup::MoveToLevelScreen(float) {
    Director::instance().replaceScene(LevelScreen::scene());
}

// Reports the position for laying out the panel and changes no state, so lifting a finger cannot
// hurry or close the popup.
void ConclusionPopup::touchEnded() {
    engine::log("\n%1f*POSX,%1f*POSY", touchPoint.x, touchPoint.y);
}
