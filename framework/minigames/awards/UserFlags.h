#pragma once

#include <string>
#include <string_view>

/// The signed-in user's values about one certificate or survey, under "Certificates.company.product.id.name". With
/// nobody signed in, flags read as false and counters as their default, and nothing is written.
namespace Praxim::UserFlags {

std::string Key(std::string_view group, std::string_view resourceId, std::string_view name);

bool Get(std::string_view group, std::string_view resourceId, std::string_view name);
void Set(std::string_view group, std::string_view resourceId, std::string_view name);

int GetInt(std::string_view group, std::string_view resourceId, std::string_view name, int fallback);
void SetInt(std::string_view group, std::string_view resourceId, std::string_view name, int value);

}  // namespace Praxim::UserFlags
