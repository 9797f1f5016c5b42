/*
 * Adds a sound to an item's sequence as a callback, and resolves the sound's config while the step
 * is read.
 */
#include "framework/Runtime/Ultilities/QorCollect/QorCollectStepAudio.h"

#include "engine/tween/Sequence.h"
#include "framework/Runtime/Ultilities/AudioManager/AudioManager.h"
#include "framework/Runtime/Ultilities/Config/QorJsonReader.h"
#include "framework/Runtime/Ultilities/QorCollect/QorCollectItem.h"

namespace QorFramework {

void QorCollectStepAudio::Apply(QorCollectItem& item) const {
    const std::shared_ptr<Engine::Sequence>& sequence = item.sequence();
    // An item without a sequence gets no sound.
    if (!sequence) return;
    // The callback copies the config pointer, so it does not refer back to this step when it fires
    // later.
    auto play = [audio = _audio] { AudioManager::Play(audio); };
    if (_isInserted)
        sequence->InsertCallback(_insertTime, play);
    else
        sequence->AppendCallback(play);
}

void QorCollectStepAudio::Read(const nlohmann::json& json, const std::string& source) {
    QorJsonReader reader(json, source);
    reader.Read(*this);
    // The config logs a file it cannot read; a step without one plays nothing.
    if (!_audioPath.empty()) _audio = AudioConfig::Load(_audioPath);
}

}  // namespace QorFramework
