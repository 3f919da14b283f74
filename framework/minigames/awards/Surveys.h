#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Promise.h"
#include "framework/minigames/awards/UnlockRequirements.h"
#include "framework/services/texts/LocalizedString.h"

namespace Praxim {

/// Questionnaires on web pages, from the resource "Surveys", offered once their requirements are met and until the
/// user has been shown them. Between offers a counter in the user's data lets three looks pass.
class Surveys {
public:
    struct ProjectSurvey : ResourceData {
        static void Describe(TypeBuilder<ProjectSurvey>& type);

        bool HasBeenShown() const;
        void MarkAsShown() const;
        /// Counts one look down, from the interval to 0 and round again, and returns what it stored.
        int NotificationCounter() const;
        bool IsRejectable() const { return isRejectable; }

        bool IsActive = false;
        std::string Icon;
        LocalizedString Title;
        LocalizedString Description;
        std::vector<UnlockRequirementContainer> UnlockRequirements;
        LocalizedString ButtonText;
        /// May hold "[userid]".
        LocalizedString Link;

    private:
        int notificationInterval = 3;
        bool isRejectable = true;
    };

    using List = std::vector<std::shared_ptr<ProjectSurvey>>;

    /// Takes in the resource "Surveys", keeping the active ones. Throws `XmlException`, and keeps what it had, for a
    /// bad document.
    static Promise Initialize(const std::string& document);

    static List GetAllSurveys();
    /// Those unlocked and not shown, and, unless the counter is ignored, whose counter comes round to 0 on this look.
    static List SurveysReadyToTake(bool ignoreCounter);
};

}  // namespace Praxim
