#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/net/WebRequest.h"

/// Builds requests for the backend. None of these sends one.
namespace Praxim::HttpRequestHelper {

/// The method is "CREATE".
std::shared_ptr<WebRequest> Create(std::string url, std::string jsonData);
std::shared_ptr<WebRequest> Post(std::string url, std::string jsonData);
/// The fields as a URL-encoded form.
std::shared_ptr<WebRequest> Post(std::string url, const std::map<std::string, std::string>& postData);
std::shared_ptr<WebRequest> Get(std::string url);
std::shared_ptr<WebRequest> Head(std::string url);
std::shared_ptr<WebRequest> Put(std::string url, std::string jsonData);
std::shared_ptr<WebRequest> Patch(std::string url, std::string jsonData);
std::shared_ptr<WebRequest> Delete(std::string url);

/// Empty data leaves the request without a body and a content type.
void AttachJsonData(WebRequest& request, std::string jsonData);
/// No text, or "{}" between spaces and line ends (a tab counts as text).
bool IsJsonDataEmpty(std::string_view jsonData);

void SetApiToken(WebRequest& request, std::string apiToken);
void SetAuthorization(WebRequest& request, std::string_view accessToken);

/// The same for chaining. A missing request stays missing.
std::shared_ptr<WebRequest> WithApiToken(std::shared_ptr<WebRequest> request, std::string apiToken);
std::shared_ptr<WebRequest> WithAuthToken(std::shared_ptr<WebRequest> request, std::string_view authToken);
/// Sets them in order, so that a later value of a header replaces an earlier one.
std::shared_ptr<WebRequest> WithRequestHeaders(std::shared_ptr<WebRequest> request, const WebHeaders& headers);

/// The decoded parameters of an address's query, into `result`, and whether there are any. Without a "?" the result
/// is none. A value ends at its second "=". Throws `ArgumentNullException` for no address, and `ArgumentException`
/// when a name comes twice.
bool TryGetUrlParams(std::string_view url, std::optional<std::map<std::string, std::string>>& result);

}  // namespace Praxim::HttpRequestHelper
