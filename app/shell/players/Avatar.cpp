/*
 * Maps the avatar types to the backend's JSON names and gives the two avatar requests their path,
 * HTTP method and required tokens. AvatarDataLoader sends the one that reads the catalogue,
 * AvatarSelector the one that changes the user's avatar.
 */
#include "app/shell/players/Avatar.h"

#include "app/shell/players/AvatarDataLoader.h"
#include "engine/render/Sprite.h"
#include "framework/foundation/serialization/JsonAnnotations.h"

namespace Praxim {

void Avatar::SetUrl(const std::string& value) {
    url = AvatarDataLoader::FixExtensions(value);
}

void Avatar::Describe(TypeBuilder<Avatar>& type) {
    // The field is bound directly, so a decoded address has not gone through SetUrl;
    // AvatarDataLoader::LoadAvatarData does that afterwards for the whole catalogue.
    type.Field("id", &Avatar::id, Json::Name{"id"})
        .Field("title", &Avatar::title, Json::Name{"title"})
        .Field("url", &Avatar::url, Json::Name{"url"})
        .Field("sprite", &Avatar::sprite, Json::Ignore{});
}

void AvatarSets::Describe(TypeBuilder<AvatarSets>& type) {
    type.Field("id", &AvatarSets::id, Json::Name{"id"})
        .Field("title", &AvatarSets::title, Json::Name{"title"})
        .Field("description", &AvatarSets::description, Json::Name{"description"})
        .Field("avatars", &AvatarSets::avatars, Json::Name{"avatars"});
}

void GetAvatars::Describe(TypeBuilder<GetAvatars>& type) {
    type.Annotate(ApiRequestPathAttribute("/avatars", HttpMethod::Get, TokenRequirement::AccessAndApi));
}

void SetAvatar::Describe(TypeBuilder<SetAvatar>& type) {
    type.Annotate(ApiRequestPathAttribute("/users/me", HttpMethod::Patch, TokenRequirement::AccessAndApi))
        .Field("Id", &SetAvatar::Id, Json::Name{"avatar_id"});
}

}  // namespace Praxim
