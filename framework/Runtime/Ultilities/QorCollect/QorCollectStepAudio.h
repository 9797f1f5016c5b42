#pragma once

#include <string>

#include "framework/Runtime/Ultilities/AudioManager/AudioConfig.h"
#include "framework/Runtime/Ultilities/QorCollect/QorCollectStep.h"

namespace QorFramework {

// Plays a sound once during the item's animation: at a set time, or after what is there. The
// sound is named by the path of its config: "_audio": "audio/configs/stone_collect".
class QorCollectStepAudio : public QorCollectStep {
public:
    std::string displayName() const override { return "Audio"; }
    void Apply(QorCollectItem& item) const override;

    bool isInserted() const { return _isInserted; }
    float insertTime() const { return _insertTime; }
    const AudioConfig* audio() const { return _audio; }

    template <class A>
    void Fields(A& a) {
        a("_isInserted", _isInserted);
        a("_insertTime", _insertTime);
        a("_audio", _audioPath);
    }

protected:
    void Read(const nlohmann::json& json, const std::string& source) override;

private:
    bool _isInserted = false;
    float _insertTime = 0;
    const AudioConfig* _audio = nullptr;
    std::string _audioPath;
};

}  // namespace QorFramework
