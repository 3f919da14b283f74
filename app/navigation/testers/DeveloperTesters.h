#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Routine.h"
#include "framework/events/binding/Observable.h"

namespace Praxim {

class MinigameElementBase;
class RectTransform;
class ScenarioData;

/// Components that developers place in a scene to try parts of the application without content from the server.
/// Nothing of the application calls them. Their sample texts are Norwegian.

/// Builds a scenario of sample questions in memory, one of each kind listed, and plays it.
class MinigameTester final : public Component {
public:
    enum class MinigameTypes { TrueFalse, Bubbles, FakeBubbles, MultipleChoiceText, MultipleChoiceImage, UserInput };

    static void Describe(TypeBuilder<MinigameTester>& type);

    void StartTest();
    /// The sample question of a kind, at its place in the list.
    static std::shared_ptr<MinigameElementBase> CreateElementsList(MinigameTypes type, int index);
    static std::shared_ptr<MinigameElementBase> CreateCodeInput(int index);
    static std::shared_ptr<MinigameElementBase> CreateChoiceChain();

    std::vector<MinigameTypes> TestTypes;

protected:
    void OnFirstFrame() override { StartTest(); }
};

/// Fills a tile list with 70 generated scenarios and opens a sample prompt, to try the styled interface. While it lives
/// the catalogue is an empty one of its own.
class QuorbleTester final : public ObservableBehaviour {
public:
    static void Describe(TypeBuilder<QuorbleTester>& type);

    bool FilterEnabled() const { return filterEnabled; }
    void SetFilterEnabled(bool value) { filterEnabled.Set(value); }

    void ClickButton();
    Routine SpawnShortcuts();
    void OpenPrompt();

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    Ref<RectTransform> container;
    BoolObservable filterEnabled{this, "FilterEnabled", false};
    /// The catalogue that it replaced, and its own.
    std::shared_ptr<ScenarioData> replaced;
    std::weak_ptr<ScenarioData> own;
};

/// Times the reading of a container file, which the scene names by its path.
class TestSerialization final : public Component {
public:
    static void Describe(TypeBuilder<TestSerialization>& type);

    void TestDeserialize();
    const std::string& XmlString() const { return xmlString; }

protected:
    void OnFirstFrame() override;

private:
    std::string containerFile;
    std::string xmlString;
};

/// The least view model, to try binding a text and a colour.
class TestViewModel final : public ObservableBehaviour {
public:
    static void Describe(TypeBuilder<TestViewModel>& type);

    const std::string& TestString() const { return testString; }
    void SetTestString(std::string value) { testString.Set(std::move(value)); }
    Color TestColor() const { return testColor; }
    void SetTestColor(Color value) { testColor.Set(value); }

private:
    StringObservable testString{this, "TestString"};
    ColorObservable testColor{this, "TestColor"};
};

/// The least view model, to try binding a number.
class FloatTester final : public ObservableBehaviour {
public:
    static void Describe(TypeBuilder<FloatTester>& type);

    float Val() const { return val; }
    void SetVal(float value) { val.Set(value); }

private:
    FloatObservable val{this, "Val", 0};
};

}  // namespace Praxim
