#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/net/WebForm.h"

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

/// A field for every pair, named by its key.
void AddFields(WebForm& form, const std::map<std::string, std::string>& keyValuePairs);
/// A field for every element, in order, with the name and the value, a text or a whole number, that it selects.
template <class Elements, class NameSelector, class ValueSelector>
void AddFields(WebForm& form, const Elements& elements, NameSelector fieldNameSelector,
               ValueSelector fieldValueSelector) {
    for (const auto& element : elements) {
        form.AddField(std::invoke(fieldNameSelector, element), std::invoke(fieldValueSelector, element));
    }
}

}  // namespace WWWExtensions
}  // namespace Praxim
