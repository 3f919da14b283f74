#pragma once

namespace Praxim {

class Engine;

/// The questions page, the question-panel framework and the question kinds.
void RegisterQuestions(Engine& engine);

}  // namespace Praxim
