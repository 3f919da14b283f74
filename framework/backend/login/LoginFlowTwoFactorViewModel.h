#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Unicode.h"
#include "engine/ui/text/InputRules.h"
#include "framework/backend/login/LoginSchemeHandler.h"
#include "framework/events/binding/Observable.h"
#include "framework/events/commands/Command.h"

namespace Praxim {

/// Signs in with a one-time code that the backend sends to a phone number or an e-mail address.
class LoginFlowTwoFactorViewModel final : public LoginSchemeHandler {
public:
    enum class TwoFactorLoginFlowState : int {
        SubmitContactInfo = 0,
        WaitingForCodeSent = 1,
        SubmitTwoFactorCode = 2,
        WaitingForAuthorized = 3,
        Complete = 4,
        Error = 5,
    };

    /// Lets through digits, white space and "-+ ", at most 15 digits, and a plus only in front.
    class PhoneNumberValidator final : public InputValidator {
    public:
        static constexpr std::u32string_view C_validExtraChars = U"-+ ";
        static constexpr char32_t C_nullChar = 0;
        static constexpr int LongestNumber = 15;

        char32_t Validate(std::u32string& text, size_t& caret, char32_t character) override;
        static bool IsCharValid(char32_t character);
    };

    static constexpr float C_codeEntryTimeOutSeconds = 15;
    static constexpr int RequestTimeoutSeconds = 15;
    static constexpr int MinimumLength = 4;

    static void Describe(TypeBuilder<LoginFlowTwoFactorViewModel>& type);

    const std::string& Instructions() const { return instructions; }
    /// Whether the instructions say what went wrong, so that the screen shows them as it shows its other errors.
    bool InstructionsTellOfAFailure() const { return instructionsTellOfAFailure; }
    const std::string& ContactInfo() const { return contactInfo; }
    void SetContactInfo(std::string value) { contactInfo.Set(std::move(value)); }
    std::string ContactInfoHint() const;
    const std::string& TwoFactorCode() const { return twoFactorCode; }
    void SetTwoFactorCode(std::string value) { twoFactorCode.Set(std::move(value)); }
    TwoFactorLoginFlowState LoginFlowState() const { return loginFlowState; }
    bool IsContactInfoInputVisible() const { return loginFlowState == TwoFactorLoginFlowState::SubmitContactInfo; }
    bool IsTwoFactorCodeInputVisible() const { return loginFlowState == TwoFactorLoginFlowState::SubmitTwoFactorCode; }
    bool IsResendCodeVisible() const { return isResendCodeVisible; }

    ButtonCommand& SubmitContactInfoCommand() { return submitContactInfoCommand; }
    ButtonCommand& SubmitTwoFactorCodeCommand() { return submitTwoFactorCodeCommand; }

    /// The contact as it is sent to ask for a code, and to redeem it: an address without white space, or the digits
    /// of a phone number.
    std::string CleanedContactInfo() const;

private:
    std::vector<LoginFlow::Type> HandledLoginFlows() const override {
        return {LoginFlow::Type::TwoFactorSms, LoginFlow::Type::TwoFactorEmail};
    }
    void OnAwake() override;
    void OnDestroyInternal() override;
    void HandleLoginScheme(LoginFlow::Type type) override;
    bool CanSubmitContactInfo() const;
    void SubmitContact();
    void SubmitCode();
    void OnCodeRequestFailed(const Error& error, const std::string& cleaned);
    void OfferResendLater();
    std::string WithContact(std::string_view token) const;
    /// The instructions, as what to do next or as what went wrong.
    void Instruct(std::string text);
    void Refuse(std::string text);

    StringObservable instructions{this, "Instructions"};
    BoolObservable instructionsTellOfAFailure{this, "InstructionsTellOfAFailure"};
    StringObservable contactInfo{this, "ContactInfo", {}, {"ContactInfoHint"}};
    StringObservable twoFactorCode{this, "TwoFactorCode"};
    EnumObservable<TwoFactorLoginFlowState> loginFlowState{
        this,
        "LoginFlowState",
        TwoFactorLoginFlowState::SubmitContactInfo,
        {"IsContactInfoInputVisible", "IsTwoFactorCodeInputVisible"}};
    BoolObservable isResendCodeVisible{this, "IsResendCodeVisible"};
    LoginFlow::Type loginFlowType = LoginFlow::Type::TwoFactorSms;
    ButtonCommand submitContactInfoCommand{{this, &LoginFlowTwoFactorViewModel::SubmitContact},
                                           {this, [this](const Value&) { return CanSubmitContactInfo(); }}};
    std::string submittedContactInfo;
    /// What the code was asked for with, so that it is redeemed with the same.
    std::string submittedCleanedContactInfo;
    std::string submittedTwoFactorCode;
    ButtonCommand submitTwoFactorCodeCommand{
        {this, &LoginFlowTwoFactorViewModel::SubmitCode},
        {this, [this](const Value&) { return Unicode::Utf16Length(twoFactorCode.Value()) >= MinimumLength; }}};
    std::shared_ptr<PhoneNumberValidator> phoneNumberValidator;
};

}  // namespace Praxim
