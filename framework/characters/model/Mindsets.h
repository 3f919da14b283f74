#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "framework/events/bus/EventMessage.h"

namespace Praxim {

class SceneObject;

/// Moods fall into classes by thresholds: class i holds the values from threshold i - 1 below threshold i.
class MindsetClassifier {
public:
    explicit MindsetClassifier(std::vector<float> thresholds) : thresholds(std::move(thresholds)) {}
    virtual ~MindsetClassifier() = default;

    int Classify(float value) const;
    int MaxClass() const { return Classify(100); }
    float LimitjUpperValueForClass(int moodClass) const;

private:
    std::vector<float> thresholds;
};

/// Negative below 33.33, neutral below 66.66, positive from there.
class ThreePartsClassifier final : public MindsetClassifier {
public:
    ThreePartsClassifier() : MindsetClassifier({33.33f, 66.66f}) {}
};

/// A named mood between 0 and 100, moved a class at a time by tags such as "mood_up".
class Mindset : public Trackable {
public:
    static constexpr std::string_view MOOD = "mood";
    static constexpr std::string_view NEGATIVE = "negative";
    static constexpr std::string_view NEUTRAL = "neutral";
    static constexpr std::string_view POSITIVE = "positive";
    static constexpr std::string_view INCR = "_up";
    static constexpr std::string_view INCR_COUBLE = "_up2";
    static constexpr std::string_view DECR = "_down";
    static constexpr std::string_view DECR_DOUBLE = "_down2";

    /// Told whenever a mood changes class.
    struct OnChanged final : EventBus::EventMessage {};

    virtual ~Mindset() = default;

    void ProcessDialogTag(std::string_view tag);
    void ModifyValue(float delta);
    int GetClass() const;
    float GetValue() const { return value; }
    /// Whether the class changed since the last call.
    bool DidChange();
    void Start() { OnStart(); }

    std::string Name;

protected:
    /// Starts neutral: the construction takes one step up from 0.
    explicit Mindset(std::string name);
    void Begin();

    virtual void OnStart() = 0;
    virtual void OnUpdate() = 0;
    virtual void OnGui() = 0;
    virtual void OnModifyValue(float delta) = 0;

private:
    friend class Mindsets;
    float value = 0;
    bool hasChanged = false;
};

class DialogBasedMindset final : public Mindset {
public:
    explicit DialogBasedMindset(std::string name) : Mindset(std::move(name)) { Begin(); }

    void OnStart() override {}
    void OnUpdate() override {}
    void OnGui() override {}
    void OnModifyValue(float) override {}
};

/// An NPC's moods, named in the scene.
class Mindsets final : public Component {
public:
    static void Describe(TypeBuilder<Mindsets>& type);
    static const MindsetClassifier& Classifier();

    void ProcessDialogTag(std::string_view tag);
    /// The given name is compared with each mood's name in lower case.
    bool IsMindset(std::string_view name, int moodClass) const;
    Mindset* GetMindset(std::string_view name) const;
    bool MindsetClassChanged(std::string_view name);
    void AddMindset(std::unique_ptr<DialogBasedMindset> mindset);
    const std::vector<std::unique_ptr<Mindset>>& MindsetList() const { return mindsetList; }

    std::vector<std::string> mindsets;

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    std::vector<std::unique_ptr<Mindset>> mindsetList;
};

/// Shows an up icon over a character in a good mood and a down icon in a bad one.
class MindsetView final : public Component {
public:
    static void Describe(TypeBuilder<MindsetView>& type);

    Ref<Praxim::Mindset> GetMindset() const { return mindset; }
    void SetMindset(Ref<Praxim::Mindset> value) { mindset = std::move(value); }

    bool disableMidsetIcons = false;
    Ref<SceneObject> down;
    Ref<SceneObject> up;

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    Ref<Praxim::Mindset> mindset;
};

}  // namespace Praxim
