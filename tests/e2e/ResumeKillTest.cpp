#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "E2eRecords.h"
#include "E2eSupport.h"
#include "content/Scenes.h"
#include "engine/core/Find.h"
#include "engine/core/Transform.h"
#include "engine/host/EngineHost.h"
#include "engine/input/Input.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/RectTransform.h"
#include "framework/Runtime/Core/QorStatics.h"
#include "framework/Runtime/Data/QorDataHelper.h"
#include "game/Data/DataBoard.h"
#include "game/Logic/Home/Home.h"
#include "game/Logic/Level/Level.h"
#include "game/Logic/Queue/Queue.h"
#include "game/Logic/Stone/Stone.h"

namespace {

using StoneState = std::tuple<float, float, int, int, int>;

// The game started on `dataDir`, headless, tapping over the board region all the while; killed
// with SIGKILL `ms` milliseconds after it first saved the board in this run.
void RunAndKill(const E2e::TempDir& dir, int ms) {
    std::string script;
    // Play on the home screen, then taps over the board, row by row, again and again.
    script += "@135 tap 270 565\n";
    int frame = 175;
    for (int round = 0; round < 6; ++round)
        for (int y = 260; y <= 700; y += 55)
            for (int x = 70; x <= 470; x += 50) {
                script += '@';
                script += std::to_string(frame);
                script += " tap ";
                script += std::to_string(x);
                script += ' ';
                script += std::to_string(y);
                script += '\n';
                frame += 3;
            }
    const std::string input = dir.Write("taps.txt", script);
    const std::string command = "exec " + E2e::Program(TRIO_APP_PATH) +
                                " --headless --fixed-dt 0.016666 --size 540x960 --ads test --data-dir '" + dir.path +
                                "/data' --frames 100000 --input '" + input + "' >>'" + dir.path + "/out.log' 2>&1";
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // A slow or busy machine takes longer to reach the board: the random moment is counted from
    // this run's first save of the board (or its end, if the level went by without one).
    const std::filesystem::path board = std::filesystem::path(dir.path) / "data" / "QorFramework" / "Game.DataBoard";
    std::error_code ec;
    const auto before = std::filesystem::last_write_time(board, ec);
    const bool existed = !ec;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        std::error_code now;
        const auto written = std::filesystem::last_write_time(board, now);
        if (!now && (!existed || written != before)) break;
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            ADD_FAILURE() << "the game ended before it was killed:\n" << E2e::OutputOf(dir);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the game ended before it was killed:\n" << E2e::OutputOf(dir);
}

// The stored board as the last save left it, read from its file.
std::vector<StoneState> SavedBoard(const E2e::TempDir& dir, std::vector<int>& tray) {
    QorFramework::QorStatics::ResetAll();
    QorFramework::QorDataHelper::deviceRoot(dir.path + "/data");
    std::vector<StoneState> out;
    tray.clear();
    if (auto board = QorFramework::QorDataHelper::LoadFromDevice<Game::DataBoard>(); board && board->level >= 0) {
        for (const Game::BoardStoneRecord& s : board->stones)
            out.emplace_back(s.x, s.y, s.layer, s.id, static_cast<int>(s.place));
        tray = board->tray;
    }
    // Later tests store their records where the application says, not here.
    QorFramework::QorDataHelper::deviceRoot("");
    QorFramework::QorStatics::ResetAll();
    return out;
}

// Starts the game again on the folder, in this process, goes into the level by Play and reads
// the board it built.
std::vector<StoneState> RestoredBoard(const E2e::TempDir& dir, std::vector<int>& tray, bool& resumed) {
    QorFramework::QorStatics::ResetAll();
    Engine::EngineHost::Options options;
    options.headless = true;
    options.size = {540, 960};
    options.fixedDt = 1.0 / 60.0;
    options.dataDir = dir.path + "/data";
    options.assetsDir = TRIO_SOURCE_ASSETS;
    std::string error;
    std::vector<StoneState> out;
    tray.clear();
    resumed = false;
    {
        auto host = Engine::EngineHost::Create(options, error);
        EXPECT_TRUE(host) << error;
        if (!host) return out;
        Game::RegisterScenes(host->runtime());
        host->runtime().LoadScene(Game::kSceneGame);
        auto step = [&](int frames) {
            for (int i = 0; i < frames; ++i) host->runtime().Step();
        };
        step(150);
        auto* home = Engine::FindObjectOfType<Game::Home>(true);
        Engine::Transform* play = home ? home->transform()->Find("Play") : nullptr;
        EXPECT_NE(play, nullptr);
        if (play) {
            Engine::Vector3 c[4];
            static_cast<Engine::RectTransform*>(play)->GetWorldCorners(c);
            Engine::Vector2 at{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
            Engine::Input::InjectPointerDown(0, at);
            step(1);
            Engine::Input::InjectPointerUp(0, at);
            step(60);
        }
        auto* level = Engine::FindObjectOfType<Game::Level>();
        if (level) {
            resumed = level->resumed();
            std::vector<const Game::Stone*> order;
            for (const Engine::Ptr<Game::Stone>& s : level->stones()) {
                const Game::Stone::Place p = s->place();
                int where = s->isScored() ? 2 : s->isCollected() ? 1 : 0;
                out.emplace_back(p.x, p.y, p.layer, s->settledId(), where);
                order.push_back(s.get());
            }
            if (auto* queue = Engine::FindObjectOfType<Game::Queue>())
                for (const Engine::Ptr<Game::Stone>& s : queue->stones())
                    if (s && !s->isScored())
                        tray.push_back(static_cast<int>(std::find(order.begin(), order.end(), s.get()) - order.begin()));
        }
    }
    QorFramework::QorDataHelper::deviceRoot("");
    Engine::Application::persistentDataPath("");
    QorFramework::QorStatics::ResetAll();
    Engine::Input::Reset();
    Engine::LayerMask::ResetLayerNames();
    return out;
}

// Killed at random moments of a level played by taps, the game comes back each time to the board
// its last save left, stone by stone, and plays on from there.
TEST(ResumeKill, TheBoardOfTheLastSaveComesBackAfterEachKill) {
    E2e::TempDir dir;
    E2e::StoreRecords(dir, 6);
    std::mt19937 random(20270103);
    std::uniform_int_distribution<int> moment(0, 700);
    int resumedCount = 0;
    for (int kill = 0; kill < 4; ++kill) {
        RunAndKill(dir, moment(random));
        std::vector<int> savedTray, restoredTray;
        std::vector<StoneState> saved = SavedBoard(dir, savedTray);
        bool resumed = false;
        std::vector<StoneState> restored = RestoredBoard(dir, restoredTray, resumed);
        if (saved.empty()) {
            EXPECT_FALSE(resumed) << "kill " << kill << ": nothing was saved, yet a board came back";
            continue;
        }
        ++resumedCount;
        EXPECT_TRUE(resumed) << "kill " << kill;
        EXPECT_EQ(restored, saved) << "kill " << kill;
        EXPECT_EQ(restoredTray, savedTray) << "kill " << kill;
    }
    ::testing::Test::RecordProperty("resumed", resumedCount);
    EXPECT_GT(resumedCount, 0) << "no kill came after a move:\n" << E2e::OutputOf(dir);
}

}  // namespace
