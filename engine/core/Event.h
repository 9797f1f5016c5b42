#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace Engine {

// A notification list. A listener is identified by its owner and its handler; raising walks a
// snapshot, so a listener removed during a raise still gets that raise and one added during it
// does not. The list is copy-on-write: a raise is one walk, with no copy and no lookup.
template <class... Args>
class Event {
public:
    template <class Owner>
    void Add(Owner* owner, void (Owner::*handler)(Args...)) {
        Insert(Entry{owner, KeyOf(handler), [owner, handler](Args... a) { (owner->*handler)(a...); }});
    }
    // A listener that is not a member function; `key` tells apart several of one owner.
    void Add(const void* owner, std::function<void(Args...)> fn, int key = 0) {
        Insert(Entry{owner, KeyOf(key), std::move(fn)});
    }

    // Removes the last entry that matches, if any.
    template <class Owner>
    void Remove(Owner* owner, void (Owner::*handler)(Args...)) {
        Erase(owner, KeyOf(handler));
    }
    void Remove(const void* owner, int key = 0) { Erase(owner, KeyOf(key)); }
    // Removes every entry of the owner.
    void RemoveOwner(const void* owner) {
        if (!_entries) return;
        auto next = std::make_shared<std::vector<Entry>>();
        for (const Entry& e : *_entries)
            if (e.owner != owner) next->push_back(e);
        _entries = std::move(next);
    }
    void Clear() { _entries.reset(); }

    void Raise(Args... args) const {
        std::shared_ptr<const std::vector<Entry>> snapshot = _entries;
        if (!snapshot) return;
        for (const Entry& e : *snapshot) e.call(args...);
    }

    int Count() const { return _entries ? static_cast<int>(_entries->size()) : 0; }
    template <class Owner>
    bool Contains(Owner* owner, void (Owner::*handler)(Args...)) const {
        return Find(owner, KeyOf(handler)) >= 0;
    }

private:
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;
    struct Entry {
        const void* owner;
        Key key;
        std::function<void(Args...)> call;
    };

    template <class M>
    static Key KeyOf(M member) {
        static_assert(sizeof(M) <= sizeof(Key), "member pointer too large for a listener key");
        Key k{};
        std::memcpy(k.data(), &member, sizeof(M));
        return k;
    }

    int Find(const void* owner, const Key& key) const {
        if (!_entries) return -1;
        for (int i = static_cast<int>(_entries->size()) - 1; i >= 0; --i) {
            const Entry& e = (*_entries)[i];
            if (e.owner == owner && e.key == key) return i;
        }
        return -1;
    }
    void Insert(Entry e) {
        // No raise holds the list (a raise keeps a copy of the pointer): add where it stands, so
        // many listeners cost no more than one each.
        if (_entries && _entries.use_count() == 1) {
            _entries->push_back(std::move(e));
            return;
        }
        auto next = _entries ? std::make_shared<std::vector<Entry>>(*_entries)
                             : std::make_shared<std::vector<Entry>>();
        next->push_back(std::move(e));
        _entries = std::move(next);
    }
    void Erase(const void* owner, const Key& key) {
        int i = Find(owner, key);
        if (i < 0) return;
        auto next = std::make_shared<std::vector<Entry>>(*_entries);
        next->erase(next->begin() + i);
        _entries = std::move(next);
    }

    std::shared_ptr<std::vector<Entry>> _entries;
};

}  // namespace Engine
