#pragma once

// The state of the supplier form page and everything it does: loading, the
// VAT-number checks, the IBAN lookup, the links, the picture and saving.

#include "core/json.h"
#include "data/models/parties/party_full.h"
#include "data/repositories/tag_selection.h"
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
} // namespace pv::party

namespace pv::suppliers {
using namespace pv::party;

class SupplierFormController : public QObject
{
    Q_OBJECT
public:
    static constexpr int kVatSettleMs = 800;
    static constexpr int kIbanSettleMs = 700;
    static constexpr int kIbanMinLength = 15;
    static constexpr int kOfflineToastMs = 5000;

    SupplierFormController(Repositories &repositories, std::optional<qint64> id, QObject *parent = nullptr);
    ~SupplierFormController() override;

    // Registers the tour handle, wires the listeners and starts the load.
    void start();

    const std::optional<qint64> id;
    // Called with a location to leave the page.
    std::function<void(const QString &)> go;
    bool editing() const { return id.has_value(); }

    // ---- Texts ---------------------------------------------------------------
    PartyText _vatCtrl, _companyCtrl, _contactPersonCtrl, _addressCtrl, _postalCodeCtrl, _cityCtrl, _emailCtrl, _phoneCtrl,
        _websiteCtrl, _ibanCtrl, _bicCtrl, _peppolIdentityCtrl;

    // ---- Choices -------------------------------------------------------------
    QString _phoneCountry = QStringLiteral("be");
    std::optional<qint64> _countryId;
    std::optional<qint64> _categoryId;
    std::optional<qint64> _defaultPaymentTypeId;
    std::optional<qint64> _defaultBankAccountId;
    std::optional<qint64> _defaultBankCardId;
    std::optional<qint64> _defaultPurchaseCategoryId;
    std::optional<qint64> _defaultAccountingCodeId;
    bool _isArchived = false;
    TagSelection _tags;

    // ---- Loaded data and check results -----------------------------------------
    PartyFormMeta _meta;
    std::optional<SupplierFull> _full;
    std::optional<EnterpriseStatus> _verdict;
    QList<VerificationLogEntry> _verificationLogs;
    std::optional<EnterpriseCard> _enterpriseCard;
    bool _enterpriseUnlinked = false;
    std::optional<RegistryCompany> _registryProposal;
    bool _registryDismissed = false;
    QString _viesStatus = QStringLiteral("idle");
    std::optional<QString> _viesName;
    QStringList _peppolIds;
    std::optional<QString> _bankName;

    // ---- Page and busy state ---------------------------------------------------
    bool _loading = true;
    std::optional<QString> _error;
    bool _saving = false;
    Json _fieldErrors = Json::object();
    bool _verdictLoading = false;
    bool _peppolSearching = false;
    bool _linkBusy = false;
    bool _photoBusy = false;
    std::optional<QByteArray> _photoBytes;
    std::optional<PvPickedImage> _pendingPhoto;
    std::optional<QString> _avatarUrl;
    PartyAvatarMode _avatarMode = PartyAvatarMode::photo;
    bool _advancedMode;

    // The advanced mode a new supplier form opens in, for the whole process.
    static bool lastAdvancedMode();
    void setAdvancedMode(bool on);

    DuplicateCheckController &dup() const { return *_dup; }
    PartyFormDemoHandle &demoHandle() const { return *_demoHandle; }

    // ---- Derived values ------------------------------------------------------
    QString vatNorm() const;
    bool vatOk() const;
    QString countryCode() const;
    QString displayName() const;

    // ---- Operations ----------------------------------------------------------
    QCoro::Task<void> load();
    void fill(const SupplierFull &full);
    void setCountry(std::optional<qint64> countryId);
    void setArchived(bool archived);

    void onIbanChanged();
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
    QCoro::Task<void> onPhoto(PvPickedImage image);
    QCoro::Task<void> removePhoto();
    QCoro::Task<void> setAvatarMode(PartyAvatarMode mode);

    Json payload() const;
    Json legacyPayload() const;
    QCoro::Task<std::optional<qint64>> save();

    // The first message of a field's errors from the last failed save; empty when none.
    QString err(const QString &key) const;

    void touch() { emit changed(); }

signals:
    void changed();
    // A message for the user; `message` is already translated.
    void toast(const QString &message, pv::PvToastType type, int durationMs);
    // A save went through (online or queued on the device).
    void saved(qint64 id);

private:
    QCoro::Task<void> lookupIban(QString iban);
    QCoro::Task<void> changeEnterpriseLink(bool unlinking);
    QCoro::Task<std::optional<qint64>> saveOffline();
    QCoro::Task<void> expireSession();
    void leave(std::optional<qint64> savedId);
    void say(const QString &message, PvToastType type, int durationMs = 3000) { emit toast(message, type, durationMs); }
    PartyAvatarMode fallbackAvatarMode() const;

    Repositories &_repos;
    std::unique_ptr<DuplicatePartyGuard> _guard;
    std::unique_ptr<DuplicateCheckController> _dup;
    std::unique_ptr<PartyFormDemoHandle> _demoHandle;
    std::unique_ptr<Timer> _vatTimer;
    std::unique_ptr<Timer> _ibanTimer;
    QString _ibanPending;
    bool _saveRunning = false;
    bool _started = false;
};

} // namespace pv::suppliers
