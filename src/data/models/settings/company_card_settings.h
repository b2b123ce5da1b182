#pragma once

// The company's e-mail signature and online business card.

#include "core/json.h"
#include "data/models/raw_json.h"

#include <QString>
#include <optional>

namespace pv {

struct SignatureSettings
{
    std::optional<QString> templateName; // "template" on the wire
    Json fields = Json::object();
    std::optional<QString> html;
    RawJson raw;

    static SignatureSettings fromJson(const Json &json);
    Json toJson() const;
};

struct VCardSettings
{
    Json settings = Json::object();
    Json defaults = Json::object();
    Json presets = Json::array();
    std::optional<QString> cardUrl;
    std::optional<QString> previewUrl;
    std::optional<qint64> shopId;
    std::optional<QString> shopName;
    Json socials = Json::array();
    Json availableSocials = Json::array();

    static VCardSettings fromJson(const Json &json);
    Json toJson() const;
};

} // namespace pv
