// Experiment 2, the electrostatic pendulum: a television charges a sheet of foil on its screen;
// wired to two soda cans and earthed, it sets a bottle cap swinging between the cans.
#pragma once

#include "ExperimentLayer.h"

#include "engine/Animation.h"

namespace engine {
class Scene;
}

class Phase2_Electro : public ExperimentLayer {
public:
    static Phase2_Electro* create();
    static engine::Scene* scene();
    bool init() override;

    /// Re-arms the idle hook, then the voice of `voiceIndex`.
    void setAudioSound(float dt = 0) override;
    /// The idle hook; this experiment has no idle reminder.
    void idealSound(float dt = 0);
    /// The second panel load: green wire, blue wire, foil.
    void setWireLeftSide(float dt = 0);
    /// The third panel load: the earthing object.
    void setArthing(float dt = 0);
    /// Completion: progress to 3 and the conclusion.
    void call_con(float dt = 0);

    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;

    /// True while that item is in the child's finger.
    bool holdingCan1 = false, holdingCan2 = false, holdingPan = false, holdingPendulum = false,
         holdingGreenWire = false, holdingBlueWire = false, holdingFoil = false, holdingEarthing = false;
    /// The chain of done flags, in the order the stages set them.
    int tvOn = 0, can1Placed = 0, can2Placed = 0, panPlaced = 0, pendulumPlaced = 0, greenWirePlaced = 0,
        blueWirePlaced = 0, foilPlaced = 0, greenPlugged = 0, tvSwitchedOff = 0, earthingPlaced = 0,
        bluePlugged = 0, finished = 0;
    /// True after the first switch tap, false again after the second.
    bool tvWasOn = false;
    /// The pendulum is on the pan; it counts as placed only when the wires come, 2.5 s later.
    bool pendulumDropped = false;
    /// Where the four plugs start.
    engine::Vec2 plugHome1{507, 463}, plugHome2{574, 330}, plugHome3{461, 599}, plugHome4{415, 462};
    /// The television's picture while it is on.
    engine::Animation tvScreenAnimation{{"TVscreen_on.png", "TVscreen_on1.png"}, 0.1f};

    /// The scene objects, in the order they are built.
    engine::Sprite* panelCan1 = nullptr;
    engine::Sprite* can1PickArea = nullptr;
    engine::Sprite* can1 = nullptr;
    engine::Sprite* can1Target = nullptr;
    engine::Sprite* panelCan2 = nullptr;
    engine::Sprite* can2PickArea = nullptr;
    engine::Sprite* can2 = nullptr;
    engine::Sprite* can2Target = nullptr;
    engine::Sprite* panelPan = nullptr;
    engine::Sprite* panPickArea = nullptr;
    engine::Sprite* pan = nullptr;
    engine::Sprite* panTarget = nullptr;
    engine::Sprite* panelPendulum = nullptr;
    engine::Sprite* pendulumPickArea = nullptr;
    engine::Sprite* pendulum = nullptr;
    engine::Sprite* tvBody = nullptr;
    engine::Sprite* tvScreen = nullptr;
    engine::Sprite* tvWoofer = nullptr;
    engine::Sprite* tvSwitch = nullptr;
    engine::Sprite* greenWirePickArea = nullptr;
    engine::Sprite* greenWire = nullptr;
    engine::Sprite* greenWireSet = nullptr;
    engine::Sprite* blueWirePickArea = nullptr;
    engine::Sprite* blueWire = nullptr;
    engine::Sprite* foilPickArea = nullptr;
    engine::Sprite* foilTarget = nullptr;
    engine::Sprite* foil = nullptr;
    engine::Sprite* plug1 = nullptr;
    engine::Sprite* plug2 = nullptr;
    engine::Sprite* plug3 = nullptr;
    engine::Sprite* plug4 = nullptr;
    engine::Sprite* blueWireSet = nullptr;
    engine::Sprite* earthing = nullptr;
    engine::Sprite* earthingSet = nullptr;
    engine::Sprite* earthingTarget = nullptr;
    /// Panel pictures of the later loads.
    engine::Sprite* panelGreenWire = nullptr;
    engine::Sprite* panelBlueWire = nullptr;
    engine::Sprite* panelFoil = nullptr;
    engine::Sprite* panelEarthing = nullptr;

protected:
    void buildTables() override;

private:
    engine::Sprite* addPanelPicture(const char* name, const std::string& picture, int slot, float rotation,
                                    std::uint8_t opacity);
    void switchTapped();
    void canLanded(engine::Sprite* can, engine::Vec2 place, engine::Sprite* panelDone,
                   engine::Sprite* panelNext, engine::Vec2 burstAt, int nextVoice);
    void panLanded();
    void pendulumLanded();
    void greenWireLanded();
    void blueWireLanded();
    void foilLanded();
    void greenPlugTapped();
    void earthingLanded();
    void bluePlugTapped();
    void finalCanTapped();
    /// A panel picture becomes the item to take: opaque and pulsing.
    void wanted(engine::Sprite* panelPicture);
    /// The switch is pressed down and springs back.
    void pressSwitch(const char* picture);
    /// Stops all effects and plays the click of a wire clip.
    void jointTap();
};
