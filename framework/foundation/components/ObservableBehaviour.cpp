/*
 * Describes the log filter and the change event as fields, so types naming this base can build on
 * them.
 */
#include "framework/foundation/components/ObservableBehaviour.h"

namespace Praxim {

void ObservableBehaviour::Describe(TypeBuilder<ObservableBehaviour>& type) {
    type.Base<Component, INotifyPropertyChanged>()
        .Field("debugFilter", &ObservableBehaviour::debugFilter)
        .Field("propertyChanged", &ObservableBehaviour::propertyChanged);
}

}  // namespace Praxim
