/*
 * Checks clips, sources and the audio system from file to sound on two back ends. A test writes a
 * WAV into a scratch folder, loads it as a clip, hands it to a source and moves the engine on with
 * Step, then reads the source and the count of voices. On the silent back end time is pure
 * arithmetic over steps of 1/8 s, so ends can be asked for to the exact frame. On the mixer back
 * end the tests also ask SDL_mixer itself which channels or music play, and there sound runs in
 * real time, so waits carry a deadline. The pointer to the audio system belongs to the engine, so
 * a test that replaces the engine must fetch it again before using it.
 */
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/testing/Testing.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// A PCM WAV file of silence, written by hand.
void WriteWav(const fs::path& path, int rate, int channels, int bits, int frames) {
    // Multiplied out in int before the division, so frames * channels * bits has to stay below
    // 2^31. The half-second clip gives 22050 * 2 * 16 / 8 = 88200 bytes.
    const uint32_t dataBytes = static_cast<uint32_t>(frames * channels * bits / 8);
    std::ofstream out(path, std::ios::binary);
    // Copies the bytes as they lie in memory, which on a little-endian host is the order RIFF asks
    // for.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size counts what follows this field: 4 bytes of WAVE, 8 + 16 of the format chunk
    // and 8 of the data header make 36, then the samples.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    // Size of the format body that follows: 2 + 2 + 4 + 4 + 2 + 2 = 16 bytes. The 1 after it marks
    // plain PCM.
    u32(16);
    u16(1);
    u16(static_cast<uint16_t>(channels));
    u32(static_cast<uint32_t>(rate));
    // Bytes per second, then bytes per frame: 176400 and 4 for 44100 Hz stereo at 16 bits. Both
    // must agree with the fields around them for the header to be consistent.
    u32(static_cast<uint32_t>(rate * channels * bits / 8));
    u16(static_cast<uint16_t>(channels * bits / 8));
    u16(static_cast<uint16_t>(bits));
    out.write("data", 4);
    u32(dataBytes);
    // 8-bit WAV samples are unsigned, so silence sits at the middle, 0x80; 16-bit samples are
    // signed and rest at 0.
    std::vector<char> silence(dataBytes, bits == 8 ? static_cast<char>(0x80) : 0);
    out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
}

// An engine whose frames are 1/8 s (exact in binary, so clip ends fall on frame edges), with
// the silent back end, a scratch folder and the log captured.
class Audio : public ::testing::Test {
protected:
    // The folder comes first because Clip writes into it, and the sink goes in before the engine
    // so that what the engine logs while starting is captured too. The process id in the folder's
    // name keeps test processes running side by side out of each other's files.
    void SetUp() override {
        dir = fs::temp_directory_path() / ("trio_audio_" + std::to_string(getpid()));
        fs::create_directories(dir);
        // Info lines are dropped, so Logged can only match the other levels. The sink that was
        // there is kept for TearDown to put back.
        previousSink = Log::SetSink([this](LogLevel level, std::string_view m) {
            if (level != LogLevel::Info) log.emplace_back(m);
        });
        engine = std::make_unique<Testing>(Testing::Options{0.125});
        audio = engine->runtime().AddSubsystem<AudioSystem>(AudioSystem::Backend::Silent);
        // 22050 frames at 44100 Hz last 0.5 s, which is exactly four steps of the engine.
        halfSecond = Clip("half", 22050);
    }
    // The engine goes first, while the sink that captures this fixture can still take its last
    // lines. Only then is the old sink put back; left in place, ours would point at a destroyed
    // fixture in the next test.
    void TearDown() override {
        engine.reset();
        Log::SetSink(previousSink);
        fs::remove_all(dir);
    }

    // The name becomes both the file's stem and the clip's name, so using a name twice in one test
    // overwrites the first file. At the default rate the length in seconds is frames / 44100, and
    // 44100 frames take eight steps.
    std::shared_ptr<AudioClip> Clip(const std::string& name, int frames, int rate = 44100) {
        WriteWav(dir / (name + ".wav"), rate, 2, 16, frames);
        return AudioClip::Load((dir / (name + ".wav")).string());
    }
    // A null clip is allowed and gives a source with nothing to play. The caller does not own the
    // result: it lives as long as its game object.
    AudioSource* Source(const std::shared_ptr<AudioClip>& clip, const char* name = "source") {
        auto* source = GameObject::Create(name)->AddComponent<AudioSource>();
        source->clip(clip);
        return source;
    }
    // Looks through everything captured since SetUp, as nothing clears the list between checks. A
    // part should therefore hold something peculiar to its case, such as the file path or the
    // object's name.
    bool Logged(const std::string& part) const {
        for (const std::string& m : log)
            if (m.find(part) != std::string::npos) return true;
        return false;
    }

    fs::path dir;
    std::vector<std::string> log;
    Log::Sink previousSink;
    std::unique_ptr<Testing> engine;
    // Owned by the engine's runtime and dangling once the engine is reset.
    AudioSystem* audio = nullptr;
    // TearDown resets the engine but not this, so the clip outlives the audio system that played
    // it.
    std::shared_ptr<AudioClip> halfSecond;
};

// One file to write and the length it must report: seconds is frames / rate, whatever the channels
// and bits.
struct FormatCase {
    int rate, channels, bits, frames;
    float seconds;
};

// Joins the fixture to the parameter, so each case runs SetUp anew and gets its own engine and a
// fresh folder.
class AudioClipFormats : public Audio, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(AudioClipFormats, LengthComesFromTheDecodedSound) {
    const FormatCase& c = GetParam();
    WriteWav(dir / "tone.wav", c.rate, c.channels, c.bits, c.frames);
    auto clip = AudioClip::Load((dir / "tone.wav").string());
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "tone");
    // The slack is needed because frames do not always divide evenly: 5512 / 22050 is 0.24998, not
    // 0.25, and conversion to another rate may round by a few frames as well.
    EXPECT_NEAR(clip->length(), c.seconds, 0.002f);
}

// Rates, channel counts and sample sizes vary so that a length worked out from the wrong format
// would show: 8000 bytes of 8-bit mono are 1 s, but would be far less if read as 44100 Hz stereo.
// The last case has no frames at all and must still load, with length 0.
INSTANTIATE_TEST_SUITE_P(Cases, AudioClipFormats,
                         ::testing::Values(FormatCase{44100, 2, 16, 22050, 0.5f},
                                           FormatCase{22050, 1, 16, 5512, 0.25f},
                                           FormatCase{8000, 1, 8, 8000, 1.0f},
                                           FormatCase{48000, 2, 16, 96000, 2.0f},
                                           FormatCase{44100, 1, 16, 0, 0.0f}));

// Two failures with two messages: a file that is there but holds no sound, and one that is not
// there. Both give a null clip, and the path in the message tells which file was at fault.
TEST_F(Audio, UnreadableClipsGiveNullAndSayWhy) {
    // The unnamed stream is destroyed at the end of the statement, so the text is flushed and the
    // file closed before Load reads it.
    std::ofstream(dir / "bad.wav") << "RIFF....WAVEnot really";
    EXPECT_FALSE(AudioClip::Load((dir / "bad.wav").string()));
    EXPECT_TRUE(Logged("cannot decode " + (dir / "bad.wav").string()));
    EXPECT_FALSE(AudioClip::Load((dir / "missing.wav").string()));
    EXPECT_TRUE(Logged("cannot open " + (dir / "missing.wav").string()));
}

TEST_F(Audio, TheMixerDecodesOgg) {
    // The decoder has to be up before the list is read; if it cannot be, the test ends here
    // instead of reporting a missing OGG.
    ASSERT_TRUE(AudioDevice::EnsureDecoder());
    bool ogg = false;
    for (int i = 0; i < Mix_GetNumChunkDecoders(); ++i)
        ogg = ogg || std::string(Mix_GetChunkDecoder(i)) == "OGG";
    EXPECT_TRUE(ogg);
}

// The shipped music (a long OGG tune) streams: no decoded sound held, the same length as decoded,
// and the silent back end times it the same; a WAV is decoded whatever its length.
TEST_F(Audio, ALongOggStreamsAndTimesLikeItsDecodedSound) {
    const std::string music = std::string(TRIO_SOURCE_ASSETS) + "/audio/music_main.ogg";
    // Open picks how to hold the sound by itself, while Load decodes it. The same tune goes
    // through both, so that the streamed length can be held against the decoded one.
    auto streamed = AudioClip::Open(music);
    ASSERT_TRUE(streamed);
    EXPECT_TRUE(streamed->streamed());
    EXPECT_EQ(streamed->chunk(), nullptr);
    EXPECT_EQ(streamed->name(), "music_main");
    auto decoded = AudioClip::Load(music);
    ASSERT_TRUE(decoded);
    EXPECT_FALSE(decoded->streamed());
    // Ties the choice to its threshold: Open streamed this tune, so its length has to lie above
    // kStreamFrom.
    EXPECT_GT(streamed->length(), AudioClip::kStreamFrom);
    EXPECT_NEAR(streamed->length(), decoded->length(), 0.01f);

    WriteWav(dir / "long.wav", 44100, 1, 16, 44100 * 12);
    auto wav = AudioClip::Open((dir / "long.wav").string());
    ASSERT_TRUE(wav);
    EXPECT_FALSE(wav->streamed()) << "a WAV plays from memory";

    AudioSource* source = Source(streamed);
    source->Play();
    // The cast drops a part step, so the steps alone could stop just short of the end. Two more
    // cover it: a tune of 60.3 s gives 482.4, cut to 482, and 484 steps make 60.5 s.
    engine->Step(static_cast<int>(streamed->length() / 0.125f) + 2);
    EXPECT_FALSE(source->isPlaying()) << "it ended after its length";

    // Starts with the marker of an Ogg page, so the failure has to come from decoding and not from
    // an unknown kind of file.
    std::ofstream(dir / "broken.ogg") << "OggS but not really";
    EXPECT_FALSE(AudioClip::Stream((dir / "broken.ogg").string()));
    EXPECT_TRUE(Logged("cannot decode " + (dir / "broken.ogg").string()));
    EXPECT_FALSE(AudioClip::Stream((dir / "missing.ogg").string()));
    EXPECT_TRUE(Logged("cannot open " + (dir / "missing.ogg").string()));
}

TEST_F(Audio, SilentPlayEndsAfterTheClipLengthOfUnscaledTime) {
    // Kept at 0 through the whole test, so a voice advanced by scaled time would stand at 0 and
    // the checks below would fail.
    Time::timeScale(0);  // paused game, sounds still run their course
    AudioSource* source = Source(halfSecond);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    engine->Step(3);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.375f);
    // The fourth step brings the voice to 0.5 s, equal to the clip's length, and that already
    // counts as ended. Time then reads 0 again and the voice is given back.
    engine->Step();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    EXPECT_EQ(audio->voiceCount(), 0);
}

// Here Play is called inside a step, unlike the tests that call it between steps. The time of the
// frame in which it is called had passed before the sound began and must not be counted, so the
// half second ends on step 5 and not on step 4.
TEST_F(Audio, PlayDuringAFrameCountsFromTheNextOne) {
    struct PlayOnFirstUpdate : Behaviour {
        AudioSource* source = nullptr;
        void Update() override {
            // Without the test for frame 1, Play would restart the clip in each update and its
            // time would not get on.
            if (Time::frameCount() == 1) source->Play();
        }
    };
    AudioSource* source = Source(halfSecond);
    source->gameObject()->AddComponent<PlayOnFirstUpdate>()->source = source;
    engine->Step();  // frame 1: started
    EXPECT_EQ(source->time(), 0.0f);
    engine->Step(3);
    EXPECT_TRUE(source->isPlaying());
    engine->Step();
    EXPECT_FALSE(source->isPlaying());
}

// Six steps make 0.75 s, one pass of 0.5 s and 0.25 s into the second. Turning the loop off there
// lets the pass run out: step 7 reaches 0.375 s and still sounds, step 8 reaches 0.5 s and ends
// it.
TEST_F(Audio, LoopingWrapsAndStopsAtTheEndOfThePassWhenTurnedOff) {
    AudioSource* source = Source(halfSecond);
    source->loop(true);
    source->Play();
    engine->Step(6);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
    source->loop(false);
    engine->Step();
    EXPECT_TRUE(source->isPlaying());
    engine->Step();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(Audio, PlayRestartsAndANewClipStops) {
    AudioSource* source = Source(halfSecond);
    source->Play();
    engine->Step(3);
    // A second Play replaces the voice of the first instead of adding one, hence time 0 and a
    // count of 1.
    source->Play();
    EXPECT_EQ(source->time(), 0.0f);
    EXPECT_EQ(audio->voiceCount(), 1);
    // Setting another clip stops what is playing and does not start the new one.
    source->clip(Clip("other", 44100));
    EXPECT_FALSE(source->isPlaying());
}

// Each one-shot takes a voice of its own, even for the same clip. Four steps end the half-second
// clip and leave the two one-second shots, which keep isPlaying true, while time has no Play clip
// left to follow and reads 0. Stop ends all voices of the source, one-shots included.
TEST_F(Audio, OneShotsOverlapAndStopWithTheSource) {
    AudioSource* source = Source(halfSecond);
    auto longer = Clip("longer", 44100);
    source->Play();
    source->PlayOneShot(longer);
    source->PlayOneShot(longer, 0.5f);
    EXPECT_EQ(audio->voiceCount(), 3);
    engine->Step(4);
    EXPECT_EQ(audio->voiceCount(), 2) << "the half-second clip ended, the one-shots go on";
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f) << "time follows the clip started with Play";
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(audio->voiceCount(), 0);
}

TEST_F(Audio, PlayOnAwakeIsOffByDefault) {
    AudioSource* quiet = Source(halfSecond);
    engine->Step();
    EXPECT_FALSE(quiet->isPlaying());

    // New gives an object that is not in the scene yet, which leaves room to set the clip and
    // playOnAwake before it wakes. The sound starts inside AddRoot, with no step needed.
    auto go = GameObject::New("auto");
    auto* loud = go->AddComponent<AudioSource>();
    loud->clip(halfSecond);
    loud->playOnAwake(true);
    // Ownership moves to the scene, which keeps the object alive, so the plain pointer to its
    // component can still be used below.
    engine->scene().AddRoot(std::move(go));
    EXPECT_TRUE(loud->isPlaying());
}

TEST_F(Audio, DisablingDeactivatingOrDestroyingStopsTheSound) {
    AudioSource* a = Source(halfSecond, "a");
    AudioSource* b = Source(halfSecond, "b");
    AudioSource* c = Source(halfSecond, "c");
    for (AudioSource* s : {a, b, c}) s->Play();
    a->enabled(false);
    b->gameObject()->SetActive(false);
    // The sound has to stop at this call although c itself is freed only in the next step. The
    // voice count of 0 is what covers c, since c is not asked directly.
    Object::Destroy(c->gameObject());
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FALSE(b->isPlaying());
    EXPECT_EQ(audio->voiceCount(), 0);
    engine->Step();  // c is freed; nothing may still point at it
    EXPECT_EQ(audio->voiceCount(), 0);
}

// Play without a clip or on a disabled source does nothing but log a line. The line quotes the
// game object's name, which is how the two cases are told apart here.
TEST_F(Audio, PlayThatCannotHappenIsLoggedAndIgnored) {
    AudioSource* noClip = Source(nullptr, "noclip");
    noClip->Play();
    EXPECT_FALSE(noClip->isPlaying());
    EXPECT_TRUE(Logged("'noclip': Play ignored: no clip"));

    AudioSource* disabled = Source(halfSecond, "off");
    disabled->enabled(false);
    disabled->Play();
    EXPECT_FALSE(disabled->isPlaying());
    EXPECT_TRUE(Logged("'off': Play ignored: the source is disabled"));
}

// No step is taken in this test, so each setter must show in effectiveVolume straight away. Mute
// forces the effective volume to 0 without stopping the voice, and a volume of 3 is cut to 1.
TEST_F(Audio, VolumeAndMuteApplyAtOnce) {
    AudioSource* source = Source(halfSecond);
    source->Play();
    source->volume(0.4f);
    EXPECT_FLOAT_EQ(source->effectiveVolume(), 0.4f);
    source->mute(true);
    EXPECT_EQ(source->effectiveVolume(), 0.0f);
    EXPECT_TRUE(source->isPlaying()) << "muted sounds keep their time";
    source->mute(false);
    source->volume(3);
    EXPECT_EQ(source->volume(), 1.0f);
}

// An offset from the listener, the source's spatial blend, and the factor expected on top of the
// source's own volume.
struct DistanceCase {
    Vector3 at;
    float blend;
    float expected;
};

class AudioDistance : public Audio, public ::testing::WithParamInterface<DistanceCase> {};

// With distances 1 and 11 the factor in between is (11 - d) / 10, so 6 units away gives 0.5 and a
// volume of 0.8 is heard as 0.4. The listener stands at x = 2 and the source is moved by the same
// 2, which makes the case's offset the true distance and would expose a distance taken from the
// origin.
TEST_P(AudioDistance, FallsOffLinearlyBetweenMinAndMaxDistance) {
    GameObject::Create("camera")->AddComponent<AudioListener>()->transform()->position({2, 0, -10});
    AudioSource* source = Source(halfSecond);
    source->volume(0.8f);
    source->minDistance(1);
    source->maxDistance(11);
    source->spatialBlend(GetParam().blend);
    source->transform()->position(GetParam().at + Vector3{2, 0, 0});
    EXPECT_NEAR(source->effectiveVolume(), 0.8f * GetParam().expected, 1e-5f);
}

// The offset (-3.6, 4.8) is 6 units long and must match (0, 6). A blend of 0.5 mixes half full
// volume with half the faded one: 0.5 + 0.5 * 0.5 = 0.75, and a blend of 0 ignores distance. The
// last case lies 50 away in z alone and stays at full volume, as only x and y count.
INSTANTIATE_TEST_SUITE_P(Cases, AudioDistance,
                         ::testing::Values(DistanceCase{{0, 0}, 1, 1}, DistanceCase{{1, 0}, 1, 1},
                                           DistanceCase{{0, 6}, 1, 0.5f},
                                           DistanceCase{{-3.6f, 4.8f}, 1, 0.5f}, DistanceCase{{11, 0}, 1, 0},
                                           DistanceCase{{30, 0}, 1, 0}, DistanceCase{{6, 0}, 0.5f, 0.75f},
                                           DistanceCase{{30, 0}, 0, 1}, DistanceCase{{0, 0, 50}, 1, 1}));

// At 100 units with a maximum of 2 the source would be silent if distance were measured from
// anywhere; with no listener it plays at full volume.
TEST_F(Audio, WithoutAListenerSpatialBlendIsIgnored) {
    AudioSource* source = Source(halfSecond);
    source->spatialBlend(1);
    source->maxDistance(2);
    source->transform()->position({100, 0, 0});
    EXPECT_FLOAT_EQ(source->effectiveVolume(), 1.0f);
}

TEST_F(Audio, AMixerThatCannotOpenFallsBackToSilentWithTheSameTiming) {
    // The old engine is gone before the next is built, and audio dangles until it is assigned two
    // lines below.
    engine.reset();
    engine = std::make_unique<Testing>(Testing::Options{0.125});
    audio = engine->runtime().AddSubsystem<AudioSystem>(AudioSystem::Backend::Mixer, "no-such-driver");
    // Asked for the mixer with a driver SDL does not have, the system reports the silent back end
    // and owns no channels. The steps below then repeat the four-step count of the silent tests.
    EXPECT_EQ(audio->backend(), AudioSystem::Backend::Silent);
    EXPECT_EQ(audio->channelCount(), 0);
    AudioSource* source = Source(Clip("fallback", 22050));
    source->Play();
    engine->Step(3);
    EXPECT_TRUE(source->isPlaying());
    engine->Step();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(Audio, ClipsDecodedBeforeTheDeviceOpensPlayOnIt) {
    engine.reset();  // closes the device; the clip below decodes without one
    auto early = Clip("early", 44100 * 5);
    ASSERT_TRUE(early);
    engine = std::make_unique<Testing>();
    audio = engine->runtime().AddSubsystem<AudioSystem>(AudioSystem::Backend::Mixer, "dummy");
    ASSERT_EQ(audio->backend(), AudioSystem::Backend::Mixer);
    AudioSource* source = Source(early);
    source->Play();
    // Channels are matched by the chunk's address, which shows that the very sound decoded earlier
    // is playing. Mix_Playing is needed as well, because Mix_GetChunk goes on returning the last
    // chunk of a channel that has finished.
    bool onAChannel = false;
    for (int ch = 0; ch < audio->channelCount(); ++ch)
        onAChannel = onAChannel || (Mix_Playing(ch) && Mix_GetChunk(ch) == early->chunk());
    EXPECT_TRUE(onAChannel);
    EXPECT_NEAR(early->length(), 5.0f, 1e-3f);
}

// The title music is asked for while the first frame is being built; finding the sound device
// then would hold that frame back, so the sound waits for the device, which opens right after.
TEST_F(Audio, ASoundAskedForInTheFirstFrameStartsOnceTheFrameIsUp) {
    engine.reset();
    auto tune = Clip("tune", 44100 * 5);
    ASSERT_TRUE(tune);
    engine = std::make_unique<Testing>(Testing::Options{0.125});
    audio = engine->runtime().AddSubsystem<AudioSystem>(AudioSystem::Backend::Mixer, "dummy");
    struct PlayOnFirstUpdate : Behaviour {
        AudioSource* source = nullptr;
        void Update() override {
            if (Time::frameCount() == 1) source->Play();
        }
    };
    AudioSource* source = Source(tune);
    source->loop(true);
    source->gameObject()->AddComponent<PlayOnFirstUpdate>()->source = source;
    // Asks SDL_mixer directly with a fixed bound of 8 * 4 = 32 channels, so the probe makes no
    // call on the audio system before the first frame. Mix_Playing answers 0 for channels that do
    // not exist yet.
    auto onAChannel = [&] {
        for (int ch = 0; ch < MIX_CHANNELS * 4; ++ch)
            if (Mix_Playing(ch) && Mix_GetChunk(ch) == tune->chunk()) return true;
        return false;
    };
    engine->Step();  // frame 1
    // The source already counts as playing while its sound waits, so game code sees no difference
    // between a waiting and a sounding source.
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FALSE(onAChannel()) << "the device opened before the first frame was up";
    engine->Step(2);
    EXPECT_EQ(audio->backend(), AudioSystem::Backend::Mixer);
    EXPECT_TRUE(onAChannel());
    EXPECT_TRUE(source->isPlaying());
}

// The mixer back end on SDL's dummy driver: real channels, consumed in real time, heard by none.
class AudioMixer : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("trio_mixer_" + std::to_string(getpid()));
        fs::create_directories(dir);
        engine = std::make_unique<Testing>();
        audio = engine->runtime().AddSubsystem<AudioSystem>(AudioSystem::Backend::Mixer, "dummy");
        // Without this a host where the dummy driver fails would run these tests on the silent
        // fallback, where no channel could ever be found.
        ASSERT_EQ(audio->backend(), AudioSystem::Backend::Mixer);
    }
    void TearDown() override {
        engine.reset();
        fs::remove_all(dir);
    }
    std::shared_ptr<AudioClip> Clip(const std::string& name, int frames) {
        WriteWav(dir / (name + ".wav"), 44100, 2, 16, frames);
        return AudioClip::Load((dir / (name + ".wav")).string());
    }
    // The channels on which the clip sounds at this moment, lowest first. A streamed clip has no
    // chunk and is not found this way; its tests ask for the music instead.
    std::vector<int> ChannelsPlaying(const AudioClip& clip) const {
        std::vector<int> out;
        for (int ch = 0; ch < audio->channelCount(); ++ch)
            if (Mix_Playing(ch) && Mix_GetChunk(ch) == clip.chunk()) out.push_back(ch);
        return out;
    }

    fs::path dir;
    std::unique_ptr<Testing> engine;
    AudioSystem* audio = nullptr;
};

TEST_F(AudioMixer, ChannelsGrowWhenEveryOneIsBusy) {
    auto clip = Clip("long", 44100 * 5);
    auto* source = GameObject::Create("sfx")->AddComponent<AudioSource>();
    EXPECT_EQ(audio->channelCount(), AudioSystem::kInitialChannels);
    // Five-second clips are still running when the last of the 40 starts, so no channel comes free
    // by itself. All 40 must be found afterwards, which shows that growing did not cut off the
    // ones already sounding.
    for (int i = 0; i < 40; ++i) source->PlayOneShot(clip);
    EXPECT_EQ(audio->voiceCount(), 40);
    EXPECT_GE(audio->channelCount(), 40);
    EXPECT_EQ(ChannelsPlaying(*clip).size(), 40u);
    engine->Step();
    EXPECT_EQ(audio->voiceCount(), 40);
    source->Stop();
    EXPECT_EQ(audio->voiceCount(), 0);
    EXPECT_TRUE(ChannelsPlaying(*clip).empty());
}

TEST_F(AudioMixer, VolumeReachesThePlayingChannel) {
    auto clip = Clip("long", 44100 * 5);
    auto* source = GameObject::Create("music")->AddComponent<AudioSource>();
    source->clip(clip);
    source->loop(true);
    source->Play();
    auto channels = ChannelsPlaying(*clip);
    ASSERT_EQ(channels.size(), 1u);
    // A volume of -1 only reads the channel's level. The full level is 128, so 0.5 must read 64,
    // and no step lies between the setter and the check.
    EXPECT_EQ(Mix_Volume(channels[0], -1), MIX_MAX_VOLUME);
    source->volume(0.5f);
    EXPECT_EQ(Mix_Volume(channels[0], -1), MIX_MAX_VOLUME / 2);
    source->mute(true);
    EXPECT_EQ(Mix_Volume(channels[0], -1), 0);
}

TEST_F(AudioMixer, AFinishedClipFreesItsSource) {
    auto clip = Clip("blip", 2205);  // 50 ms
    auto* source = GameObject::Create("blip")->AddComponent<AudioSource>();
    source->clip(clip);
    source->Play();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The dummy driver uses up sound in real time, so the loop sleeps between steps until the end
    // is noticed. The five-second deadline makes a voice that is never given back fail the test
    // instead of hanging it.
    while (source->isPlaying() && std::chrono::steady_clock::now() < deadline) {
        engine->Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(audio->voiceCount(), 0);
}

TEST_F(AudioMixer, LoopingFollowsTheSourceWhilePlaying) {
    auto clip = Clip("beat", 2205);  // 50 ms
    auto* source = GameObject::Create("beat")->AddComponent<AudioSource>();
    source->clip(clip);
    source->Play();
    source->loop(true);  // started once: the mixer must be told to go round again
    // Steps the engine for a span of wall-clock time, since the mixer does not follow the engine's
    // own clock.
    auto stepFor = [&](std::chrono::milliseconds span) {
        auto until = std::chrono::steady_clock::now() + span;
        while (std::chrono::steady_clock::now() < until) {
            engine->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    };
    // 300 ms are about six passes of the clip; played once it would have ended long before.
    stepFor(std::chrono::milliseconds(300));
    EXPECT_TRUE(source->isPlaying());

    source->loop(false);
    source->loop(true);
    source->loop(false);  // off, on, off again: it must still end after the pass it is in
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (source->isPlaying() && std::chrono::steady_clock::now() < deadline)
        stepFor(std::chrono::milliseconds(10));
    EXPECT_FALSE(source->isPlaying());
}

// The music on the mixer's stream: volume, hold and stop reach it, one-shots still sound on
// channels meanwhile, and a second streamed tune takes the stream over.
TEST_F(AudioMixer, AStreamedClipPlaysOnTheMusicStream) {
    const std::string path = std::string(TRIO_SOURCE_ASSETS) + "/audio/music_main.ogg";
    auto music = AudioClip::Open(path);
    ASSERT_TRUE(music && music->streamed());
    auto* source = GameObject::Create("music")->AddComponent<AudioSource>();
    source->clip(music);
    source->loop(true);
    source->volume(0.5f);
    source->Play();
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    source->mute(true);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    // Unmuted again so that the rest of the test runs on an audible stream, at the same volume as
    // before.
    source->mute(false);

    auto blip = Clip("blip", 4410);
    GameObject::Create("sfx")->AddComponent<AudioSource>()->PlayOneShot(blip);
    EXPECT_EQ(ChannelsPlaying(*blip).size(), 1u);
    EXPECT_TRUE(Mix_PlayingMusic());

    EXPECT_FALSE(source->isPaused());
    // A held tune is still playing to both the source and SDL_mixer, so isPlaying alone cannot
    // tell the two states apart; isPaused does.
    source->Pause();
    EXPECT_TRUE(Mix_PausedMusic());
    EXPECT_TRUE(source->isPlaying()) << "held, not ended";
    EXPECT_TRUE(source->isPaused());
    source->UnPause();
    EXPECT_FALSE(Mix_PausedMusic());
    EXPECT_FALSE(source->isPaused());
    // A step after the hold checks that the audio system did not take the pause for the end of the
    // tune.
    engine->Step();
    EXPECT_TRUE(source->isPlaying());

    auto* other = GameObject::Create("other")->AddComponent<AudioSource>();
    // A second clip from the same file with a stream of its own. SDL_mixer plays one music at a
    // time, so starting it must also end the first source's voice, or that source would claim to
    // play a tune nobody hears.
    other->clip(AudioClip::Stream(path));
    other->Play();
    EXPECT_TRUE(other->isPlaying());
    EXPECT_FALSE(source->isPlaying()) << "the stream went to the other tune";
    // Stopping the second tune leaves the stream empty; the first one does not come back.
    other->Stop();
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
