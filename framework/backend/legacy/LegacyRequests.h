/*
 * Declares plain structs that pair each request with the type of its answer through the base
 * template, so that sending a request yields a promise tied to the right answer. A caller fills
 * the public members and passes the request to LegacyAPI::Request. Each struct's Describe tells
 * the reflection layer how its members map to JSON or to the address. Requests with a form body
 * also override KeyValues, which rebuilds a private list from the members; in these the inherited
 * FormData is not read.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Dates.h"
#include "framework/backend/api/ResponseHelper.h"
#include "framework/backend/legacy/LegacyAPI.h"

/// The older API's vocabulary: its answers, then its requests. A request's own form fields are made from its members
/// when it is sent.
namespace Praxim::LegacyAPI {

struct LoginResponse {
    static void Describe(TypeBuilder<LoginResponse>& type);
    int CompanyId = 0;
    std::string EmployeeId;
    int ScheduleId = 0;
    std::string CompanyName;
    int UserId = 0;
    std::string Store;
    std::string Region;
    // Only received here: the requests below are all described as needing no token.
    std::string AccessToken;
};

struct SurveyRequiredResponse {
    static void Describe(TypeBuilder<SurveyRequiredResponse>& type);
    bool HasSurvey = false;
};

struct ScheduleStatusResponse {
    static void Describe(TypeBuilder<ScheduleStatusResponse>& type);
    int ScheduleId = 0;
    int CompanyId = 0;
    std::string ModuleId;
    // Optional, so that a schedule without a start or an end differs from one with a real date.
    std::optional<DateTime> Start;
    std::optional<DateTime> End;
    std::string Name;
    bool Hide = false;
};

struct HasPlayedScheduleResponse {
    static void Describe(TypeBuilder<HasPlayedScheduleResponse>& type);
    bool HasPlayed = false;
};

/// The older record of a user.
struct UserInfo {
    // The index is a value sent by the server, not the tag's position in the list.
    struct Tag {
        static void Describe(TypeBuilder<Tag>& type);
        int Index = 0;
        std::string Value;
    };

    static void Describe(TypeBuilder<UserInfo>& type);
    // Builds a new vector on each call; keep the result when looping over it.
    std::vector<std::pair<int, std::string>> Tags() const;
    std::string ToString() const;

    std::string UserId;
    std::string EmployeeId;
    std::string Name;
    std::string Email;
    std::vector<std::string> Claims;
    std::string Country;
    std::string Language;
    std::string PhoneNumber;
    // The tags as received. The plain name is taken by the method that returns them as pairs.
    std::vector<Tag> TagList;
};

// One entry of the module list. The answer as a whole is the bare vector named below, with no
// object around it.
struct ModuleData {
    static void Describe(TypeBuilder<ModuleData>& type);
    std::string ToString() const;
    int ModuleId = 0, Tries = 0, Highscore = 0, TotalScore = 0, TotalCorrectAnswers = 0, MaxPercentCorrect = 0,
        TotalAnswers = 0;
};
using QuizModules = std::vector<ModuleData>;

struct QuizHighScore {
    static void Describe(TypeBuilder<QuizHighScore>& type);
    std::string ToString() const;
    int UserId = 0;
    std::string Name;
    int Rank = 0;
    std::string Store;
    int Score = 0;
    int Level = 0;
};
using QuizHighScoreList = std::vector<QuizHighScore>;

struct QuizModulePlacementResponse {
    static void Describe(TypeBuilder<QuizModulePlacementResponse>& type);
    std::string ToString() const;
    int Place = 0;
    int Count = 0;
};

// An answer with nothing to read. It still needs a Describe, since the description is how a type
// is made known to the reflection layer.
struct PostQuizModuleScoresResponse {
    static void Describe(TypeBuilder<PostQuizModuleScoresResponse>& type);
};

/// Signs in with a user name and a password, which go in the form body and never into the address.
struct LoginRequest : LegacyApiRequestDefintion<LoginRequest, LoginResponse> {
    static void Describe(TypeBuilder<LoginRequest>& type);
    const FormFields* KeyValues() const override;
    std::string Username, Password, Company, Module;

private:
    // Storage for the pointer that KeyValues returns. It is mutable because that method is const
    // yet refills the list on each call. Copying a request copies the list too, but the next call
    // replaces it.
    mutable FormFields fields;
};

struct IsSurveyRequiredCheck : LegacyApiRequestDefintion<IsSurveyRequiredCheck, SurveyRequiredResponse> {
    static void Describe(TypeBuilder<IsSurveyRequiredCheck>& type);
    // Both ids are text here, while UserInfoRequest holds its UserDataId as a number.
    std::string UserDataId, ScheduleId;
};

struct RequestScheduleStatus : LegacyApiRequestDefintion<RequestScheduleStatus, ScheduleStatusResponse> {
    static void Describe(TypeBuilder<RequestScheduleStatus>& type);
    std::string ScheduleId;
};

struct UserInfoRequest : LegacyApiRequestDefintion<UserInfoRequest, UserInfo> {
    static void Describe(TypeBuilder<UserInfoRequest>& type);
    int UserDataId = 0;
};

struct HasPlayedScheduleCheck : LegacyApiRequestDefintion<HasPlayedScheduleCheck, HasPlayedScheduleResponse> {
    static void Describe(TypeBuilder<HasPlayedScheduleCheck>& type);
    std::string EmployeeId, ScheduleId;
};

struct GetQuizModules : LegacyApiRequestDefintion<GetQuizModules, QuizModules> {
    static void Describe(TypeBuilder<GetQuizModules>& type);
    std::string UserId, Module;
};

// Asks for a list of scores; the two type names are free text that goes into the query unchecked
// by this struct.
struct QuizHighScores : LegacyApiRequestDefintion<QuizHighScores, QuizHighScoreList> {
    static void Describe(TypeBuilder<QuizHighScores>& type);
    int UserId = 0, ScheduleId = 0, ModuleId = 0;
    std::string HighscoreType, ScoreType;
    bool ReturnPlayer = false;
};

struct QuizModulePlacement : LegacyApiRequestDefintion<QuizModulePlacement, QuizModulePlacementResponse> {
    static void Describe(TypeBuilder<QuizModulePlacement>& type);
    int UserId = 0, ScheduleId = 0, ModuleId = 0, Score = 0;
    std::string HighscoreType;
};

// Numbers only, and all of them go into the query despite the POST.
struct PostQuizModuleScores : LegacyApiRequestDefintion<PostQuizModuleScores, PostQuizModuleScoresResponse> {
    static void Describe(TypeBuilder<PostQuizModuleScores>& type);
    int UserId = 0, Module = 0, ModuleId = 0, Questions = 0, Score = 0, Correct = 0, PercentCorrect = 0,
        NumQuestions = 0;
};

struct SimStartPlaythrough : LegacyApiRequestDefintion<SimStartPlaythrough, ResponseHelper::Default> {
    static void Describe(TypeBuilder<SimStartPlaythrough>& type);
    int Id = 0, ScheduleId = 0, LanguageName = 0;
    bool Recover = false;
};

struct SimStopPlaythrough : LegacyApiRequestDefintion<SimStopPlaythrough, ResponseHelper::Default> {
    static void Describe(TypeBuilder<SimStopPlaythrough>& type);
    // PlaythroughId has to name a running playthrough for the server; the default of zero is only
    // a starting value.
    int PlaythroughId = 0, Score = 0;
};

struct SimSaveResponse {
    static void Describe(TypeBuilder<SimSaveResponse>& type);
};

// Ends up as one flat form: the two fixed values, then one field for each score.
struct SimSave : LegacyApiRequestDefintion<SimSave, SimSaveResponse> {
    using Response = SimSaveResponse;
    static void Describe(TypeBuilder<SimSave>& type);
    const FormFields* KeyValues() const override;
    int PlaythroughId = 0;
    bool Passed = false;
    // Keyed by form field name. The map keeps names unique and sorted, which also fixes the order
    // in the body.
    std::map<std::string, int> Scores;

private:
    mutable FormFields fields;
};

struct SimSaveAchievements : LegacyApiRequestDefintion<SimSaveAchievements, ResponseHelper::Default> {
    static void Describe(TypeBuilder<SimSaveAchievements>& type);
    const FormFields* KeyValues() const override;
    // Achievement name to level; each pair becomes one form field, and there are no others.
    std::map<std::string, int> AchievementLevels;

private:
    mutable FormFields fields;
};

// A fixed set of three fields. A further mood needs a member, a line in Describe and an entry in
// KeyValues.
struct SimSaveMoods : LegacyApiRequestDefintion<SimSaveMoods, ResponseHelper::Default> {
    static void Describe(TypeBuilder<SimSaveMoods>& type);
    const FormFields* KeyValues() const override;
    int Mood01 = 0, Mood02 = 0, Mood03 = 0;

private:
    mutable FormFields fields;
};

/// Changes a password; both passwords go in the form body and never into the address.
struct ResetPassword : LegacyApiRequestDefintion<ResetPassword, ResponseHelper::Default> {
    static void Describe(TypeBuilder<ResetPassword>& type);
    const FormFields* KeyValues() const override;
    int UserDataId = 0;
    std::string OldPassword, NewPassword;
    // The one value of this request that goes into the query.
    bool Sms = false;

private:
    mutable FormFields fields;
};

/// Sends a new password to the contact: by e-mail when it holds an at sign, else by text message.
struct ResetPassword2 : LegacyApiRequestDefintion<ResetPassword2, ResponseHelper::Default> {
    static void Describe(TypeBuilder<ResetPassword2>& type);
    const FormFields* KeyValues() const override;
    /// "email" or "phone".
    std::string RecoveryMethod() const;
    // CompanyName becomes a path segment. ContactInfo goes into the body and also decides the last
    // path segment, so setting it is enough to choose the recovery method.
    std::string CompanyName, ContactInfo;

private:
    mutable FormFields fields;
};

// Carries no data in either direction that a caller has to set or read.
struct BackendReachabilityTest : LegacyApiRequestDefintion<BackendReachabilityTest, ResponseHelper::Default> {
    static void Describe(TypeBuilder<BackendReachabilityTest>& type);
};

}  // namespace Praxim::LegacyAPI
