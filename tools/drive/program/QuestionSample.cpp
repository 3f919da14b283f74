/*
 * Reads a container of minigame elements from a resource and plays the one at `index` on a page.
 * `OnFirstFrame` loads the elements before it listens for a change of language, since
 * `LanguageChanged` calls `Play`, which needs them. `Next` moves the index on and plays again.
 */
#include "tools/drive/program/QuestionSample.h"

#include "app/questions/QuestionsPage.h"
#include "app/startup/FeatureToggles.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "framework/minigames/model/MinigameContainer.h"
#include "framework/services/config/App.h"
#include "framework/styling/Dadidede.h"

namespace Praxim {

void QuestionSample::Describe(TypeBuilder<QuestionSample>& type) {
    type.Base<Component>()
        .Field("container", &QuestionSample::container)
        .Field("page", &QuestionSample::page)
        .Field("index", &QuestionSample::index)
        .Method("Next", &QuestionSample::Next);
}

void QuestionSample::OnFirstFrame() {
    const std::optional<std::string> text = Resources::TryReadText(container);
    // Without the container there is nothing to play, so this throws rather than leave an empty
    // page.
    if (!text) throw IoException("No container " + container);
    elements = MinigameContainer::Deserialize(*text, MinigameContainer::ElementTable::Standard)->Elements();
    // As the shell would, which this scene goes without.
    if (const Ref<Dadidede> styler = Scenes::FindComponent<Dadidede>(); styler && styler->StyleSheet()) {
        ThemeColors::Current().TakeFrom(*styler);
    }
    App::State::Events::OnLanguageChanged().AddListener({this, &QuestionSample::LanguageChanged});
    Play();
}

void QuestionSample::Next() {
    // With three elements, index 2 is followed by 0.
    index = (index + 1) % static_cast<int>(elements.size());
    Play();
}

void QuestionSample::Play() {
    page->PlayMinigameElement(elements.at(index));
}

}  // namespace Praxim
