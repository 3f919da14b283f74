#pragma once

namespace Praxim {

class Engine;

/// Registers the learning content: the question model and its containers, the scenario catalogue, the wiki, the
/// certificates and the surveys, with the resources that each of them takes in.
void RegisterMinigames(Engine& engine);

}  // namespace Praxim
