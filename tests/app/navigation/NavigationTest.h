#pragma once

#include <memory>
#include <string_view>

#include "framework/minigames/scenarios/ScenarioData.h"
#include "tests/support/AppTest.h"

namespace Praxim {

/// The application's main scene on a screen of 540 by 960 pixels, with the first account of the local server signed
/// in and the sample's catalogue read.
class NavigationTest : public AppTest {
protected:
    void SetUp() override;

    static ScenarioData& Catalogue() { return *ScenarioData::Data(); }
    static Scenario& ScenarioOf(std::string_view resourceId) {
        return *Catalogue().GetScenarioByResourceId(resourceId);
    }
    static std::shared_ptr<ScenarioCategory> Category(std::string_view resourceId) {
        return Catalogue().GetCategory(resourceId);
    }
};

}  // namespace Praxim
