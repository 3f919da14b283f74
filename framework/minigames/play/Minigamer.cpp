/*
 * Plays elements singly or one after another, chaining promises instead of blocking. Both
 * container overloads end in `PlayMany`, which puts the whole run into a shared `Sequence`, and
 * `PlayNext` steps through it: play, handle the result, record it, go on. Single elements go
 * through the `Play` template, which asks the bus for a panel.
 */
#include "framework/minigames/play/Minigamer.h"

#include <string>

#include "framework/minigames/containers/Minigame.h"
#include "framework/ui/panels/ISupervisedPanel.h"

namespace Praxim {
namespace {

// Held by the callbacks of each step, so it lives as long as one of them is pending. The size of
// `results` doubles as the index of the next element.
struct Sequence {
    std::vector<std::shared_ptr<MinigameElementBase>> elements;
    Minigamer::ResultHandler handler;
    std::vector<Minigamer::Result> results;
    PromiseOf<std::vector<Minigamer::Result>> done;
};

Promise Handle(const std::shared_ptr<Sequence>& sequence, const Minigamer::Result& result) {
    // A handler replaces the hiding entirely, so it must hide the panel itself if that is wanted.
    if (sequence->handler.IsSet()) return sequence->handler(result);
    if (result && result->Panel()) return SupervisedPanelExtensions::HideP(*result->Panel());
    return Promise::Resolved();
}

void PlayNext(std::shared_ptr<Sequence> sequence) {
    // With three elements and two results, `elements[2]` is next; after the third the run
    // resolves. An empty list resolves at once with no results.
    if (sequence->results.size() == sequence->elements.size()) {
        sequence->done.Resolve(sequence->results);
        return;
    }
    Minigamer::Play(sequence->elements[sequence->results.size()])
        .Then(Detached([sequence](const Minigamer::Result& result) {
            // Returning the inner promise makes the chain wait for the handling and sends its
            // failure to the `Catch` below. The result is recorded only afterwards, so a failed
            // handling never starts the next element.
            return Handle(sequence, result).Then(Detached([sequence, result] {
                sequence->results.push_back(result);
                PlayNext(sequence);
            }));
        }))
        .Catch(Detached([sequence](const Error& error) { sequence->done.Reject(error); }))
        .Done();
}

}  // namespace

PromiseOf<Minigamer::Result> Minigamer::Play(std::string_view uniqueName) {
    std::shared_ptr<MinigameElementBase> element = Minigame::Elements::GetByUniqueName(uniqueName);
    if (!element) return PromiseOf<Result>::Rejected(KeyNotFoundException(std::string(uniqueName) + " not found"));
    return Play(std::move(element));
}

PromiseOf<Minigamer::Result> Minigamer::Play(std::shared_ptr<MinigameElementBase> element) {
    // The explicit base types select the template rather than this overload again, and let any
    // kind of result through.
    return Play<MinigameElementBase, MinigameElementResult>(std::move(element));
}

PromiseOf<std::vector<Minigamer::Result>> Minigamer::PlayMany(
    std::vector<std::shared_ptr<MinigameElementBase>> elements, ResultHandler resultHandler) {
    auto sequence = std::make_shared<Sequence>();
    sequence->elements = std::move(elements);
    sequence->handler = std::move(resultHandler);
    PlayNext(sequence);
    return sequence->done;
}

PromiseOf<std::vector<Minigamer::Result>> Minigamer::PlayContainer(const MinigameContainer& container,
                                                                   ResultHandler resultHandler) {
    // The sequence gets its own vector, so the container need not outlive the call.
    return PlayMany(container.Elements(), std::move(resultHandler));
}

PromiseOf<std::vector<Minigamer::Result>> Minigamer::PlayContainer(std::string_view uniqueName,
                                                                   ResultHandler resultHandler) {
    const std::shared_ptr<MinigameContainer> container = Minigame::Containers::GetByUniqueName(uniqueName);
    // Thrown straight to the caller, unlike an unknown element name, which `Play` reports through
    // a rejected promise.
    if (!container) throw ArgumentOutOfRangeException("uniqueName: Container not found!");
    return PlayContainer(*container, std::move(resultHandler));
}

}  // namespace Praxim
