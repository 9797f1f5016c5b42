#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "PlayFixture.h"
#include "engine/ui/Text.h"
#include "framework/Runtime/Data/QorDataStorage.h"
#include "game/Data/DataCurrency.h"
#include "game/Logic/Game/GameStorageNotice.h"
#include "game/Logic/UI/UINotificationText.h"

namespace {

using QorFramework::QorDataStorage;

// The device as it fails: a full disk refuses every write, a broken file every read.
class FailingDevice : public QorDataStorage {
public:
    bool writesFail = false;
    std::set<std::string> unreadable;  // file names

    Status Read(const std::filesystem::path& path, std::size_t maxBytes, std::vector<std::uint8_t>& bytes,
                std::string& error) override {
        if (unreadable.count(path.filename().string())) {
            error = path.string() + ": cannot read: Input/output error";
            return Status::Failed;
        }
        return QorDataStorage::Read(path, maxBytes, bytes, error);
    }
    bool Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string& error) override {
        if (writesFail) {
            error = path.string() + ": cannot write: No space left on device";
            return false;
        }
        return QorDataStorage::Write(path, bytes, error);
    }
};

// In place before the game starts, so the records are read from it.
struct WithDevice {
    explicit WithDevice(const std::function<void(FailingDevice&)>& fault) {
        fault(device);
        QorDataStorage::Use(&device);
    }
    ~WithDevice() { QorDataStorage::Use(nullptr); }
    FailingDevice device;
};

struct NoticeCase {
    const char* name;
    std::function<void(FailingDevice&)> fault;
};

void PrintTo(const NoticeCase& c, std::ostream* os) {
    *os << c.name;
}

class StorageNotice : public WithDevice, public PlayTest::PlayFixture, public ::testing::WithParamInterface<NoticeCase> {
public:
    StorageNotice() : WithDevice(GetParam().fault) {}

    // The notification on screen now, if any.
    static std::string Shown() {
        Game::UINotificationText* note = Game::UINotificationText::current();
        if (!note || !note->gameObject()->activeInHierarchy() || !note->txtMain()) return {};
        return note->txtMain()->text();
    }
};

TEST_P(StorageNotice, ThePlayerIsToldOnceThatProgressIsNotKept) {
    // Saves as the game makes them when it goes to the background (the full disk has already
    // refused the level record's save at the start).
    host->runtime().DeliverPause(true);
    host->runtime().DeliverPause(false);
    Step();
    Game::UINotificationText* note = Game::UINotificationText::current();
    ASSERT_NE(note, nullptr) << "the player was told nothing";
    EXPECT_EQ(note->txtMain()->text(), Game::GameStorageNotice::kMessage);

    // Once: the notification plays out, and further failures leave the screen alone.
    StepSeconds(5);
    ASSERT_EQ(Shown(), "");
    Game::DataCurrency::coin().value(3);
    Game::DataCurrency::Save();
    host->runtime().DeliverPause(true);
    Step();
    EXPECT_EQ(Shown(), "");
    EXPECT_TRUE(Logged("Save failed: ")) << "every failure still leaves its line";
}

INSTANTIATE_TEST_SUITE_P(
    Game, StorageNotice,
    ::testing::Values(NoticeCase{"FullDisk", [](FailingDevice& d) { d.writesFail = true; }},
                      NoticeCase{"UnreadableRecord", [](FailingDevice& d) { d.unreadable.insert("Game.DataCurrency"); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A record that cannot be read at start-up is told about at once, without waiting for a save.
class StorageNoticeAtStart : public WithDevice, public PlayTest::PlayFixture {
public:
    StorageNoticeAtStart()
        : WithDevice([](FailingDevice& d) { d.unreadable.insert("Game.DataSettings"); }),
          PlayTest::PlayFixture({360, 640}, true) {}
};

TEST_F(StorageNoticeAtStart, IsShownWithoutWaitingForASave) {
    EXPECT_TRUE(Logged("Game.DataSettings: cannot read"));
    EXPECT_NE(Game::UINotificationText::current(), nullptr);
    EXPECT_EQ(Game::UINotificationText::current()->txtMain()->text(), Game::GameStorageNotice::kMessage);
}


class StorageWorking : public PlayTest::PlayFixture {};

TEST_F(StorageWorking, SavesThatGoThroughShowNothing) {
    host->runtime().DeliverPause(true);
    Step();
    EXPECT_EQ(Game::UINotificationText::current(), nullptr);
}

}  // namespace
