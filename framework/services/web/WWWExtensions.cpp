#include "framework/services/web/WWWExtensions.h"

#include "engine/net/WebRequest.h"

namespace Praxim::WWWExtensions {
namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

bool HasByteOrderMark(std::string_view bytes) {
    return bytes.starts_with(ByteOrderMark);
}

std::string GetText(std::string_view bytes) {
    return std::string(bytes.substr(HasByteOrderMark(bytes) ? ByteOrderMark.size() : 0));
}

bool IsBlobNotFound(std::string_view body) {
    return body.find("BlobNotFound") != body.npos;
}

bool IsSuccessful(const WebRequest& request) {
    return request.IsSuccess() && !IsBlobNotFound(request.Body());
}

void AddFields(WebForm& form, const std::map<std::string, std::string>& keyValuePairs) {
    for (const auto& [key, value] : keyValuePairs) form.AddField(key, value);
}

}  // namespace Praxim::WWWExtensions
