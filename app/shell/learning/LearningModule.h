#pragma once

namespace Praxim {

class Engine;

/// The wiki, the flashcards, the reading before a scenario, the certificates, the surveys and the drawer.
void RegisterLearning(Engine& engine);

}  // namespace Praxim
