#pragma once

#include <memory>
#include <string_view>

#include "app/navigation/scenarios/ScenarioCache.h"
#include "framework/minigames/scenarios/ScenarioData.h"
#include "tests/support/AppTest.h"

namespace Praxim {

/// The whole application with the first account of the local server signed in, and the sample's catalogue with the
/// account's progress.
class NavigationTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The user's progress has been applied to the catalogue once the application has remembered it.
        ASSERT_TRUE(StepUntil([] { return ScenarioCache::GetEntry("first-day").has_value(); }))
            << "the catalogue has not come";
    }

    static ScenarioData& Catalogue() { return *ScenarioData::Data(); }
    static Scenario& ScenarioOf(std::string_view resourceId) {
        return *Catalogue().GetScenarioByResourceId(resourceId);
    }
    static std::shared_ptr<ScenarioCategory> Category(std::string_view resourceId) {
        return Catalogue().GetCategory(resourceId);
    }
};

}  // namespace Praxim
