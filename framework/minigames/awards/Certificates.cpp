/*
 * Keeps the active certificates of the downloaded document and answers which are earned and which
 * are still to be shown. `Initialize` fills a list held in the current engine's state, and the
 * queries narrow it step by step: all, earned, not yet shown, tied to a scenario or category.
 * Earned is worked out anew at each query, while shown is a flag among the user's data. Before
 * `Initialize` has run, the queries return empty lists.
 */
#include "framework/minigames/awards/Certificates.h"

#include <algorithm>

#include "engine/core/Strings.h"
#include "engine/scene/Engine.h"
#include "framework/backend/user/User.h"
#include "framework/foundation/log/Log.h"
#include "framework/foundation/serialization/XmlAnnotations.h"
#include "framework/foundation/serialization/XmlConverter.h"
#include "framework/minigames/awards/UserFlags.h"
#include "framework/minigames/scenarios/Scenario.h"
#include "framework/services/config/App.h"

namespace Praxim {
namespace {

// The shape of the XML: a root "Certificates" with one "Certificate" element for each item.
struct CertificatesDocument {
    static void Describe(TypeBuilder<CertificatesDocument>& type) {
        type.Annotate(Xml::Root{"Certificates"})
            .Field("Items", &CertificatesDocument::Items, Xml::Element{"Certificate"});
    }
    Certificates::List Items;
};

// A type of this file's own, so that its slot in the engine's state is not shared with another
// module's list.
struct Registry {
    Certificates::List certificates;
};

// Returns the stored list itself, so assigning to the result replaces it.
Certificates::List& All() {
    return Engine::Current().State<Registry>().certificates;
}

}  // namespace

void Certificates::ClickBounds::Describe(TypeBuilder<ClickBounds>& type) {
    type.Field("Left", &ClickBounds::Left)
        .Field("Right", &ClickBounds::Right)
        .Field("Top", &ClickBounds::Top)
        .Field("Bottom", &ClickBounds::Bottom);
}

void Certificates::CertificateTag::Describe(TypeBuilder<CertificateTag>& type) {
    type.Base<ResourceData>().Field("Type", &CertificateTag::Type).Field("Position", &CertificateTag::Position);
}

void Certificates::Certificate::Describe(TypeBuilder<Certificate>& type) {
    type.Base<ResourceData>()
        .Field("Name", &Certificate::Name)
        .Field("Image", &Certificate::Image)
        .Field("Title", &Certificate::Title)
        .Field("Description", &Certificate::Description)
        .Field("TitlePosition", &Certificate::TitlePosition)
        .Field("IsActive", &Certificate::IsActive)
        .Field("DescriptionPosition", &Certificate::DescriptionPosition)
        .Field("Tags", &Certificate::Tags)
        .Field("UnlockRequirements", &Certificate::UnlockRequirements)
        .Property("IsUnlocked", &Certificate::IsUnlocked)
        .Property("HasBeenShown", &Certificate::HasBeenShown);
}

// The flag is found by `ResourceId`, so a certificate that gets a new identifier counts as not yet
// shown.
bool Certificates::Certificate::HasBeenShown() const {
    return UserFlags::Get("Certificates", ResourceId, "HasBeenShown");
}

void Certificates::Certificate::MarkAsShown() const {
    UserFlags::Set("Certificates", ResourceId, "HasBeenShown");
}

Promise Certificates::Initialize(const std::string& document) {
    App::LogAt(DebugLevel::Info, Log::Class("Certificates", "Certificates downloaded! Parsing certificates data"));
    // A document of nothing but blank lines has none.
    const std::optional<CertificatesDocument> read =
        XmlConverter::Deserialize<CertificatesDocument>(Strings::Trim(document));
    List active;
    if (read)
        std::ranges::copy_if(read->Items, std::back_inserter(active), [](const auto& item) { return item->IsActive; });
    // Comes last, since a parse that throws must leave the former list in place. A blank document
    // gets here with an empty list and clears the certificates.
    All() = std::move(active);
    return Promise::Resolved();
}

// Copies the list but not the certificates: a caller may reorder its copy, yet a change to an item
// reaches all holders.
Certificates::List Certificates::GetAllCertificates() {
    return All();
}

Certificates::List Certificates::CertificatesEarned() {
    List earned;
    std::ranges::copy_if(All(), std::back_inserter(earned), [](const auto& item) { return item->IsUnlocked(); });
    return earned;
}

Certificates::List Certificates::CertificatesPendingToShow() {
    List pending = CertificatesEarned();
    std::erase_if(pending, [](const auto& item) { return item->HasBeenShown(); });
    return pending;
}

Certificates::List Certificates::CertificatesPendingToShow(const Scenario* scenario, const ScenarioCategory* category) {
    List pending = CertificatesPendingToShow();
    std::erase_if(pending,
                  [&](const auto& item) { return !CertificateHasScenarioOrCategory(*item, scenario, category); });
    return pending;
}

// Looks only at what the requirements name, not at whether they are met. A certificate earned
// through one container still matches a scenario that is named in another.
bool Certificates::CertificateHasScenarioOrCategory(const Certificate& certificate, const Scenario* scenario,
                                                    const ScenarioCategory* category) {
    for (const UnlockRequirementContainer& container : certificate.UnlockRequirements) {
        for (const std::shared_ptr<UnlockRequirement>& requirement : container.Requirements) {
            if (const auto* onScenario = dynamic_cast<const ScenarioUnlockRequirement*>(requirement.get())) {
                // A null scenario matches nothing and logs a warning for each scenario requirement
                // come across. The search goes on, as a category may still match.
                if (!scenario) {
                    Log::Write("Certificates", "Scenario supplied for certificate comparison is null",
                               LogKind::Warning);
                } else if (onScenario->ScenarioId == scenario->ResourceId) {
                    return true;
                }
            } else if (const auto* onCategory =
                           dynamic_cast<const ScenarioCategoryUnlockRequirement*>(requirement.get())) {
                // A null category is passed over without a warning.
                if (category && onCategory->ScenarioCategoryId == category->ResourceId) return true;
            }
        }
    }
    return false;
}

}  // namespace Praxim
