/*
 * Adds the samples' types to those known by reflection in one call, both components from
 * WalkSample.h among them.
 */
#include "tools/drive/program/Samples.h"

#include "engine/reflection/TypeOf.h"
#include "tools/drive/program/BindingSample.h"
#include "tools/drive/program/DragSample.h"
#include "tools/drive/program/QuestionSample.h"
#include "tools/drive/program/WalkSample.h"

namespace Praxim {

void RegisterSamples() {
    RegisterTypes<BindingSample, DragSample, QuestionSample, WalkSample, TapToWalkSample>();
}

}  // namespace Praxim
