/*
 * Holds the player's settings in one shared record. Each accessor returns a reference into that
 * record, so a change made through it is seen by every later reader. The accessors dereference
 * without a check, so Init must have run before the first of them is called.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/Runtime/Core/QorValue.h"
#include "framework/Runtime/Data/QorDataBlock.h"

namespace Game {

// Sound, music, vibration and language settings.
class DataSettings : public QorFramework::QorDataBlock<DataSettings> {
public:
    static constexpr std::string_view FullName = "Game.DataSettings";

    DataSettings() = default;

    // 0 to 1.
    static QorFramework::QorValue<float>& soundVolume() { return *instance()->_soundVolume; }
    static QorFramework::QorValue<float>& musicVolume() { return *instance()->_musicVolume; }
    static QorFramework::QorValue<bool>& vibration() { return *instance()->_vibration; }
    // The language code the player picked; empty follows the system's locale.
    static QorFramework::QorValue<std::string>& language() { return *instance()->_language; }

    template <class A>
    void Fields(A& a) {
        // The strings are the stored keys: renaming one leaves values saved under the old key
        // unmatched.
        a("_soundVolume", _soundVolume);
        a("_musicVolume", _musicVolume);
        a("_vibration", _vibration);
        a("_language", _language);
    }

protected:
    void Init() override;

private:
    // Null means no value yet, which a plain float could not tell from a stored 0.
    std::unique_ptr<QorFramework::QorValue<float>> _soundVolume;
    std::unique_ptr<QorFramework::QorValue<float>> _musicVolume;
    std::unique_ptr<QorFramework::QorValue<bool>> _vibration;
    std::unique_ptr<QorFramework::QorValue<std::string>> _language;
};

}  // namespace Game
