// Experiment 8, the solar cooker: a pizza box lined with glue, foil and black paper, a flap cut
// into its lid and covered with plastic, then the box outdoors cooking a pizza in the sun.
#pragma once

#include "ExperimentLayer.h"

namespace engine {
class Scene;
} // namespace engine

class Phase8_SolarCoocker : public ExperimentLayer {
public:
    static Phase8_SolarCoocker* create();
    static engine::Scene* scene();
    bool init() override;

    /// Ends the 0.2 s (or the cutting's 2.5 s) in which touches are ignored.
    void setTouchON(float dt = 0);
    /// Puts a released item away; the foil's icon also comes back at full opacity.
    void bottalSelectEnded(float dt = 0) override;
    /// Turns the panel into the second set of items: the foil stands for the plastic sheet,
    /// the black paper for the straw.
    void show2ndPanel();
    /// Completion: progress to 9 and the conclusion.
    void call_con(float dt = 0);

    // Which in-air object follows the finger (at most one is set).
    bool dragGlue = false;
    bool dragFoil = false;
    bool dragBlackPaper = false;
    bool dragCutter = false;
    /// The outdoor view is on screen.
    bool sunShown = false;

    // The fourteen phase flags, in the order they become 1; none is ever cleared.
    int boxOpened = 0;
    int glue1Done = 0;
    int foil1Done = 0;
    int foil2Done = 0;
    int blackPaperDone = 0;
    int boxClosed = 0;
    int lidCut = 0;
    int flapOpened = 0;
    int glue2Done = 0;
    int plasticDone = 0;
    int strawDone = 0;
    int sunStarted = 0;
    int sunBoxClosed = 0;
    int sunBoxOpened = 0;

    // The bench, in the order it is built. Each item has its panel icon, an invisible home copy
    // (the pick-up area and where a release goes back to) and the sprite in the air.
    engine::Sprite* box = nullptr;
    engine::Sprite* lidTapMarker = nullptr;
    engine::Sprite* lidCloseMarker = nullptr;
    engine::Sprite* glueHome = nullptr;
    engine::Sprite* glueInAir = nullptr;
    engine::Sprite* glueTarget1 = nullptr;
    engine::Sprite* glueInBox2Line = nullptr;
    engine::Sprite* glueInBox2 = nullptr;
    engine::Sprite* glueInBox1Line = nullptr;
    engine::Sprite* glueInBox1 = nullptr;
    engine::Sprite* glueTarget2 = nullptr;
    engine::Sprite* glueOnBoxLine = nullptr;
    engine::Sprite* glueOnBox = nullptr;
    engine::Sprite* foilHome = nullptr;
    engine::Sprite* foilInAir = nullptr;
    engine::Sprite* boxBottomMarker = nullptr;
    engine::Sprite* lidFoilMarker = nullptr;
    engine::Sprite* blackPaperHome = nullptr;
    engine::Sprite* blackPaperInAir = nullptr;
    engine::Sprite* cutterDottedLine = nullptr;
    engine::Sprite* cutterTarget = nullptr;
    engine::Sprite* cutterHome = nullptr;
    engine::Sprite* cutterInAir = nullptr;
    engine::Sprite* plasticSheet = nullptr;
    engine::Sprite* straw = nullptr;

    engine::Sprite* gluePanelIcon = nullptr;
    engine::Sprite* foilPanelIcon = nullptr;
    engine::Sprite* blackPaperPanelIcon = nullptr;
    engine::Sprite* cutterPanelIcon = nullptr;

    // The outdoor view.
    engine::Layer* sunLayer = nullptr;
    engine::Sprite* sunBackground = nullptr;
    engine::Sprite* table = nullptr;
    engine::Sprite* sunBox = nullptr;
    engine::Sprite* pizzaInBox = nullptr;
    engine::Sprite* pizzaCooking = nullptr;
    engine::Sprite* plasticWindow = nullptr;
    engine::Sprite* sunLight = nullptr;
    engine::Sprite* sunOpenMarker = nullptr;
    engine::Sprite* sunCloseMarker = nullptr;

    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;

protected:
    void onStepTouchBegan() override;
    void onStepTouchMoved() override;

    void buildTables() override;

private:
    void iconPulse(engine::Node* icon, float delay);
    void buildBench();
    void buildPanelIcons();
    void buildSunView();

    void stepSound(const char* effect, bool loop = false);
    // The step script, one call a step.
    void openTheBox();
    void glueBothSides();
    void foilOnTheBottom();
    void foilOnTheLid();
    void lineWithBlackPaper();
    void closeTheBox();
    void cutTheLid();
    void openTheFlap();
    void glueAroundTheOpening();
    void coverWithPlastic();
    void propWithTheStraw();
    void intoTheSun();
    void closeInTheSun();
    void openInTheSun();
};
