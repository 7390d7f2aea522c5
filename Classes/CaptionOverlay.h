// Captions: the words of each voice-over in a rounded box at the bottom of the screen while it
// plays, over every scene. The words come from "captions.tsv", which the asset build makes from
// the same table the voices are spoken from, keyed by the file the game plays; each caption
// appearing is recorded in the trace as "caption TEXT". Off unless the stored "Captions" is
// true or the command line asks for them, so the game looks as designed by default.
//
//   CaptionOverlay::install(false);            // at launch: on if the stored setting says so
//   director.sound().playEffect("take a glass.mp3");   // "Take a glass." shows
#pragma once

#include "engine/Geometry.h"
#include "engine/Node.h"

#include <map>
#include <string>

namespace engine {
class Label;
class Sprite;
} // namespace engine

class CaptionOverlay : public engine::Node {
public:
    /// The stored setting that turns captions on for good.
    static constexpr const char* kSettingKey = "Captions";
    /// The table in the asset folder: FILE, SECONDS, TEXT a line, tab-separated.
    static constexpr const char* kTableFile = "captions.tsv";
    /// Where the box sits: bottom centre, right of the item panel and below the bench, so it
    /// covers neither the panel nor a drop target (720 x 84 design units).
    static constexpr engine::Vec2 kBoxCentre{600, 50};
    /// The words: this font and size, centred in a box within the picture's, two lines at most.
    static constexpr const char* kFont = "Arial Rounded MT Bold";
    static constexpr float kFontSize = 28;
    static constexpr engine::Size kTextBox{680, 76};
    /// A caption stays this much longer than its voice, and at least kMinimumSeconds.
    static constexpr float kLingerSeconds = 0.5f;
    static constexpr float kMinimumSeconds = 2.0f;

    struct Caption {
        float seconds = 0;
        std::string text;
    };

    /// Turns captions on for this launch when `forced` or the stored "Captions" is true: the
    /// overlay goes over every scene and the sound player tells it of each effect. Returns
    /// whether captions are on; false with a message on stderr when the table is missing.
    static bool install(bool forced);
    /// Reads a table; a missing file or a line without three fields gives what could be read.
    [[nodiscard]] static std::map<std::string, Caption> loadTable(const std::string& path);

    static CaptionOverlay* create(std::map<std::string, Caption> table);
    bool init(std::map<std::string, Caption> table);
    using Node::init;

    /// An effect started: shows its caption when it is a voice-over (replacing the one shown).
    void effectStarted(const std::string& file, unsigned id);
    /// An effect was stopped by id: its caption goes.
    void effectStopped(unsigned id);
    /// Every effect was stopped: the caption goes.
    void allStopped();

    /// The words on screen now; empty when no caption shows.
    [[nodiscard]] std::string shownText() const;
    /// The box on the canvas, in design units.
    [[nodiscard]] engine::Rect boxRect() const;

private:
    void hideCaption(float dt = 0);

    std::map<std::string, Caption> table_;
    unsigned shownId_ = 0;
    engine::Sprite* box_ = nullptr;
    engine::Label* words_ = nullptr;
};
