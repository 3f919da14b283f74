#pragma once

#include <string>
#include <string_view>

#include "engine/core/Delegate.h"
#include "engine/core/Exceptions.h"

namespace Praxim {

/// The names of the duel mode's failures that the learner is told of.
enum class Codes {
    general_001,
    web_400,
    web_401,
    web_403,
    web_404,
    web_408,
    web_500,
    web_502,
    web_503,
    web_504,
    btl_001,
    btl_002,
    btl_003,
    btl_004,
    btl_005,
    btl_006,
    btl_007,
    btl_008,
    btl_009,
    btl_010,
    btl_011,
    btl_012,
    btl_013,
    btl_014,
    btl_015,
    btl_016,
    btl_017,
    btl_018,
    btl_019,
    btl_020,
    btl_021,
    btl_022,
    btl_023,
    btl_024,
    btl_025,
    btl_026,
    btl_027,
    btl_028,
    btl_029,
    btl_030,
};

/// As written, such as "btl_020".
std::string_view NameOf(Codes code);

/// Tells the learner of a failure of the duel mode: logs it, and shows a message whose one button leads on. Release
/// builds show a general title with the code, development builds the code's own title and the error's message.
namespace ErrorHandler {

/// Raised for every failure reported, before its message shows.
ActionOf<const Error&>& OnException();

/// Returns at once; `onClose` runs when the message is answered.
void Handle(Codes code, const Error& exception, Action onClose = {});
std::string GetTitle(Codes code);
/// The error's message in development builds, else empty.
std::string GetContent(const Error& exception);
std::string HandleGeneralExceptions(const Error& exception);

}  // namespace ErrorHandler
}  // namespace Praxim
