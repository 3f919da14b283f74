#pragma once

#include <span>

namespace Praxim {

/// A scenario of the sample that a test plays to its result, with what a whole play of it is worth, and what the
/// learner taps once it has started: nothing for the first scenario, whose answers the tests share, and nothing for
/// the 3D one, whose set is walked through its mission.
struct SampleScenario {
    const char* token;
    int score;
    int questions;
    int correct;
    std::span<const char* const> taps;
    bool walksTheSet = false;
};

inline constexpr const char* DamagedPalletTaps[] = {
    "Let me ask the shift leader what we do.", "Then it's no. We restack it, and I'll call ahead to your next stop.",
    "@Continue", "Next"};
inline constexpr const char* DockVisitorTaps[] = {"True",
                                                  "Next",
                                                  "Yes, straight across is fastest.",
                                                  "Actually, wait. Take the walkway, and wear this vest.",
                                                  "@Continue",
                                                  "Next",
                                                  "False",
                                                  "Next"};

/// The first scenario, every answer right; the conversations: with the driver, whose actor is fetched as the scenario
/// starts, along its kind branch (a kind reply and a safe one), and the visitor's between two statements, along the
/// unsafe branch that turns kind (the conversation with Jonas, the module's own character, asks for nothing that the
/// driver's does not); and the first shift on the warehouse floor, its five tasks done, each a right answer worth 100
/// with neither time nor combo bonus.
inline constexpr SampleScenario FirstDay{"first-day", 550, 4, 4, {}};
inline constexpr SampleScenario DamagedPallet{"damaged-pallet", 70, 2, 2, DamagedPalletTaps};
inline constexpr SampleScenario DockVisitor{"dock-visitor", 200, 4, 3, DockVisitorTaps};
inline constexpr SampleScenario FirstShift{"first-shift", 500, 5, 5, {}, true};

}  // namespace Praxim
