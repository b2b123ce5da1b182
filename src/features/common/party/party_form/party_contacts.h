#pragma once

// A customer's phone numbers and e-mail addresses as editable rows, with the
// conversions from the server's lists and back to the request lists.

#include "core/json.h"
#include "data/models/parties/party_full.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QVBoxLayout;

namespace pv::party {

// One editable row: the typed number or address, its default mark, whether it
// receives SMS (phones) or invoices and reminders (e-mails), and the phone's
// country (lower case), used to compose the international number.
struct PartyContactEntry
{
    QString text;
    bool isDefault = false;
    bool receives = true;
    QString country = QStringLiteral("be");

    // The country defaults to the one of the number's international prefix, else "be".
    static PartyContactEntry make(const QString &text = {}, bool isDefault = false, bool receives = true,
                                  const std::optional<QString> &country = std::nullopt);
    bool operator==(const PartyContactEntry &) const = default;
};

using PartyContactList = QList<PartyContactEntry>;

// The conversions and the editing rules; the lists never end up empty.
namespace PartyContacts {
PartyContactList fromPhones(const QList<CustomerPhoneEntry> &phones, const std::optional<QString> &countryCode,
                            const std::optional<QString> &legacyPhone);
PartyContactList fromEmails(const QList<CustomerEmailEntry> &emails, const std::optional<QString> &legacyEmail);
// Maps of "phone", "is_default", "receives_sms" for the non-blank rows.
Json phonesPayload(const PartyContactList &entries);
// Maps of "email", "is_default", "receives_email" for the non-blank rows.
Json emailsPayload(const PartyContactList &entries);

// A new empty row: ticked for an e-mail, not for a phone, in the country of the last row.
void add(PartyContactList &entries, bool isPhone);
// The last row left is cleared instead of removed; a removed default passes to the first row.
void remove(PartyContactList &entries, int index);
// One default; an e-mail made default also receives.
void setDefault(PartyContactList &entries, int index, bool isPhone);
} // namespace PartyContacts

// Row errors of a contact list among a save's field errors: the keys
// "<listKey>.<row>.value", the row made of digits only.
QMap<int, QString> contactRowErrors(const Json &fieldErrors, const QString &listKey);

// Edits one list in place (the owner keeps it); calls `onChanged` after every
// change it makes and on every keystroke.
class PartyContactsEditor : public QWidget
{
    Q_OBJECT
public:
    PartyContactsEditor(PartyContactList *entries, bool isPhone, std::function<void()> onChanged,
                        QWidget *parent = nullptr);

    // Rebuilds the rows after the owner changed the list; texts that only
    // changed are updated in place.
    void sync();
    void setErrors(const QMap<int, QString> &errors);
    int rowCount() const;

private:
    void rebuild();
    void changed();

    PartyContactList *_entries;
    bool _isPhone;
    std::function<void()> _onChanged;
    QMap<int, QString> _errors;
    QVBoxLayout *_rows;
    QList<QPointer<QWidget>> _rowWidgets;
    PartyContactList _shown;
};

} // namespace pv::party
