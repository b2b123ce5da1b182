#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

namespace pv {
class PvTextField;
class Repositories;
} // namespace pv

namespace pv::party {
class DuplicateNotice;
class FormSlot;
class PartyAvatarHeader;
class PartyContactsEditor;
class PartyFormScaffold;
}

namespace pv::customers {

class CustomerFormController;
using party::FormSlot;

// The page that creates a customer (no id) or edits one. The controller
// holds the state; the views here update in place when it changes.
class CustomerFormPage : public QWidget
{
    Q_OBJECT
public:
    CustomerFormPage(Repositories &repositories, std::optional<qint64> id, std::function<void(const QString &)> go,
                     std::function<void(std::optional<qint64>)> onSaved = {}, QWidget *parent = nullptr);
    ~CustomerFormPage() override;

    CustomerFormController &controller() const { return *_ctrl; }
    PartyFormScaffold *scaffold() const { return _scaffold; }
    // The field of a request key ("company", "first_name", ...), or none.
    PvTextField *fieldFor(const QString &key) const { return _fields.value(key); }

private:
    void refresh();
    void back();
    QString title() const;
    QWidget *buildHeader();
    QWidget *identityCard();
    QWidget *addressCard();
    QWidget *advancedBox();
    QWidget *deliveryCard();
    QWidget *contactCard();
    QWidget *preferencesCard();
    QWidget *advancedPreferences();
    QWidget *complianceCard();
    QWidget *peppolCard();
    QWidget *securityCard();
    QWidget *tagsCard();
    FormSlot *slot(std::function<QString()> key, std::function<QWidget *()> build);

    CustomerFormController *_ctrl;
    std::function<void(const QString &)> _go;
    bool _hasOnSaved;
    PartyFormScaffold *_scaffold = nullptr;
    PartyAvatarHeader *_header = nullptr;
    QList<FormSlot *> _slots;
    QHash<QString, PvTextField *> _fields;
    QWidget *_companyBlock = nullptr;
    DuplicateNotice *_individualNotice = nullptr;
    PartyContactsEditor *_emailEditor = nullptr;
    PartyContactsEditor *_phoneEditor = nullptr;
    QPointer<QWidget> _individualSwitch;
    QPointer<QWidget> _eomSwitch;
    QPointer<QWidget> _countrySelect;
    QString _headerKey;
    bool _refreshQueued = false;
};

} // namespace pv::customers
