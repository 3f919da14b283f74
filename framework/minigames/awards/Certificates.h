#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Promise.h"
#include "framework/minigames/awards/UnlockRequirements.h"
#include "framework/services/texts/LocalizedString.h"

namespace Praxim {

class Scenario;
class ScenarioCategory;

/// The awards of the resource "Certificates": a picture with the learner's name on it, earned by progress on named
/// scenarios or categories. Whether one was shown is kept in the signed-in user's data.
class Certificates {
public:
    /// Fractions of the picture's size.
    struct ClickBounds {
        static void Describe(TypeBuilder<ClickBounds>& type);

        double Left = 0;
        double Right = 0;
        double Top = 0;
        double Bottom = 0;
    };

    enum class CertificateTagType { Name, Department, Position };

    /// A field of the user that is printed on the picture.
    struct CertificateTag : ResourceData {
        static void Describe(TypeBuilder<CertificateTag>& type);

        CertificateTagType Type = CertificateTagType::Name;
        ClickBounds Position;
    };

    struct Certificate : ResourceData {
        static void Describe(TypeBuilder<Certificate>& type);

        /// Whether one of the containers is met.
        bool IsUnlocked() const { return AnyRequirementsAreMet(UnlockRequirements); }
        bool HasBeenShown() const;
        void MarkAsShown() const;

        LocalizedString Name;
        std::string Image;
        LocalizedString Title;
        LocalizedString Description;
        ClickBounds TitlePosition{.Left = 0.3, .Right = 0.6, .Top = 0.4, .Bottom = 0.5};
        bool IsActive = false;
        ClickBounds DescriptionPosition{.Left = 0.6, .Right = 0.6, .Top = 0.4, .Bottom = 0.8};
        std::vector<CertificateTag> Tags;
        std::vector<UnlockRequirementContainer> UnlockRequirements;
    };

    using List = std::vector<std::shared_ptr<Certificate>>;

    /// Takes in the resource "Certificates", keeping the active ones. Throws `XmlException`, and keeps what it had,
    /// for a bad document.
    static Promise Initialize(const std::string& document);

    static List GetAllCertificates();
    static List CertificatesEarned();
    /// Earned and not yet shown.
    static List CertificatesPendingToShow();
    /// Of those, the ones whose requirements name the scenario or the category.
    static List CertificatesPendingToShow(const Scenario* scenario, const ScenarioCategory* category);
    static bool CertificateHasScenarioOrCategory(const Certificate& certificate, const Scenario* scenario,
                                                 const ScenarioCategory* category);
};

}  // namespace Praxim
