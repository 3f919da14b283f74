#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/backend/api/ApiRequestDefinition.h"
#include "framework/backend/api/ResponseHelper.h"

namespace Praxim {

class Sprite;

/// A picture that a player can choose. Its address is kept in the form that names the PNG the backend also has.
struct Avatar {
    static void Describe(TypeBuilder<Avatar>& type);

    const std::string& Url() const { return url; }
    void SetUrl(const std::string& value);

    int id = 0;
    std::string title;
    std::string url;
    /// Only the default avatar, which the scene configures, carries its picture.
    std::shared_ptr<Sprite> sprite;
};

/// A set of avatars as the backend publishes it.
struct AvatarSets {
    static void Describe(TypeBuilder<AvatarSets>& type);

    int id = 0;
    std::string title;
    std::string description;
    std::vector<Avatar> avatars;
};

struct GetAvatars : ApiRequestDefinitionOf<GetAvatars, std::vector<AvatarSets>> {
    static void Describe(TypeBuilder<GetAvatars>& type);
};

struct SetAvatar : ApiRequestDefinitionOf<SetAvatar, ResponseHelper::Default> {
    static void Describe(TypeBuilder<SetAvatar>& type);

    explicit SetAvatar(int id = 0) : Id(id) {}
    int Id;
};

}  // namespace Praxim
