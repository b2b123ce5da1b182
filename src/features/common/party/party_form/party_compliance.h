#pragma once

// Where a party stands with the outside registers: the compliance panel,
// the history of verifications and the status chips of the form header.

#include "data/models/parties/enterprise_status.h"
#include "data/models/parties/party_full.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

namespace pv::party {

// One row of the panel; `state` is "ok", "ko", "warn" or "muted".
struct ComplianceRow
{
    QString label; // translated
    QString state;
    std::optional<QString> detail;
    bool operator==(const ComplianceRow &) const = default;
};

// Territory, VIES, register, Peppol and art. 30bis rows.
QList<ComplianceRow> complianceRows(const std::optional<EnterpriseStatus> &status, const QString &countryCode,
                                    const QStringList &euCountries);
QColor complianceColor(const QString &state);

struct CompliancePanelInputs
{
    std::optional<EnterpriseStatus> status;
    QString countryCode;
    QStringList euCountries;
    bool verifying = false;
    std::function<void()> onVerify;
    bool verifiable = false;
};
QWidget *compliancePanel(const CompliancePanelInputs &inputs);

QWidget *verificationHistoryList(const QList<VerificationLogEntry> &entries, bool showIntracom,
                                 std::function<void(qint64)> onOpenDocument, int maxItems = 8);

// One status chip of the header.
struct PartyChip
{
    QString label; // translated, except "Peppol"
    QString tone;  // "neutral", "info", "success", "warning", "danger", "dark", "eu"
    QString tooltip;
    bool operator==(const PartyChip &) const = default;
};

struct PartyChipsInputs
{
    std::optional<EnterpriseStatus> status;
    bool isIndividual = false;
    bool isIntracom = false;
    bool forCustomer = true;
    bool archived = false;
    bool verifiable = false;
    QString countryCode;
    QStringList euCountries;
    std::optional<QString> peppolIdentity;
};
QList<PartyChip> partyStatusChips(const PartyChipsInputs &inputs);
// The chips as widgets (none: an empty list).
QList<QWidget *> partyStatusChipWidgets(const PartyChipsInputs &inputs);

} // namespace pv::party
