#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace Praxim {

class MinigameElementBase;
class QuestionsPage;

/// Plays the questions of a container, one at a time, on the questions page of the scene `Questions` among the
/// tests' resources, with no game and no server. A change of language shows the question again.
class QuestionSample final : public Component {
public:
    static void Describe(TypeBuilder<QuestionSample>& type);

    /// The next question of the container, from the first after the last.
    void Next();

private:
    void OnFirstFrame() override;
    void Play();
    void LanguageChanged(const std::string&) { Play(); }

    /// A resource in the container format.
    std::string container;
    Ref<QuestionsPage> page;
    int index = 0;
    std::vector<std::shared_ptr<MinigameElementBase>> elements;
};

}  // namespace Praxim
