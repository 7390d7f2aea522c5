/*
 * Shows the words of a sound effect while it plays and takes them away when it ends or is stopped.
 * install reads the table, lays the overlay over the scenes and wraps the Director's sound player
 * in a CaptionedSound, which then reports each start and stop here. shownId_ links the caption on
 * screen to the effect it belongs to, with 0 for none, and a timer hides the caption if no stop
 * comes first.
 */
#include "CaptionOverlay.h"

#include "CaptionedSound.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Store.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

using engine::Director;

namespace {
constexpr const char* kBoxPicture = "Caption_Box.png";
} // namespace

bool CaptionOverlay::install(bool forced) {
    Director& d = Director::instance();
    if (!forced && !d.store().getBool(kSettingKey)) return false;
    const std::string path = d.resourcePath(kTableFile).string();
    auto table = loadTable(path);
    // Checked before anything is replaced, so a failed load leaves the Director's overlay and
    // sound player as they were.
    if (table.empty()) {
        std::fprintf(stderr, "quorvex: no captions: %s is missing or empty (build the assets)\n", path.c_str());
        return false;
    }
    CaptionOverlay* overlay = create(std::move(table));
    d.setOverlay(overlay);
    // The present player is taken out of the Director and handed to the wrapper, which goes on
    // playing through it.
    d.setSoundPlayer(std::make_unique<CaptionedSound>(d.takeSoundPlayer(), overlay));
    return true;
}

std::map<std::string, CaptionOverlay::Caption> CaptionOverlay::loadTable(const std::string& path) {
    std::map<std::string, Caption> table;
    std::ifstream in(path, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        const auto tab1 = line.find('\t');
        // A line without a first tab passes npos on, so the single test below rejects lines with
        // no tab or only one.
        const auto tab2 = tab1 == std::string::npos ? tab1 : line.find('\t', tab1 + 1);
        if (tab2 == std::string::npos) continue;
        Caption c;
        try {
            // stof throws when the field is no number or is out of range; that line alone is
            // skipped.
            c.seconds = std::stof(line.substr(tab1 + 1, tab2 - tab1 - 1));
        } catch (const std::exception&) {
            continue;
        }
        c.text = line.substr(tab2 + 1);
        // The file is read in binary, so a carriage return before the line feed is still there and
        // is trimmed here.
        while (!c.text.empty() && (c.text.back() == '\r' || c.text.back() == ' '))
            c.text.pop_back();
        // If a file name occurs twice, the later line wins.
        if (!c.text.empty()) table[line.substr(0, tab1)] = std::move(c);
    }
    return table;
}

CaptionOverlay* CaptionOverlay::create(std::map<std::string, Caption> table) {
    return engine::createAndInit<CaptionOverlay>(std::move(table));
}

bool CaptionOverlay::init(std::map<std::string, Caption> table) {
    table_ = std::move(table);
    setName("captions");
    box_ = engine::Sprite::create(kBoxPicture);
    box_->setName("captionBox");
    box_->setPosition(kBoxCentre);
    addChild(box_, 0);
    words_ = engine::Label::create("", kFont, kFontSize, kTextBox, engine::TextAlign::Center);
    words_->setName("captionWords");
    words_->setColor({255, 255, 255});
    words_->setPosition(kBoxCentre);
    addChild(words_, 1);
    setVisible(false);
    return true;
}

void CaptionOverlay::effectStarted(const std::string& file, unsigned id) {
    const auto found = table_.find(file);
    // A sound without words leaves the caption on screen alone.
    if (found == table_.end()) return;
    const Caption& c = found->second;
    Director& d = Director::instance();
    // One line sits in the middle of the box; two fill it.
    const engine::Size unwrapped = d.fonts().measure(d.resourceDir(), kFont, int(kFontSize), c.text);
    // With a label 76 high and one line of 32, the drop is 22 and the label's centre goes from y
    // 50 to 28.
    const float drop = unwrapped.width <= kTextBox.width ? (words_->contentSize().height - unwrapped.height) / 2 : 0;
    words_->setPosition({kBoxCentre.x, kBoxCentre.y - drop});
    words_->setString(c.text);
    setVisible(true);
    shownId_ = id;
    d.trace().record("caption", c.text);
    // The previous caption's timer must go first, or it would hide this one early.
    unschedule(&CaptionOverlay::hideCaption);
    // A voice of 1.2 seconds gives 1.7, raised to 2.0; one of 4 gives 4.5.
    scheduleOnce(&CaptionOverlay::hideCaption, std::max(c.seconds + kLingerSeconds, kMinimumSeconds));
}

void CaptionOverlay::effectStopped(unsigned id) {
    // Stopping some other effect must not take this caption away.
    if (id != 0 && id == shownId_) hideCaption();
}

void CaptionOverlay::allStopped() {
    if (shownId_ != 0) hideCaption();
}

void CaptionOverlay::hideCaption(float) {
    // Needed when a stop, not the timer, leads here: the timer is then still pending.
    unschedule(&CaptionOverlay::hideCaption);
    shownId_ = 0;
    words_->setString("");
    setVisible(false);
}

std::string CaptionOverlay::shownText() const {
    return isVisible() ? words_->string() : std::string();
}

engine::Rect CaptionOverlay::boxRect() const {
    return box_->boundingBox();
}
