/*
 * Checks the index, access, resize, swap and clone helpers for arrays and lists, mostly through
 * tables of an input and its expected result. The same tables are run against both helper classes
 * where they offer the same operation, so the two must agree. Wrapped access accepts any int,
 * clamped access pins the index to the ends, and the tentative lookup answers null instead.
 * Failing calls go through one function that turns the exception into a word, so a table row can
 * name the kind it expects.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/Runtime/Extensions/Collections/ExtensionsArray.h"
#include "framework/Runtime/Extensions/Collections/ExtensionsList.h"

using QorFramework::ExtensionsArray;
using QorFramework::ExtensionsList;

namespace {

// What a call threw, by kind.
std::string Thrown(const std::function<void()>& call) {
    // The three named exception types are siblings under std::logic_error, so the order of the
    // handlers does not matter. A call that returns normally yields "nothing", which makes a
    // missing exception fail the comparison rather than pass unnoticed.
    try {
        call();
    } catch (const std::out_of_range&) {
        return "out_of_range";
    } catch (const std::domain_error&) {
        return "domain_error";
    } catch (const std::length_error&) {
        return "length_error";
    } catch (...) {
        return "other";
    }
    return "nothing";
}

TEST(ExtensionsCollections, LoopIndexWrapsBothWays) {
    // The expected value is the mathematical modulus for length 5, not the C++ remainder: -6 % 5
    // is -1 in C++, and adding 5 gives 4. The extremes guard against overflow: INT_MAX ends in 7
    // and gives 2, while INT_MIN leaves remainder -3 and so also gives 2.
    const struct {
        int index, expected;
    } cases[] = {{0, 0},  {4, 4},  {5, 0},   {7, 2},       {-1, 4},     {-4, 1},
                 {-5, 0}, {-6, 4}, {-10, 0}, {INT_MAX, 2}, {INT_MIN, 2}};
    std::vector<int> list{10, 11, 12, 13, 14};
    std::array<int, 5> fixed{10, 11, 12, 13, 14};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(ExtensionsArray::GetLoopIndex(list, c.index), c.expected);
        EXPECT_EQ(ExtensionsArray::GetLoopIndex(fixed, c.index), c.expected);
        EXPECT_EQ(ExtensionsList::GetLoopIndex(list, c.index), c.expected);
        EXPECT_EQ(ExtensionsArray::GetLoop(fixed, c.index), 10 + c.expected);
        EXPECT_EQ(ExtensionsList::GetLoop(list, c.index), 10 + c.expected);
    }
}

TEST(ExtensionsCollections, SetLoopWritesTheWrappedElement) {
    std::vector<int> list{0, 0, 0};
    std::array<int, 3> fixed{};
    // With three elements, -1 wraps to index 2 and 4 wraps to index 1.
    ExtensionsList::SetLoop(list, -1, 7);
    ExtensionsList::SetLoop(list, 4, 5);
    ExtensionsArray::SetLoop(fixed, -3, 9);
    // GetLoop must return a reference for this assignment to reach the array; index 5 wraps to 2.
    ExtensionsArray::GetLoop(fixed, 5) = 2;
    EXPECT_EQ(list, (std::vector<int>{0, 5, 7}));
    EXPECT_EQ(fixed, (std::array<int, 3>{9, 0, 2}));
}

TEST(ExtensionsCollections, FirstLastAndClampedAccess) {
    // Indexes below 0 give the first element, 10, and those above 3 give the last, 13; 2 and 3 are
    // in range and pass through.
    const struct {
        int index, expected;
    } cases[] = {{INT_MIN, 10}, {-3, 10}, {0, 10}, {2, 12}, {3, 13}, {4, 13}, {99, 13}};
    std::vector<int> list{10, 11, 12, 13};
    const std::array<int, 4> fixed{10, 11, 12, 13};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(ExtensionsArray::GetClamp(fixed, c.index), c.expected);
        EXPECT_EQ(ExtensionsList::GetClamp(list, c.index), c.expected);
    }
    EXPECT_EQ(ExtensionsArray::First(fixed), 10);
    EXPECT_EQ(ExtensionsArray::Last(fixed), 13);
    // Assigning through First and Last works only while they return references into the list, not
    // copies.
    ExtensionsList::First(list) = 1;
    ExtensionsList::Last(list) = 4;
    EXPECT_EQ(list, (std::vector<int>{1, 11, 12, 4}));

    std::vector<int> single{5};
    // Comparing addresses shows that both ends of a one-element list are the same object, which
    // equal values would not prove.
    EXPECT_EQ(&ExtensionsList::First(single), &ExtensionsList::Last(single));
    EXPECT_EQ(ExtensionsArray::GetClamp(single, -1), 5);
}

TEST(ExtensionsCollections, MissingElementsAreErrorsOfTheirKind) {
    std::vector<int> empty;
    std::array<int, 0> none{};
    std::vector<int> three{1, 2, 3};
    // Element access on an empty sequence is out_of_range, but wrapping is domain_error, since
    // there is no modulus for length 0. A negative size is length_error. The lambdas hold the
    // containers by reference, so these must outlive the table.
    const struct {
        const char* name;
        std::function<void()> call;
        const char* kind;
    } cases[] = {
        {"ArrayFirst", [&] { ExtensionsArray::First(empty); }, "out_of_range"},
        {"ArrayLast", [&] { ExtensionsArray::Last(none); }, "out_of_range"},
        {"ArrayGetClamp", [&] { ExtensionsArray::GetClamp(empty, 0); }, "out_of_range"},
        {"ListFirst", [&] { ExtensionsList::First(empty); }, "out_of_range"},
        {"ListLast", [&] { ExtensionsList::Last(empty); }, "out_of_range"},
        {"ListGetClamp", [&] { ExtensionsList::GetClamp(empty, -1); }, "out_of_range"},
        {"ArrayGetLoopIndex", [&] { ExtensionsArray::GetLoopIndex(none, 3); }, "domain_error"},
        {"ArrayGetLoop", [&] { ExtensionsArray::GetLoop(empty, -1); }, "domain_error"},
        {"ArraySetLoop", [&] { ExtensionsArray::SetLoop(empty, 0, 1); }, "domain_error"},
        {"ListGetLoopIndex", [&] { ExtensionsList::GetLoopIndex(empty, 0); }, "domain_error"},
        {"ListGetLoop", [&] { ExtensionsList::GetLoop(empty, 2); }, "domain_error"},
        {"ListSetLoop", [&] { ExtensionsList::SetLoop(empty, 0, 1); }, "domain_error"},
        {"SwapElementsPastTheEnd", [&] { ExtensionsArray::SwapElements(three, 0, 3); }, "out_of_range"},
        {"SwapElementsNegative", [&] { ExtensionsArray::SwapElements(three, -1, 0); }, "out_of_range"},
        {"SwapPastTheEnd", [&] { ExtensionsList::Swap(three, 3, 1); }, "out_of_range"},
        {"ArrayResizeNegative", [&] { ExtensionsArray::Resize(three, -1, 0); }, "length_error"},
        {"ListResizeNegative", [&] { ExtensionsList::Resize(three, -2, 0); }, "length_error"},
    };
    for (const auto& c : cases) EXPECT_EQ(Thrown(c.call), c.kind) << c.name;
    // The failed swaps and resizes must leave their input untouched, so arguments have to be
    // checked before anything is written.
    EXPECT_EQ(three, (std::vector<int>{1, 2, 3}));
}

TEST(ExtensionsCollections, ArrayResizeCopiesIntoANewArrayUnlessTheSizeIsTheSame) {
    std::vector<std::string> words{"a", "b", "c"};
    // The buffer's address is noted before the move. Finding it again in the result shows that an
    // unchanged size passes the same storage through, without copying the strings.
    const std::string* buffer = words.data();
    std::vector<std::string> same = ExtensionsArray::Resize(std::move(words), 3, std::string("x"));
    EXPECT_EQ(same.data(), buffer);

    // Here the array is passed as an lvalue, so it must survive every resize below; the last check
    // of the test confirms that it still holds its three words.
    EXPECT_EQ(ExtensionsArray::Resize(same, 5, std::string("x")),
              (std::vector<std::string>{"a", "b", "c", "x", "x"}));
    EXPECT_EQ(ExtensionsArray::Resize(same, 1, std::string("x")), (std::vector<std::string>{"a"}));
    EXPECT_TRUE(ExtensionsArray::Resize(same, 0, std::string("x")).empty());
    EXPECT_EQ(same, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(ExtensionsCollections, ListResizeChangesTheListInPlace) {
    std::vector<int> list{1, 2, 3};
    ExtensionsList::Resize(list, 5, 9);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 9, 9}));
    ExtensionsList::Resize(list, 2, 9);
    EXPECT_EQ(list, (std::vector<int>{1, 2}));
    // The fill value 7 must not appear: at an unchanged size there is no new slot to fill, and
    // existing elements are never overwritten.
    ExtensionsList::Resize(list, 2, 7);
    EXPECT_EQ(list, (std::vector<int>{1, 2}));
}

TEST(ExtensionsCollections, SwapExchangesTwoElements) {
    std::array<int, 3> fixed{1, 2, 3};
    ExtensionsArray::SwapElements(fixed, 0, 2);
    EXPECT_EQ(fixed, (std::array<int, 3>{3, 2, 1}));
    // Swapping an element with itself must leave its value intact.
    ExtensionsArray::SwapElements(fixed, 1, 1);
    EXPECT_EQ(fixed, (std::array<int, 3>{3, 2, 1}));
    std::vector<std::string> list{"x", "y"};
    ExtensionsList::Swap(list, 1, 0);
    EXPECT_EQ(list, (std::vector<std::string>{"y", "x"}));
}

TEST(ExtensionsCollections, GetTryGivesNoneOutsideTheArray) {
    int a = 1, b = 2;
    std::vector<int*> raw{&a, &b};
    // A null result has to work for smart pointers as well as raw ones, so the element type's own
    // empty value is what comes back. INT_MIN checks that a negative index is not mistaken for a
    // large valid one.
    auto shared = std::make_shared<int>(3);
    std::vector<std::shared_ptr<int>> owned{shared};
    const struct {
        int index;
        int* expected;
    } cases[] = {{0, &a}, {1, &b}, {2, nullptr}, {-1, nullptr}, {INT_MIN, nullptr}};
    for (const auto& c : cases) EXPECT_EQ(ExtensionsArray::GetTry(raw, c.index), c.expected) << c.index;
    EXPECT_EQ(ExtensionsArray::GetTry(owned, 0), shared);
    EXPECT_EQ(ExtensionsArray::GetTry(owned, 1), nullptr);
}

TEST(ExtensionsCollections, BoundsAndEmptinessOfAnyIndexedCollection) {
    std::vector<int> list{1, 2, 3};
    std::array<int, 2> fixed{};
    std::span<const int> view(list.data(), 1);
    // The null pointer needs its full vector type so that the pointer forms of the helpers can be
    // chosen; a bare nullptr would not name a collection type.
    const std::vector<int>* none = nullptr;
    // The three collections have lengths 3, 2 and 1, so each index from 1 to 3 is the first one
    // past the end for exactly one of them. A null collection is out of bounds at every index.
    const struct {
        int index;
        bool outOfList, outOfFixed, outOfView;
    } cases[] = {{-1, true, true, true},
                 {0, false, false, false},
                 {1, false, false, true},
                 {2, false, true, true},
                 {3, true, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(ExtensionsList::IsOutOfBounds(list, c.index), c.outOfList);
        EXPECT_EQ(ExtensionsList::IsOutOfBounds(&list, c.index), c.outOfList);
        EXPECT_EQ(ExtensionsList::IsOutOfBounds(fixed, c.index), c.outOfFixed);
        EXPECT_EQ(ExtensionsList::IsOutOfBounds(view, c.index), c.outOfView);
        EXPECT_TRUE(ExtensionsList::IsOutOfBounds(none, c.index));
    }
    std::vector<int> empty;
    EXPECT_TRUE(ExtensionsList::IsNullOrEmpty(none));
    EXPECT_TRUE(ExtensionsList::IsNullOrEmpty(empty));
    EXPECT_TRUE(ExtensionsList::IsNullOrEmpty(&empty));
    EXPECT_FALSE(ExtensionsList::IsNullOrEmpty(list));
    EXPECT_FALSE(ExtensionsList::IsNullOrEmpty(&fixed));
}

// Clone adds one to the counter while a plain copy keeps it, so the counter tells which of the two
// produced an element.
struct Card {
    std::string face;
    int copies = 0;
    Card Clone() const { return Card{face, copies + 1}; }
};

// Stands for element types that cannot be copied: the list holds unique_ptr to an abstract base,
// so a deep copy is possible only through the virtual Clone.
struct Shape {
    virtual ~Shape() = default;
    virtual std::unique_ptr<Shape> Clone() const = 0;
    virtual std::string Name() const = 0;
};
struct Circle : Shape {
    explicit Circle(int r) : radius(r) {}
    std::unique_ptr<Shape> Clone() const override { return std::make_unique<Circle>(radius); }
    std::string Name() const override { return "circle " + std::to_string(radius); }
    int radius;
};

TEST(ExtensionsCollections, CloneHoldsEachElementsOwnCloneInOrder) {
    std::vector<Card> cards{{"ace", 0}, {"king", 4}};
    std::vector<Card> copied = ExtensionsList::Clone(cards);
    ASSERT_EQ(copied.size(), 2u);
    EXPECT_EQ(copied[0].face, "ace");
    EXPECT_EQ(copied[0].copies, 1);  // made by Card::Clone, not by copying
    EXPECT_EQ(copied[1].copies, 5);
    EXPECT_EQ(cards[0].copies, 0);

    std::vector<std::unique_ptr<Shape>> shapes;
    shapes.push_back(std::make_unique<Circle>(1));
    // A null slot must stay null at the same position instead of being dereferenced or dropped.
    shapes.push_back(nullptr);
    shapes.push_back(std::make_unique<Circle>(3));
    std::vector<std::unique_ptr<Shape>> clones = ExtensionsList::Clone(shapes);
    ASSERT_EQ(clones.size(), 3u);
    EXPECT_EQ(clones[0]->Name(), "circle 1");
    EXPECT_EQ(clones[1], nullptr);
    EXPECT_EQ(clones[2]->Name(), "circle 3");
    // Equal names but different addresses: the clone is a separate object, not a shared one.
    EXPECT_NE(clones[0].get(), shapes[0].get());
    EXPECT_TRUE(ExtensionsList::Clone(std::vector<Card>{}).empty());
}

}  // namespace
