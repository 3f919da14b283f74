#pragma once

namespace Praxim {

void RegisterUiComponents();

}  // namespace Praxim
