#pragma once

#include "data/models/parties/enterprise_status.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace pv::party {

// One party as the phone list shows it.
struct PartyRow
{
    qint64 id = 0;
    QString name;
    std::optional<QString> city;
    std::optional<QString> countryCode;
    std::optional<QString> countryName;
    std::optional<QString> logoUrl;
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<QString> identification;
    bool provisional = false;
    bool pendingChange = false;
    std::optional<EnterpriseStatus> enterpriseStatus;
    bool showVerdict = false;
    bool vatInvalid = false;

    // "City, Country" of the present parts.
    QString location() const;
};

// Whether the row passes what the user typed (trimmed, lower case): every
// word in its texts, or from three characters the compact identification.
bool partyRowShown(const PartyRow &row, const QString &typed);

// The phone list's export: UTF-8 with a byte-order mark, every data cell quoted.
QByteArray mobilePartyCsv(const QList<PartyRow> &rows);

} // namespace pv::party
