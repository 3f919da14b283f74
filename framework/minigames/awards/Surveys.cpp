/*
 * Keeps the active surveys of the downloaded document and picks those to offer now. A survey is
 * ready when its requirements are met, it has not been shown, and its countdown has run out. The
 * list lives in the engine's state, the flag and the countdown in the user's flags.
 */
#include "framework/minigames/awards/Surveys.h"

#include <algorithm>

#include "engine/core/Strings.h"
#include "engine/scene/Engine.h"
#include "framework/foundation/serialization/XmlAnnotations.h"
#include "framework/foundation/serialization/XmlConverter.h"
#include "framework/minigames/awards/UserFlags.h"

namespace Praxim {
namespace {

struct SurveysDocument {
    static void Describe(TypeBuilder<SurveysDocument>& type) {
        type.Annotate(Xml::Root{"Surveys"}).Field("Items", &SurveysDocument::Items, Xml::Element{"ProjectSurvey"});
    }
    Surveys::List Items;
};

struct Registry {
    Surveys::List surveys;
};

Surveys::List& All() {
    return Engine::Current().State<Registry>().surveys;
}

}  // namespace

void Surveys::ProjectSurvey::Describe(TypeBuilder<ProjectSurvey>& type) {
    type.Base<ResourceData>()
        .Field("IsActive", &ProjectSurvey::IsActive)
        .Field("Icon", &ProjectSurvey::Icon)
        .Field("Title", &ProjectSurvey::Title)
        .Field("Description", &ProjectSurvey::Description)
        .Field("UnlockRequirements", &ProjectSurvey::UnlockRequirements)
        .Field("ButtonText", &ProjectSurvey::ButtonText)
        .Field("Link", &ProjectSurvey::Link)
        .Property("HasBeenShown", &ProjectSurvey::HasBeenShown)
        .Property("IsRejectable", &ProjectSurvey::IsRejectable);
}

bool Surveys::ProjectSurvey::HasBeenShown() const {
    return UserFlags::Get("Surveys", ResourceId, "HasBeenShown");
}

void Surveys::ProjectSurvey::MarkAsShown() const {
    UserFlags::Set("Surveys", ResourceId, "HasBeenShown");
}

// Counts down and stores the result, so each call changes the outcome of the next. With nothing
// stored, the first call gives 0. With an interval of 3, the following calls give 3, 2, 1 and 0,
// so a survey comes up at every fourth call.
int Surveys::ProjectSurvey::NotificationCounter() const {
    int value = UserFlags::GetInt("Surveys", ResourceId, "NotificationCounter", 1) - 1;
    if (value < 0) value = notificationInterval;
    UserFlags::SetInt("Surveys", ResourceId, "NotificationCounter", value);
    return value;
}

Promise Surveys::Initialize(const std::string& document) {
    // A document of nothing but blank lines has none.
    const std::optional<SurveysDocument> read = XmlConverter::Deserialize<SurveysDocument>(Strings::Trim(document));
    List active;
    if (read)
        std::ranges::copy_if(read->Items, std::back_inserter(active), [](const auto& item) { return item->IsActive; });
    // Reached only once the document has been parsed, so an exception keeps the former surveys.
    All() = std::move(active);
    return Promise::Resolved();
}

Surveys::List Surveys::GetAllSurveys() {
    return All();
}

Surveys::List Surveys::SurveysReadyToTake(bool ignoreCounter) {
    List ready;
    for (const std::shared_ptr<ProjectSurvey>& survey : All()) {
        // Comes before the countdown, so a survey that is locked or already shown does not use up
        // a step.
        if (!AnyRequirementsAreMet(survey->UnlockRequirements) || survey->HasBeenShown()) continue;
        // With `ignoreCounter` the countdown is neither read nor moved on.
        if (ignoreCounter || survey->NotificationCounter() <= 0) ready.push_back(survey);
    }
    return ready;
}

}  // namespace Praxim
