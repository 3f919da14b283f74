#pragma once

#include <string>

#include "engine/core/Ref.h"

namespace Praxim {

/// A component that shows something which depends on the language.
class ILocalizable {
public:
    virtual void Localize() = 0;

protected:
    ~ILocalizable() = default;
};

/// Tells the registered components when the language or the texts have changed.
namespace Localizer {

/// Localizes it now, too. It is forgotten when it is destroyed.
void Register(const Ref<ILocalizable>& localizable);
void Unregister(const Ref<ILocalizable>& localizable);

/// Localizes them all, in the order of their registration.
void RefreshLocalizedElements();

/// Sets the culture that numbers and dates are written in, and refreshes.
void OnLanguageChanged(const std::string& language);

}  // namespace Localizer
}  // namespace Praxim
