#pragma once

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

namespace pv {
class PvTextField;
class Repositories;
} // namespace pv

namespace pv::party {
class FormSlot;
class PartyAvatarHeader;
class PartyFormScaffold;
} // namespace pv::party

namespace pv::suppliers {

class SupplierFormController;

// The page that creates a supplier (no id) or edits one. The controller holds
// the state; the views here update in place when it changes.
class SupplierFormPage : public QWidget
{
    Q_OBJECT
public:
    SupplierFormPage(Repositories &repositories, std::optional<qint64> id, std::function<void(const QString &)> go,
                     QWidget *parent = nullptr);
    ~SupplierFormPage() override;

    SupplierFormController &controller() const { return *_ctrl; }
    party::PartyFormScaffold *scaffold() const { return _scaffold; }
    // The field of a request key ("company", "iban", ...), or none.
    PvTextField *fieldFor(const QString &key) const { return _fields.value(key); }

private:
    void refresh();
    void back();
    QString title() const;
    void buildHeader();
    QWidget *identityCard();
    QWidget *addressCard();
    QWidget *contactCard();
    QWidget *bankCard();
    QWidget *automationCard();
    QWidget *complianceCard();
    QWidget *peppolCard();
    QWidget *securityCard();
    QWidget *tagsCard();
    party::FormSlot *slot(std::function<QString()> key, std::function<QWidget *()> build);

    Repositories &_repos;
    SupplierFormController *_ctrl;
    std::function<void(const QString &)> _go;
    party::PartyFormScaffold *_scaffold = nullptr;
    party::PartyAvatarHeader *_header = nullptr;
    QList<party::FormSlot *> _slots;
    QHash<QString, PvTextField *> _fields;
    QPointer<QWidget> _countrySelect;
    QString _headerKey;
    bool _refreshQueued = false;
};

} // namespace pv::suppliers
