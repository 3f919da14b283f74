#include "app/Application.h"

#include "framework/Framework.h"

namespace Praxim {

void RegisterApplication(Engine& engine) {
    RegisterFramework(engine);
}

}  // namespace Praxim
