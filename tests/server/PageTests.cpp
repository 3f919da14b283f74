/*
 * Exercises the server's web pages as a browser would: sign-in, the identity provider, the survey,
 * the privacy policy and the redirect page. Redirects are not followed, so a test reads the
 * Location or Cookie of a reply and, where a token is in it, asks the API whose it is. Login()
 * ends in a complete query parameter, which lets tests append more of them with "&".
 */
#include "tests/server/WireTest.h"

namespace Praxim {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

// Form encoding writes a space as "+", so the password itself is "open sesame".
constexpr auto RightPassword = "username=alex&password=open+sesame";

class Pages : public WireTest {
protected:
    std::string Redirect() const { return server.Address() + "/api/redirect"; }

    std::string Login() const {
        return "/login?api_token=" + server.Setting("apiToken") + "&redirect=" + Redirect() +
               "&access_token_name=accessToken";
    }

    /// The user whose token follows the first "=" of a text.
    std::string OwnerOfTokenIn(const std::string& text) {
        // The token must be the first value in the text: "user_token=abc; Path=/" and
        // "...?accessToken=abc&locale=en-US" both give "abc". Where no delimiter follows, the
        // length runs past the end and substr cuts it there.
        const auto start = text.find('=') + 1;
        const auto token = text.substr(start, text.find_first_of("&;", start) - start);
        return Send("GET", "/api/v1/users/me",
                    {{"API-Token", server.Setting("apiToken")}, {"Authorization", "Bearer " + token}})
            .At("$.username");
    }
};

TEST_F(Pages, SignInRedirectsWithATokenAndLogsNoSecret) {
    EXPECT_THAT(Send("GET", Login()).Body, HasSubstr("Try alex"));
    const auto location = PostForm(Login(), RightPassword + std::string("&remember_me=true")).Location;
    EXPECT_THAT(location, StartsWith(Redirect() + "?accessToken="));
    EXPECT_THAT(location, HasSubstr("&locale=en-US&remember_me=true"));
    EXPECT_EQ(OwnerOfTokenIn(location), "alex");
    // The whole log is compared, so the order counts, and the query strings with the API token and
    // access token must be missing from it. The third entry comes from OwnerOfTokenIn above.
    EXPECT_THAT(server.Requests(), ElementsAre("GET /login 200", "POST /login 303", "GET /api/v1/users/me 200"));
}

TEST_F(Pages, SignInSpeaksTheLanguageThatTheApplicationOrTheBrowserAsksFor) {
    struct Case {
        std::string query, acceptLanguage, signIn, wrong, missing, language;
    };
    constexpr auto Missing = "Enter your user name and password.";
    constexpr auto Mangler = "Skriv inn brukernavnet og passordet ditt.";
    // A locale in the query outranks the browser's header, as the second row shows. Without one,
    // the header's languages are tried: Swedish is passed over and "nn" is served the "nb" page.
    // Arabic has no page of its own here and falls back to English.
    for (const auto& [query, acceptLanguage, signIn, wrong, missing, language] :
         {Case{"&locale=nb-NO", "", "Logg inn", "Feil brukernavn eller passord.", Mangler, "nb"},
          Case{"&locale=en-US", "nb-NO,nb;q=0.9", "Sign in", "Wrong user name or password.", Missing, "en"},
          Case{"", "sv-SE, nn;q=0.8, en;q=0.5", "Logg inn", "Feil brukernavn eller passord.", Mangler, "nb"},
          Case{"&locale=ar", "", "Sign in", "Wrong user name or password.", Missing, "en"}}) {
        SCOPED_TRACE(query + " " + acceptLanguage);
        const Headers headers = acceptLanguage.empty() ? Headers{} : Headers{{"Accept-Language", acceptLanguage}};
        const auto page = Send("GET", Login() + query, headers).Body;
        EXPECT_THAT(page, HasSubstr("<html lang=\"" + language + "\">"));
        EXPECT_THAT(page, HasSubstr("<h1>" + signIn + "</h1>"));
        // The form is posted to the same address with the same headers, so the error must come in
        // the language of the page that was just read.
        const auto refused = PostForm(Login() + query, "username=alex&password=wrong", headers);
        EXPECT_THAT(refused.Body, HasSubstr(wrong));
        EXPECT_THAT(PostForm(Login() + query, "username=&password=", headers).Body, HasSubstr(missing));
    }
    // The redirect keeps the locale that the application sent, and its page reads in it.
    const auto location = PostForm(Login() + "&locale=nb-NO", RightPassword).Location;
    EXPECT_THAT(location, HasSubstr("&locale=nb-NO"));
    // Send takes a path and adds the server's address itself, so the address is cut off the front
    // of the absolute location.
    EXPECT_THAT(Send("GET", location.substr(server.Address().size())).Body, HasSubstr("Du blir sendt tilbake"));
}

TEST_F(Pages, SignInRefusesWrongPasswordsAndForeignRedirects) {
    // The second user name decodes to "><b>, which would close an attribute and open a tag if the
    // page repeated it unescaped.
    for (const auto* fields : {"username=alex&password=wrong", "username=%22%3E%3Cb%3E&password=x"}) {
        const auto reply = PostForm(Login(), fields);
        EXPECT_EQ(reply.Status, 401) << fields;
        EXPECT_THAT(reply.Body, HasSubstr("Wrong user name or password."));
        EXPECT_THAT(reply.Body, Not(HasSubstr("<b>")));
    }
    // A field left empty is named as such by the page itself: the form asks the browser for no checks of its own,
    // whose bubble a web view inside the application would not show.
    EXPECT_THAT(Send("GET", Login()).Body, HasSubstr("<form method=\"post\" novalidate"));
    // One empty field is enough for this message, whether or not the other one is filled in, and
    // it must not appear together with the one for a wrong password.
    for (const auto* fields : {"username=&password=", "username=nora&password=", "username=&password=safety-first"}) {
        const auto reply = PostForm(Login(), fields);
        EXPECT_EQ(reply.Status, 401) << fields;
        EXPECT_THAT(reply.Body, HasSubstr("Enter your user name and password.")) << fields;
        EXPECT_THAT(reply.Body, Not(HasSubstr("Wrong user name or password."))) << fields;
    }
    EXPECT_EQ(PostForm("/login?api_token=wrong&redirect=" + Redirect(), RightPassword).Status, 401);
    // In a URL, what stands before "@" is user information, so this address begins like the
    // server's own but has its host after the "@". Even the right password then gets 400 and no
    // redirect.
    EXPECT_EQ(PostForm("/login?pick_product=true&redirect=" + server.Address() + "@example.com/", RightPassword).Status,
              400);
}

TEST_F(Pages, ARememberedTokenSkipsTheFormUntilSignOut) {
    const auto remembered = Login() + "&access_token=" + server.Token("robin");
    EXPECT_EQ(OwnerOfTokenIn(Send("GET", remembered).Location), "robin");
    // With logout=true the address that has just redirected answers with a page instead, and the
    // API then refuses robin's token.
    EXPECT_EQ(Send("GET", remembered + "&logout=true").Status, 200);
    EXPECT_EQ(Api("GET", "/users/me", "", "robin").Status, 401);
}

TEST_F(Pages, APickerIsGivenTheProduct) {
    // This address carries no API token. The server has to add it to the redirect, along with the
    // company and the product.
    const auto location = PostForm("/login?pick_product=true&redirect=" + Redirect(), RightPassword).Location;
    EXPECT_THAT(location, HasSubstr("api_token=" + server.Setting("apiToken") + "&company_name_key=acme"));
    EXPECT_THAT(location, HasSubstr("picked_product=course"));
}

TEST_F(Pages, TheIdentityProviderLeavesTheTokenInACookie) {
    const auto reply = PostForm("/identity/login", RightPassword);
    EXPECT_EQ(reply.Location, server.Setting("identityRedirectUrl"));
    EXPECT_THAT(reply.Cookie, StartsWith("user_token="));
    // The cookie's name and "=" come first and ";" ends the value, so the helper for redirect
    // addresses reads this one too.
    EXPECT_EQ(OwnerOfTokenIn(reply.Cookie), "alex");
}

TEST_F(Pages, TheSurveyKeepsTheAnswerAndEndsAtTheRedirect) {
    // Sent with nothing chosen, it says so and keeps nothing, in the learner's language.
    EXPECT_THAT(PostForm("/survey?userid=2", "").Body, HasSubstr("Choose an answer first."));
    EXPECT_THAT(PostForm("/survey?userid=2&locale=nb", "").Body, HasSubstr("Velg et svar først."));
    EXPECT_THAT(Send("GET", "/survey?userid=2", {}).Body, Not(HasSubstr("Choose an answer first.")));
    // Asked before the first real answer is posted, since a row for user 2 is expected after that.
    EXPECT_TRUE(server.Query("SELECT * FROM survey_answers WHERE user_id = 2").empty());
    EXPECT_EQ(PostForm("/survey?userid=2", "answer=very").Location, Redirect());
    // at(0) throws if no row was kept, so a lost answer fails the test here rather than passing
    // unnoticed.
    EXPECT_EQ(server.Query("SELECT * FROM survey_answers WHERE user_id = 2").at(0).Text("answer"), "very");
}

// The survey and the privacy policy speak the learner's language too, as the survey's link or the browser asks.
TEST_F(Pages, TheSurveyAndThePrivacyPolicySpeakTheLanguageAskedFor) {
    struct Case {
        std::string path, acceptLanguage, language, heading;
    };
    // The survey takes its language from its link, the privacy policy from the browser's header.
    // With neither, the page is in English.
    for (const auto& [path, acceptLanguage, language, heading] :
         {Case{"/survey?userid=2&locale=nb", "", "nb", "Hvor nyttig er denne opplæringen i arbeidsdagen din?"},
          Case{"/survey?userid=2", "", "en", "How useful is this training in your daily work?"},
          Case{"/privacy?company_name_key=acme", "nb-NO,nb;q=0.9", "nb", "Personvernerklæring"},
          Case{"/privacy?company_name_key=acme", "en-US", "en", "Privacy policy"}}) {
        SCOPED_TRACE(path + " " + acceptLanguage);
        const Headers headers = acceptLanguage.empty() ? Headers{} : Headers{{"Accept-Language", acceptLanguage}};
        const auto page = Send("GET", path, headers).Body;
        EXPECT_THAT(page, HasSubstr("<html lang=\"" + language + "\">"));
        EXPECT_THAT(page, HasSubstr("<h1>" + heading + "</h1>"));
    }
    // Posted from the Norwegian page, the answer is kept as from any other.
    EXPECT_EQ(PostForm("/survey?userid=3&locale=nb", "answer=not").Location, Redirect());
    EXPECT_EQ(server.Query("SELECT * FROM survey_answers WHERE user_id = 3").at(0).Text("answer"), "not");
}

TEST_F(Pages, AreServedWithEveryBlankFilledIn) {
    for (const auto* path :
         {"/privacy?company_name_key=acme", "/survey", "/identity/login", "/identity/done", "/api/redirect"}) {
        // Apart from the privacy policy, the pages are asked for without any parameters, so each
        // must also do without a user, a token or a locale. A "{{" left in the body is a
        // placeholder that nothing replaced.
        const auto reply = Send("GET", path);
        EXPECT_EQ(reply.Status, 200) << path;
        EXPECT_THAT(reply.Body, Not(HasSubstr("{{"))) << path;
    }
}

}  // namespace
}  // namespace Praxim
