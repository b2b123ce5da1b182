#include "features/common/party/list/party_cells.h"

#include "core/i18n/pv_i18n.h"
#include "features/common/party/form/enterprise_verdict_badges.h"
#include "features/common/party/form/party_phone.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/avatar.h"
#include "ui/components/button.h"
#include "ui/components/label.h"
#include "ui/components/popover.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pv::party {

namespace party_cells {

QString trimmed(const std::optional<QString> &text) { return text.value_or(QString()).trimmed(); }

QWidget *dash()
{
    return new PvLabel(QStringLiteral("-"), [](const PvTheme &t) { return PvText::s13(t.textFaint); });
}

} // namespace party_cells

using namespace party_cells;

std::optional<QString> partyFlagCode(const std::optional<QString> &countryCode, const std::optional<QString> &vat)
{
    return PvEntityAvatar::flagCodeFor(trimmed(countryCode), trimmed(vat));
}

PartyNameCell::PartyNameCell(PartyNameCellOptions o, QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(QMargins());
    row->setSpacing(PvSpace::s3);
    const QString flag = partyFlagCode(o.countryCode, o.vatNumber).value_or(QString());
    row->addWidget(new PvEntityAvatar(o.name, o.avatarSize, flag), 0, Qt::AlignVCenter);
    auto *col = new QVBoxLayout;
    col->setSpacing(2);
    auto *first = new QHBoxLayout;
    first->setSpacing(PvSpace::s1_5);
    const int weight = o.bold ? 700 : 600;
    first->addWidget(new PvLabel(o.name, [weight](const PvTheme &t) { return PvText::s13(t.text, weight); }), 1);
    if (o.provisional || o.pendingChange)
        first->addWidget(new PvIcon(PvIconData{o.provisional ? char32_t(0xE2C3) : char32_t(0xE627)}, 14,
                                    PvFixed::color(PvFixed::amber500)));
    col->addLayout(first);
    const QString subtitle = trimmed(o.subtitle);
    const bool badges = o.status || o.onVerify;
    if (!subtitle.isEmpty() || badges) {
        auto *second = new QHBoxLayout;
        second->setSpacing(PvSpace::s1_5);
        if (!subtitle.isEmpty())
            second->addWidget(new PvLabel(subtitle, [](const PvTheme &t) { return PvText::xs11(t.textMuted); }));
        if (badges)
            second->addWidget(new EnterpriseVerdictBadges(o.status, o.onVerify, 12, true));
        second->addStretch(1);
        col->addLayout(second);
        _lines = 2;
    }
    row->addLayout(col, 1);
}

QWidget *phoneCell(const std::optional<QString> &phone, const std::optional<QString> &fallbackCountry)
{
    const QString number = trimmed(phone);
    if (number.isEmpty())
        return dash();
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(QMargins());
    row->setSpacing(PvSpace::s2);
    row->addWidget(new PvFlag(phoneCountry(number, fallbackCountry), 18, std::nullopt, 3));
    row->addWidget(new PvLabel(number, [](const PvTheme &t) { return PvText::s13(t.text); }), 1);
    return box;
}

QWidget *emailCell(const std::optional<QString> &email)
{
    const QString address = trimmed(email);
    if (address.isEmpty())
        return dash();
    return new PvLabel(address, [](const PvTheme &t) { return PvText::s13(t.text); });
}

QWidget *codeCell(const std::optional<QString> &code, bool highlight)
{
    const QString text = trimmed(code);
    if (text.isEmpty())
        return dash();
    if (highlight)
        return new PvLabel(text, [](const PvTheme &t) {
            return PvText::s13(t.isDark ? PvFixed::color(PvFixed::white) : PvFixed::color(PvFixed::indigo700), 500);
        });
    return new PvLabel(text, [](const PvTheme &t) {
        PvTextStyle s = PvText::xs(t.textSecondary);
        s.family = QStringLiteral("monospace");
        return s;
    });
}

QList<QWidget *> partyRowActions(const PartyRowActionsOptions &o)
{
    QList<QWidget *> out;
    auto button = [](PvIconData icon, const QString &tooltip, std::function<void()> tap, std::optional<QColor> color,
                     std::optional<QColor> hover) {
        PvIconButtonOptions b;
        b.size = 28;
        b.tooltip = tooltip;
        b.color = color;
        b.hoverColor = hover;
        return new PvIconButton(icon, std::move(tap), b);
    };
    if (o.onView)
        out << button(PvIconData{0xE8F4}, PV_TR_NOOP(QStringLiteral("Voir")), o.onView, std::nullopt, std::nullopt);
    out << button(PvIconData{0xE3C9}, PV_TR_NOOP(QStringLiteral("Modifier")), o.onEdit, std::nullopt, std::nullopt);
    out << button(PvIconData{0xE872}, PV_TR_NOOP(QStringLiteral("Supprimer")), o.onDelete,
                  o.dangerTrash ? std::optional<QColor>(PvFixed::color(PvFixed::red500)) : std::nullopt,
                  PvFixed::color(PvFixed::red600));
    if (!o.menuEntries.isEmpty()) {
        const QStringList entries = o.menuEntries;
        const auto onMenu = o.onMenu;
        out << button(PvIconData{0xE5D4}, PV_TR_NOOP(QStringLiteral("Plus d'actions")), [entries, onMenu] {
            // The entries' menu is opened by the table that owns the row.
            if (onMenu && !entries.isEmpty())
                onMenu(QString());
        }, std::nullopt, std::nullopt);
    }
    return out;
}

} // namespace pv::party
