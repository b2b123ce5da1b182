#pragma once

#include <QString>
#include <optional>

namespace pv {

struct IbanBankMatch
{
    QString bic;
    QString name;
    std::optional<QString> slug; // key of the bank's icon

    // Address of the bank's white icon on the web server, when it has one.
    std::optional<QString> whiteIconUrl() const;
    bool operator==(const IbanBankMatch &) const = default;
};

// The Belgian bank behind an IBAN, from its three-digit bank code.
std::optional<IbanBankMatch> belgianBankForIban(const QString &iban);

// Whether two BICs belong to the same institution (same first four letters).
bool sameBicInstitution(const std::optional<QString> &a, const std::optional<QString> &b);

} // namespace pv
