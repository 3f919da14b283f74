#pragma once

#include <functional>
#include <string>

#include "server/Http.h"

namespace Praxim::Server {

class HttpServer;
class Row;
class Site;

/// What the application shows in its web view: the two sign-in services, the privacy policy and the survey.
void AddPages(HttpServer& server, Site& site);

/// The words of the sign-in pages in one language.
struct PageWords {
    std::string Language, SignIn, UserName, Password, KeepSignedIn, SigningIn, WrongPassword, NameAndPasswordMissing,
        SignedIn, TakingYouBack, Expired, StartAgain, SignedOut, YouHaveSignedOut;
    // The survey's one question.
    std::string SurveyQuestion, SurveyWhy, VeryUseful, SomewhatUseful, NotUseful, SendAnswer, ChooseAnAnswer;
    // The privacy policy; its first line follows the company's name.
    std::string Privacy, PrivacyUses, WhatIsStored, WhatIsStoredText, WhoSeesIt, WhoSeesItText, WhereItIsKept,
        WhereItIsKeptText;
};

/// In the language of the request's "locale" (as the application sends it), else in the first of the browser's that
/// the pages have, else in English.
const PageWords& WordsFor(const Request& request);

/// A page of a title and a line of text.
Response Notice(const Site& site, const std::string& title, const std::string& text, int status = 200,
                const std::string& language = "en");

/// Shows the form until it is posted with a right password, and then answers with `signedIn`. The form posts to its
/// own address, query included.
Response SignInForm(Site& site, const Request& request, bool offerToRemember,
                    const std::function<Response(const Row&)>& signedIn);

}  // namespace Praxim::Server
