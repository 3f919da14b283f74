#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "framework/services/texts/Localizer.h"

namespace Praxim {

/// A component other than a text that can show a localized one.
class ITextContent {
public:
    virtual std::string GetContent() const = 0;
    virtual void SetContent(std::string localized) = 0;

protected:
    ~ITextContent() = default;
};

/// Shows a token's text, in the current language, in the text on its object. The `token` attribute of markup makes one.
class LocalizedUIText final : public Component, public ILocalizable {
public:
    static void Describe(TypeBuilder<LocalizedUIText>& type);

    const std::string& Token() const { return token; }
    void SetToken(std::string newToken);

    // These take effect at the next localization.
    const std::string& FormatString() const { return formatString; }
    void SetFormatString(std::string value) { formatString = std::move(value); }
    const std::string& MobileToken() const { return mobileToken; }
    void SetMobileToken(std::string value) { mobileToken = std::move(value); }
    bool UseTextAsToken() const { return useTextAsToken; }
    void SetUseTextAsToken(bool value) { useTextAsToken = value; }
    bool UpperCaseFirstCharacter() const { return upperCaseFirstCharacter; }
    void SetUpperCaseFirstCharacter(bool value) { upperCaseFirstCharacter = value; }
    bool ToUpper() const { return toUpper; }
    void SetToUpper(bool value) { toUpper = value; }
    bool ToLower() const { return toLower; }
    void SetToLower(bool value) { toLower = value; }
    bool IsDebugEnabled() const { return isDebugEnabled; }
    void SetIsDebugEnabled(bool value) { isDebugEnabled = value; }
    /// Shows the text with the value in its placeholder.
    void FormatInjectValue(const Value& value);

    void Localize() override;

private:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;

    std::string Text() const;
    void SetText(std::string text);

    std::string token;
    /// Has the localized text as {0}.
    std::string formatString;
    /// Takes the token's place when it is set.
    std::string mobileToken;
    bool useTextAsToken = false;
    bool upperCaseFirstCharacter = false;
    bool toUpper = false;
    bool toLower = false;
    bool isDebugEnabled = false;
};

}  // namespace Praxim
