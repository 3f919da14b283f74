#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/net/WebRequest.h"

/// Builds requests for the backend. None of these sends one.
namespace Praxim::HttpRequestHelper {

/// The method is "CREATE".
std::shared_ptr<WebRequest> Create(std::string url, std::string jsonData);
std::shared_ptr<WebRequest> Post(std::string url, std::string jsonData);
std::shared_ptr<WebRequest> Put(std::string url, std::string jsonData);
std::shared_ptr<WebRequest> Patch(std::string url, std::string jsonData);
std::shared_ptr<WebRequest> Delete(std::string url);

/// Empty data leaves the request without a body and a content type.
void AttachJsonData(WebRequest& request, std::string jsonData);
/// No text, or "{}".
bool IsJsonDataEmpty(std::string_view jsonData);

void SetApiToken(WebRequest& request, std::string apiToken);
void SetAuthorization(WebRequest& request, std::string_view accessToken);
void SetRequestHeaders(WebRequest& request, const WebHeaders& headers);

/// The decoded parameters of an address's query; empty when it has none. Of two with one name, the first counts.
std::map<std::string, std::string> GetUrlParams(std::string_view url);

}  // namespace Praxim::HttpRequestHelper
