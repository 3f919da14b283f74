#pragma once

namespace Praxim {

/// Makes known the view models of the tests' own scenes, such as `Binding` and `Questions`, which the application
/// itself does not register. Call it after `RegisterApplication`.
void RegisterSamples();

}  // namespace Praxim
