#pragma once

#include <memory>
#include <string>

#include "engine/scene/Component.h"

namespace Praxim {
class ScoreEventMessage;
class MinigameElementBase;
}  // namespace Praxim

namespace Praxim::MinigamePanels {

class HotspotPanel;

/// The developer harness of the framework's minigame panels: components for a developer scene that play the
/// downloaded content's elements, containers and context chains on those panels. None belongs to the quiz.

/// Plays elements, containers and context chains through the bus, each from a developer button.
class MinigameTestSpawner final : public Component {
public:
    static void Describe(TypeBuilder<MinigameTestSpawner>& type);

    void PlaySelectedMinigame();
    void PlayUniqueName();
    void PlayRandomInfoElement();
    void PlayContext();
    void PlayAsContext();
    void PlayContainer();
    void PlayManyTyped();
    void PlayManyGeneric();
    /// Throws `ArgumentNullException` for no element.
    void Play(const std::shared_ptr<MinigameElementBase>& minigameElement);

protected:
    void OnCreated() override;

private:
    bool autoTest = false;
    int containerIndex = 0;
    int elementIndex = 0;
    std::string uniqueName;
};

/// Stands in for an application that signs in, plays an element or a container, and logs the scores.
class MockProjectMain final : public Component {
public:
    static void Describe(TypeBuilder<MockProjectMain>& type);

    void Play();
    void PlayContainer();
    /// Suspends or enlists the first hotspot panel of the scene.
    void ToggleHotSpot();

protected:
    void OnCreated() override;

private:
    void OnScore(ScoreEventMessage& message);

    bool autoplayElement = false;
    std::string uniqueElementName;
    bool autoplayContainer = false;
    std::string uniqueContainerName;
};

/// Turns each score into a floating score notification.
class MockScoreHandler final : public Component {
public:
    static void Describe(TypeBuilder<MockScoreHandler>& type);

protected:
    void OnCreated() override;

private:
    void OnScore(ScoreEventMessage& message);
};

/// Fills the hotspot panel on its object directly with an element, with no request and no result.
class HotspotPanelTester final : public Component {
public:
    static void Describe(TypeBuilder<HotspotPanelTester>& type);

    void Test();

private:
    int containerIndex = 0;
    int elementIndex = 0;
    std::string uniqueName;
};

}  // namespace Praxim::MinigamePanels
