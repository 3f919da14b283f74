/*
 * Signs people in with one-time codes, registers accounts and resets passwords, with its state in
 * the users, contacts and codes tables. Each flow takes two requests: the first finds or makes an
 * account and calls SendCode, the second gives the code to RedeemCode, which returns the account's
 * id. Signing in and confirming turn that id into a token through TokenFor, while a reset stores a
 * new password hash for it. A code is bound to its purpose and contact, so a reset code does not
 * sign anyone in. Refusals leave the handlers as exceptions, so a handler that returns has
 * succeeded.
 */
#include "server/SignIn.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include <fmt/format.h>

#include "server/Secrets.h"

namespace Praxim::Server {
namespace {

// Serves both as the age at which RedeemCode refuses a code and as the window in which SendCode
// counts them; changing it moves both.
constexpr double CodeLifetimeSeconds = 10 * 60;
/// Codes that one contact may be sent within a lifetime of a code.
constexpr int CodesPerLifetime = 3;
// Compared with std::string::size, so it counts bytes: a letter that UTF-8 writes in two bytes
// counts twice.
constexpr std::size_t MinimumPasswordLength = 8;

// Wall-clock time, because sent_at is stored in the database and must still compare after a
// restart, which a steady clock does not promise.
double Now() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// A missing field and one of another type both come back empty, so callers test for emptiness
// alone. A phone number sent as a JSON number therefore counts as missing.
std::string Text(const Json& object, const char* name) {
    return object.contains(name) && object[name].is_string() ? object[name].get<std::string>() : std::string();
}

// Throws, so nothing after a call to it runs; callers rely on this when they use a row that they
// have just tested.
[[noreturn]] void Refuse(int status, const Json& body) {
    throw RefusalWith(status, body.dump());
}

/// What a code request is refused with: the screens show `state` as a text.
[[noreturn]] void RefuseCodeRequest(int status, const std::string& state) {
    Refuse(status, {{"success", false}, {"state", state}});
}

/// What a code that does not sign in is refused with.
[[noreturn]] void RefuseCode(const std::string& status) {
    Refuse(422, {{"success", false}, {"status", status}, {"message", "The code is not valid"}});
}

bool IsEmail(const std::string& text) {
    const auto at = text.find('@');
    return at != std::string::npos && at > 0 && text.find('.', at) != std::string::npos && text.find(' ') == text.npos;
}

/// The digits of a phone number, which is how the server keeps it.
std::string PhoneDigits(const std::string& text) {
    // "+47 912-34 567" becomes "4791234567". No country code is added, so the same number with and
    // without one makes two different contacts.
    std::string digits;
    for (const char character : text) {
        if (character >= '0' && character <= '9') {
            digits += character;
        } else if (character != ' ' && character != '-' && character != '+') {
            // One character of another kind, such as a letter or a bracket, rejects the whole text
            // instead of being skipped.
            return {};
        }
    }
    // Empty stands for "not a phone number", which is what callers test for.
    return digits.size() >= 4 && digits.size() <= 15 ? digits : std::string();
}

/// Writes a new code where the account's owner would receive it. Refuses a contact that has been sent too many.
void SendCode(Site& site, const std::string& purpose, const std::string& contact, std::int64_t userId) {
    // Counts codes of all purposes, used or not, so sign-in and reset codes to one contact share
    // the limit. With three sent at second 1000, a fourth is refused until second 1600.
    const auto recent = site.Data.Find("SELECT count(*) AS sent FROM codes WHERE contact = ? AND sent_at > ?",
                                       {contact, static_cast<std::int64_t>(Now() - CodeLifetimeSeconds)});
    if (recent && recent->Number("sent") >= CodesPerLifetime) {
        RefuseCodeRequest(429, "login_error.two_factor_auth.too_many_requests");
    }
    // Kept as text, so leading zeros stay and the code has six characters. The table gets only its
    // digest, which is why RedeemCode looks up by digest.
    const std::string code = Secrets::Random(6, Secrets::Digits);
    site.Data.Query("INSERT INTO codes (purpose, contact, user_id, digest, sent_at) VALUES (?, ?, ?, ?, ?)",
                    {purpose, contact, userId, Secrets::Digest(code), static_cast<std::int64_t>(Now())});
    // The outbox stands in for the mail and text messages that a real service would send.
    std::ofstream outbox(site.DataFolder / "outbox.txt", std::ios::app);
    // std::endl flushes, so a write that fails shows up in this test rather than unnoticed when
    // the stream closes.
    if (!(outbox << contact << ' ' << code << std::endl)) throw std::runtime_error("Cannot write the outbox");
    fmt::print("Sent the {} code {} to {}\n", purpose, code, contact);
    // Output to a pipe or a file is buffered in blocks; without the flush, whoever reads the code
    // there might wait for it.
    std::fflush(stdout);
}

/// The account that an unused, unexpired code of this purpose was sent to for the contact; marks the code used.
std::int64_t RedeemCode(Site& site, const std::string& purpose, const std::string& contact, const std::string& code) {
    // Text gives an empty string for a missing field, so a request without a code ends here,
    // before the lookup.
    if (code.empty()) RefuseCode("code_not_valid");
    // Should the same digits have been sent to a contact twice, the newest row counts, so an older
    // used one does not spoil a fresh code.
    const auto found =
        site.Data.Find("SELECT * FROM codes WHERE purpose = ? AND contact = ? AND digest = ? ORDER BY id DESC LIMIT 1",
                       {purpose, contact, Secrets::Digest(code)});
    if (!found) RefuseCode("code_not_valid");
    // Tested before the age, so a code that is both used and old is reported as used.
    if (found->Number("used")) RefuseCode("code_not_valid.used");
    // A code sent at second 1000 still works at 1600 and is refused from then on.
    if (static_cast<double>(found->Number("sent_at")) < Now() - CodeLifetimeSeconds) {
        RefuseCode("code_not_valid.expired");
    }
    // Marked before the caller does anything with the account, so a later failure does not make
    // the code usable again by itself.
    site.Data.Query("UPDATE codes SET used = 1 WHERE id = ?", {found->Number("id")});
    return found->Number("user_id");
}

// Reads the account anew, since a code's row holds only its id. If the account is gone, the answer
// is that of a wrong code.
Json TokenFor(Site& site, std::int64_t userId) {
    const auto user = site.Data.Find("SELECT * FROM users WHERE id = ?", {userId});
    if (!user) RefuseCode("code_not_valid");
    return {{"access_token", site.Data.IssueToken(*user)}, {"token_type", "bearer"}};
}

/// The contact of a code request or a code grant, as kind and value.
std::pair<std::string, std::string> ContactOf(const Json& body) {
    // An e-mail address wins when both fields are filled; the phone number is then not even looked
    // at.
    if (const auto email = Text(body, "email"); !email.empty()) {
        if (!IsEmail(email)) RefuseCodeRequest(422, "login_error.two_factor_auth.invalid_email");
        return {"email", email};
    }
    const auto phone = PhoneDigits(Text(body, "phone_number"));
    if (phone.empty()) RefuseCodeRequest(422, "login_error.two_factor_auth.invalid_phone");
    return {"phone", phone};
}

Json RequestCode(const Call& call) {
    const auto body = call.Body();
    const auto [kind, contact] = ContactOf(body);
    const auto user = call.Home.Data.UserWithContact(kind, contact);
    // Refused before SendCode, so an unknown contact neither gets a code nor adds to the count of
    // those sent.
    if (!user)
        RefuseCodeRequest(404, kind == "email" ? "user.not_found.params_email" : "user.not_found.params_phone_number");
    SendCode(call.Home, "signin", contact, user->Number("id"));
    return {{"success", true}, {"state", "code_sent"}};
}

/// Whether the account was registered and never confirmed: it may register again.
bool IsUnconfirmed(Site& site, const Row& user) {
    // Two conditions: no code that was used or had another purpose, and at least one registration
    // code. The second matters for accounts made in some other way: having no codes at all, they
    // would pass the first, and registering could then take them over.
    return !site.Data.Find("SELECT id FROM codes WHERE user_id = ? AND (purpose != 'register' OR used = 1)",
                           {user.Number("id")}) &&
           site.Data.Find("SELECT id FROM codes WHERE user_id = ? AND purpose = 'register'", {user.Number("id")});
}

// Makes the account, or takes up an unconfirmed one again, and sends it a registration code. It
// gives no token: that comes with the confirmation.
Json Register(const Call& call, const std::string& kind) {
    const auto body = call.Body();
    const Json user = body.at("user");
    const std::string contact = kind == "email" ? Text(user, "email") : PhoneDigits(Text(user, "phone_number"));
    // An address is tested for its form here, while a phone number has been through PhoneDigits,
    // where empty already means invalid.
    if (kind == "email" ? !IsEmail(contact) : contact.empty()) {
        Refuse(
            400,
            {{"success", false}, {"status", "invalid_contact"}, {"message", "Not an e-mail address or phone number"}});
    }
    // Registration names the person by either field; both are kept as they came.
    const std::string first = Text(user, "first_name"), last = Text(user, "last_name");
    if (first.empty() && last.empty())
        Refuse(400, {{"success", false}, {"status", "name_missing"}, {"message", "A name is needed"}});

    auto& data = call.Home.Data;
    std::int64_t id = 0;
    // The lookup, the account, its contact and its code belong to one transaction. A refusal, also
    // one from SendCode, leaves it as an exception.
    data.Transaction([&] {
        if (const auto existing = data.UserWithContact(kind, contact)) {
            if (!IsUnconfirmed(call.Home, *existing)) {
                Refuse(422, {{"success", false}, {"status", "user_exists"}, {"message", "The user exists already"}});
            }
            // The account keeps its id and contact and only the name is replaced, so someone who
            // lost the first code can start over without a second account.
            id = existing->Number("id");
            data.Query("UPDATE users SET first_name = ?, last_name = ? WHERE id = ?", {first, last, id});
        } else {
            // The contact doubles as the user name, a phone number as bare digits. RETURNING hands
            // back the new id, which the contact and the code below need.
            id = data.Find(
                         R"(INSERT INTO users (username, password_hash, first_name, last_name, locale, level, avatar_id,
                                                anonymous, accepted_privacy, chose_anonymity)
                              VALUES (?, '', ?, ?, 'en-US', 1, 0, 0, 0, 0) RETURNING id)",
                         {contact, first, last})
                     ->Number("id");
            data.AddContact(kind, contact, id);
        }
        SendCode(call.Home, "register", contact, id);
    });
    return {{"success", true}, {"message", "ok"}};
}

Json RegisterWithEmail(const Call& call) {
    return Register(call, "email");
}

Json RegisterWithPhone(const Call& call) {
    return Register(call, "phone");
}

// Redeeming marks the registration code as used, and from then on IsUnconfirmed is false and the
// address cannot be registered again. The person is signed in at once with the returned token.
Json ConfirmEmail(const Call& call) {
    const auto body = call.Body();
    return TokenFor(call.Home, RedeemCode(call.Home, "register", Text(body, "email"), Text(body, "token")));
}

// The number goes through PhoneDigits as it did in Register; otherwise a number typed with spaces
// would not match the stored contact. The code's field is "code" here, but "token" for e-mail.
Json ConfirmPhone(const Call& call) {
    const auto body = call.Body();
    return TokenFor(call.Home,
                    RedeemCode(call.Home, "register", PhoneDigits(Text(body, "phone_number")), Text(body, "code")));
}

/// A reset code goes to the account's e-mail address, else its phone, else, in this stand-in, to its user name.
Json RequestReset(const Call& call) {
    const std::string login = Text(call.Body(), "login");
    auto& data = call.Home.Data;
    // Tried as a user name first, then as an e-mail address, then as a phone number; the first
    // match decides.
    auto user = data.UserNamed(login);
    if (!user) user = data.UserWithContact("email", login);
    if (!user) user = data.UserWithContact("phone", PhoneDigits(login));
    if (!user) Refuse(404, {{"success", false}, {"status", "user_not_found"}, {"message", "No such user"}});
    // "email" sorts before "phone", which gives the address its precedence, even when the login
    // was a phone number.
    const auto contact =
        data.Find("SELECT value FROM contacts WHERE user_id = ? ORDER BY kind LIMIT 1", {user->Number("id")});
    SendCode(call.Home, "reset", contact ? contact->Text("value") : user->Text("username"), user->Number("id"));
    return {{"success", true}, {"message", "ok"}};
}

Json SetPassword(const Call& call) {
    const auto body = call.Body();
    const std::string code = Text(body, "reset_password_token"), password = Text(body, "password");
    // The request names no contact, while RedeemCode needs one, so it is read from the row with
    // the code's digest.
    const auto found = call.Home.Data.Find("SELECT contact FROM codes WHERE purpose = 'reset' AND digest = ?",
                                           {Secrets::Digest(code)});
    if (!found) RefuseCode("code_not_valid");
    // Comes before RedeemCode so that a password that is too short does not use up the code: the
    // person can try again with the same one.
    if (password.size() < MinimumPasswordLength) {
        Refuse(422, {{"success", false}, {"status", "password_too_short"}, {"message", "The password is too short"}});
    }
    const auto userId = RedeemCode(call.Home, "reset", found->Text("contact"), code);
    call.Home.Data.Query("UPDATE users SET password_hash = ? WHERE id = ?", {Secrets::HashPassword(password), userId});
    return {{"success", true}, {"message", "ok"}};
}

}  // namespace

// The e-mail field decides both the contact and the name of the code's field. The contact's form
// is not checked: RequestCode sends sign-in codes to well-formed contacts only, so any other finds
// no code and is refused as invalid.
Json SignInWithCode(const Call& call, const Json& body) {
    const auto email = Text(body, "email");
    const auto contact = email.empty() ? PhoneDigits(Text(body, "phone_number")) : email;
    const auto code = email.empty() ? Text(body, "code") : Text(body, "token");
    return TokenFor(call.Home, RedeemCode(call.Home, "signin", contact, code));
}

// The site goes unused, since the handlers reach it through call.Home. SignInWithCode is not among
// the routes: it is called with a body that has already been read.
void AddSignIn(Site&, const AddRoute& add) {
    add("POST", "/signin", RequestCode, 200);
    add("POST", "/users/register/email", RegisterWithEmail, 201);
    add("POST", "/users/register/phone", RegisterWithPhone, 201);
    add("POST", "/users/confirm/email", ConfirmEmail, 200);
    add("POST", "/users/confirm/phone", ConfirmPhone, 200);
    add("POST", "/users/password/new", RequestReset, 200);
    add("PATCH", "/users/password", SetPassword, 200);
}

}  // namespace Praxim::Server
