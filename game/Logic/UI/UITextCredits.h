#pragma once

#include <string>

#include "framework/Runtime/Ultilities/UI/UITextBase.h"

namespace Game {

// The attributions shown under Credits: the shipped credits text (assets/credits.txt), then the
// version. The text's rect takes the text's height, so a scroll list holding it scrolls over all
// of it. A missing file shows a line saying so (the licences still name the authors in the
// installed documentation).
class UITextCredits : public QorFramework::UITextBase {
public:
    static constexpr const char* kAsset = "credits.txt";

    UITextCredits() { _receivesUpdates = false; }
    // What the text shows, from the file's content (none: missing) and the version.
    static std::string Compose(const std::string* credits, const std::string& version);

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace Game
