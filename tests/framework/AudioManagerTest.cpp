/*
 * Checks sound playback from the loading of a config to the return of its player to the pool, on
 * an engine stepped by hand in frames of 0.02 s. A config names a clip, a type and playback
 * settings; Play() lends a pooled player set up from it, and the player goes back when its clip
 * ends or on Stop(). The tests follow that cycle through the manager's active and inactive counts
 * and the state of the player's source. Data path and time scale are static settings, so tests
 * that change them also put them back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "QorFixture.h"
#include "QorTempFolder.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ptr.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/tween/TweenManager.h"
#include "framework/Runtime/Ultilities/AudioManager/AudioConfig.h"
#include "framework/Runtime/Ultilities/AudioManager/AudioManager.h"
#include "framework/Runtime/Ultilities/AudioManager/AudioScript.h"

using namespace QorFramework;

namespace {

// Configs made at run time outlive the engine, as assets do.
struct Configs {
    AudioConfig collect;
    AudioConfig match;
    // Not passed to Construct(), so it has no clip and stands for a config that cannot be played.
    AudioConfig silent;
};

// Configs comes before the fixture in the base list, so it is built first and destroyed last.
// Swapping the two would destroy the configs while the fixture is still up.
class AudioManagerTest : public Configs, public QorTests::QorFixture {
protected:
    // The cache is emptied before the clips are loaded, so they do not come from an earlier test.
    // Sources on the Silent backend still report isPlaying() and go quiet in time, which the
    // timing tests below depend on.
    AudioManagerTest() : QorFixture(0.02) {
        engine->runtime().AddSubsystem<Engine::TweenManager>();
        engine->runtime().AddSubsystem<Engine::AudioSystem>(Engine::AudioSystem::Backend::Silent);
        engine->runtime().RegisterScene(1, "Next", [](Engine::Scene&) {});
        Engine::Resources::ClearCache();
        collect.Construct(Engine::Resources::LoadClip("audio/stone_collect"));
        match.Construct(Engine::Resources::LoadClip("audio/stone_match"));
    }
    AudioManager* Manager() { return AudioManager::instance(); }
};

struct ShippedSound {
    const char* path;
    AudioType type;
    const char* clip;
};

// GoogleTest finds this overload by argument type and prints the path for a failing case instead
// of the raw bytes of the struct.
void PrintTo(const ShippedSound& s, std::ostream* os) {
    *os << s.path;
}

class ShippedAudioConfigs : public AudioManagerTest, public ::testing::WithParamInterface<ShippedSound> {};

// Loading the same path twice must give the same object. The volume scale has to lie above 0 and
// at most at 1, and a good file must load without a log line.
TEST_P(ShippedAudioConfigs, LoadTheirClipAndType) {
    const ShippedSound& s = GetParam();
    const AudioConfig* config = AudioConfig::Load(s.path);
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(AudioConfig::Load(s.path), config);
    ASSERT_NE(config->clip(), nullptr);
    EXPECT_EQ(config->clip()->name(), s.clip);
    EXPECT_GT(config->clip()->length(), 0.0f);
    EXPECT_EQ(config->type(), s.type);
    EXPECT_FALSE(config->is3D());
    EXPECT_GT(config->volumeScale(), 0.0f);
    EXPECT_LE(config->volumeScale(), 1.0f);
    EXPECT_TRUE(logged.empty());
}

// Cases are named after the clip because test names may not contain the slashes and dots of a
// path. The names must also differ, so two entries cannot share a clip. The last path carries its
// extension and the others do not; both forms have to load.
INSTANTIATE_TEST_SUITE_P(
    AudioConfig, ShippedAudioConfigs,
    ::testing::Values(ShippedSound{"audio/configs/button_click", AudioType::Sound, "button_click"},
                      ShippedSound{"audio/configs/popup_appear", AudioType::Sound, "popup_appear"},
                      ShippedSound{"audio/configs/stone_collect", AudioType::Sound, "stone_collect"},
                      ShippedSound{"audio/configs/stone_match", AudioType::Sound, "stone_match"},
                      ShippedSound{"audio/configs/music_main.json", AudioType::Music, "music_main"}),
    [](const auto& info) { return std::string(info.param.clip); });

// A bad field costs that field and not the whole config: the missing clip becomes null and is
// logged, and type 7 falls back to Sound, while the distance and the scale of 0.25 are still read.
TEST_F(AudioManagerTest, ConfigFileFieldsAndBadValues) {
    QorTests::QorTempFolder assets;
    assets.Write("a/near.json", R"({"_clip": "missing/clip", "_type": 7, "_is3D": true,
                                    "_distance": {"x": 2, "y": 30}, "_volumeScale": 0.25})");
    Engine::Application::dataPath(assets.path().string());
    const AudioConfig* config = AudioConfig::Load("a/near");
    // Reset before the first ASSERT, which would leave the test at once and keep later tests on
    // this temporary folder.
    Engine::Application::dataPath("");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->clip(), nullptr);
    EXPECT_EQ(config->type(), AudioType::Sound);
    EXPECT_TRUE(config->is3D());
    EXPECT_EQ(config->distance(), (Engine::Vector2{2, 30}));
    EXPECT_FLOAT_EQ(config->volumeScale(), 0.25f);
    EXPECT_TRUE(Logged("missing/clip"));
#ifdef QOR_DEVELOPMENT
    // The fallback to Sound is checked in every build, but its log line just in development
    // builds.
    EXPECT_TRUE(Logged("'_type'"));
#endif
    EXPECT_EQ(AudioManager::Play(config), nullptr);
    // A path that climbs out of the data folder gives null.
    EXPECT_EQ(AudioConfig::Load("../outside"), nullptr);
}

// The config was constructed from a clip alone, so the distances 1 and 10 and the blend of 0 are
// what a player gets when nothing else is set.
TEST_F(AudioManagerTest, PlayerSettingsFollowTheConfig) {
    AudioScript* player = AudioManager::Play(&collect);
    ASSERT_NE(player, nullptr);
    Engine::AudioSource* source = player->audioSource();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->clip(), collect.clip());
    EXPECT_FALSE(source->loop());
    EXPECT_FLOAT_EQ(source->minDistance(), 1);
    EXPECT_FLOAT_EQ(source->maxDistance(), 10);
    EXPECT_FLOAT_EQ(source->spatialBlend(), 0);
    EXPECT_TRUE(source->isPlaying());
    // Players live under the manager's transform, so they share its fate when it is destroyed.
    EXPECT_EQ(player->transform()->parent(), Manager()->transform());
    EXPECT_EQ(player->gameObject()->name(), "AudioScript");
}

// The source volume is the config's scale times the volume of its type. With scale 0.5, music at 1
// gives 0.5 and music at 0.6 gives 0.3, while the sound volume has no effect on a music config.
// Music at 0 mutes the source, and raising it again must unmute it.
TEST_F(AudioManagerTest, MusicAtHalfScaleFollowsTheMusicVolumeOnly) {
    QorTests::QorTempFolder assets;
    assets.Write("half.json", R"({"_clip": "clips/tone", "_type": 1, "_volumeScale": 0.5})");
    std::filesystem::create_directories(assets.path() / "clips");
    // A real clip is copied in, because Play() lends no player for a config whose clip fails to
    // load.
    std::filesystem::copy_file(std::string(TRIO_SOURCE_ASSETS) + "/audio/stone_match.wav",
                               assets.path() / "clips/tone.wav");
    Engine::Application::dataPath(assets.path().string());
    const AudioConfig* half = AudioConfig::Load("half");
    ASSERT_NE(half, nullptr);
    AudioScript* player = AudioManager::Play(half, true);
    Engine::Application::dataPath("");
    ASSERT_NE(player, nullptr);
    Engine::AudioSource* source = player->audioSource();
    EXPECT_FLOAT_EQ(source->volume(), 0.5f);
    EXPECT_FALSE(source->mute());

    AudioManager::volumeMusic().value(0);
    EXPECT_TRUE(source->mute());
    AudioManager::volumeMusic().value(1);
    EXPECT_FALSE(source->mute());
    EXPECT_FLOAT_EQ(source->volume(), 0.5f);
    AudioManager::volumeSound().value(0.2f);
    EXPECT_FLOAT_EQ(source->volume(), 0.5f);
    EXPECT_FALSE(source->mute());
    AudioManager::volumeMusic().value(0.6f);
    EXPECT_FLOAT_EQ(source->volume(), 0.3f);
}

TEST_F(AudioManagerTest, OneShotsReturnAfterTheirClipAndAreReused) {
    std::vector<AudioScript*> players;
    for (int i = 0; i < 10; ++i) players.push_back(AudioManager::Play(&collect));
    // This compares neighbours; the active count of 10 below shows that ten players are out at
    // once.
    for (size_t i = 1; i < players.size(); ++i) EXPECT_NE(players[i], players[i - 1]);
    EXPECT_EQ(Manager()->countActive(), 10);
    // The extra 0.05 s is two and a half frames, which leaves room for the end of the clip to fall
    // between frames and for the return that follows it.
    engine->StepSeconds(collect.clip()->length() + 0.05);
    EXPECT_EQ(Manager()->countActive(), 0);
    EXPECT_EQ(Manager()->countInactive(), 10);
    for (AudioScript* p : players) EXPECT_FALSE(p->gameObject()->activeSelf());

    AudioScript* again = AudioManager::Play(&collect);
    EXPECT_NE(std::find(players.begin(), players.end(), again), players.end());
    // One of the ten waiting players was lent again, so nine are left and no eleventh was made.
    EXPECT_EQ(Manager()->countInactive(), 9);
    EXPECT_TRUE(again->gameObject()->activeSelf());
}

// The return is timed in game time: a second of frames at scale 0 must not bring the player back,
// and one clip length at scale 1 must.
TEST_F(AudioManagerTest, OneShotWaitsForGameTimeWhilePaused) {
    AudioScript* player = AudioManager::Play(&collect);
    Engine::Time::timeScale(0);
    engine->StepSeconds(1);
    EXPECT_TRUE(player->gameObject()->activeSelf());
    Engine::Time::timeScale(1);
    engine->StepSeconds(collect.clip()->length() + 0.05);
    EXPECT_FALSE(player->gameObject()->activeSelf());
}

TEST_F(AudioManagerTest, OneShotReturnsOnlyOnceItsSourceIsQuiet) {
    // Game time runs at twice the speed of the sound, which plays on real time.
    Engine::Time::timeScale(2);
    AudioScript* player = AudioManager::Play(&collect);
    const double length = collect.clip()->length();
    // At scale 2 this is 1.5 clip lengths of game time but 0.75 of real time. The timed wait is
    // over while the clip still sounds, so the player must wait for its source as well.
    engine->StepSeconds(length * 0.75);
    EXPECT_TRUE(player->gameObject()->activeSelf()) << "the clip is still sounding";
    EXPECT_TRUE(player->audioSource()->isPlaying());
    // Caps the loop at 1000 frames, 20 s at 0.02 s each, so a source that keeps playing fails the
    // test instead of hanging it.
    int frames = 0;
    while (player->audioSource()->isPlaying() && frames++ < 1000) engine->Step();
    engine->Step();
    EXPECT_FALSE(player->gameObject()->activeSelf()) << "back in the pool the frame after it went quiet";
    EXPECT_EQ(Manager()->countInactive(), 1);
    Engine::Time::timeScale(1);
}

// Five clip lengths pass without a return, since a looping play has no end of its own; Stop()
// hands the player back at once, without another frame.
TEST_F(AudioManagerTest, LoopingPlayStaysOutUntilStopped) {
    AudioScript* player = AudioManager::Play(&collect, true);
    engine->StepSeconds(collect.clip()->length() * 5);
    EXPECT_TRUE(player->gameObject()->activeSelf());
    EXPECT_TRUE(player->audioSource()->isPlaying());
    EXPECT_TRUE(player->audioSource()->loop());
    player->Stop();
    EXPECT_FALSE(player->gameObject()->activeSelf());
    EXPECT_EQ(Manager()->countInactive(), 1);
}

TEST_F(AudioManagerTest, ConfigWithoutClipLendsNoPlayer) {
    EXPECT_EQ(AudioManager::Play(&silent), nullptr);
    EXPECT_EQ(AudioManager::Play(nullptr), nullptr);
    // A refused play must not even create the manager.
    EXPECT_FALSE(AudioManager::hasInstance());
    // Puts one player into the pool, so the counts below show that a refused looping play neither
    // takes it nor adds another.
    AudioManager::Play(&collect)->Stop();
    EXPECT_EQ(AudioManager::Play(&silent, true), nullptr);
    EXPECT_EQ(Manager()->countActive(), 0);
    EXPECT_EQ(Manager()->countInactive(), 1);
}

TEST_F(AudioManagerTest, EarlyStopReturnsOnceAndCancelsThePendingReturn) {
    AudioScript* first = AudioManager::Play(&collect);
    first->Stop();
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_FALSE(first->audioSource()->isPlaying());
    AudioScript* second = AudioManager::Play(&match, true);
    // The rest proves something only if the same player was lent again: a return left over from
    // the first play would then hit the second.
    ASSERT_EQ(second, first);
    // Goes past the moment when the first play would have returned. The second play loops, so it
    // cannot end by itself in that time.
    engine->StepSeconds(collect.clip()->length() + 0.1);
    EXPECT_TRUE(second->gameObject()->activeSelf());
    EXPECT_TRUE(second->audioSource()->isPlaying());
    EXPECT_EQ(Manager()->countInactive(), 0);
    EXPECT_FALSE(Logged("released twice"));
}

TEST_F(AudioManagerTest, PlayersSurviveSceneLoadsAndStopIsIgnoredOnceTheManagerIsGone) {
    Engine::Ptr<AudioScript> player = AudioManager::Play(&match, true);
    engine->runtime().LoadScene(1);
    engine->Step();
    ASSERT_TRUE(player);
    EXPECT_TRUE(player->audioSource()->isPlaying());

    // The Ptr reads as empty after the destroy, so the raw pointer is taken first for the late
    // Stop() call.
    AudioScript* raw = player.get();
    Engine::Object::Destroy(Manager()->gameObject());
    EXPECT_FALSE(player);
    // Shutdown order: whoever holds the music stops it after the manager went.
    raw->Stop();
    EXPECT_FALSE(AudioManager::hasInstance());
    // After the manager is destroyed, Stop() and Play() must not bring a new one to life; the
    // search below confirms this one frame later.
    EXPECT_EQ(AudioManager::Play(&collect), nullptr);
    engine->Step();
    EXPECT_EQ(Engine::FindObjectOfType<AudioManager>(true), nullptr);
}

}  // namespace
