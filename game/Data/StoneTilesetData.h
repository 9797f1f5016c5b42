#pragma once

namespace Game {

// Whether the player owns a tile set.
class StoneTilesetData {
public:
    bool isUnlocked() const { return _isUnlocked; }
    void Unlock() { _isUnlocked = true; }

    template <class A>
    void Fields(A& a) {
        a("_isUnlocked", _isUnlocked);
    }

private:
    bool _isUnlocked = false;
};

}  // namespace Game
