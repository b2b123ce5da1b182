#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <memory>
#include <optional>

namespace pv {

// The user's settings of one navigation entry.
struct SidebarItemCustomization
{
    bool hidden = false;
    bool hiddenBySection = false;
    std::optional<QString> label;
    std::optional<QString> icon;
    std::optional<QString> color;
    std::optional<int> order;
    std::optional<QString> sectionKey;

    bool isDefault() const { return *this == SidebarItemCustomization{}; }
    bool operator==(const SidebarItemCustomization &) const = default;
};

// A section of the user's own; its key is "custom_" and its number.
struct SidebarCustomSection
{
    int id = 0;
    QString label;
    std::optional<QString> icon;
    std::optional<QString> color;
    int order = 0;

    QString key() const { return QStringLiteral("custom_") + QString::number(id); }
};

// The user's customisation of the navigation; an immutable value, compared
// by identity when previewed.
struct SidebarCustomization
{
    QMap<QString, SidebarItemCustomization> items;
    QList<SidebarCustomSection> sections;
    QMap<QString, int> ids;

    SidebarItemCustomization item(const QString &slug) const { return items.value(slug); }
    std::optional<SidebarCustomSection> section(const QString &key) const;
    QList<SidebarCustomSection> sortedSections() const;
    SidebarCustomization withSections(QList<SidebarCustomSection> list) const;
    // A default value removes the slug's entry.
    SidebarCustomization withItem(const QString &slug, const SidebarItemCustomization &settings) const;
};
using SidebarCustomizationPtr = std::shared_ptr<const SidebarCustomization>;

// One entry as the sidebar editor shows it.
struct SidebarEditorItem
{
    QString slug;
    std::optional<int> id;
    QString label;
    QString defaultLabel;
    std::optional<QString> icon;
    std::optional<QString> color;
    bool hidden = false;
    std::optional<QString> defaultSection;
    bool lockIcon = false;
    bool lockColor = false;
    bool lockLabel = false;
    bool lockSection = false;
    bool lockHide = false;
    bool synthetic = false;
};

// One group of the sidebar editor.
struct SidebarEditorSection
{
    QString key;
    QString label;
    QList<SidebarEditorItem> items;
    bool custom = false;

    bool isTop() const { return key == QLatin1String("__top__"); }
    std::optional<int> customId() const;
    // Every entry hidden or unhideable (and at least one entry).
    bool allHidden() const;
    bool hasLockedItem() const;
};

// The menu identifier of a slug in the built-in table, or none.
std::optional<int> sidebarMenuId(const QString &slug);

} // namespace pv
