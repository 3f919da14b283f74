/*
 * Supplies the request factory of the older API and the modifier that gives its requests a form
 * body. The factory is kept in the current engine's state and carries the modifier from the start,
 * so each request built through it has its form fields encoded and set as the upload.
 */
#include "framework/backend/legacy/LegacyAPI.h"

#include "engine/core/Logger.h"
#include "engine/net/Url.h"
#include "engine/net/WebRequest.h"
#include "engine/scene/Engine.h"
#include "framework/services/config/Deployment.h"

namespace Praxim::LegacyAPI {
namespace {

struct Holder {
    std::unique_ptr<ApiWebRequestFactory> factory;
};

}  // namespace

std::string FormDataAdder::Encode(const FormFields& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        // Even a field with an empty name adds an equals sign, so an empty body marks the first
        // field only.
        if (!body.empty()) body += '&';
        body += Url::Escape(name) + '=' + Url::Escape(value.ToString());
    }
    return body;
}

void FormDataAdder::ModifyRequest(const ApiRequestDefinition& definition, WebRequest& request) {
    // A definition without the form interface passes through unchanged.
    const auto* form = dynamic_cast<const IApiDefinitionFormData*>(&definition);
    if (!form) return;
    const FormFields* fields = form->KeyValues();
    if (!fields || fields->empty()) return Logger::Warning("Expected form data but none was present.");
    request.SetUpload({Encode(*fields), "application/x-www-form-urlencoded"});
}

std::string BaseUrl() {
    return Deployment::Require(&Deployment::LegacyApiUrl);
}

ApiWebRequestFactory& GetRequestFactory() {
    Holder& holder = Engine::Current().State<Holder>();
    if (!holder.factory) {
        holder.factory = std::make_unique<ApiWebRequestFactory>(BaseUrl(), std::make_shared<FormDataAdder>());
    }
    return *holder.factory;
}

}  // namespace Praxim::LegacyAPI
