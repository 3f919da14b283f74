#include "framework/services/web/HttpRequestHelper.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Strings.h"
#include "engine/net/Url.h"

namespace Praxim::HttpRequestHelper {
namespace {

std::shared_ptr<WebRequest> WithJson(std::string method, std::string url, std::string jsonData) {
    auto request = std::make_shared<WebRequest>(std::move(method), std::move(url));
    AttachJsonData(*request, std::move(jsonData));
    return request;
}

}  // namespace

std::shared_ptr<WebRequest> Create(std::string url, std::string jsonData) {
    return WithJson("CREATE", std::move(url), std::move(jsonData));
}

std::shared_ptr<WebRequest> Post(std::string url, std::string jsonData) {
    return WithJson("POST", std::move(url), std::move(jsonData));
}

std::shared_ptr<WebRequest> Post(std::string url, const std::map<std::string, std::string>& postData) {
    WebForm form;
    for (const auto& [name, value] : postData) form.AddField(name, value);
    return WebRequest::Post(std::move(url), form);
}

std::shared_ptr<WebRequest> Get(std::string url) {
    return WebRequest::Get(std::move(url));
}

std::shared_ptr<WebRequest> Head(std::string url) {
    return WebRequest::Head(std::move(url));
}

std::shared_ptr<WebRequest> Put(std::string url, std::string jsonData) {
    return WithJson("PUT", std::move(url), std::move(jsonData));
}

std::shared_ptr<WebRequest> Patch(std::string url, std::string jsonData) {
    return WithJson("PATCH", std::move(url), std::move(jsonData));
}

std::shared_ptr<WebRequest> Delete(std::string url) {
    return std::make_shared<WebRequest>("DELETE", std::move(url));
}

void AttachJsonData(WebRequest& request, std::string jsonData) {
    if (!IsJsonDataEmpty(jsonData)) request.SetUpload({std::move(jsonData), "application/json"});
}

bool IsJsonDataEmpty(std::string_view jsonData) {
    const std::vector<std::string_view> words = Strings::Words(jsonData, " \n\r");
    return jsonData.empty() || (words.size() == 1 && words.front() == "{}");
}

void SetApiToken(WebRequest& request, std::string apiToken) {
    request.SetHeader("API-Token", std::move(apiToken));
}

void SetAuthorization(WebRequest& request, std::string_view accessToken) {
    request.SetHeader("Authorization", "Bearer " + std::string(accessToken));
}

std::shared_ptr<WebRequest> WithApiToken(std::shared_ptr<WebRequest> request, std::string apiToken) {
    if (request) SetApiToken(*request, std::move(apiToken));
    return request;
}

std::shared_ptr<WebRequest> WithAuthToken(std::shared_ptr<WebRequest> request, std::string_view authToken) {
    if (request) SetAuthorization(*request, authToken);
    return request;
}

std::shared_ptr<WebRequest> WithRequestHeaders(std::shared_ptr<WebRequest> request, const WebHeaders& headers) {
    if (request) {
        for (const auto& [name, value] : headers) request->SetHeader(name, value);
    }
    return request;
}

bool TryGetUrlParams(std::string_view url, std::optional<std::map<std::string, std::string>>& result) {
    if (url.empty()) throw ArgumentNullException("url");
    result.reset();
    const size_t query = url.find('?');
    if (query == url.npos) return false;
    std::map<std::string, std::string>& parameters = result.emplace();
    for (const std::string_view pair : Strings::Words(url.substr(query), "?&")) {
        const std::vector<std::string_view> parts = Strings::Split(pair, '=');
        std::string key = Url::UnescapeField(parts.front());
        if (parameters.contains(key)) {
            throw ArgumentException("An item with the same key has already been added. Key: " + key);
        }
        parameters.emplace(std::move(key), parts.size() > 1 ? Url::UnescapeField(parts[1]) : "");
    }
    return !parameters.empty();
}

}  // namespace Praxim::HttpRequestHelper
