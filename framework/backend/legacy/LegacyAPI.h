#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/reflection/Value.h"
#include "framework/backend/api/ApiRequestDefinition.h"
#include "framework/backend/api/ApiRequestUtility.h"
#include "framework/backend/api/ApiWebRequestFactory.h"

namespace Praxim {

/// The fields of a form body, in the order in which they are written.
using FormFields = std::vector<std::pair<std::string, Value>>;

/// A request of the older API whose values go into a form body.
class IApiDefinitionFormData {
public:
    virtual ~IApiDefinitionFormData() = default;
    /// Null where the request has none.
    virtual const FormFields* KeyValues() const = 0;
};

/// The base of an older request with a form body. The description carries only a method and a path; no token goes
/// with it.
template <class TSelf, class TResponse>
class LegacyApiRequestDefintion : public ApiRequestDefinitionOf<TSelf, TResponse>, public IApiDefinitionFormData {
public:
    const FormFields* KeyValues() const override { return FormData ? &*FormData : nullptr; }

    std::optional<FormFields> FormData;
};

/// The client of the older web API, on a host of its own: the backend's request mechanism, with form bodies and no
/// tokens. Only the framework speaks it; the quiz application sends none of its requests.
namespace LegacyAPI {

/// Writes a definition's form fields into the request's body, each name and value percent-encoded.
class FormDataAdder final : public IWebRequestModifier {
public:
    void ModifyRequest(const ApiRequestDefinition& definition, WebRequest& request) override;
    /// "name=value&...", encoded so that no value can add fields of its own.
    static std::string Encode(const FormFields& fields);
};

/// The deployment's address of the older API.
std::string BaseUrl();
/// Made on first use, for the run.
ApiWebRequestFactory& GetRequestFactory();

constexpr int TimeoutSeconds = 15;

template <std::derived_from<ApiRequestDefinition> TDef>
ApiPromise<TDef> Request(TDef definition, std::shared_ptr<WebRequest>* sent = nullptr) {
    return ApiRequestUtility::Request(GetRequestFactory(), std::move(definition), TimeoutSeconds, sent);
}

namespace Util {

template <class T>
FormFields ToBoxedDictionary(const std::map<std::string, T>& values) {
    FormFields boxed;
    for (const auto& [name, value] : values) boxed.emplace_back(name, Value(value));
    return boxed;
}

}  // namespace Util
}  // namespace LegacyAPI
}  // namespace Praxim
