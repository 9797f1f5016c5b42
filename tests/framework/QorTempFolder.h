/*
 * Gives a test its own folder on disk for as long as the object lives, and writes files into it by
 * relative path.
 */
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace QorTests {

// A fresh folder under the system's temporary folder, removed with everything in it.
class QorTempFolder {
public:
    QorTempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qor-test-XXXXXX").string();
        // mkdtemp fills in the six X characters in place, so it needs a writable buffer; on
        // failure _path stays empty.
        if (::mkdtemp(pattern.data())) _path = pattern;
        EXPECT_FALSE(_path.empty()) << "no temporary folder";
    }
    ~QorTempFolder() {
        std::error_code ec;
        // With an error_code a failed removal does not throw out of the destructor.
        if (!_path.empty()) std::filesystem::remove_all(_path, ec);
    }
    QorTempFolder(const QorTempFolder&) = delete;
    QorTempFolder& operator=(const QorTempFolder&) = delete;

    const std::filesystem::path& path() const { return _path; }

    void Write(const std::filesystem::path& relative, const std::string& content) const {
        // ofstream creates no folders, so the parents come first.
        std::filesystem::create_directories((_path / relative).parent_path());
        std::ofstream(_path / relative, std::ios::binary) << content;
    }

private:
    std::filesystem::path _path;
};

}  // namespace QorTests
