// The splash: one picture, then the title with its music.
#include "SplashScreen.h"

#include "HelloWorld.h"
#include "Layout.h"
#include "demoClass.h"

#include "engine/Director.h"
#include "engine/SoundPlayer.h"

// Holds the splash picture for one second, then RunMyScene starts the music and replaces the scene
// with HelloWorld's. If create() gives no layer, the scene is returned without one.
engine::Scene* SplashScreen::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (SplashScreen* layer = create()) scene->addChild(layer);
    return scene;
}

bool SplashScreen::init() {
    if (!Layer::init()) return false;
    setTouchEnabled(true);

    splash = engine::Sprite::create("splash_pellatrix.png");
    splash->setName("splash");
    splash->setPosition(designPoint(512, 384));
    splash->setScale(POSX() * 1.0f, POSY() * 1.0f);
    addChild(splash);

    // Set ahead of RunMyScene, so the music already starts at the lower volume of 0.2.
    engine::Director::instance().sound().setMusicVolume(0.2f);
    scheduleOnce(&SplashScreen::RunMyScene, 1.0f);
    return true;
}

void SplashScreen::RunMyScene(float) {
    engine::log("TEST1");
    demoClass::ZYNPromotion_ShowMoreButton();
    engine::Director::instance().sound().playMusic("MAIN SCREEN.mp3", true);
    engine::Director::instance().replaceScene(HelloWorld::scene());
}
