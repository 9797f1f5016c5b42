#pragma once

#include <string>

#include "framework/Runtime/Ultilities/UI/UIButtonBase.h"

namespace QorFramework {

// A button that opens its address with the platform (the browser, or the app for the address).
class UIButtonOpenURL : public UIButtonBase {
public:
    const std::string& strURL() const { return _strURL; }
    void strURL(std::string value) { _strURL = std::move(value); }

protected:
    void Button_OnClick() override;

private:
    std::string _strURL;
};

}  // namespace QorFramework
