// The title screen. Its pieces fly in, the lamp blinks and sways, the tubes smoke; the lamp
// starts the game once, the title shakes and speaks at most once every 2 s.
#include "HelloWorld.h"

#include "TouchPointLayer.h"

#include "Globals.h"
#include "ImageChangeAction.h"
#include "Layout.h"
#include "LevelScreen.h"
#include "demoClass.h"

#include "engine/Actions.h"
#include "engine/Composite.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/ParticleSystem.h"
#include "engine/SoundPlayer.h"
#include "engine/Sprite.h"
#include "engine/Store.h"
#include "engine/Touch.h"

using namespace engine;

namespace {
SoundPlayer& sound() {
    return Director::instance().sound();
}

// One member picture: design position, design scale (x, y) and anchor.
Sprite* makeSprite(const char* name, const char* picture, Vec2 at, Vec2 scale = {1, 1},
                   Vec2 anchor = {0.5f, 0.5f}) {
    Sprite* s = Sprite::create(picture);
    s->setName(name);
    s->setPosition(designPoint(at.x, at.y));
    // Callers pass plain design factors such as {0.8, 1.0}, and the screen factors are applied
    // here. {0, 0} gives a sprite that stays unseen until an action scales it up.
    s->setScale(POSX() * scale.x, POSY() * scale.y);
    s->setAnchorPoint(anchor);
    return s;
}

// The title pieces wait 2 s, then fly to their place while spinning.
void flyIn(Node* n, float delay, float seconds, Vec2 to, float degrees) {
    n->runAction(Sequence::create(
        DelayTime::create(delay),
        Spawn::create(MoveTo::create(seconds, designPoint(to.x, to.y)), RotateTo::create(seconds, degrees))));
}

// The angles are absolute, so the swing does not drift. From rest, sway(light, 2, 10) takes 2 s to
// reach 10 degrees, then covers the 20 degrees to -10, and back again, in 2 s each way.
void sway(Node* n, float seconds, float degrees) {
    n->runAction(RepeatForever::create(
        Sequence::create(RotateTo::create(seconds, degrees), RotateTo::create(seconds, -degrees))));
}
} // namespace

Scene* HelloWorld::scene() {
    Scene* scene = Scene::create();
    // If the layer cannot be created the scene is still returned, only empty.
    if (HelloWorld* layer = create()) scene->addChild(layer);
    return scene;
}

bool HelloWorld::init() {
    if (!Layer::init()) return false;
    Store& store = Director::instance().store();

    // The stored language counts only when its flag is set; otherwise the index goes back to 10,
    // whatever an earlier screen left in it.
    if (store.getBool("IsLocalAppLanguage")) {
        LanguageID = store.getInt("MyMultiLanguageID");
        log("LanguageID IsLocalAppLanguage true %d", LanguageID);
    } else {
        LanguageID = 10;
    }

    playEnabled = 1;
    sound().playMusic("MAIN SCREEN.mp3", true);
    // The music starts silent. The Music check further down raises it to 0.2 only when sound is
    // on, so a player who switched it off hears none on arrival.
    sound().setMusicVolume(0);
    var_which_class = 1;
    setKeypadEnabled(true);
    demoClass::ZYNPromotion_ShowHomeScreenPopup(true);
    // Passing through the title makes the next selection list count as a first visit: it does not
    // jump to runningView, and its buttons unlock after 2.0 s instead of 2.5 s.
    isScrollLayerFirstTime = 0;
    setTouchEnabled(true);
    titleBusy = 0;

    background = makeSprite("background", "MainScreen_bg_ipad.png", {512, 384});
    addChild(background);

    // The left stick starts 1000 units left of its place, off the canvas, and the right stick
    // mirrors it. Both land 3 s after the start; the lens rises 1000 units in 1.5 s and lands at
    // 3.5 s.
    leftStick = makeSprite("leftStick", "MainScreen_LeftTitleStick.png", {-707, 613});
    flyIn(leftStick, 2, 1, {293, 613}, 720);
    addChild(leftStick);

    rightStick = makeSprite("rightStick", "MainScreen_RightTitleStick.png", {1753, 613});
    flyIn(rightStick, 2, 1, {753, 613}, -720);
    addChild(rightStick);

    yellowLens = makeSprite("yellowLens", "MainScreen_YelloLence.png", {222, -510});
    flyIn(yellowLens, 2, 1.5f, {222, 490}, -720);
    addChild(yellowLens);

    titleSprite = makeSprite("titleSprite", "Title_English.png", {512, 530}, {0, 0});
    // After 1 s the title grows from nothing while turning once; -360 degrees brings it back
    // upright.
    titleSprite->runAction(Sequence::create(
        DelayTime::create(1), Spawn::create(ScaleTo::create(1, POSX(), POSY()), RotateBy::create(1, -360))));
    // The pulse runs beside the entrance as a separate action and repeats every 3 s: 1 s of rest,
    // 1 s growing to 105 percent, 1 s shrinking back.
    titleSprite->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(1), ScaleTo::create(1, POSX() * 1.05f, POSY() * 1.05f),
                         ScaleTo::create(1, POSX(), POSY()))));
    addChild(titleSprite);

    // Rotation turns about the anchor, so the lamp swings from its top edge. At y 772 that pivot
    // lies just above the 768-unit canvas, which makes it hang from out of view.
    light = makeSprite("light", "MainScreen_Light.png", {850, 772}, {1, 1}, {0.7f, 1.0f});
    sway(light, 2, 10);
    addChild(light);

    leftTestTube = makeSprite("leftTestTube", "MainScreen_TestTube.png", {106, 327});
    addChild(leftTestTube);

    rightTestTube = makeSprite("rightTestTube", "MainScreen_HeatTestTube.png", {964, 435});
    addChild(rightTestTube);

    // The anchor at the bottom centre keeps the foot in place while the lamp sways.
    lampSprite = makeSprite("lampSprite", "MainScreen_LampOn.png", {512, 100}, {0.8f, 1.0f}, {0.5f, 0.0f});
    // Each picture stays for about 1 s, a blink of 2 s in all. The swaps have duration 0, so the
    // delays alone set the rhythm.
    lampSprite->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(1), ImageChangeAction::create("MainScreen_LampOff.png", 0),
                         DelayTime::create(1), ImageChangeAction::create("MainScreen_LampOn.png", 0))));
    sway(lampSprite, 1, 5);
    addChild(lampSprite);

    titleSoundButton = MenuItemImage::create("MainScreen_Sound.png", "MainScreen_Sound.png",
                                             [this](MenuItem* item) { Call_Sound(item); });
    titleSoundButton->setName("titleSoundButton");
    titleSoundButton->setScale(POSX() * 0.8f, POSY() * 1.0f);
    titleSoundMenu = Menu::create({titleSoundButton});
    titleSoundMenu->setName("titleSoundMenu");
    titleSoundMenu->setPosition(designPoint(222, 194));
    // The jump has no displacement, so the menu makes two hops of 30 and ends where it began; with
    // the rest, a round takes 3.5 s.
    titleSoundMenu->runAction(
        RepeatForever::create(Sequence::create(JumpBy::create(0.5f, {0, 0}, 30, 2), DelayTime::create(3))));
    addChild(titleSoundMenu);

    // The effect can be null when it is not created, so each later use checks it first.
    soundParticle = ParticleSystem::create("beeBaloons.plist");
    if (soundParticle) {
        soundParticle->setName("soundParticle");
        const Size button = titleSoundButton->contentSize();
        // As a child of the button, the effect is placed in the button's own space. Half the
        // content size is its centre, and it hops and scales along with the button.
        soundParticle->setPosition({button.width / 2, button.height / 2});
        titleSoundButton->addChild(soundParticle, 5);
    }

    scheduleOnce(&HelloWorld::title_sound, 2);

    // Applies the setting kept in Music, which outlives this screen, to the bees and the volume.
    // The two branches must match what Call_Sound does for the same state.
    if (Music == 1) {
        if (soundParticle) soundParticle->setVisible(true);
        sound().setMusicVolume(0.2f);
        sound().setEffectsVolume(1.0f);
    } else {
        if (soundParticle) soundParticle->setVisible(false);
        sound().setMusicVolume(0);
    }

    schedule(&HelloWorld::Particle_LeftTestTube, 5);
    schedule(&HelloWorld::Particle_RightTestTube, 3);
    return true;
}

void HelloWorld::title_sound(float) {
    sound().playEffect("Quorvex.mp3", false);
}

// The click is played only when sound is switched on; switching off is silent. Only the music is
// muted here, and the new value of Music is what the selection screen reads for its own volume.
void HelloWorld::Call_Sound(MenuItem*) {
    if (Music == 1) {
        Music = 0;
        if (soundParticle) soundParticle->setVisible(false);
        sound().setMusicVolume(0);
    } else {
        sound().playEffect("other button.mp3", false);
        Music = 1;
        if (soundParticle) soundParticle->setVisible(true);
        sound().setMusicVolume(0.2f);
        sound().setEffectsVolume(1.0f);
    }
}

void HelloWorld::Call_PlayAction(float) {
    // Withdraws the home screen popup that init() asked for, before the title is replaced.
    demoClass::ZYNPromotion_ShowHomeScreenPopup(false);
    Director::instance().replaceScene(LevelScreen::scene());
}

void HelloWorld::EnableTitleFlag(float) {
    titleBusy = 0;
}

void HelloWorld::Particle_LeftTestTube(float) {
    ParticleSystem* smoke = ParticleSystem::create("acfuelOverload.plist");
    if (!smoke) return;
    smoke->setName("leftTubeSmoke");
    const Vec2 tube = leftTestTube->position();
    // The offset is taken from the tube's centre: on a 1024 x 768 window the smoke starts at (106
    // + 3, 327 + 30) = (109, 357).
    smoke->setPosition({tube.x + POSX() * 3, tube.y + POSY() * 30});
    smoke->setScale(POSX() * 1.0f, POSY() * 1.0f);
    addChild(smoke, 0);
}

void HelloWorld::Particle_RightTestTube(float) {
    ParticleSystem* smoke = ParticleSystem::create("acfuelOverload.plist");
    if (!smoke) return;
    smoke->setName("rightTubeSmoke");
    const Vec2 tube = rightTestTube->position();
    // The offset is larger than on the left tube, giving (964 + 22, 435 + 160) = (986, 595) on a
    // 1024 x 768 window.
    smoke->setPosition({tube.x + POSX() * 22, tube.y + POSY() * 160});
    smoke->setScale(POSX() * 0.7f, POSY() * 1.0f);
    addChild(smoke, 0);
}

Vec2 HelloWorld::locationOf(const std::vector<Touch*>& touches) const {
    return touchPointIn(*this, touches, touchPoint);
}

void HelloWorld::onTouchesBegan(const std::vector<Touch*>& touches) {
    if (touches.empty()) return;
    touchPoint = locationOf(touches);

    // The lamp is a direct child of this layer, so its bounding box and the touch share one space.
    // Clearing playEnabled first ensures that the scene change is scheduled once.
    if (playEnabled == 1 && lampSprite->boundingBox().contains(touchPoint)) {
        playEnabled = 0;
        sound().playEffect("playbutton.mp3", false);
        // Later touches are ignored during the 1 s wait. The touch in hand still goes on to the
        // title check below.
        setTouchEnabled(false);
        scheduleOnce(&HelloWorld::Call_PlayAction, 1.0f);
    }

    if (titleSprite->boundingBox().contains(touchPoint) && titleBusy == 0) {
        titleBusy = 1;
        sound().playEffect("Quorvex.mp3", false);
        // The resting place is read once and each step moves to an absolute point, so the title
        // ends exactly where it stood. This relies on titleBusy: a shake begun during another
        // could take a shifted point as the resting place.
        const Vec2 at = titleSprite->position();
        // The pause is drawn once per shake and shared by its five rounds. With a draw between 0
        // and 1, a round lasts 0.11 to 0.12 s and the shake at most 0.6 s, well before the flag
        // clears at 2 s.
        const float pause = 0.01f + 0.01f * Director::instance().random().next01();
        titleSprite->runAction(Repeat::create(
            Sequence::create(DelayTime::create(pause), MoveTo::create(0.05f, {at.x + POSX() * 10, at.y}),
                             MoveTo::create(0.05f, at)),
            5));
        scheduleOnce(&HelloWorld::EnableTitleFlag, 2);
    }
}

void HelloWorld::onTouchesMoved(const std::vector<Touch*>& touches) {
    if (!touches.empty()) touchPoint = locationOf(touches);
}

void HelloWorld::onTouchesEnded(const std::vector<Touch*>& touches) {
    if (touches.empty()) return;
    touchPoint = locationOf(touches);
    // Dividing by the screen factors turns the touch back into design units, the ones used for
    // positions throughout this screen.
    log("POSX*%0.0f,POSY*%0.0f", touchPoint.x / POSX(), touchPoint.y / POSY());
}

void HelloWorld::keyBackClicked() {
    log("Open Web View......");
    demoClass::getInstance();
    log("Back Key Click");
}
