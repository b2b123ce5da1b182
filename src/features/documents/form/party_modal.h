#pragma once

#include "features/documents/form/document_form_refs.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace pv {
class PvButton;
class PvTextField;
class Repositories;
class Timer;
namespace party {
class DuplicateCheckController;
class DuplicatePartyGuard;
} // namespace party
} // namespace pv

namespace pv::documents {

// The body of the party modal: a customer or supplier created (with the VAT
// lookup and the duplicate guard) or corrected without leaving the document.
class PartyModalForm : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kViesDelayMs = 700;

    PartyModalForm(Repositories &repos, DocumentFormRefs refs, bool supplier, std::optional<qint64> partyId,
                   QWidget *parent = nullptr);
    ~PartyModalForm() override;

    bool editing() const { return _partyId.has_value(); }
    const QString &lookupState() const { return _lookup; }
    bool locked() const { return _locked && _lookup == QStringLiteral("valid"); }
    PvTextField *vatField() const { return _vat; }
    PvTextField *nameField() const { return _company; }
    PvTextField *emailField() const { return _email; }
    PvButton *saveButton() const { return _save; }
    party::DuplicateCheckController *duplicates() const { return _dup.get(); }
    // Runs the VAT lookup now ("Vérifier").
    void checkVies();
    QCoro::Task<std::optional<PartyOption>> save();

signals:
    // The modal closes with this party.
    void done(const PartyOption &party);

private:
    void build();
    void refresh();
    void scheduleVies();
    void scheduleDup();
    QCoro::Task<void> runVies(QString number);
    QCoro::Task<void> loadExisting();
    QString viesNumber() const;
    QString displayName() const;

    Repositories &_repos;
    DocumentFormRefs _refs;
    bool _supplier;
    std::optional<qint64> _partyId;
    bool _individual = false;
    QString _lookup = QStringLiteral("idle");
    std::optional<QString> _lookupName;
    bool _locked = false;
    bool _saving = false;
    bool _loading = false;
    std::optional<qint64> _country;
    std::unique_ptr<Timer> _viesTimer;
    std::unique_ptr<party::DuplicatePartyGuard> _guard;
    std::unique_ptr<party::DuplicateCheckController> _dup;
    PvTextField *_vat = nullptr;
    PvTextField *_company = nullptr;
    PvTextField *_first = nullptr;
    PvTextField *_last = nullptr;
    PvTextField *_email = nullptr;
    PvTextField *_phone = nullptr;
    PvTextField *_address = nullptr;
    PvTextField *_postal = nullptr;
    PvTextField *_city = nullptr;
    QWidget *_companyBox = nullptr;
    QWidget *_personBox = nullptr;
    QWidget *_status = nullptr;
    QWidget *_statusHost = nullptr;
    PvButton *_save = nullptr;
};

// Opens the modal to create a party; the new party, or none when cancelled.
QCoro::Task<std::optional<PartyOption>> showPartyCreateModal(QWidget *context, DocumentFormRefs refs, bool supplier);
// Opens the modal on the party `id`; the corrected party, or none.
QCoro::Task<std::optional<PartyOption>> showPartyEditModal(QWidget *context, qint64 id, DocumentFormRefs refs,
                                                           bool supplier);

} // namespace pv::documents
