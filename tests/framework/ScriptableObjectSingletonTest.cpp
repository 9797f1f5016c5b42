/*
 * Checks how a configuration object is filled from a JSON file named after its type. A test writes
 * the file into a temporary folder that serves as the data path, asks the type for its instance,
 * and compares fields and log. Types either list their fields through a Fields template or supply
 * their own from_json. The file must be in place before instance() can succeed; until then the
 * call returns null and can be repeated.
 */
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "QorFixture.h"
#include "QorTempFolder.h"
#include "engine/platform/Application.h"
#include "engine/tween/Ease.h"
#include "framework/Runtime/Ultilities/Config/ScriptableObjectSingleton.h"

using namespace QorFramework;

namespace {

struct Stage {
    int reward = 10;
    std::string label = "stage";
    // Ties each key of the JSON to a member; the visitor passed in decides what to do with the
    // pair, so this type needs no parsing code.
    template <class A>
    void Fields(A& a) {
        a("reward", reward);
        a("label", label);
    }
};

class ConfigTuning : public ScriptableObjectSingleton<ConfigTuning> {
public:
    static constexpr std::string_view FullName = "Tests.ConfigTuning";

    // The initial values are the defaults that remain when the file has no such key or a bad value
    // for it.
    float duration = 0.5f;
    int count = 3;
    bool enabled = false;
    std::string title = "none";
    Engine::Ease curve = Engine::Ease::Unset;
    std::vector<int> prices{1, 2};
    std::vector<Stage> stages;
    Stage first;
    std::map<std::string, float> weights;
    std::optional<int> limit;

    template <class A>
    void Fields(A& a) {
        a("duration", duration);
        a("count", count);
        a("enabled", enabled);
        a("title", title);
        a("curve", curve);
        a("prices", prices);
        a("stages", stages);
        a("first", first);
        a("weights", weights);
        a("limit", limit);
    }
};

// A type that reads itself.
class ConfigSelfRead : public ScriptableObjectSingleton<ConfigSelfRead> {
public:
    static constexpr std::string_view FullName = "Tests.ConfigSelfRead";
    int level = 1;
    // at() throws on a missing key, so a file without level fails to load instead of leaving the
    // default of 1.
    friend void from_json(const nlohmann::json& j, ConfigSelfRead& c) { c.level = j.at("level").get<int>(); }
};

class ScriptableObjectSingletonTest : public QorTests::QorFixture {
protected:
    ScriptableObjectSingletonTest() { Engine::Application::dataPath(assets.path().string()); }
    ~ScriptableObjectSingletonTest() override { Engine::Application::dataPath(""); }

    // The path must match the one instance() reads: the folder, then the type's FullName, then
    // .json.
    void WriteAsset(std::string_view fullName, const std::string& json) {
        assets.Write(std::string("ScriptableObjectSingletons/") + std::string(fullName) + ".json", json);
    }

    QorTests::QorTempFolder assets;
};

TEST_F(ScriptableObjectSingletonTest, FieldsComeFromTheFileByNameAndMissingOnesKeepTheirDefaults) {
    WriteAsset("Tests.ConfigTuning", R"({
        "duration": 1.25, "curve": 27, "prices": [5, 6, 7],
        "stages": [{"reward": 40}, {"label": "last"}],
        "first": {"label": "one"}, "weights": {"a": 0.5}, "limit": 9, "unknown": true
    })");
    ConfigTuning* c = ConfigTuning::instance();
    ASSERT_NE(c, nullptr);
    EXPECT_FLOAT_EQ(c->duration, 1.25f);
    EXPECT_EQ(c->count, 3);
    EXPECT_EQ(c->title, "none");
    EXPECT_EQ(c->curve, Engine::Ease::OutBack);
    EXPECT_EQ(c->prices, (std::vector<int>{5, 6, 7}));
    ASSERT_EQ(c->stages.size(), 2u);
    EXPECT_EQ(c->stages[0].reward, 40);
    // An element starts from Stage's own defaults: the first one gives only a reward and keeps its
    // label.
    EXPECT_EQ(c->stages[0].label, "stage");
    EXPECT_EQ(c->stages[1].label, "last");
    EXPECT_EQ(c->first.reward, 10);
    EXPECT_EQ(c->first.label, "one");
    EXPECT_FLOAT_EQ(c->weights.at("a"), 0.5f);
    EXPECT_EQ(c->limit, 9);
    EXPECT_EQ(ConfigTuning::instance(), c);
    // The unknown key in the file is passed over without a log line.
    EXPECT_TRUE(logged.empty());
}

TEST_F(ScriptableObjectSingletonTest, AMissingAssetIsNoneOnEveryReadUntilItAppears) {
    EXPECT_EQ(ConfigTuning::instance(), nullptr);
    EXPECT_EQ(ConfigTuning::instance(), nullptr);
    EXPECT_TRUE(Logged("ScriptableObjectSingletons/Tests.ConfigTuning"));
    WriteAsset("Tests.ConfigTuning", R"({"count": 8})");
    // A failed read is not remembered: with the file now there, the same call loads it without a
    // reset.
    ASSERT_NE(ConfigTuning::instance(), nullptr);
    EXPECT_EQ(ConfigTuning::instance()->count, 8);
}

struct BadCase {
    const char* name;
    const char* json;
    bool loads;
    const char* logMentions;
};

void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

// The base already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class ScriptableObjectSingletonBadInput : public ScriptableObjectSingletonTest,
                                          public ::testing::WithParamInterface<BadCase> {};

// Whatever is wrong is logged naming the file, in every build (released games' files are edited by
// hand too); a bad field keeps its default and the rest load.
TEST_P(ScriptableObjectSingletonBadInput, IsLoggedAndNeverCrashes) {
    const BadCase& c = GetParam();
    WriteAsset("Tests.ConfigTuning", c.json);
    ConfigTuning* config = ConfigTuning::instance();
    EXPECT_EQ(config != nullptr, c.loads);
    EXPECT_TRUE(Logged("Tests.ConfigTuning")) << ::testing::PrintToString(logged);
    EXPECT_TRUE(Logged(c.logMentions)) << ::testing::PrintToString(logged);
    // The two cases that load nothing end here; the rest must have count 4 and the defaults in the
    // three other fields checked.
    if (config) {
        EXPECT_EQ(config->count, 4);  // every case's good field
        EXPECT_FLOAT_EQ(config->duration, 0.5f);
        // A list with one bad element is refused as a whole: in [1, 99999999999] the second number
        // is beyond the 32-bit int limit of 2147483647, and the valid 1 is not kept on its own.
        EXPECT_EQ(config->prices, (std::vector<int>{1, 2}));
        EXPECT_EQ(config->curve, Engine::Ease::Unset);
    }
}

INSTANTIATE_TEST_SUITE_P(
    ScriptableObjectSingleton, ScriptableObjectSingletonBadInput,
    ::testing::Values(
        BadCase{"NotJson", R"({"count": 4,)", false, "Tests.ConfigTuning"},
        BadCase{"NotAnObject", R"([1, 2])", false, "expected an object"},
        BadCase{"WrongKind", R"({"count": 4, "duration": "slow"})", true, "'duration'"},
        BadCase{"IntegerOutOfRange", R"({"count": 4, "prices": [1, 99999999999]})", true, "'prices[1]'"},
        BadCase{"FractionForAnInteger", R"({"count": 4, "prices": [1.5]})", true, "'prices[0]'"},
        BadCase{"NestedWrongKind", R"({"count": 4, "stages": [{"reward": "many"}]})", true,
                "'stages[0].reward'"},
        // An enum holds only the numbers it names.
        BadCase{"EnumPastItsLastValue", R"({"count": 4, "curve": 99})", true, "'curve': the number 99 names no value"},
        BadCase{"NegativeEnum", R"({"count": 4, "curve": -1})", true, "'curve'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScriptableObjectSingletonTest, ATypeMayReadItselfAndItsFailuresAreLogged) {
    WriteAsset("Tests.ConfigSelfRead", R"({"other": 1})");
    // The exception from from_json does not reach the caller: instance() turns it into null and a
    // log entry, and reads the file again on the next call.
    EXPECT_EQ(ConfigSelfRead::instance(), nullptr);
    EXPECT_TRUE(Logged("ScriptableObjectSingletons/Tests.ConfigSelfRead"));
    WriteAsset("Tests.ConfigSelfRead", R"({"level": 12})");
    ASSERT_NE(ConfigSelfRead::instance(), nullptr);
    EXPECT_EQ(ConfigSelfRead::instance()->level, 12);
}

}  // namespace
