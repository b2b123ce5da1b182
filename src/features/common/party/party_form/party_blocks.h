#pragma once

// Blocks shared by the customer and supplier forms: the linked enterprise,
// the register proposal, the Peppol card, the VAT regime select and badge,
// the intra-community chip and the birth-date picker.

#include "data/models/parties/party_full.h"

#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace pv::party {

class PartyText;

// The four regimes in order, with their look.
struct VatRegimeInfo
{
    QString id;       // "" for none
    QString label;    // French source text
    char32_t icon;
    QString tone;     // "success", "warning", "info", "neutral"
    QString subtitle; // French source text, may be empty
};
const QList<VatRegimeInfo> &vatRegimeTable();
// The row of a regime; "Non renseigné" for none or an unknown one.
VatRegimeInfo vatRegimeInfo(const std::optional<QString> &regime);

// The shared register record the party is linked to, or a note that there is none.
QWidget *linkedEnterpriseCard(const std::optional<EnterpriseCard> &card, bool unlinked, bool busy, bool canUnlink,
                              std::function<void()> onUnlink, std::function<void()> onRelink);

// The lines of a register proposal: name; address, postal code and city;
// legal form, status and "depuis le {date}"; empty lines dropped.
QStringList registryProposalLines(const RegistryCompany &company);
QWidget *registryProposalBox(const RegistryCompany &company, std::function<void()> onApply, std::function<void()> onDismiss);

struct PeppolCardInputs
{
    PartyText *identity = nullptr;
    std::optional<QString> verifiedId;
    QStringList suggestions;
    bool searching = false;
    std::function<void()> onSearch;
    std::function<void()> onChanged;
    std::optional<EnterpriseStatus> status;
};
// The identifier field stays the one given; the rest is rebuilt by the caller.
QWidget *peppolCard(const PeppolCardInputs &inputs);

QWidget *vatRegimeSelect(const std::optional<QString> &regime, std::function<void(std::optional<QString>)> onChanged);
// Nothing (an empty box) without a regime unless `showEmpty`.
QWidget *vatRegimeBadge(const std::optional<QString> &regime, bool showEmpty);
// "Client intracommunautaire" with the EU flag.
QWidget *euChip();

// The date picker of the party forms: the picked date as yyyy-MM-dd, none
// when cancelled. Replaceable (tests answer for the user).
using PartyDatePicker = std::function<QCoro::Task<std::optional<QDate>>(QWidget *context, QDate initial, QDate first, QDate last)>;
void setPartyDatePicker(PartyDatePicker picker);
// The date the picker opens on for the field's text: the text's date, else 1 January 1990.
QDate pickIsoDateStart(const QString &current);
QCoro::Task<std::optional<QString>> pickIsoDate(QWidget *context, QString current);

} // namespace pv::party

namespace pv {
class PvTextField;
struct PvTextFieldOptions;
} // namespace pv

namespace pv::party {
// A text field that shows `text` and writes it back; a change of `text` made
// by the program shows in the field.
PvTextField *boundTextField(PartyText *text, PvTextFieldOptions options);
} // namespace pv::party
