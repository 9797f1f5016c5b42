/*
 * Supplies the storage tests with sample records, a builder for raw payload bytes, and a fixture
 * that gives each test its own empty device root. The records describe themselves through Fields,
 * which hands their members, with names, to whatever archive is passed. Bytes puts together
 * payloads by hand and can frame them into a whole file, which the fixture writes to disk
 * unchanged. SetUp and TearDown swap global state in and out: the device root, the statics and the
 * log sink.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "framework/Runtime/Core/QorStatics.h"
#include "framework/Runtime/Data/QorBinaryFormat.h"
#include "framework/Runtime/Data/QorDataHelper.h"

namespace StorageTest {

enum class Kind : std::int32_t { None = 0, Small = 1, Big = 7 };
// Far is 2^40, which does not fit in 32 bits. Cut to 32 bits it would become 0 and look like Zero.
enum class Wide : std::int64_t { Zero = 0, Far = std::int64_t{1} << 40 };
// 200 is above the signed byte range; read as signed it would turn into -56.
enum class Tiny : std::uint8_t { A = 0, B = 200 };

struct Item {
    std::int32_t id = 0;
    std::string label;
    bool operator==(const Item&) const = default;
    // The archive gets each member as a mutable reference, so one function can serve both for
    // reading values out and for filling them in.
    template <class A>
    void Fields(A& a) {
        a("id", id);
        a("label", label);
    }
};

// Every kind of field the storage supports.
struct Everything {
    static constexpr std::string_view FullName = "Test.Everything";
    bool flag = false;
    std::int32_t i32 = 0;
    std::int64_t i64 = 0;
    float f32 = 0;
    double f64 = 0;
    std::string text;
    Kind kind = Kind::None;
    Wide wide = Wide::Zero;
    Tiny tiny = Tiny::A;
    std::vector<std::int32_t> numbers;
    // std::vector<bool> packs its elements and returns proxies, so code that binds a bool& to an
    // element does not compile for it.
    std::vector<bool> flags;
    std::vector<std::string> words;
    std::vector<double> ratios;
    std::vector<Item> items;
    std::vector<std::vector<std::int32_t>> grid;
    Item nested;
    std::map<std::string, std::string> table;
    std::map<std::string, Item> itemsByName;
    std::optional<std::int32_t> maybe;
    // This makes Everything movable but not copyable. Null is a valid state that the storage has
    // to handle as well.
    std::unique_ptr<Item> owned;

    template <class A>
    void Fields(A& a) {
        a("flag", flag);
        a("i32", i32);
        a("i64", i64);
        a("f32", f32);
        a("f64", f64);
        a("text", text);
        a("kind", kind);
        a("wide", wide);
        a("tiny", tiny);
        a("numbers", numbers);
        a("flags", flags);
        a("words", words);
        a("ratios", ratios);
        a("items", items);
        a("grid", grid);
        a("nested", nested);
        a("table", table);
        a("itemsByName", itemsByName);
        a("maybe", maybe);
        a("owned", owned);
    }
};

// A small record of the kind the game stores.
struct Wallet {
    static constexpr std::string_view FullName = "Test.Wallet";
    // A default other than zero lets a test tell an untouched wallet from a zeroed one.
    std::int32_t coin = 10;
    std::vector<Item> history;
    template <class A>
    void Fields(A& a) {
        a("coin", coin);
        a("history", history);
    }
};

// Holds a vector of its own type, so records can nest to any depth.
struct Node {
    std::int32_t value = 0;
    std::vector<Node> children;
    template <class A>
    void Fields(A& a) {
        a("value", value);
        a("children", children);
    }
};

// A chain of `levels` nodes, each the only child of the one before.
inline Node Chain(int levels) {
    // The root always exists, so a count below 1 still gives one node. Chain(3) holds the values
    // 0, 1 and 2 from the root down.
    Node root;
    Node* at = &root;
    for (int i = 1; i < levels; ++i) {
        at->children.emplace_back();
        // The pointer stays valid because each children vector on the way grows just once.
        at = &at->children.back();
        at->value = i;
    }
    return root;
}

// Follows the first child only and recurses once per level, so a very long chain costs as much
// stack. Chain(3) gives 3.
inline int ChainLength(const Node& node) {
    return 1 + (node.children.empty() ? 0 : ChainLength(node.children.front()));
}

// Builds payload bytes by hand, for files the writer would never make.
class Bytes {
public:
    using Type = QorFramework::QorBinaryFormat::Type;
    Bytes& u8(std::uint8_t v) {
        _b.push_back(v);
        return *this;
    }
    Bytes& tag(Type t) { return u8(static_cast<std::uint8_t>(t)); }
    // Lowest byte first: 0x01020304 is written as 04 03 02 01.
    Bytes& u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) u8(static_cast<std::uint8_t>(v >> (8 * i)));
        return *this;
    }
    // The length takes a single byte, so a name must not be longer than 255 bytes.
    Bytes& name(std::string_view n) {
        u8(static_cast<std::uint8_t>(n.size()));
        _b.insert(_b.end(), n.begin(), n.end());
        return *this;
    }
    // Writes a four-byte length and the text but no type tag; a caller that needs one adds it with
    // tag() first.
    Bytes& str(std::string_view s) {
        u32(static_cast<std::uint32_t>(s.size()));
        _b.insert(_b.end(), s.begin(), s.end());
        return *this;
    }
    // A record header: the tag and the field count.
    Bytes& record(std::uint32_t fields) { return tag(Type::Record).u32(fields); }
    // Copies the bytes as they are, with no length in front.
    Bytes& append(const std::vector<std::uint8_t>& more) {
        _b.insert(_b.end(), more.begin(), more.end());
        return *this;
    }
    // The bare payload, without the framing that file() adds. The reference is valid only as long
    // as this builder lives.
    const std::vector<std::uint8_t>& payload() const { return _b; }
    std::vector<std::uint8_t> file() const { return QorFramework::QorBinaryFormat::Frame(_b); }

private:
    std::vector<std::uint8_t> _b;
};

// A fresh device root per test and the storage log captured.
class StorageFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/qor-storage-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        _root = pattern;
        QorFramework::QorStatics::ResetAll();
        QorFramework::QorDataHelper::deviceRoot(_root.string());
        Engine::Log::SetMinimumLevel(Engine::LogLevel::Info);
        // SetSink hands back the sink it replaces, which is kept for TearDown to restore.
        _previousSink = Engine::Log::SetSink(
            [this](Engine::LogLevel level, std::string_view message) { _log.emplace_back(level, message); });
    }
    void TearDown() override {
        // The capturing sink refers to this fixture, so it has to be gone before the fixture is
        // destroyed. Messages from the steps below no longer land in _log.
        Engine::Log::SetSink(std::move(_previousSink));
        QorFramework::QorDataHelper::deviceRoot("");
        QorFramework::QorStatics::ResetAll();
        std::error_code ec;
        // The error_code form does not throw, so a failed cleanup does not fail the test.
        std::filesystem::remove_all(_root, ec);
    }

    std::filesystem::path Folder() const { return _root / "QorFramework"; }
    std::filesystem::path PathOf(std::string_view name) const { return Folder() / name; }

    void WriteRaw(std::string_view name, const std::vector<std::uint8_t>& bytes) {
        // A test may place a file before the storage has created its folder.
        std::filesystem::create_directories(Folder());
        std::FILE* f = std::fopen(PathOf(name).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        // An empty vector may have a null data pointer, so fwrite is skipped for it.
        const std::size_t written = bytes.empty() ? 0 : std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        // Checked after fclose, so a short write does not leak the handle. A failed assertion
        // leaves this function but not the calling test.
        ASSERT_EQ(written, bytes.size());
    }
    std::vector<std::uint8_t> ReadRaw(std::string_view name) {
        std::vector<std::uint8_t> bytes;
        std::FILE* f = std::fopen(PathOf(name).c_str(), "rb");
        // A missing file gives the same empty result as an empty one; FilesInFolder can tell them
        // apart.
        if (!f) return bytes;
        // An int, so that EOF stays distinct from the byte 0xFF.
        int c;
        while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<std::uint8_t>(c));
        std::fclose(f);
        return bytes;
    }
    std::vector<std::string> FilesInFolder() const {
        std::vector<std::string> names;
        std::error_code ec;
        // With ec a missing folder yields an empty list instead of an exception.
        for (const auto& entry : std::filesystem::directory_iterator(Folder(), ec))
            names.push_back(entry.path().filename().string());
        // Directory order is unspecified, so the names are sorted to make comparisons stable.
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string LastLog() const { return _log.empty() ? std::string() : _log.back().second; }
    // Searches every captured message for the text as a substring, whatever its level.
    bool LogContains(std::string_view text) const {
        for (const auto& [level, message] : _log)
            if (message.find(text) != std::string::npos) return true;
        return false;
    }

    std::filesystem::path _root;
    std::vector<std::pair<Engine::LogLevel, std::string>> _log;
    Engine::Log::Sink _previousSink;
};

}  // namespace StorageTest
