// Particle definitions are hand-edited files: whatever numbers they hold, a system stays within
// its limits, says what it ignored, and a broken file is reported once and never read again.
#include "engine/Director.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/Value.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace {

using engine::ParticleSettings;
using engine::Value;

// Builds a dictionary that already names a picture, so a case is not also blamed for a missing
// one. An entry with the same key replaces the default.
Value definition(std::initializer_list<std::pair<const std::string, Value>> entries) {
    Value::Dictionary d{{"textureFileName", Value("spark.png")}};
    for (const auto& [k, v] : entries)
        d[k] = v;
    return Value(std::move(d));
}

// True when at least one line contains the word, wherever it stands, so tests do not depend on the
// full wording.
bool mentions(const std::vector<std::string>& lines, const std::string& word) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(word) != std::string::npos; });
}

TEST(ParticleDefinition, HugeAndUnusableNumbersAreHeldAndReported) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        Value dict;
        int maxParticles;
        float emissionRate;
        const char* complaint;
    };
    // Finite counts are cut to 10000, while NaN and text fall back to 100. The rate 1e30 fits a
    // float and is cut to 100000, but 1e300 does not fit, so it is handled like infinity and gives
    // 50. A count such as 1.22e12 has to be limited before it becomes an int, because converting
    // an out-of-range number is undefined.
    const Case cases[] = {
        {"a runaway emitter", definition({{"maxParticles", Value(2e9)}, {"emissionRate", Value(1e30)}}),
         10000, 100000, "maxParticles"},
        {"a count beyond an int",
         definition({{"maxParticles", Value(1.22e12)}, {"emissionRate", Value(10.0)}}), 10000, 10,
         "maxParticles"},
        {"a NaN count", definition({{"maxParticles", Value(std::nan(""))}, {"emissionRate", Value(10.0)}}),
         100, 10, "maxParticles is nan"},
        {"an infinite rate", definition({{"maxParticles", Value(50)}, {"emissionRate", Value(inf)}}), 50, 50,
         "emissionRate is inf"},
        {"a rate beyond a float", definition({{"maxParticles", Value(50)}, {"emissionRate", Value(1e300)}}),
         50, 50, "emissionRate"},
        {"a number given as text",
         definition({{"maxParticles", Value("many")}, {"emissionRate", Value(1.0)}}), 100, 1,
         "maxParticles is a string"},
        {"no picture", Value(Value::Dictionary{{"maxParticles", Value(5)}, {"emissionRate", Value(5.0)}}), 5,
         5, "no textureFileName"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> complaints;
        const ParticleSettings s = ParticleSettings::fromValue(c.dict, &complaints);
        EXPECT_EQ(s.maxParticles, c.maxParticles);
        EXPECT_FLOAT_EQ(s.emissionRate, c.emissionRate);
        // Stops here on an empty list, because the message below calls front(), which needs at
        // least one element.
        ASSERT_FALSE(complaints.empty());
        EXPECT_TRUE(mentions(complaints, c.complaint)) << complaints.front();
    }
    // Switches read from huge numbers are only compared, never converted.
    std::vector<std::string> complaints;
    const ParticleSettings s = ParticleSettings::fromValue(
        definition({{"emitterType", Value(1e12)}, {"blendFuncDestination", Value(-3e12)}}), &complaints);
    EXPECT_FALSE(s.radial);
    EXPECT_FALSE(s.additive);
    // The helper supplies the picture name, so no other complaint can hide in this list.
    EXPECT_TRUE(complaints.empty());
}

// Gives each test an empty resource directory, a freshly reset Director with a running scene, and
// a copy of the log lines in log_. Tests write a definition, load it by its bare name and then
// look at what was logged.
class ParticleFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's files.
        dir_ = std::filesystem::temp_directory_path() / ("quorvex-particles-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        engine::Director& d = engine::Director::instance();
        d.reset();
        d.setResourceDir(dir_);
        d.log().setEchoToStderr(false);
        // The sink holds this fixture's address, so it is usable only while the fixture lives.
        d.log().setSink([this](const std::string& line) { log_.push_back(line); });
        d.runWithScene(engine::Scene::create());
    }
    void TearDown() override {
        engine::Director::instance().reset();
        // The Director is shared by the whole process, so the echo switched off in SetUp is turned
        // on again for later tests.
        engine::Director::instance().log().setEchoToStderr(true);
        std::filesystem::remove_all(dir_);
    }
    // Adds the plist wrapper even around a body that is cut short, which leaves its inner tags
    // unclosed. The temporary stream closes at the end of the statement, so the file is complete
    // before it is loaded.
    void write(const std::string& name, const std::string& body) {
        std::ofstream(dir_ / name) << "<?xml version=\"1.0\"?><plist version=\"1.0\">" << body << "</plist>";
    }
    std::filesystem::path dir_;
    std::vector<std::string> log_;
};

TEST_F(ParticleFiles, ARunawayDefinitionStaysWithinItsCap) {
    write("runaway.plist", "<dict><key>textureFileName</key><string>spark.png</string>"
                           "<key>maxParticles</key><real>2e9</real><key>emissionRate</key><real>1e30</real>"
                           "<key>particleLifespan</key><real>1000</real></dict>");
    auto* system = engine::ParticleSystem::create("runaway.plist");
    ASSERT_NE(system, nullptr);
    // Two seconds of updates. Even at the capped rate of 100000 a second, 10000 particles are due
    // after 0.1 s, about six steps, so the count has long met its limit; the lifespan of 1000 is
    // there to keep particles from dying first.
    for (int i = 0; i < 120; ++i)
        system->update(1.0f / 60);
    EXPECT_EQ(system->particleCount(), ParticleSettings::kMaxParticles);
    EXPECT_TRUE(mentions(log_, "runaway.plist: maxParticles"));
}

TEST_F(ParticleFiles, ABrokenDefinitionIsReportedOnceAndNotReadAgain) {
    const struct {
        const char* file;
        // Null stands for the nested text built below, which is too long to write in the table.
        const char* body;
        const char* says;
    } cases[] = {
        {"wrong-shape.plist", "<array><string>spark.png</string></array>", "not a dictionary"},
        {"truncated.plist", "<dict><key>maxParticles</key><integer>5", "bad XML"},
        {"deep.plist", nullptr, "nested more than"}, // 300 arrays, one inside the other
    };
    std::string deep;
    for (int i = 0; i < 300; ++i)
        deep += "<array>";
    for (int i = 0; i < 300; ++i)
        deep += "</array>";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        write(c.file, c.body ? c.body : deep);
        // Cleared for each file, so the single line expected below must come from this one.
        log_.clear();
        // Every attempt must return null, but the sixteen after the first must add nothing to the
        // log.
        for (int i = 0; i < 17; ++i)
            EXPECT_EQ(engine::ParticleSystem::create(c.file), nullptr);
        // Fatal on purpose: the next line reads log_[0].
        ASSERT_EQ(log_.size(), 1u);
        EXPECT_NE(log_[0].find(c.says), std::string::npos) << log_[0];
    }
}

} // namespace
