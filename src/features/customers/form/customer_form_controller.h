#pragma once

// The state of the customer form page and everything it does: loading,
// the VAT-number checks, saving, the portal password and the photo.

#include "core/json.h"
#include "data/models/parties/party_full.h"
#include "data/repositories/tag_selection.h"
#include "features/common/party/party_form/party_contacts.h"
#include "features/common/party/party_form/party_text.h"
#include "ui/components/toast.h"
#include "ui/files/open_images.h"

#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace pv {
class Repositories;
class Timer;
} // namespace pv

namespace pv::party {
class DuplicateCheckController;
class DuplicatePartyGuard;
class PartyFormDemoHandle;
}

namespace pv::customers {
using namespace pv::party;


class CustomerFormController : public QObject
{
    Q_OBJECT
public:
    static constexpr int kVatSettleMs = 800;
    static constexpr int kOfflineToastMs = 5000;

    CustomerFormController(Repositories &repositories, std::optional<qint64> id, QObject *parent = nullptr);
    ~CustomerFormController() override;

    // Registers the tour handle, wires the listeners and starts the load.
    void start();

    // ---- Inputs --------------------------------------------------------------
    const std::optional<qint64> id;
    // Called with a location to leave the page after a save.
    std::function<void(const QString &)> go;
    // When set, a successful save calls it instead of navigating.
    std::function<void(std::optional<qint64>)> onSaved;
    bool editing() const { return id.has_value(); }

    // ---- Texts ---------------------------------------------------------------
    PartyText _firstNameCtrl, _lastNameCtrl, _companyCtrl, _vatCtrl, _addressCtrl, _postalCodeCtrl, _cityCtrl,
        _birthdateCtrl, _paymentDueDaysCtrl, _exemptionMentionCtrl, _peppolIdentityCtrl;
    PartyContactList _emails;
    PartyContactList _phones;

    // ---- Choices -------------------------------------------------------------
    bool _isIndividual = false;
    std::optional<qint64> _countryId;
    std::optional<qint64> _languageId;
    std::optional<qint64> _defaultLanguage;
    std::optional<qint64> _vatReasonId;
    std::optional<qint64> _customerGroupId;
    std::optional<qint64> _customerStatusId;
    std::optional<qint64> _vatExemptionArticleId;
    std::optional<QString> _vatRegime;
    bool _isIntracom = false;
    bool _paymentDueEom = false;
    bool _notifyEmail = false;
    bool _notifySms = false;
    bool _isArchived = false;
    TagSelection _tags;

    // ---- Loaded data and check results -----------------------------------------
    PartyFormMeta _meta;
    std::optional<CustomerFull> _full;
    std::optional<EnterpriseStatus> _verdict;
    QList<VerificationLogEntry> _verificationLogs;
    std::optional<EnterpriseCard> _enterpriseCard;
    bool _enterpriseUnlinked = false;
    std::optional<RegistryCompany> _registryProposal;
    bool _registryDismissed = false;
    QString _viesStatus = QStringLiteral("idle");
    std::optional<QString> _viesName;
    QStringList _peppolIds;

    // ---- Page and busy state ---------------------------------------------------
    bool _loading = true;
    std::optional<QString> _error;
    bool _saving = false;
    Json _fieldErrors = Json::object();
    bool _verdictLoading = false;
    bool _peppolSearching = false;
    bool _linkBusy = false;
    bool _passwordBusy = false;
    bool _photoBusy = false;
    std::optional<QByteArray> _photoBytes;
    std::optional<PvPickedImage> _pendingPhoto;
    std::optional<QString> _avatarUrl;
    PartyAvatarMode _avatarMode = PartyAvatarMode::photo;
    bool _advancedMode;
    std::optional<bool> _advancedOpen;

    // The advanced mode a new customer form opens in, for the whole process.
    static bool lastAdvancedMode();
    void setAdvancedMode(bool on);

    DuplicateCheckController &dup() const { return *_dup; }
    PartyFormDemoHandle &demoHandle() const { return *_demoHandle; }

    // ---- Derived values ------------------------------------------------------
    QString vatNorm() const;
    bool vatOk() const;
    QString countryCode() const;
    bool vatRegimeConflict() const;
    bool isBlockedReason(const std::optional<qint64> &reasonId) const;
    // Whether the verdict, VAT chips and checks apply: a company with a well-formed number.
    bool showVerdict() const;
    QString displayName() const;

    // ---- Operations ----------------------------------------------------------
    QCoro::Task<void> load();
    void fill(const CustomerFull &full);
    static std::optional<qint64> defaultLanguageId(const PartyFormMeta &meta);
    void setIntracom(bool value);
    void setExemptionArticle(std::optional<qint64> id);
    void setVatRegime(std::optional<QString> regime);
    void setIndividual(bool value);
    void setCountry(std::optional<qint64> countryId);
    // After an edit of the e-mail rows: the notification flag follows, then the duplicate check.
    void emailsEdited();
    void phonesEdited();

    void scheduleDup();
    void onVatChanged();
    QCoro::Task<void> onVatSettled();
    QCoro::Task<void> checkVies();
    QCoro::Task<void> lookupRegistry();
    QCoro::Task<void> searchPeppol(bool automatic = false);
    QCoro::Task<void> refreshVerdict(bool refresh = false);
    QCoro::Task<void> relink();
    QCoro::Task<void> unlink();
    void applyRegistry();
    void dismissRegistry();

    Json payload() const;
    Json legacyPayload() const;
    QCoro::Task<std::optional<qint64>> save();
    QCoro::Task<void> generatePassword(std::function<QCoro::Task<bool>()> confirm);
    QCoro::Task<void> onPhoto(PvPickedImage image);
    QCoro::Task<void> removePhoto();
    QCoro::Task<void> setAvatarMode(PartyAvatarMode mode);

    // The first message of a field's errors from the last failed save; empty when none.
    QString err(const QString &key) const;

    // Notifies the views of a state change.
    void touch() { emit changed(); }

signals:
    void changed();
    // A message for the user; `message` is already translated.
    void toast(const QString &message, pv::PvToastType type, int durationMs);
    // A save went through (online or queued on the device).
    void saved(qint64 id);

private:
    QCoro::Task<void> changeEnterpriseLink(bool unlinking);
    void leave(std::optional<qint64> savedId);
    void say(const QString &message, PvToastType type, int durationMs = 3000) { emit toast(message, type, durationMs); }
    QCoro::Task<void> expireSession();
    PartyAvatarMode fallbackAvatarMode() const;
    QCoro::Task<std::optional<qint64>> saveOffline();

    Repositories &_repos;
    std::unique_ptr<DuplicatePartyGuard> _guard;
    std::unique_ptr<DuplicateCheckController> _dup;
    std::unique_ptr<PartyFormDemoHandle> _demoHandle;
    std::unique_ptr<Timer> _vatTimer;
    bool _saveRunning = false;
    bool _started = false;
};

} // namespace pv::customers
