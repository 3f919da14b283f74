/*
 * Describes the older API's answers and requests to the reflection builder, and builds the form
 * bodies of the requests that have one. An answer's description ties each member to its exact JSON
 * name. A request's description gives its method and path, and marks which members belong in the
 * path and which in the query; members without such a mark travel in the form body instead. For
 * those, the form modifier calls KeyValues while the request is being built, which refills a list
 * inside the request and hands out a pointer to it.
 */
#include "framework/backend/legacy/LegacyRequests.h"

#include <fmt/format.h>

#include "framework/foundation/serialization/JsonAnnotations.h"

namespace Praxim::LegacyAPI {
namespace {

// Fixes the token requirement to none for each request described below. The method defaults to
// GET, so a request that posts has to say so.
ApiRequestPathAttribute Path(std::string path, HttpMethod method = HttpMethod::Get) {
    return ApiRequestPathAttribute(std::move(path), method, TokenRequirement::None);
}

}  // namespace

// JSON names are spelled out for each member because the answers below do not share one style:
// this one uses "companyId", others use "has_played" or "ModuleId". A single naming annotation on
// the type, as the shared answers have, would not fit them all.
void LoginResponse::Describe(TypeBuilder<LoginResponse>& type) {
    type.Field("CompanyId", &LoginResponse::CompanyId, Json::Name{"companyId"})
        .Field("EmployeeId", &LoginResponse::EmployeeId, Json::Name{"employeeId"})
        .Field("ScheduleId", &LoginResponse::ScheduleId, Json::Name{"scheduleId"})
        .Field("CompanyName", &LoginResponse::CompanyName, Json::Name{"companyName"})
        .Field("UserId", &LoginResponse::UserId, Json::Name{"userId"})
        .Field("Store", &LoginResponse::Store, Json::Name{"store"})
        .Field("Region", &LoginResponse::Region, Json::Name{"region"})
        .Field("AccessToken", &LoginResponse::AccessToken, Json::Name{"accessToken"});
}

void SurveyRequiredResponse::Describe(TypeBuilder<SurveyRequiredResponse>& type) {
    type.Field("HasSurvey", &SurveyRequiredResponse::HasSurvey, Json::Name{"hasSurvey"});
}

void ScheduleStatusResponse::Describe(TypeBuilder<ScheduleStatusResponse>& type) {
    type.Field("ScheduleId", &ScheduleStatusResponse::ScheduleId, Json::Name{"scheduleId"})
        .Field("CompanyId", &ScheduleStatusResponse::CompanyId, Json::Name{"companyId"})
        .Field("ModuleId", &ScheduleStatusResponse::ModuleId, Json::Name{"moduleId"})
        .Field("Start", &ScheduleStatusResponse::Start, Json::Name{"start"})
        .Field("End", &ScheduleStatusResponse::End, Json::Name{"end"})
        .Field("Name", &ScheduleStatusResponse::Name, Json::Name{"name"})
        .Field("Hide", &ScheduleStatusResponse::Hide, Json::Name{"hide"});
}

// Snake case here, unlike "hasSurvey" in the similar survey answer.
void HasPlayedScheduleResponse::Describe(TypeBuilder<HasPlayedScheduleResponse>& type) {
    type.Field("HasPlayed", &HasPlayedScheduleResponse::HasPlayed, Json::Name{"has_played"});
}

void UserInfo::Tag::Describe(TypeBuilder<Tag>& type) {
    type.Field("Index", &Tag::Index, Json::Name{"Index"}).Field("Value", &Tag::Value, Json::Name{"Value"});
}

// Two JSON names differ from their members by more than case: Claims is read from "claimsString"
// and TagList from "tags". Renaming a member leaves the JSON untouched, as long as the name in the
// annotation stays.
void UserInfo::Describe(TypeBuilder<UserInfo>& type) {
    type.Field("UserId", &UserInfo::UserId, Json::Name{"userId"})
        .Field("EmployeeId", &UserInfo::EmployeeId, Json::Name{"employeeId"})
        .Field("Name", &UserInfo::Name, Json::Name{"name"})
        .Field("Email", &UserInfo::Email, Json::Name{"email"})
        .Field("Claims", &UserInfo::Claims, Json::Name{"claimsString"})
        .Field("Country", &UserInfo::Country, Json::Name{"country"})
        .Field("Language", &UserInfo::Language, Json::Name{"language"})
        .Field("PhoneNumber", &UserInfo::PhoneNumber, Json::Name{"phoneNumber"})
        .Field("TagList", &UserInfo::TagList, Json::Name{"tags"});
}

// Copies the tags into pairs in the order received. Two tags with the same index both stay, which
// a map would not allow.
std::vector<std::pair<int, std::string>> UserInfo::Tags() const {
    std::vector<std::pair<int, std::string>> pairs;
    for (const Tag& tag : TagList) pairs.emplace_back(tag.Index, tag.Value);
    return pairs;
}

std::string UserInfo::ToString() const {
    std::string text = "Tags: {";
    for (const Tag& tag : TagList) text += fmt::format("\n  [{}, {}],", tag.Index, tag.Value);
    text.pop_back();
    text += "}\nClaims: { ";
    for (const std::string& claim : Claims) text += claim + ",";
    // Each claim adds a trailing comma, so "a" and "b" give "a,b," and the last comma goes. With
    // no claims there is no comma, and removing a character would eat the space after the brace.
    if (!Claims.empty()) text.pop_back();
    return text + " }";
}

void ModuleData::Describe(TypeBuilder<ModuleData>& type) {
    type.Field("ModuleId", &ModuleData::ModuleId, Json::Name{"ModuleId"})
        .Field("Tries", &ModuleData::Tries, Json::Name{"Tries"})
        .Field("Highscore", &ModuleData::Highscore, Json::Name{"Highscore"})
        .Field("TotalScore", &ModuleData::TotalScore, Json::Name{"TotalScore"})
        .Field("TotalCorrectAnswers", &ModuleData::TotalCorrectAnswers, Json::Name{"TotalCorrectAnswers"})
        .Field("MaxPercentCorrect", &ModuleData::MaxPercentCorrect, Json::Name{"MaxPercentCorrect"})
        .Field("TotalAnswers", &ModuleData::TotalAnswers, Json::Name{"TotalAnswers"});
}

// Doubled braces print as single ones. Tries appears under the label "Attempts", and
// MaxPercentCorrect is not printed.
std::string ModuleData::ToString() const {
    return fmt::format(
        "[ModuleId:{}] {{ Attempts = {}, HighScore = {}, TotalScore = {}, TotalCorrectAnswers = {}, TotalAnswers = {} "
        "}}",
        ModuleId, Tries, Highscore, TotalScore, TotalCorrectAnswers, TotalAnswers);
}

void QuizHighScore::Describe(TypeBuilder<QuizHighScore>& type) {
    type.Field("UserId", &QuizHighScore::UserId, Json::Name{"UserId"})
        .Field("Name", &QuizHighScore::Name, Json::Name{"Name"})
        .Field("Rank", &QuizHighScore::Rank, Json::Name{"Rank"})
        .Field("Store", &QuizHighScore::Store, Json::Name{"Store"})
        .Field("Score", &QuizHighScore::Score, Json::Name{"Score"})
        .Field("Level", &QuizHighScore::Level, Json::Name{"Level"});
}

// Rank and score are right-aligned to at least three and five characters so that the lines of a
// list match up: rank 7 with score 950 starts "[ Rank   7 | Score   950 ]". Longer numbers are not
// cut; they only push the rest of the line along.
std::string QuizHighScore::ToString() const {
    return fmt::format("[ Rank {:>3} | Score {:>5} ] => [ {} - {} ] ({}, {})", Rank, Score, Name, Store, UserId, Level);
}

void QuizModulePlacementResponse::Describe(TypeBuilder<QuizModulePlacementResponse>& type) {
    type.Field("Place", &QuizModulePlacementResponse::Place, Json::Name{"Place"})
        .Field("Count", &QuizModulePlacementResponse::Count, Json::Name{"Count"});
}

std::string QuizModulePlacementResponse::ToString() const {
    return fmt::format("Place: {}, Count: {}", Place, Count);
}

// This answer and the next have no members, so nothing is registered for them.
void PostQuizModuleScoresResponse::Describe(TypeBuilder<PostQuizModuleScoresResponse>&) {}
void SimSaveResponse::Describe(TypeBuilder<SimSaveResponse>&) {}

// None of the four fields has a URL attribute. They reach the server through KeyValues, under the
// lower-case names given there, so a new credential has to be added in both places.
void LoginRequest::Describe(TypeBuilder<LoginRequest>& type) {
    type.Annotate(Path("/account/GetSessionInfo.json", HttpMethod::Post))
        .Field("Username", &LoginRequest::Username)
        .Field("Password", &LoginRequest::Password)
        .Field("Company", &LoginRequest::Company)
        .Field("Module", &LoginRequest::Module);
}

const FormFields* LoginRequest::KeyValues() const {
    // The whole list is replaced on each call, so it shows the members as they are now. The
    // pointer returned refers to storage inside this request: it is good only while the request
    // lives, and the next call rewrites what it points to.
    fields = {{"username", Username}, {"password", Password}, {"company", Company}, {"module", Module}};
    return &fields;
}

// Each placeholder in the path has a field whose attribute carries the same name, spelled alike.
// Change one and the other has to follow. With "7" and "12" the path ends in "has_survey/7/12".
void IsSurveyRequiredCheck::Describe(TypeBuilder<IsSurveyRequiredCheck>& type) {
    type.Annotate(Path("/api/users/has_survey/{userDataId}/{scheduleId}"))
        .Field("UserDataId", &IsSurveyRequiredCheck::UserDataId, UrlSegmentParameterAttribute{"userDataId"})
        .Field("ScheduleId", &IsSurveyRequiredCheck::ScheduleId, UrlSegmentParameterAttribute{"scheduleId"});
}

void RequestScheduleStatus::Describe(TypeBuilder<RequestScheduleStatus>& type) {
    // The braces cover only part of the last segment, so ".json" stays behind the value: "42"
    // gives "/api/schedules/42.json".
    type.Annotate(Path("/api/schedules/{scheduleId}.json"))
        .Field("ScheduleId", &RequestScheduleStatus::ScheduleId, UrlSegmentParameterAttribute{"scheduleId"});
}

void UserInfoRequest::Describe(TypeBuilder<UserInfoRequest>& type) {
    type.Annotate(Path("/api/users/{userDataId}/me"))
        .Field("UserDataId", &UserInfoRequest::UserDataId, UrlSegmentParameterAttribute{"userDataId"});
}

// The user is named by the employee id here, where the survey check and the user record go by the
// user data id. The two are not interchangeable in a call.
void HasPlayedScheduleCheck::Describe(TypeBuilder<HasPlayedScheduleCheck>& type) {
    type.Annotate(Path("/api/users/{employeeId}/schedule/{scheduleId}/has_played.json"))
        .Field("EmployeeId", &HasPlayedScheduleCheck::EmployeeId, UrlSegmentParameterAttribute{"employeeId"})
        .Field("ScheduleId", &HasPlayedScheduleCheck::ScheduleId, UrlSegmentParameterAttribute{"scheduleId"});
}

// The path has no placeholders; both values are marked as URL parameters and go into the query.
void GetQuizModules::Describe(TypeBuilder<GetQuizModules>& type) {
    type.Annotate(Path("/quiz/modules.json"))
        .Field("UserId", &GetQuizModules::UserId, UrlParameterAttribute{"userId"})
        .Field("Module", &GetQuizModules::Module, UrlParameterAttribute{"module"});
}

void QuizHighScores::Describe(TypeBuilder<QuizHighScores>& type) {
    type.Annotate(Path("/quiz/highscore.json"))
        .Field("UserId", &QuizHighScores::UserId, UrlParameterAttribute{"userId"})
        .Field("ScheduleId", &QuizHighScores::ScheduleId, UrlParameterAttribute{"scheduleId"})
        .Field("ModuleId", &QuizHighScores::ModuleId, UrlParameterAttribute{"moduleId"})
        .Field("HighscoreType", &QuizHighScores::HighscoreType, UrlParameterAttribute{"highscoreType"})
        .Field("ScoreType", &QuizHighScores::ScoreType, UrlParameterAttribute{"scoreType"})
        .Field("ReturnPlayer", &QuizHighScores::ReturnPlayer, UrlParameterAttribute{"returnPlayer"});
}

// Sends a score along with the ids, and the answer holds a place and a count.
void QuizModulePlacement::Describe(TypeBuilder<QuizModulePlacement>& type) {
    type.Annotate(Path("/quiz/moduleplacement.json"))
        .Field("UserId", &QuizModulePlacement::UserId, UrlParameterAttribute{"userId"})
        .Field("ScheduleId", &QuizModulePlacement::ScheduleId, UrlParameterAttribute{"scheduleId"})
        .Field("ModuleId", &QuizModulePlacement::ModuleId, UrlParameterAttribute{"moduleId"})
        .Field("Score", &QuizModulePlacement::Score, UrlParameterAttribute{"score"})
        .Field("HighscoreType", &QuizModulePlacement::HighscoreType, UrlParameterAttribute{"highscoreType"});
}

// Posts, yet all its values are URL parameters and it has no KeyValues of its own. The scores
// therefore stand in the address, and a body exists only if the caller fills the inherited
// FormData.
void PostQuizModuleScores::Describe(TypeBuilder<PostQuizModuleScores>& type) {
    type.Annotate(Path("/quiz/module", HttpMethod::Post))
        .Field("UserId", &PostQuizModuleScores::UserId, UrlParameterAttribute{"userId"})
        .Field("Module", &PostQuizModuleScores::Module, UrlParameterAttribute{"module"})
        .Field("ModuleId", &PostQuizModuleScores::ModuleId, UrlParameterAttribute{"moduleId"})
        .Field("Questions", &PostQuizModuleScores::Questions, UrlParameterAttribute{"questions"})
        .Field("Score", &PostQuizModuleScores::Score, UrlParameterAttribute{"score"})
        .Field("Correct", &PostQuizModuleScores::Correct, UrlParameterAttribute{"correct"})
        .Field("PercentCorrect", &PostQuizModuleScores::PercentCorrect, UrlParameterAttribute{"percentCorrect"})
        .Field("NumQuestions", &PostQuizModuleScores::NumQuestions, UrlParameterAttribute{"numQuestions"});
}

// No method is named, so this goes out as a GET, as does the stop request below; only the three
// save requests of this group post.
void SimStartPlaythrough::Describe(TypeBuilder<SimStartPlaythrough>& type) {
    type.Annotate(Path("/sim/start.json"))
        .Field("Id", &SimStartPlaythrough::Id, UrlParameterAttribute{"id"})
        .Field("ScheduleId", &SimStartPlaythrough::ScheduleId, UrlParameterAttribute{"scheduleId"})
        .Field("LanguageName", &SimStartPlaythrough::LanguageName, UrlParameterAttribute{"languageName"})
        .Field("Recover", &SimStartPlaythrough::Recover, UrlParameterAttribute{"recover"});
}

void SimStopPlaythrough::Describe(TypeBuilder<SimStopPlaythrough>& type) {
    type.Annotate(Path("/sim/stop"))
        .Field("PlaythroughId", &SimStopPlaythrough::PlaythroughId, UrlParameterAttribute{"playthroughId"})
        .Field("Score", &SimStopPlaythrough::Score, UrlParameterAttribute{"score"});
}

// The fields are described without URL attributes, since the address is the same for each
// playthrough and the values go into the form.
void SimSave::Describe(TypeBuilder<SimSave>& type) {
    type.Annotate(Path("/sim/save", HttpMethod::Post))
        .Field("PlaythroughId", &SimSave::PlaythroughId)
        .Field("Passed", &SimSave::Passed)
        .Field("Scores", &SimSave::Scores);
}

// Puts the two fixed fields first and the scores after them, in the map's key order: scores
// "Sales" and "Care" give PlaythroughId, Passed, Care, Sales. The list does not merge names, so a
// score called "Passed" would be a second field of that name.
const FormFields* SimSave::KeyValues() const {
    fields = {{"PlaythroughId", PlaythroughId}, {"Passed", Passed}};
    // The boxed list is a temporary copy, so moving out of it leaves Scores intact for a later
    // call.
    for (auto& field : Util::ToBoxedDictionary(Scores)) fields.push_back(std::move(field));
    return &fields;
}

void SimSaveAchievements::Describe(TypeBuilder<SimSaveAchievements>& type) {
    type.Annotate(Path("/sim/saveachievement", HttpMethod::Post))
        .Field("AchievementLevels", &SimSaveAchievements::AchievementLevels);
}

// The map's keys become the field names themselves, with no prefix. An empty map gives an empty
// list, for which the form modifier logs a warning and sets no upload.
const FormFields* SimSaveAchievements::KeyValues() const {
    fields = Util::ToBoxedDictionary(AchievementLevels);
    return &fields;
}

void SimSaveMoods::Describe(TypeBuilder<SimSaveMoods>& type) {
    type.Annotate(Path("/sim/savemoods", HttpMethod::Post))
        .Field("Mood01", &SimSaveMoods::Mood01)
        .Field("Mood02", &SimSaveMoods::Mood02)
        .Field("Mood03", &SimSaveMoods::Mood03);
}

// All three moods are sent, even those left at zero, so the list is never empty.
const FormFields* SimSaveMoods::KeyValues() const {
    fields = {{"Mood01", Mood01}, {"Mood02", Mood02}, {"Mood03", Mood03}};
    return &fields;
}

// Spreads its values over three places: the user in the path, the text-message choice in the
// query, and the passwords, which have no URL attribute, in the form body.
void ResetPassword::Describe(TypeBuilder<ResetPassword>& type) {
    type.Annotate(Path("/account/{userDataId}/password", HttpMethod::Post))
        .Field("UserDataId", &ResetPassword::UserDataId, UrlSegmentParameterAttribute{"userDataId"})
        .Field("OldPassword", &ResetPassword::OldPassword)
        .Field("NewPassword", &ResetPassword::NewPassword)
        .Field("Sms", &ResetPassword::Sms, UrlParameterAttribute{"sms"});
}

// Holds only what belongs in the body. Adding the user or the Sms flag here would send them twice.
const FormFields* ResetPassword::KeyValues() const {
    fields = {{"oldPassword", OldPassword}, {"newPassword", NewPassword}};
    return &fields;
}

// The recovery method is registered as a property: it is computed from the contact and has no
// member to set. A contact with an at sign makes the last path segment "email", any other "phone".
void ResetPassword2::Describe(TypeBuilder<ResetPassword2>& type) {
    type.Annotate(Path("/reset/{companyName}/password/{recoveryMethod}", HttpMethod::Post))
        .Field("CompanyName", &ResetPassword2::CompanyName, UrlSegmentParameterAttribute{"companyName"})
        .Field("ContactInfo", &ResetPassword2::ContactInfo)
        .Property("RecoveryMethod", &ResetPassword2::RecoveryMethod, UrlSegmentParameterAttribute{"recoveryMethod"});
}

// Looks for an at sign and checks nothing else, so an empty contact also counts as "phone".
std::string ResetPassword2::RecoveryMethod() const {
    return ContactInfo.find('@') != std::string::npos ? "email" : "phone";
}

// The field name follows the same test as the path segment, so "emailInput" goes with ".../email"
// and "phoneNumberInput" with ".../phone". Deciding it separately here could let the two drift
// apart. The contact must not change between building the address and building the body.
const FormFields* ResetPassword2::KeyValues() const {
    fields = {{RecoveryMethod() == "email" ? "emailInput" : "phoneNumberInput", ContactInfo}};
    return &fields;
}

// Has no parameters, and its answer type accepts an empty body: what counts is whether the request
// succeeds.
void BackendReachabilityTest::Describe(TypeBuilder<BackendReachabilityTest>& type) {
    type.Annotate(Path("/sim/ping"));
}

}  // namespace Praxim::LegacyAPI
