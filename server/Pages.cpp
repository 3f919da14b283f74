/*
 * Serves the web pages for signing in, the survey, the privacy policy and short notices, in
 * English or Norwegian. Each request picks its set of words first, then a page file is placed in
 * the common frame and its placeholders are filled in. Both ways of signing in share one form, and
 * differ in how they hand over the token: in the query of a redirect or in a cookie. The form
 * calls back once the password is right, so a token is issued only after that check.
 */
#include "server/Pages.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <utility>

#include "server/Http.h"
#include "server/Site.h"
#include "server/Text.h"

namespace Praxim::Server {
namespace {

// Where the login and the survey send the browser when they are done. LoginService accepts no
// other address to return to.
constexpr auto RedirectPath = "/api/redirect";
// Must stay below /identity, the path that the sign-in cookie is limited to, or the browser would
// not send the cookie along.
constexpr auto CookiePath = "/identity/done";

/// A word of the pages in each of their languages.
struct Word {
    // Points to the member of PageWords that this row fills, so one table serves both languages.
    std::string PageWords::* Field;
    const char* English;
    const char* Norwegian;
};

// A member of PageWords without a row here keeps its default in both languages. The rows' order
// does not matter.
const Word Words[] = {
    {&PageWords::SignIn, "Sign in", "Logg inn"},
    {&PageWords::UserName, "User name", "Brukernavn"},
    {&PageWords::Password, "Password", "Passord"},
    {&PageWords::KeepSignedIn, "Keep me signed in", "Hold meg innlogget"},
    {&PageWords::SigningIn, "Signing in…", "Logger inn …"},
    {&PageWords::WrongPassword, "Wrong user name or password.", "Feil brukernavn eller passord."},
    {&PageWords::NameAndPasswordMissing, "Enter your user name and password.",
     "Skriv inn brukernavnet og passordet ditt."},
    {&PageWords::SignedIn, "Signed in", "Logget inn"},
    {&PageWords::TakingYouBack, "Taking you back to your training.", "Du blir sendt tilbake til opplæringen."},
    {&PageWords::Expired, "The sign-in has expired", "Innloggingen har gått ut"},
    {&PageWords::StartAgain, "Go back to the application and start again.", "Gå tilbake til appen og begynn på nytt."},
    {&PageWords::SignedOut, "Signed out", "Logget ut"},
    {&PageWords::YouHaveSignedOut, "You have signed out.", "Du har logget ut."},
    {&PageWords::SurveyQuestion, "How useful is this training in your daily work?",
     "Hvor nyttig er denne opplæringen i arbeidsdagen din?"},
    {&PageWords::SurveyWhy, "One question, to help us make it better.", "Ett spørsmål, så vi kan gjøre den bedre."},
    {&PageWords::VeryUseful, "Very useful", "Svært nyttig"},
    {&PageWords::SomewhatUseful, "Somewhat useful", "Litt nyttig"},
    {&PageWords::NotUseful, "Not useful", "Ikke nyttig"},
    {&PageWords::SendAnswer, "Send answer", "Send svaret"},
    {&PageWords::ChooseAnAnswer, "Choose an answer first.", "Velg et svar først."},
    {&PageWords::Privacy, "Privacy policy", "Personvernerklæring"},
    {&PageWords::PrivacyUses, "uses Praxim to give you training and to keep track of your results.",
     "bruker Praxim til å gi deg opplæring og holde styr på resultatene dine."},
    {&PageWords::WhatIsStored, "What is stored", "Hva som lagres"},
    {&PageWords::WhatIsStoredText,
     "Your name, department, position and avatar, your answers and scores, and your settings.",
     "Navnet ditt, avdelingen, stillingen og bildet ditt, svarene og poengene dine, og innstillingene dine."},
    {&PageWords::WhoSeesIt, "Who can see it", "Hvem som ser det"},
    {&PageWords::WhoSeesItText,
     "Your colleagues see your name, department and best scores in the highscore lists. If you choose to be anonymous, "
     "they see only the scores.",
     "Kollegene dine ser navnet ditt, avdelingen og de beste poengene dine i topplistene. Velger du å være anonym, ser "
     "de bare poengene."},
    {&PageWords::WhereItIsKept, "Where it is kept", "Hvor det lagres"},
    {&PageWords::WhereItIsKeptText,
     "This is a sample service that runs on your own computer. Nothing leaves it, and deleting the server's data "
     "folder removes all that it has stored.",
     "Dette er en eksempeltjeneste som kjører på din egen datamaskin. Ingenting forlater den, og sletter du serverens "
     "datamappe, fjernes alt den har lagret."},
};

// The second argument chooses the column of the table: &Word::English copies the English texts,
// &Word::Norwegian the others.
PageWords InLanguage(std::string language, const char* Word::* text) {
    PageWords words{.Language = std::move(language)};
    for (const Word& word : Words) words.*(word.Field) = word.*text;
    return words;
}

// Built once at the start, after the table above them. WordsOfTag and WordsFor hand out pointers
// and references to these two, which stay valid while the server runs.
const PageWords English = InLanguage("en", &Word::English);
const PageWords Norwegian = InLanguage("nb", &Word::Norwegian);

/// The pages' words for a language tag such as "nb-NO", "no" or "en-US"; none for a language they lack.
const PageWords* WordsOfTag(std::string tag) {
    // Keeps what precedes the region: "nb-NO" and "nb_NO" both give "nb", and "en" stays whole.
    tag = tag.substr(0, tag.find_first_of("-_"));
    std::ranges::transform(tag, tag.begin(), [](unsigned char letter) { return std::tolower(letter); });
    // "no" stands for Norwegian in general and "nn" for Nynorsk; both get the same Bokmål words.
    if (tag == "nb" || tag == "no" || tag == "nn") return &Norwegian;
    if (tag == "en") return &English;
    return nullptr;
}

/// A file of pages/ inside the common frame, with each "{{name}}" filled in.
Response Page(const Site& site, const std::string& name, Fields values = {}, int status = 200,
              const std::string& language = "en") {
    const auto folder = InstallationFolder() / "server-pages";
    // The page goes into the frame before the values do, so placeholders in either file are filled
    // in by the loop below.
    auto html = ReplaceAll(ReadFile(folder / "frame.html"), "{{page}}", ReadFile(folder / (name + ".html")));
    // Inserting does not replace keys that are present, so a caller's own "company", "product" or
    // "language" would win.
    values.insert({{"company", site.Company.Name}, {"product", site.Product.Title}, {"language", language}});
    // Values are escaped because some come from the request, such as the user name that is shown
    // again after a failed sign-in. They must therefore be plain text: markup in them would appear
    // as written.
    for (const auto& [key, value] : values) html = ReplaceAll(std::move(html), "{{" + key + "}}", EscapeMarkup(value));
    // Keeps browsers from storing the page, which may carry a user name or an error that belongs
    // to one attempt only.
    return {status, "text/html; charset=utf-8", std::move(html), {{"Cache-Control", "no-store"}}};
}

}  // namespace

const PageWords& WordsFor(const Request& request) {
    // An explicit locale comes before the browser's languages. One that the pages lack, such as
    // "fr", is passed over and not an error.
    if (const PageWords* chosen = WordsOfTag(request.Parameter("locale"))) return *chosen;
    // "nb-NO,nb;q=0.9,en;q=0.8": the browser's languages, the one it likes best first.
    for (std::string tag : Split(request.Header("accept-language"), ',')) {
        // The weight after ";" is dropped unread, and the order in the header decides. For "fr-FR,
        // en;q=0.8" the first tag finds nothing, and the second is trimmed to "en".
        tag = tag.substr(0, tag.find(';'));
        // A tag of nothing but blanks becomes empty and matches no language.
        tag.erase(0, tag.find_first_not_of(' '));
        if (const PageWords* words = WordsOfTag(tag)) return *words;
    }
    // Also reached when the request has no accept-language header, since that reads as an empty
    // text.
    return English;
}

Response Notice(const Site& site, const std::string& title, const std::string& text, int status,
                const std::string& language) {
    return Page(site, "notice", {{"title", title}, {"text", text}}, status, language);
}

// Shows the form on GET and checks it on POST. With the right password the answer is whatever the
// callback returns; otherwise the form comes back with status 401 and an error. The callback runs
// before this returns, so it may capture the caller's locals by reference.
Response SignInForm(Site& site, const Request& request, bool offerToRemember,
                    const std::function<Response(const Row&)>& signedIn) {
    const bool posted = request.Method == "POST";
    const auto username = request.Parameter("username");
    const auto password = request.Parameter("password");
    if (posted) {
        // Only a POST can sign in. A GET with a user name in its query merely fills in that field.
        if (const auto user = site.Data.UserWithPassword(username, password)) return signedIn(*user);
    }
    const PageWords& words = WordsFor(request);
    // The form leaves it to this page to say what is missing: a web view draws no browser's own bubble over a field.
    const std::string error = !posted                                ? ""
                              : username.empty() || password.empty() ? words.NameAndPasswordMissing
                                                                     : words.WrongPassword;
    // Falls back to the English hint, and to an empty one if there is none either.
    const auto hint =
        site.SignInHints.contains(words.Language) ? site.SignInHints.find(words.Language) : site.SignInHints.find("en");
    // The "password" value is the field's label. What the user typed is not sent back, so it has
    // to be entered again.
    return Page(site, "sign-in",
                {{"username", username},
                 {"error", error},
                 {"hint", hint == site.SignInHints.end() ? "" : hint->second},
                 {"remember", offerToRemember ? "" : "hidden"},
                 {"sign_in", words.SignIn},
                 {"user_name", words.UserName},
                 {"password", words.Password},
                 {"keep_signed_in", words.KeepSignedIn},
                 {"signing_in", words.SigningIn}},
                posted ? 401 : 200, words.Language);
}

namespace {

// Signs a user in for the application. The API token and the address to return to are checked
// first, on GET and POST alike, so neither the form nor a token is given out if they are wrong. A
// remembered token that still holds skips the form.
Response LoginService(Site& site, const Request& request) {
    // A product picker has no API token yet. It is given that of the only product.
    const bool picking = request.Parameter("pick_product") == "true";
    if (!picking && !site.Data.IsSecret("apiToken", request.Parameter("api_token"))) {
        return Notice(site, "Cannot sign in", "The application's API token is not valid.", 401);
    }
    const auto redirect = site.Address + RedirectPath;
    // The access token travels in this address's query, so the address must match exactly; even a
    // trailing slash is refused.
    if (request.Parameter("redirect") != redirect) {
        return Notice(site, "Cannot sign in", "The address to return to is not this server's.", 400);
    }

    // Builds the redirect for both outcomes, a remembered token and a fresh sign-in. It captures
    // by reference and is used only while this function runs.
    const auto finish = [&](const Row& user, const std::string& token, bool remember) {
        const auto tokenName = request.Parameter("access_token_name");
        const auto locale = request.Parameter("locale");
        // The application may choose the name its token comes back under, with "access_token" as
        // the default. A locale in the request wins over the one stored for the user.
        Fields result{{tokenName.empty() ? "access_token" : tokenName, token},
                      {"remember_me", remember ? "true" : "false"},
                      {"locale", locale.empty() ? user.Text("locale") : locale}};
        // A picker also needs to learn which company and product it got, and the API token to use
        // from then on.
        if (picking) {
            result.insert({{"company_name_key", site.Company.Key},
                           {"picked_product", site.Product.Token},
                           {"api_token", site.Data.Secret("apiToken")}});
        }
        return Response::Redirect(redirect, result);
    };

    const auto remembered = request.Parameter("access_token");
    // Revoking comes before the lookup on the next line. The other way round, signing out would
    // find the token still valid and sign the user straight in again.
    if (request.Parameter("logout") == "true") site.Data.RevokeToken(remembered);
    // The same token is handed back, not a new one, and it stays marked as remembered.
    if (const auto user = site.Data.UserWithToken(remembered)) return finish(*user, remembered, true);
    return SignInForm(site, request, true, [&](const Row& user) {
        // Whether to remember is passed on to the application in the redirect; the token is issued
        // the same way in both cases.
        return finish(user, site.Data.IssueToken(user), request.Parameter("remember_me") == "true");
    });
}

/// A customer's own sign-in, which hands the token over in a cookie.
Response IdentityProvider(Site& site, const Request& request) {
    // Passing false hides the choice to be remembered, which this sign-in does not read.
    return SignInForm(site, request, false, [&](const Row& user) {
        auto response = Response::Redirect(site.Address + CookiePath);
        // The cookie has no expiry, so it lasts for the browser's session. HttpOnly keeps it from
        // the page's scripts, and the path limits it to addresses below /identity.
        response.Headers["Set-Cookie"] =
            "user_token=" + site.Data.IssueToken(user) + "; Path=/identity; HttpOnly; SameSite=Lax";
        return response;
    });
}

Response Survey(Site& site, const Request& request) {
    const auto answer = request.Parameter("answer");
    const bool posted = request.Method == "POST";
    // A form sent without a choice is shown again with an error, still with status 200, and stores
    // nothing.
    if (!posted || answer.empty()) {
        const PageWords& words = WordsFor(request);
        // As the sign-in's, the form leaves it to this page to say what is missing.
        return Page(site, "survey",
                    {{"question", words.SurveyQuestion},
                     {"why", words.SurveyWhy},
                     {"error", posted ? words.ChooseAnAnswer : ""},
                     {"very", words.VeryUseful},
                     {"somewhat", words.SomewhatUseful},
                     {"not", words.NotUseful},
                     {"send", words.SendAnswer}},
                    200, words.Language);
    }
    // A user id that is missing or not a number is stored as 0, so the answer is kept without a
    // user.
    site.Data.Query("INSERT INTO survey_answers (user_id, answer) VALUES (?, ?)",
                    {ParseNumber(request.Parameter("userid")).value_or(0), answer});
    return Response::Redirect(site.Address + RedirectPath);
}

}  // namespace

// Registers the pages as routes. The handlers refer to the site and do not copy it, so it must
// outlive the server.
void AddPages(HttpServer& server, Site& site) {
    // The forms use one address for both methods: GET shows the form and POST takes what was
    // entered.
    for (const auto* method : {"GET", "POST"}) {
        // The reference wrapper is needed because bind_front would otherwise store a copy of the
        // site.
        server.Add(method, "/login", std::bind_front(LoginService, std::ref(site)));
        server.Add(method, "/identity/login", std::bind_front(IdentityProvider, std::ref(site)));
        server.Add(method, "/survey", std::bind_front(Survey, std::ref(site)));
    }
    server.Add("GET", "/privacy", [&site](const Request& request) {
        const PageWords& words = WordsFor(request);
        return Page(site, "privacy",
                    {{"title", words.Privacy},
                     {"uses", site.Company.Name + " " + words.PrivacyUses},
                     {"stored", words.WhatIsStored},
                     {"stored_text", words.WhatIsStoredText},
                     {"who", words.WhoSeesIt},
                     {"who_text", words.WhoSeesItText},
                     {"where", words.WhereItIsKept},
                     {"where_text", words.WhereItIsKeptText}},
                    200, words.Language);
    });
    // The ends of the redirects above. These pages only show a notice and read neither the token
    // in the query nor the one in the cookie.
    for (const auto* path : {RedirectPath, CookiePath}) {
        server.Add("GET", path, [&site](const Request& request) {
            const PageWords& words = WordsFor(request);
            return Notice(site, words.SignedIn, words.TakingYouBack, 200, words.Language);
        });
    }
}

}  // namespace Praxim::Server
