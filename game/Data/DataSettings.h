/*
 * Keeps three settings behind pointers that the static accessors dereference on the live instance
 * without a check, so Init has to run before the first access.
 */
#pragma once

#include <memory>
#include <string_view>

#include "framework/Runtime/Core/QorValue.h"
#include "framework/Runtime/Data/QorDataBlock.h"

namespace Game {

// Sound, music and vibration settings.
class DataSettings : public QorFramework::QorDataBlock<DataSettings> {
public:
    static constexpr std::string_view FullName = "Game.DataSettings";

    DataSettings() = default;

    // 0 to 1.
    static QorFramework::QorValue<float>& soundVolume() { return *instance()->_soundVolume; }
    static QorFramework::QorValue<float>& musicVolume() { return *instance()->_musicVolume; }
    static QorFramework::QorValue<bool>& vibration() { return *instance()->_vibration; }

    // The visitor gets these names as strings, so renaming one changes the key it sees.
    template <class A>
    void Fields(A& a) {
        a("_soundVolume", _soundVolume);
        a("_musicVolume", _musicVolume);
        a("_vibration", _vibration);
    }

protected:
    void Init() override;

private:
    // Null means no value yet, which a plain float could not express, as 0 is a valid volume.
    std::unique_ptr<QorFramework::QorValue<float>> _soundVolume;
    std::unique_ptr<QorFramework::QorValue<float>> _musicVolume;
    std::unique_ptr<QorFramework::QorValue<bool>> _vibration;
};

}  // namespace Game
