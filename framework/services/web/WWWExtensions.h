#pragma once

#include <string>
#include <string_view>

namespace Praxim {

class WebRequest;

/// What the content server's answers mean.
namespace WWWExtensions {

bool HasByteOrderMark(std::string_view bytes);
/// The bytes as a text, without a byte-order mark.
std::string GetText(std::string_view bytes);

/// Whether a body is the content server's word for a missing file, which need not come with an error status.
bool IsBlobNotFound(std::string_view body);
bool IsSuccessful(const WebRequest& request);

}  // namespace WWWExtensions
}  // namespace Praxim
