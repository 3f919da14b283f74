#include "framework/services/web/HttpRequestHelper.h"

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

void SetRequestHeaders(WebRequest& request, const WebHeaders& headers) {
    for (const auto& [name, value] : headers) request.SetHeader(name, value);
}

std::map<std::string, std::string> GetUrlParams(std::string_view url) {
    std::map<std::string, std::string> parameters;
    const size_t query = url.find('?');
    if (query == url.npos) return parameters;
    for (const std::string_view pair : Strings::Words(url.substr(query), "?&")) {
        const size_t equals = pair.find('=');
        parameters.emplace(Url::UnescapeField(pair.substr(0, equals)),
                           equals == pair.npos ? "" : Url::UnescapeField(pair.substr(equals + 1)));
    }
    return parameters;
}

}  // namespace Praxim::HttpRequestHelper
