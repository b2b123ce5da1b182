#pragma once

// The cells of the customer and supplier tables and the avatar of a party in
// list rows. Every cell is drawn from its inputs; empty values show a dash.

#include "data/models/parties/enterprise_status.h"

#include <QWidget>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif
#include <functional>
#include <optional>

namespace pv::party {

// The flag of a party: its country, else the prefix of its VAT number.
std::optional<QString> partyFlagCode(const std::optional<QString> &countryCode, const std::optional<QString> &vat);

struct PartyNameCellOptions
{
    QString name;
    bool provisional = false;
    bool pendingChange = false;
    std::optional<QString> subtitle;
    std::optional<QString> logoUrl;
    std::optional<QString> countryCode;
    std::optional<QString> vatNumber;
    std::optional<EnterpriseStatus> status;
    // Lets the verdict badges verify a missing or stale status.
    std::function<QCoro::Task<std::optional<EnterpriseStatus>>()> onVerify;
    qint64 partyId = 0;
    qreal avatarSize = 32;
    bool bold = false;
};

class PartyNameCell : public QWidget
{
    Q_OBJECT
public:
    explicit PartyNameCell(PartyNameCellOptions options, QWidget *parent = nullptr);
    // Lines of text shown (1 or 2).
    int lineCount() const { return _lines; }

private:
    int _lines = 1;
};

// The trimmed phone with its country's flag, else a faint dash.
QWidget *phoneCell(const std::optional<QString> &phone, const std::optional<QString> &fallbackCountry);
QWidget *emailCell(const std::optional<QString> &email);
QWidget *codeCell(const std::optional<QString> &code, bool highlight);

struct PartyRowActionsOptions
{
    QStringList menuEntries; // French source texts; "-" for a divider
    std::function<void(const QString &entry)> onMenu;
    std::function<void()> onDelete;
    std::function<void()> onEdit;
    bool dangerTrash = false;
    std::function<void()> onView;
};

// The controls of a row's action column, in order: view, edit, delete, menu.
QList<QWidget *> partyRowActions(const PartyRowActionsOptions &options);

} // namespace pv::party
