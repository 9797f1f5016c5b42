#pragma once

namespace Game {

// One level's tuning, from the remote tuning sheet: how many icon kinds it deals and how far
// apart the three stones of a triple are dealt.
class LevelData {
public:
    explicit LevelData(int variant = 9, int difficult = 0) : _variant(variant), _difficult(difficult) {}

    int variant() const { return _variant; }
    void variant(int value) { _variant = value; }
    int difficult() const { return _difficult; }
    void difficult(int value) { _difficult = value; }

    template <class A>
    void Fields(A& a) {
        a("_variant", _variant);
        a("_difficult", _difficult);
    }

private:
    int _variant;
    int _difficult;
};

}  // namespace Game
