#pragma once

#include <gtest/gtest.h>

#include "server/Http.h"

namespace Praxim {

/// A way in which the local server makes a request fail, named for a parameterised test.
struct FaultKind {
    const char* name;
    Server::Fault fault;
};

inline constexpr FaultKind FaultKinds[] = {
    {"Refused", Server::Fault::Refused},
    {"Error", Server::Fault::Error},
    {"Stalled", Server::Fault::Stalled},
    {"Lost", Server::Fault::Lost},
};

inline std::string NameOf(const testing::TestParamInfo<FaultKind>& info) {
    return info.param.name;
}

}  // namespace Praxim
