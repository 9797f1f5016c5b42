/*
 * Checks the binary save format from both sides: what is written must load back unchanged, and
 * damaged or hand-made bytes must be refused with a reason. Round trips go through QorDataHelper,
 * which works on named files and logs its failures, while byte-level tests call
 * QorBinarySerializer directly and read its error string. Between the two are records loaded
 * through a type with other fields, where a field that is absent or does not fit keeps its default
 * and the rest still loads. Payloads that no save would produce are put together piece by piece
 * with the Bytes builder.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "framework/Runtime/Data/QorBinarySerializer.h"
#include "framework/Runtime/Data/QorDataHelper.h"
#include "tests/framework/StorageTestSupport.h"

namespace StorageTest {
namespace {

using QorFramework::QorBinaryFormat;
using QorFramework::QorBinarySerializer;
using QorFramework::QorDataHelper;
using Type = QorBinaryFormat::Type;

// Picks values that a careless writer or reader would lose: extremes of the integer types, a
// negative zero, a NaN, text with a zero byte, and empty strings and lists inside containers.
Everything FullOfValues() {
    Everything e;
    e.flag = true;
    e.i32 = std::numeric_limits<std::int32_t>::min();
    e.i64 = std::numeric_limits<std::int64_t>::max() - 5;
    // Compares equal to 0.0f, so a lost sign shows up only in the bit comparison of ExpectSame().
    e.f32 = -0.0f;
    e.f64 = std::bit_cast<double>(std::uint64_t{0x7FF8000000012345});  // a NaN with a payload
    // The explicit length of 15 keeps what follows the zero byte. Built from the bare literal, the
    // string would end after "zero".
    e.text = std::string("zero\0byte \xC3\xA9t\xC3\xA9", 15);
    e.kind = Kind::Big;
    e.wide = Wide::Far;
    e.tiny = Tiny::B;
    // Runs from -300000 up to 999 * 7919 - 300000 = 7611081, so both signs and many byte patterns
    // occur.
    for (int i = 0; i < 1000; ++i) e.numbers.push_back(i * 7919 - 300000);
    e.flags = {true, false, false, true, true};
    e.words = {"", "one", std::string(300, 'w')};
    e.ratios = {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::denorm_min(), -1.5};
    e.items = {{1, "first"}, {-2, ""}, {3, "third"}};
    e.grid = {{}, {1}, {2, 3, 4}};
    e.nested = {42, "inner"};
    e.table = {{"", "empty key"}, {"levelConfigURL", "https://example.org/sheet"}, {"v", ""}};
    e.itemsByName = {{"a", {1, "x"}}, {"b", {2, "y"}}};
    // An optional that holds zero must come back as present, not as empty.
    e.maybe = 0;
    e.owned = std::make_unique<Item>(Item{9, "owned"});
    return e;
}

void ExpectSame(const Everything& a, const Everything& b) {
    EXPECT_EQ(a.flag, b.flag);
    EXPECT_EQ(a.i32, b.i32);
    EXPECT_EQ(a.i64, b.i64);
    // Floating-point fields are compared by their bits. A NaN is not equal to itself, so a plain
    // comparison would fail on a correct load, and it would also accept 0.0 for -0.0.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(a.f32), std::bit_cast<std::uint32_t>(b.f32));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(a.f64), std::bit_cast<std::uint64_t>(b.f64));
    EXPECT_EQ(a.text, b.text);
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(a.wide, b.wide);
    EXPECT_EQ(a.tiny, b.tiny);
    EXPECT_EQ(a.numbers, b.numbers);
    EXPECT_EQ(a.flags, b.flags);
    EXPECT_EQ(a.words, b.words);
    EXPECT_EQ(a.ratios, b.ratios);
    EXPECT_EQ(a.items, b.items);
    EXPECT_EQ(a.grid, b.grid);
    EXPECT_EQ(a.nested, b.nested);
    EXPECT_EQ(a.table, b.table);
    EXPECT_EQ(a.itemsByName, b.itemsByName);
    EXPECT_EQ(a.maybe, b.maybe);
    // Stops here if just one side is null, since the comparison below dereferences both.
    ASSERT_EQ(a.owned == nullptr, b.owned == nullptr);
    if (a.owned) {
        EXPECT_EQ(*a.owned, *b.owned);
    }
}

class StorageFormat : public StorageFixture {};

TEST_F(StorageFormat, EveryFieldTypeSurvivesASaveAndLoad) {
    const Everything saved = FullOfValues();
    ASSERT_TRUE(QorDataHelper::SaveToDevice(saved));
    auto loaded = QorDataHelper::LoadFromDevice<Everything>();
    ASSERT_NE(loaded, nullptr) << LastLog();
    ExpectSame(saved, *loaded);
    // A clean round trip logs nothing, so a field that was quietly dropped with a message would be
    // noticed here.
    EXPECT_TRUE(_log.empty()) << LastLog();
}

TEST_F(StorageFormat, EmptyOptionalFieldsStayEmptyAndDefaultsRoundTrip) {
    Everything defaults;
    ASSERT_TRUE(QorDataHelper::SaveToDevice(defaults));
    auto loaded = QorDataHelper::LoadFromDevice<Everything>();
    ASSERT_NE(loaded, nullptr) << LastLog();
    EXPECT_FALSE(loaded->maybe.has_value());
    EXPECT_EQ(loaded->owned, nullptr);
    ExpectSame(defaults, *loaded);
}

TEST_F(StorageFormat, SavingTheSameRecordTwiceGivesTheSameBytes) {
    ASSERT_TRUE(QorDataHelper::SaveToDevice(FullOfValues()));
    const auto first = ReadRaw("Test.Everything");
    // The second save is made from the loaded copy, not from the original. Equal bytes then show
    // that loading lost nothing and that the order of fields and map entries is stable.
    ASSERT_TRUE(QorDataHelper::SaveToDevice(*QorDataHelper::LoadFromDevice<Everything>()));
    EXPECT_EQ(ReadRaw("Test.Everything"), first);
}

// The same file name read through record types of another version.
struct WalletOld {
    std::int32_t coin = 0;
    template <class A>
    void Fields(A& a) {
        a("coin", coin);
    }
};

// The added fields have defaults that are neither zero nor empty, so a default that was kept can
// be told from a field that was cleared.
struct WalletNew {
    std::int32_t coin = 0;
    std::int32_t gems = 25;
    std::vector<Item> history{{1, "default"}};
    std::map<std::string, std::string> notes{{"k", "default"}};
    template <class A>
    void Fields(A& a) {
        a("coin", coin);
        a("gems", gems);
        a("history", history);
        a("notes", notes);
    }
};

TEST_F(StorageFormat, AFieldTheFileLacksKeepsItsDefault) {
    ASSERT_TRUE(QorDataHelper::SaveToDevice(WalletOld{77}, "Test.Wallet"));
    auto loaded = QorDataHelper::LoadFromDevice<WalletNew>("Test.Wallet");
    ASSERT_NE(loaded, nullptr) << LastLog();
    EXPECT_EQ(loaded->coin, 77);
    EXPECT_EQ(loaded->gems, 25);
    EXPECT_EQ(loaded->history, (std::vector<Item>{{1, "default"}}));
    EXPECT_EQ(loaded->notes.at("k"), "default");
}

// The coin comes first in this file, so the unknown fields follow it. The next test puts the known
// field last, where a wrong skip would spoil it.
TEST_F(StorageFormat, FieldsTheRecordDoesNotKnowAreSkipped) {
    WalletNew newer;
    newer.coin = 5;
    newer.history = {{1, "a"}, {2, "b"}};
    newer.notes = {{"x", "y"}};
    ASSERT_TRUE(QorDataHelper::SaveToDevice(newer, "Test.Wallet"));
    auto loaded = QorDataHelper::LoadFromDevice<WalletOld>("Test.Wallet");
    ASSERT_NE(loaded, nullptr) << LastLog();
    EXPECT_EQ(loaded->coin, 5);
}

TEST_F(StorageFormat, UnknownFieldsOfEveryTypeAreSkippedBeforeAKnownOne) {
    // Every type stored under names the record does not declare, then the one it does.
    Bytes b;
    // The count must match the ten fields written below, the coin included.
    b.record(10);
    b.name("b").tag(Type::Bool).u8(1);
    b.name("i").tag(Type::Int32).u32(1);
    b.name("l").tag(Type::Int64).u32(1).u32(2);
    b.name("f").tag(Type::Float).u32(0x3f800000);
    // The low half is written first; together the two words are the bits of 1.0.
    b.name("d").tag(Type::Double).u32(0).u32(0x3ff00000);
    b.name("s").tag(Type::String).str("skip me");
    // A list of two lists. The element type is given once for the outer list, and then each inner
    // list brings its own element type and count: one bool, then an empty list of strings. The
    // skipper therefore cannot assume that the inner lists are alike.
    b.name("a")
        .tag(Type::Array)
        .tag(Type::Array)
        .u32(2)
        .tag(Type::Bool)
        .u32(1)
        .u8(0)
        .tag(Type::String)
        .u32(0);
    b.name("r").tag(Type::Record).u32(1).name("x").tag(Type::String).str("deep");
    // A map with one entry, whose value is a record with no fields. The key is a bare string
    // without a tag, as is the record's count.
    b.name("m").tag(Type::Map).tag(Type::Record).u32(1).str("key").u32(0);
    b.name("coin").tag(Type::Int32).u32(1234);
    WriteRaw("Test.Wallet", b.file());
    auto loaded = QorDataHelper::LoadFromDevice<WalletOld>("Test.Wallet");
    ASSERT_NE(loaded, nullptr) << LastLog();
    // This works only if each skip above ended on the exact byte. One byte too many or too few and
    // the coin's name and value would be read from the wrong place.
    EXPECT_EQ(loaded->coin, 1234);
}

struct Narrow {
    std::int32_t big = 0;
    float ratio = 0;
    Kind kind = Kind::None;
    template <class A>
    void Fields(A& a) {
        a("big", big);
        a("ratio", ratio);
        a("kind", kind);
    }
};

struct Widened {
    std::int64_t big = 0;
    double ratio = 0;
    Wide kind = Wide::Zero;
    template <class A>
    void Fields(A& a) {
        a("big", big);
        a("ratio", ratio);
        a("kind", kind);
    }
};

TEST_F(StorageFormat, NumbersWidenToALargerDeclaredType) {
    // The negative number checks that the sign is carried over: widened as unsigned, -40 would
    // become 4294967256. The ratio 0.5 is exact in both float and double, so it can be compared
    // for equality.
    ASSERT_TRUE(QorDataHelper::SaveToDevice(Narrow{-40, 0.5f, Kind::Small}, "Test.Narrow"));
    auto loaded = QorDataHelper::LoadFromDevice<Widened>("Test.Narrow");
    ASSERT_NE(loaded, nullptr) << LastLog();
    EXPECT_EQ(loaded->big, -40);
    EXPECT_EQ(loaded->ratio, 0.5);
    EXPECT_EQ(static_cast<std::int64_t>(loaded->kind), 1);
}

// Uses the field names of WalletNew with other types for three of them. The history has the same
// type in both and shows that loading goes on after a mismatch.
struct Mismatched {
    std::string coin = "many";
    std::vector<float> gems{1.5f};
    std::vector<Item> history{{8, "kept"}};
    std::map<std::string, std::int32_t> notes{{"k", 1}};
    template <class A>
    void Fields(A& a) {
        a("coin", coin);
        a("gems", gems);
        a("history", history);
        a("notes", notes);
    }
};

TEST_F(StorageFormat, AFieldStoredWithAnotherTypeKeepsItsDefaultAndTheRestLoads) {
    ASSERT_TRUE(QorDataHelper::SaveToDevice(Mismatched{}, "Test.Wallet"));
    auto loaded = QorDataHelper::LoadFromDevice<WalletNew>("Test.Wallet");
    ASSERT_NE(loaded, nullptr) << LastLog();
    EXPECT_EQ(loaded->coin, 0);
    EXPECT_EQ(loaded->gems, 25);
    EXPECT_EQ(loaded->history, (std::vector<Item>{{8, "kept"}}));
    // The container type matches here and just the element type differs, which is logged with a
    // message of its own. The stored entry has the same key "k", so this also shows that its value
    // did not get in.
    EXPECT_EQ(loaded->notes.at("k"), "default");
    EXPECT_TRUE(LogContains("field \"coin\" is stored as string where int32 is expected"));
    EXPECT_TRUE(LogContains("field \"notes\" holds elements of another type"));
}

struct Floats {
    std::vector<std::vector<float>> grid{{1.0f}};
    template <class A>
    void Fields(A& a) {
        a("grid", grid);
    }
};

TEST_F(StorageFormat, AListWithOneMismatchedInnerListKeepsItsDefaultWhole) {
    // The first inner list matches, the second is stored as strings.
    Bytes b;
    b.record(1).name("grid").tag(Type::Array).tag(Type::Array).u32(2);
    // The first inner list holds 2.0f and is valid on its own. The result must still be the
    // default {{1.0}}, not {{2.0}} or a mix, so a list may replace the field only after all of it
    // has been read.
    b.tag(Type::Float).u32(1).u32(0x40000000);
    b.tag(Type::String).u32(1).str("two");
    std::string error;
    auto loaded = QorBinarySerializer::Deserialize<Floats>(b.file(), error);
    ASSERT_NE(loaded, nullptr) << error;
    EXPECT_EQ(loaded->grid, (std::vector<std::vector<float>>{{1.0f}}));
}

struct Small {
    Tiny tiny = Tiny::B;
    template <class A>
    void Fields(A& a) {
        a("tiny", tiny);
    }
};

TEST_F(StorageFormat, AnEnumValueItsTypeCannotHoldKeepsTheDefault) {
    Bytes b;
    // The file holds an enum as an int32, which can carry 300 although Tiny cannot. The record
    // still loads, and just this field stays as it was.
    b.record(1).name("tiny").tag(Type::Int32).u32(300);
    std::string error;
    auto loaded = QorBinarySerializer::Deserialize<Small>(b.file(), error);
    ASSERT_NE(loaded, nullptr) << error;
    EXPECT_EQ(loaded->tiny, Tiny::B);
}

TEST_F(StorageFormat, AContentAssetLoadsFromItsBytes) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(QorBinarySerializer::Serialize(Wallet{99, {{1, "a"}}}, bytes, error)) << error;
    auto loaded = QorDataHelper::Load<Wallet>(bytes);
    ASSERT_NE(loaded, nullptr) << LastLog();
    EXPECT_EQ(loaded->coin, 99);

    // Changes one bit in the last byte, which belongs to the checksum. The record's own bytes are
    // intact, yet the load must refuse them.
    bytes.back() ^= 1;
    EXPECT_EQ(QorDataHelper::Load<Wallet>(bytes), nullptr);
    EXPECT_EQ(LastLog(), "Load failed: content asset: checksum mismatch");
}

TEST_F(StorageFormat, ChainsUpToTheNestingLimitRoundTripAndDeeperOnesAreNotSaved) {
    // A chain node is a record holding a list: two levels each, the root record one more.
    ASSERT_TRUE(QorDataHelper::SaveToDevice(Chain(16), "Test.Node")) << LastLog();
    auto loaded = QorDataHelper::LoadFromDevice<Node>("Test.Node");
    ASSERT_NE(loaded, nullptr) << LastLog();
    EXPECT_EQ(ChainLength(*loaded), 16);

    EXPECT_FALSE(QorDataHelper::SaveToDevice(Chain(17), "Test.Node"));
    EXPECT_EQ(LastLog().rfind("Save failed: ", 0), 0u) << LastLog();
    EXPECT_TRUE(LogContains("nested deeper than 32"));
    // The refused save must leave the earlier file in place, so the chain of 16 is still there to
    // load.
    EXPECT_EQ(ChainLength(*QorDataHelper::LoadFromDevice<Node>("Test.Node")), 16);
}

struct Oversized {
    std::string text;
    std::vector<bool> flags;
    template <class A>
    void Fields(A& a) {
        a("text", text);
        a("flags", flags);
    }
};

TEST_F(StorageFormat, WhatTheLoaderWouldRefuseIsNotSaved) {
    Oversized longText;
    // Each record goes one past a single limit and leaves its other field empty, so the error can
    // come only from the field under test.
    longText.text.assign(QorBinaryFormat::kMaxStringLength + 1, 'x');
    Oversized longList;
    longList.flags.assign(QorBinaryFormat::kMaxElements + 1, true);
    // Looping over pointers avoids copying the two very large records.
    for (const Oversized* record : {&longText, &longList}) {
        std::vector<std::uint8_t> bytes;
        std::string error;
        EXPECT_FALSE(QorBinarySerializer::Serialize(*record, bytes, error));
        EXPECT_NE(error.find("longer than a save file may hold"), std::string::npos) << error;
    }
}

// Files no save ever makes: each must load as none, and say why.
struct Hostile {
    const char* name;
    std::vector<std::uint8_t> file;
    // A part of the expected message, not the whole: the test searches for it in the log line.
    const char* reason;
};

void PrintTo(const Hostile& hostile, std::ostream* out) {
    *out << hostile.name;
}

// Each turn of the loop adds one list level, as an element tag and a count of one. The field name
// "x" is meant to be unknown to the record, so it is the skipping code that has to count the
// depth. A skipper that recursed without a limit could run out of stack at 100000 levels.
std::vector<std::uint8_t> NestedArrays(int depth) {
    Bytes b;
    b.record(1).name("x");
    b.tag(Type::Array);
    for (int i = 0; i < depth; ++i) b.tag(Type::Array).u32(1);
    // The innermost array is empty; the rest of the bytes are left out on purpose: the depth
    // limit must trip before the missing bytes are noticed.
    return b.file();
}

// Each turn writes a record with one field, a list of one further record, which makes two levels.
// A depth of 40 thus gives about 80 levels against a limit of 32. The closing zero is the
// innermost record's field count, so the bytes are complete and depth is the one thing wrong with
// them.
std::vector<std::uint8_t> NestedNodes(int depth) {
    Bytes b;
    b.tag(Type::Record);
    for (int i = 0; i < depth; ++i) b.u32(1).name("children").tag(Type::Array).tag(Type::Record).u32(1);
    b.u32(0);
    return b.file();
}

std::vector<Hostile> HostileFiles() {
    using B = Bytes;
    // Each entry breaks one rule and is otherwise well formed up to that point, so the reason
    // names that rule. Some of the sums: a count of three int64 values needs 24 bytes where 8
    // follow, a field name announces 200 bytes where 3 follow, and an int32 has one byte of its
    // four. Counts such as 0xFFFFFFFF must be refused by comparing them with what is left in the
    // file.
    return {
        {"UnknownTagAtTheTop", B().u8(0x42).file(), "unknown type tag 0x42"},
        {"TopIsNotARecord", B().tag(Type::Int32).u32(0).file(), "not a record"},
        {"UnknownTagInAField", B().record(1).name("coin").u8(0).file(), "unknown type tag 0x00"},
        {"UnknownElementTag", B().record(1).name("history").tag(Type::Array).u8(0xEE).u32(0).file(),
         "unknown type tag 0xee"},
        {"BoolByteIsNotZeroOrOne", B().record(1).name("b").tag(Type::Bool).u8(2).file(), "bool byte 2"},
        {"HugeStringLength", B().record(1).name("s").tag(Type::String).u32(0xFFFFFFF0).file(), "exceeds"},
        {"StringLongerThanTheFile", B().record(1).name("s").tag(Type::String).u32(100).str("ab").file(),
         "exceeds"},
        {"HugeFieldCount", B().record(0xFFFFFFFF).file(), "exceeds"},
        {"HugeArrayCount",
         B().record(1).name("history").tag(Type::Array).tag(Type::Record).u32(0x7FFFFFFF).file(), "exceeds"},
        {"ArrayCountOverTheBytesLeft",
         B().record(1).name("history").tag(Type::Array).tag(Type::Int64).u32(3).u32(0).u32(0).file(),
         "exceeds"},
        {"HugeMapCount", B().record(1).name("m").tag(Type::Map).tag(Type::String).u32(0xFFFFFFFF).file(),
         "exceeds"},
        {"EmptyFieldName", B().record(1).u8(0).tag(Type::Int32).u32(0).file(), "empty field name"},
        {"FieldNameRunsOffTheEnd", B().record(1).u8(200).u8('c').u8('o').u8('i').file(), "unexpected end"},
        {"MissingFieldValue", B().record(1).name("coin").tag(Type::Int32).u8(1).file(), "unexpected end"},
        {"StrayBytesAfterTheRecord", B().record(0).u8(0).file(), "stray bytes"},
        {"DeeplyNestedUnknownField", NestedArrays(100000), "nested deeper than 32"},
        {"DeeplyNestedRecords", NestedNodes(40), "nested deeper than 32"},
    };
}

class HostileFile : public StorageFixture, public ::testing::WithParamInterface<Hostile> {};

TEST_P(HostileFile, LoadsAsNoneAndSaysWhy) {
    WriteRaw("Test.Wallet", GetParam().file);
    EXPECT_EQ(QorDataHelper::LoadFromDevice<Wallet>("Test.Wallet"), nullptr);
    // Must hold before LastLog() is looked at, and it stops the test if the load failed silently.
    ASSERT_FALSE(_log.empty());
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // prefix, which has to include the file's full path.
    EXPECT_EQ(LastLog().rfind("Load failed: " + PathOf("Test.Wallet").string() + ": ", 0), 0u) << LastLog();
    EXPECT_NE(LastLog().find(GetParam().reason), std::string::npos) << LastLog();

    // The same bytes cannot break a record of another shape either.
    EXPECT_EQ(QorDataHelper::LoadFromDevice<Everything>("Test.Wallet"), nullptr);
    // A field that one type skips may be one that another type reads, so the same bytes can take a
    // different path through the loader.
    EXPECT_EQ(QorDataHelper::LoadFromDevice<Node>("Test.Wallet"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Storage, HostileFile, ::testing::ValuesIn(HostileFiles()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StorageFormat, EveryTruncationOfAFileIsRejected) {
    Everything e = FullOfValues();
    // Keeps the file small, because the loop below decodes every shorter prefix of it and the work
    // grows with the square of the length.
    e.numbers.resize(3);
    e.words.resize(2);
    std::vector<std::uint8_t> file;
    std::string error;
    ASSERT_TRUE(QorBinarySerializer::Serialize(e, file, error));
    // Stops one short of the full size, since the complete file is valid.
    for (std::size_t length = 0; length < file.size(); ++length) {
        const std::vector<std::uint8_t> cut(file.begin(), file.begin() + length);
        EXPECT_EQ(QorBinarySerializer::Deserialize<Everything>(cut, error), nullptr) << "length " << length;
    }
}

TEST_F(StorageFormat, EveryTruncationOfAPayloadIsRejectedEvenWithAValidChecksum) {
    Everything e = FullOfValues();
    e.numbers.resize(3);
    e.words.resize(2);
    std::vector<std::uint8_t> file;
    std::string error;
    ASSERT_TRUE(QorBinarySerializer::Serialize(e, file, error));
    const std::vector<std::uint8_t> payload(file.begin() + QorBinaryFormat::kHeaderSize,
                                            file.end() - QorBinaryFormat::kTrailerSize);
    for (std::size_t length = 0; length < payload.size(); ++length) {
        // Frame() gives the shortened payload a header and checksum that fit it. The outer checks
        // then pass, and the record reader itself must notice that the end is missing.
        const auto reframed = QorBinaryFormat::Frame(std::span(payload).first(length));
        EXPECT_EQ(QorBinarySerializer::Deserialize<Everything>(reframed, error), nullptr)
            << "length " << length;
    }
    // The whole payload, framed the same way, does load. This shows that the refusals above were
    // due to the cut and not to the framing.
    EXPECT_NE(QorBinarySerializer::Deserialize<Everything>(QorBinaryFormat::Frame(payload), error), nullptr);
}

TEST_F(StorageFormat, AnyFlippedByteIsCaught) {
    std::vector<std::uint8_t> file;
    std::string error;
    ASSERT_TRUE(QorBinarySerializer::Serialize(Wallet{123, {{4, "four"}}}, file, error));
    for (std::size_t at = 0; at < file.size(); ++at) {
        // The lowest bit, the highest bit and all eight bits. None of the masks is zero, so the
        // byte really changes each time, whether it lies in the header, the payload or the
        // checksum.
        for (std::uint8_t flip : {0x01, 0x80, 0xFF}) {
            auto bad = file;
            bad[at] ^= flip;
            EXPECT_EQ(QorBinarySerializer::Deserialize<Wallet>(bad, error), nullptr)
                << "byte " << at << " flipped by " << int{flip};
        }
    }
}

TEST_F(StorageFormat, HeaderFaultsAreNamed) {
    std::vector<std::uint8_t> good;
    std::string error;
    ASSERT_TRUE(QorBinarySerializer::Serialize(Wallet{}, good, error));
    // Re-sealed with a fresh checksum, so that each check is seen on its own.
    auto reseal = [](std::vector<std::uint8_t> file) {
        // The checksum covers everything before the last four bytes and is stored low byte first:
        // 0xCBF43926 would be written as 26 39 F4 CB.
        const std::uint32_t crc = QorBinaryFormat::Crc32(std::span(file).first(file.size() - 4));
        for (int i = 0; i < 4; ++i) file[file.size() - 4 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
        return file;
    };
    struct Case {
        const char* what;
        std::vector<std::uint8_t> file;
        const char* reason;
    };
    auto magic = good;
    magic[0] = 'X';
    auto version = good;
    // The version number starts right after the four magic bytes.
    version[4] = 2;
    auto longer = good;
    // Puts the extra byte before the checksum, so the payload is one byte longer than the length
    // in the header says.
    longer.insert(longer.end() - 4, 0);
    auto length = good;
    // The opposite fault: the header now promises one byte more than the file has, which is
    // reported as a truncated file.
    length[6] += 1;
    auto checksum = good;
    // This one is not resealed, because the wrong checksum is itself the fault to be named.
    checksum.back() ^= 0x10;
    const Case cases[] = {
        {"empty", {}, "truncated (0 bytes)"},
        {"magic", reseal(magic), "bad magic"},
        {"version", reseal(version), "unsupported format version 2"},
        {"trailing", reseal(longer), "trailing bytes"},
        {"length", reseal(length), "truncated"},
        {"checksum", checksum, "checksum mismatch"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QorBinarySerializer::Deserialize<Wallet>(c.file, error), nullptr) << c.what;
        // The wording matters as much as the refusal: the same string is reused for all cases, so
        // each load has to replace the reason left by the one before.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

TEST_F(StorageFormat, Crc32MatchesTheStandardCheckValue) {
    const std::string_view check = "123456789";
    // The well-known check input for CRC-32. A different polynomial, bit order or final inversion
    // would give another result, and files already saved would then fail their checksum.
    EXPECT_EQ(QorBinaryFormat::Crc32({reinterpret_cast<const std::uint8_t*>(check.data()), check.size()}),
              0xCBF43926u);
}

}  // namespace
}  // namespace StorageTest
