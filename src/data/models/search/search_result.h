#pragma once

// The universal search's answer: hits grouped by type, with the types that can
// be searched, and the search for accounting firms.

#include "core/json.h"

#include <QList>
#include <QString>
#include <optional>

namespace pv {

struct SearchItem
{
    QString id; // a number arrives as its decimal text
    QString type;
    QString title;
    std::optional<QString> subtitle;
    QString icon;
    QString url; // absolute or a path
    std::optional<QString> deepLink;
    Json meta = Json::object();

    static SearchItem fromJson(const Json &json);

    // The path part of `url`; empty when the address cannot be parsed.
    QString urlPath() const;
    std::optional<qint64> intId() const;
    std::optional<QString> downloadUrl() const;
    std::optional<QString> statusLabel() const;
};

struct SearchGroup
{
    QString type;
    QString label;
    QString icon;
    QString color = QStringLiteral("gray");
    QList<SearchItem> items;

    static SearchGroup fromJson(const Json &json);
};

struct SearchResult
{
    QString query;
    QList<SearchGroup> groups;
    qint64 total = 0;
    qint64 tookMs = 0;
    std::optional<QString> error;

    static SearchResult fromJson(const Json &json);

    // Every group's items, group after group.
    QList<SearchItem> items() const;
};

struct SearchType
{
    QString type;
    QString label;
    QString icon;
    QString color = QStringLiteral("gray");

    static SearchType fromJson(const Json &json);
};

struct FiduciarySearchResult
{
    qint64 id = 0;
    QString name;
    std::optional<QString> city;
    std::optional<QString> vatNumber;
    std::optional<QString> email;
    bool claimed = false;
    std::optional<QString> logoUrl;

    static FiduciarySearchResult fromJson(const Json &json);
    Json toJson() const;
};

} // namespace pv
