#pragma once

#include <QWidget>

class QGridLayout;
class QHBoxLayout;

namespace pv {
class PvBadge;
class PvSelect;
class PvTextField;
} // namespace pv

namespace pv::documents {

class DocumentFormController;
class FormKeyedBlock;
class InvoicePeriodBlock;
class RecurringBlock;
class VatRegimeBlock;

// Which fields a general card holds: all of them (desktop), or the phone
// form's first section (party, number, dates) or its details section.
enum class GeneralInfoParts { all, phoneParty, phoneDetails };

// The card "Informations générales": the party, the number, the dates and
// terms, the object, the fields of some types only, the advanced area and the
// switches that send the document once saved. Its fields edit the form in
// place and follow it when something else changes it.
class GeneralInfoCard : public QWidget
{
    Q_OBJECT
public:
    explicit GeneralInfoCard(DocumentFormController &form, QWidget *parent = nullptr);
    GeneralInfoCard(DocumentFormController &form, GeneralInfoParts parts, QWidget *parent = nullptr);
    PvSelect *partySelect() const;
    PvTextField *numberField() const;
    PvTextField *objectField() const;
    PvSelect *termsSelect() const;
    PvBadge *peppolBadge() const { return _peppol; }
    QWidget *advancedArea() const { return _advanced; }
    RecurringBlock *recurringBlock() const { return _recurring; }
    VatRegimeBlock *vatRegimeBlock() const { return _vat; }
    QWidget *sendSwitches() const;
    // The number field's helper line as it reads now.
    QString numberHelper() const;

    static constexpr int kSideBySideFrom = 560;

signals:
    // "Créer un client" (or supplier) from the party select or its button.
    void createPartyRequested();
    // The pen beside a chosen party.
    void editPartyRequested(qint64 partyId);

private:
    void refresh();
    QWidget *buildGrid(QWidget *host);
    QWidget *buildPartyRow(QWidget *host);
    QWidget *buildSendSwitches(QWidget *host);

    DocumentFormController &_form;
    GeneralInfoParts _parts = GeneralInfoParts::all;
    PvBadge *_peppol = nullptr;
    QHBoxLayout *_head = nullptr;
    FormKeyedBlock *_grid = nullptr;
    InvoicePeriodBlock *_period = nullptr;
    RecurringBlock *_recurring = nullptr;
    QWidget *_advanced = nullptr;
    VatRegimeBlock *_vat = nullptr;
    FormKeyedBlock *_send = nullptr;
};

} // namespace pv::documents
