/*
 * Reads one file of each kind from a temporary folder and checks the status, the message and the
 * returned text. The fixture creates a fresh folder for the test and removes it afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/platform/RegularFile.h"

namespace {

using Engine::RegularFile;
namespace fs = std::filesystem;

class RegularFileTest : public ::testing::Test {
protected:
    RegularFileTest() {
        // mkdtemp writes the final name over the X characters, so the pattern has to be a writable
        // array.
        char pattern[] = "/tmp/trio-regular-XXXXXX";
        folder = ::mkdtemp(pattern);
    }
    ~RegularFileTest() override {
        // With an error code a failed cleanup does not throw out of the destructor.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    fs::path folder;
};

// Outside files are read only when they are regular files under the limit: a FIFO would block
// for good, a link to /dev/zero would be read without end.
TEST_F(RegularFileTest, OnlyARegularFileUnderTheLimitIsRead) {
    // The temporary stream closes at the end of the statement, so the content is on file before it
    // is read.
    std::ofstream(folder / "small") << "hello";
    std::ofstream(folder / "big") << std::string(100, 'x');
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", folder / "zero");
    fs::create_directory(folder / "sub");
    struct Case {
        const char* file;
        RegularFile::Status status;
        const char* says;
    };
    const Case cases[] = {
        {"small", RegularFile::Status::Ok, ""},
        {"big", RegularFile::Status::TooLarge, "over the limit of 64"},
        {"fifo", RegularFile::Status::NotRegular, "is a pipe"},
        {"zero", RegularFile::Status::NotRegular, "is a device"},
        {"sub", RegularFile::Status::NotRegular, "is a folder"},
        {"gone", RegularFile::Status::Missing, "No such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The text starts filled to show that a failed read empties it.
        std::string text = "left over", error;
        // With a limit of 64, the file of 100 bytes is too large.
        EXPECT_EQ(RegularFile::Read(folder / c.file, 64, text, error), c.status);
        if (c.status == RegularFile::Status::Ok) {
            EXPECT_EQ(text, "hello");
        } else {
            EXPECT_TRUE(text.empty());
            EXPECT_NE(error.find(c.says), std::string::npos) << error;
        }
    }
}

}  // namespace
