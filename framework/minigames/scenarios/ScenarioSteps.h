#pragma once

#include <string>
#include <vector>

#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/EngineEvent.h"
#include "framework/minigames/model/MediaElement.h"

namespace Praxim {

enum class DependencyType { Played, Certified, Perfected };

/// One condition on another scenario's progress, or on that of every scenario of a category.
struct ScenarioDependency {
    static void Describe(TypeBuilder<ScenarioDependency>& type);

    /// A scenario's `ResourceId`.
    std::string ScenarioId;
    /// A category's `ResourceId`.
    std::string CategoryId;
    Praxim::DependencyType DependencyType = DependencyType::Played;
};

/// Conditions that must all be met. A scenario's containers are alternatives.
struct ScenarioDependencyContainer {
    static void Describe(TypeBuilder<ScenarioDependencyContainer>& type);

    std::vector<ScenarioDependency> Dependencies;
};

/// What the result page says for a range of stars.
struct ScenarioFeedback {
    static void Describe(TypeBuilder<ScenarioFeedback>& type);

    int MinStars = 0;
    int MaxStars = 0;
    MediaElement Feedback;
    std::string NextScenarioId;
};

/// The catalogue's settings.
struct ScenarioConfig {
    static void Describe(TypeBuilder<ScenarioConfig>& type);

    int NumStarsToCertify = 0;
};

/// One part of a scenario. The quiz plays the first `ScenarioStepMinigameContainer`; the other kinds are carried.
struct ScenarioStep {
    static void Describe(TypeBuilder<ScenarioStep>& type);
    virtual ~ScenarioStep() = default;

    EngineEvent<> OnCompleted;
};

struct ScenarioStepDialog final : ScenarioStep {
    static void Describe(TypeBuilder<ScenarioStepDialog>& type);

    int DialogId = 0;
};

struct ScenarioStepApplication final : ScenarioStep {
    static void Describe(TypeBuilder<ScenarioStepApplication>& type);

    std::string SystemResourceId;
    std::string ProcessResourceId;
};

struct ScenarioStepVideo final : ScenarioStep {
    static void Describe(TypeBuilder<ScenarioStepVideo>& type);

    std::string VideoName;
};

struct ScenarioStepMultipleChoice final : ScenarioStep {
    static void Describe(TypeBuilder<ScenarioStepMultipleChoice>& type);

    std::string ResourceId;
};

struct ScenarioStepMultipleChoiceBasket final : ScenarioStep {
    static void Describe(TypeBuilder<ScenarioStepMultipleChoiceBasket>& type);

    std::string ResourceId;
};

struct ScenarioStepMinigameContainer final : ScenarioStep {
    static void Describe(TypeBuilder<ScenarioStepMinigameContainer>& type);

    std::string ResourceId;
    /// The resource id of the minigame container whose elements are the questions.
    std::string ContainerId;
};

struct ScenarioMilestone {
    std::string Text;
    bool HasHint = false;
};

struct ScenarioStepEventData {
    std::shared_ptr<Praxim::ScenarioStep> ScenarioStep;
    int MaxNumCorrect = 0;
    std::vector<ScenarioMilestone> Milestones;
};

}  // namespace Praxim
