/*
 * Asks for a phone number or e-mail address, requests a one-time code for it and redeems that code
 * for an access token. HandleLoginScheme prepares texts and input rules for the chosen flow.
 * Submitting the contact sets it aside, clears the input and moves to code entry before the
 * backend has answered; a failed request brings the contact back and returns to the first step.
 * After an answer, a timer offers to send the code again. Redeeming uses the contact kept from the
 * request, and success hands the token to the base class.
 */
#include "framework/backend/login/LoginFlowTwoFactorViewModel.h"

#include <algorithm>

#include "engine/core/Exceptions.h"
#include "engine/core/Format.h"
#include "engine/core/Logger.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/text/InputField.h"
#include "framework/backend/api/API.h"
#include "framework/backend/api/ApiRequestException.h"
#include "framework/backend/api/ResponseHelper.h"
#include "framework/backend/login/EmailValidation.h"
#include "framework/backend/requests/LoginRequests.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/services/texts/Texts.h"

namespace Praxim {
namespace {

using State = LoginFlowTwoFactorViewModel::TwoFactorLoginFlowState;

// Walks the text by characters, not bytes, so white space of several bytes is dropped whole, and
// the bytes of the rest are copied unchanged. The loop relies on Next to move the offset forward.
std::string WithoutWhiteSpace(std::string_view text) {
    std::string kept;
    for (size_t offset = 0; offset < text.size();) {
        const size_t start = offset;
        if (!Unicode::IsWhiteSpace(Unicode::Next(text, offset))) kept.append(text.substr(start, offset - start));
    }
    return kept;
}

void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
    // The search resumes behind the inserted text. If it started at the same place, a replacement
    // that contains the searched text would be replaced without end.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
}

}  // namespace

void LoginFlowTwoFactorViewModel::Describe(TypeBuilder<LoginFlowTwoFactorViewModel>& type) {
    type.Base<LoginSchemeHandler>()
        .Property("Instructions", &LoginFlowTwoFactorViewModel::Instructions)
        .Property("InstructionsTellOfAFailure", &LoginFlowTwoFactorViewModel::InstructionsTellOfAFailure)
        .Property("ContactInfo", &LoginFlowTwoFactorViewModel::ContactInfo,
                  &LoginFlowTwoFactorViewModel::SetContactInfo)
        .Property("ContactInfoHint", &LoginFlowTwoFactorViewModel::ContactInfoHint)
        .Property("TwoFactorCode", &LoginFlowTwoFactorViewModel::TwoFactorCode,
                  &LoginFlowTwoFactorViewModel::SetTwoFactorCode)
        .Property("LoginFlowState", &LoginFlowTwoFactorViewModel::LoginFlowState)
        .Property("IsContactInfoInputVisible", &LoginFlowTwoFactorViewModel::IsContactInfoInputVisible)
        .Property("IsTwoFactorCodeInputVisible", &LoginFlowTwoFactorViewModel::IsTwoFactorCodeInputVisible)
        .Property("IsResendCodeVisible", &LoginFlowTwoFactorViewModel::IsResendCodeVisible)
        .Property("SubmitContactInfoCommand", &LoginFlowTwoFactorViewModel::SubmitContactInfoCommand)
        .Property("SubmitTwoFactorCodeCommand", &LoginFlowTwoFactorViewModel::SubmitTwoFactorCodeCommand);
}

std::string LoginFlowTwoFactorViewModel::ContactInfoHint() const {
    if (loginFlowType == LoginFlow::Type::TwoFactorEmail) return Texts::Get("email_address");
    if (loginFlowType == LoginFlow::Type::TwoFactorSms) return Texts::Get("phone_number");
    return Value(loginFlowType).ToString();
}

void LoginFlowTwoFactorViewModel::OnAwake() {
    loginFlowState.Set(State::SubmitContactInfo);
    // Whether each command may run depends on the text of its input, so it has to be asked again
    // when that text changes.
    submitContactInfoCommand.RaiseOnChanged(contactInfo);
    submitTwoFactorCodeCommand.RaiseOnChanged(twoFactorCode);
}

void LoginFlowTwoFactorViewModel::OnDestroyInternal() {
    phoneNumberValidator.reset();
}

void LoginFlowTwoFactorViewModel::HandleLoginScheme(LoginFlow::Type type) {
    // SubmitContact reads this flag to tell a repeat from a first request, so an offer left from
    // an earlier scheme must not remain.
    isResendCodeVisible.Set(false);
    loginFlowType = type;
    // The panel is shown only at the end of this method, so the field may still be inactive here.
    const Ref<InputField> field = GetComponentInChildren<InputField>(Inactive::Include);
    if (type == LoginFlow::Type::TwoFactorSms) {
        Instruct(Texts::Get("enter_phone_to_get_code"));
        phoneNumberValidator = std::make_shared<PhoneNumberValidator>();
        if (field) field->SetValidator(phoneNumberValidator);
    } else {
        Instruct(Texts::Get("enter_email_to_get_code"));
        if (field) {
            // Takes off the phone validator that an earlier phone scheme may have set; it would
            // refuse letters and the at sign.
            field->SetValidator(nullptr);
            field->SetContentType(ContentType::Email);
        }
    }
    // The flow type is a plain field, not an observable, so the hint and the command that depend
    // on it have to be told of the change by hand.
    PropertyChanged().Invoke(*this, PropertyChangedEventArgs("ContactInfoHint"));
    submitContactInfoCommand.RaiseCanExecuteChanged();
    Show();
}

bool LoginFlowTwoFactorViewModel::CanSubmitContactInfo() const {
    // Counts the text as typed, before any cleaning: "+1 2" has four units and is long enough for
    // a phone number.
    if (Unicode::Utf16Length(contactInfo.Value()) < MinimumLength) return false;
    return loginFlowType != LoginFlow::Type::TwoFactorEmail || EmailValidation::IsValid(contactInfo.Value());
}

// Works on the submitted copy, not on the input, which is empty by then. For a phone, "+47 912-34
// 567" becomes "4791234567": signs turn into spaces first, and one pass then removes all white
// space.
std::string LoginFlowTwoFactorViewModel::CleanedContactInfo() const {
    if (loginFlowType == LoginFlow::Type::TwoFactorEmail) return WithoutWhiteSpace(submittedContactInfo);
    std::string phone = submittedContactInfo;
    std::ranges::replace(phone, '-', ' ');
    std::ranges::replace(phone, '+', ' ');
    return WithoutWhiteSpace(phone);
}

void LoginFlowTwoFactorViewModel::Instruct(std::string text) {
    // The flag changes before the text, here and in Refuse, so that whoever reacts to the new text
    // reads the flag that belongs to it.
    instructionsTellOfAFailure.Set(false);
    instructions.Set(std::move(text));
}

void LoginFlowTwoFactorViewModel::Refuse(std::string text) {
    instructionsTellOfAFailure.Set(true);
    instructions.Set(std::move(text));
}

std::string LoginFlowTwoFactorViewModel::WithContact(std::string_view token) const {
    return Format(Texts::Get(token), submittedContactInfo);
}

void LoginFlowTwoFactorViewModel::SubmitContact() {
    // Has to be read before the next line clears it, or a repeated request would go out as a first
    // one.
    const bool resend = isResendCodeVisible;
    isResendCodeVisible.Set(false);
    // The copy comes before the clearing, since the messages and the cleaned contact are made from
    // it. The emptied input is below the minimum length, which keeps the command from running
    // until a contact is put back.
    submittedContactInfo = contactInfo;
    contactInfo.Set({});
    Instruct(WithContact("login_code_sending"));
    loginFlowState.Set(State::SubmitTwoFactorCode);

    const std::string cleaned = submittedCleanedContactInfo = CleanedContactInfo();
    const auto answered = [this](const ApiRequestResponse<LoginFlowRequestResponse>& response) {
        if (response.Response.Success) {
            Instruct(WithContact("login_code_sent"));
        } else {
            Refuse(Texts::Get("login_error"));
        }
        // Reached with or without success: the code entry stays open in both cases, and a repeat
        // is offered later.
        OfferResendLater();
    };
    // The cleaned contact is captured by value because the callback runs after this method has
    // returned.
    const auto failed = [this, cleaned](const Error& error) { OnCodeRequestFailed(error, cleaned); };
    if (loginFlowType == LoginFlow::Type::TwoFactorEmail) {
        LoginFlowEmailRequestCode request;
        request.Email = cleaned;
        request.Resend = resend;
        API::Request(std::move(request), RequestTimeoutSeconds).Then(this, answered).Catch(this, failed).Done();
    } else if (loginFlowType == LoginFlow::Type::TwoFactorSms) {
        LoginFlowSmsRequestCode request;
        request.PhoneNumber = cleaned;
        request.Resend = resend;
        API::Request(std::move(request), RequestTimeoutSeconds).Then(this, answered).Catch(this, failed).Done();
    } else {
        throw ArgumentOutOfRangeException("loginFlowType");
    }
}

void LoginFlowTwoFactorViewModel::OfferResendLater() {
    Execute::Delayed(C_codeEntryTimeOutSeconds, {this, [this] {
                                                     // The state is checked when the delay ends, not when
                                                     // it starts: by then the user may have signed in, or
                                                     // a failure may have led back to the contact.
                                                     if (loginFlowState != State::SubmitTwoFactorCode) return;
                                                     Instruct(WithContact("login_code_sent_user_timeout"));
                                                     // With the contact back in the input the submit
                                                     // command can run again, and the flag set next makes
                                                     // that request a resend.
                                                     contactInfo.Set(submittedContactInfo);
                                                     isResendCodeVisible.Set(true);
                                                 }});
}

void LoginFlowTwoFactorViewModel::OnCodeRequestFailed(const Error& error, const std::string& cleaned) {
    const auto* failure = error.As<ApiRequestException>();
    std::optional<LoginFlowRequestResponse> response;
    // Stays empty for an error that is no API failure, and for an API failure whose answer cannot
    // be read.
    if (failure) response = failure->TryGetResponse<LoginFlowRequestResponse>();
    if (!response) {
        // Unreadable or no answer at all: the request can be made again as it was typed.
        contactInfo.Set(failure ? cleaned : submittedContactInfo);
        Refuse(Texts::Get("login_error"));
        loginFlowState.Set(State::SubmitContactInfo);
        return;
    }
    contactInfo.Set(cleaned);
    Logger::Info("Code request refused: " + response->ToString());
    std::string text;
    // The two known states have texts of their own. Any other state is tried as a text key itself,
    // and the generic text is the last resort.
    if (response->State == "user.not_found.params_email") {
        text = Texts::Get("login_error.two_factor_auth.user_not_found.email_address");
    } else if (response->State == "user.not_found.params_phone_number") {
        text = Texts::Get("login_error.two_factor_auth.user_not_found.phone_number");
    } else if (const auto own = Texts::TryGet(response->State)) {
        text = *own;
    } else {
        text = Texts::Get("login_error.two_factor_auth.user_not_found.generic");
    }
    // Done after the choice, so each of the texts above may name the contact, and the user sees it
    // as typed.
    ReplaceAll(text, "{submitted_contact_info}", submittedContactInfo);
    Refuse(text);
    loginFlowState.Set(State::SubmitContactInfo);
}

void LoginFlowTwoFactorViewModel::SubmitCode() {
    // Set aside before the input is cleared. The empty input keeps the command from running while
    // the answer is pending, and a refusal puts the code back.
    submittedTwoFactorCode = twoFactorCode;
    twoFactorCode.Set({});
    Instruct(Texts::Get("login_code_submitting"));
    const auto signedIn = [this](const ApiRequestResponse<LoginResponseData>& response) {
        CompleteScheme(LoginFlow::LoginCompletion(response.Response.AccessToken));
        // Leaving the code entry state also silences a resend offer that is still waiting for its
        // delay.
        loginFlowState.Set(State::Complete);
        Hide(true);
    };
    // The state stays at code entry, so the user can correct the returned code and submit it
    // again.
    const auto refused = [this](const Error& error) {
        twoFactorCode.Set(submittedTwoFactorCode);
        const auto* failure = error.As<ApiRequestException>();
        const auto answer = failure ? failure->TryGetResponse<ResponseHelper::Error>() : std::nullopt;
        if (!answer) {
            Logger::Exception(error);
            // Said on screen too, so that nobody waits for an answer that will not come.
            Refuse(Texts::Get("login_error"));
            return;
        }
        if (answer->Status.empty()) {
            Refuse(Texts::Get("login_error"));
        } else if (answer->Status.find("code_not_valid") != std::string::npos) {
            Refuse(Texts::Get("login_code_invalid"));
        } else {
            Refuse(Texts::Get(answer->Status));
        }
    };
    // The code is redeemed for the contact that it was asked for, not for the text as it was typed.
    if (loginFlowType == LoginFlow::Type::TwoFactorEmail) {
        LoginByEmailCode request;
        request.Token = submittedTwoFactorCode;
        request.Email = submittedCleanedContactInfo;
        API::Request(std::move(request), RequestTimeoutSeconds).Then(this, signedIn).Catch(this, refused).Done();
    } else if (loginFlowType == LoginFlow::Type::TwoFactorSms) {
        LoginBySmsCode request;
        request.Code = submittedTwoFactorCode;
        request.PhoneNumber = submittedCleanedContactInfo;
        API::Request(std::move(request), RequestTimeoutSeconds).Then(this, signedIn).Catch(this, refused).Done();
    } else {
        throw ArgumentOutOfRangeException("loginFlowType");
    }
}

// Edits the text and moves the caret itself, then returns the character, or C_nullChar for one
// that it refuses.
char32_t LoginFlowTwoFactorViewModel::PhoneNumberValidator::Validate(std::u32string& text, size_t& caret,
                                                                     char32_t character) {
    // A line break is handed back without being put into the text.
    if (character == U'\n') return character;
    if (!IsCharValid(character)) return C_nullChar;
    if (Unicode::IsDigit(character)) {
        // Only digits count towards the limit: "+47 912-34 567" has ten and leaves room for five
        // more.
        const auto digits = std::ranges::count_if(text, [](char32_t c) { return Unicode::IsDigit(c); });
        if (digits >= LongestNumber) {
            // At the limit, a digit typed at the end is refused, while one typed further in
            // replaces the character at the caret.
            if (caret >= text.size()) return C_nullChar;
            text[caret++] = character;
            return character;
        }
    }
    // A plus can still be put in front of digits already typed: "47" with the caret at 0 becomes
    // "+47", and a second plus is refused.
    if (character == U'+' && (caret != 0 || text.find(U'+') != std::u32string::npos)) return C_nullChar;
    if (character == U' ' && caret == 0) return C_nullChar;
    text.insert(caret++, 1, character);
    return character;
}

// Judges the character alone; its position and the number of digits are left to Validate.
bool LoginFlowTwoFactorViewModel::PhoneNumberValidator::IsCharValid(char32_t character) {
    return Unicode::IsDigit(character) || Unicode::IsWhiteSpace(character) ||
           C_validExtraChars.find(character) != std::u32string_view::npos;
}

}  // namespace Praxim
