#pragma once

#include "core/json.h"
#include "data/models/documents/document_edit_data.h"
#include "features/documents/form/document_form_refs.h"
#include "features/documents/form/form_text_field.h"
#include "features/documents/form/form_totals.h"
#include "features/documents/form/line_draft.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <chrono>
#include <memory>
#include <utility>
#include <vector>
#include <optional>
#include <qcoro/qcorotask.h>

namespace pv {
class Repositories;
class Timer;
}

namespace pv::documents {

class DocumentTypeMeta;

// One validation problem: the field at fault, its message, and its line.
struct FormIssue
{
    QString field;
    QString message;
    std::optional<qint64> lineUid;

    bool operator==(const FormIssue &) const = default;
};

// The form as the line cells see it; the cash journal implements it too.
class LinePriceHost
{
public:
    virtual ~LinePriceHost() = default;
    virtual LinePriceMode priceMode() const = 0;
    virtual void setPriceMode(LinePriceMode mode) = 0;
    virtual LinePriceMode modeFor(const LineDraft &line) const = 0;
    virtual void toggleLinePriceMode(LineDraft &line) = 0;
    virtual void touch() = 0;
    // The object that emits `priceModeChanged()` when the form's or a line's
    // mode changes: the cells rewrite themselves then, and only then.
    virtual QObject *priceModeNotifier() = 0;
};

// The model of one document editor. Widgets read it, edit its text fields and
// lines in place and call its operations; `changed` tells them to refresh.
class DocumentFormController : public QObject, public LinePriceHost
{
    Q_OBJECT
public:
    DocumentFormController(const DocumentTypeMeta &type, std::optional<qint64> documentId,
                           std::optional<qint64> duplicateOfId, QObject *parent = nullptr);
    ~DocumentFormController() override;

    const DocumentTypeMeta &type;
    const std::optional<qint64> documentId;
    const std::optional<qint64> duplicateOfId;

    // ---- State ---------------------------------------------------------------
    bool loading = true;
    std::optional<QString> loadError;
    bool saving = false;
    bool disposed = false;
    DocumentFormRefs refs;
    Json editMap = Json::object();
    bool readOnly = false;
    QString readOnlyReason;
    bool numberIsProvisional = false;
    std::optional<qint64> documentTypeId;
    std::optional<qint64> partyId;
    bool creditNote = false;
    FormTextField number, object, communication, communicationEdit, customerOrderReference, vatExemptionMention,
        notes, internalNote, conditions, recipientEmail, globalDiscount, distanceKm, exchangeRate;
    QString _loadedCommunication;
    QDateTime date;
    std::optional<QDateTime> dueDate;
    std::optional<QDateTime> invoicePeriodStart, invoicePeriodEnd;
    std::optional<QString> invoicePeriodCode;
    std::optional<int> paymentTermDays = 30;
    bool paymentTermEom = false;
    bool dueTermTouched = false;
    int _dueTermSeq = 0;
    QString currency = QStringLiteral("EUR");
    std::optional<QDateTime> exchangeRateDate;
    std::optional<qint64> languageId, bankAccountId, _loadedLanguageId, _loadedBankAccountId;
    std::optional<qint64> templateId, designId, defaultDesignId;
    bool designTouched = false;
    QList<BuilderDesignOption> designs;
    std::optional<qint64> purchaseCategoryId, parentDocumentId, vatReasonId, vatExemptionArticleId;
    QString _followedEmail;
    QStringList extraRecipients, _loadedRecipients;
    bool _recipientMigrated = false;
    std::optional<DocumentDeliveryOptions> delivery;
    int _deliverySeq = 0;
    std::optional<qint64> _deliveryPartyId;
    bool sendEmail = false, sendPeppol = false;
    std::optional<qint64> vehicleId;
    bool inRouteSheet = false;
    bool isRecurring = false;
    int recurringDayOfMonth = 1;
    QString recurringFrequency = QStringLiteral("monthly");
    std::optional<QDateTime> recurringEndDate, nextRecurringDate;
    LinePriceMode _priceMode = LinePriceMode::ht;
    Json reviewData = Json::object();
    QList<PartySuggestion> partySuggestions;
    std::optional<Json> snapshot;
    QList<LineDraft *> lines;
    bool advancedMode = false;
    bool globalDiscountInEur = false;
    bool dirty = false;
    bool draftRestored = false;
    bool _applying = false;
    QStringList recentAccountingCodes;
    QList<FormIssue> issues;
    bool showIssues = false;

    // Shared by every editor of the process.
    static std::optional<QString> conditionsKey;
    static std::optional<bool> deliveryOptionsAvailable;
    static void resetProcessWide();

    // ---- Loading ---------------------------------------------------------------
    QCoro::Task<void> load(Repositories *repos);
    void dispose();
    QString defaultConditions() const;
    std::optional<BuilderDesignOption> activeDesign() const;
    void selectDesign(std::optional<qint64> id);
    void selectTemplate(std::optional<qint64> id);
    QCoro::Task<void> refreshDesignOptions(std::optional<qint64> savedDesignId = std::nullopt);

    // ---- Party, VAT and terms ----------------------------------------------------
    std::optional<PartyOption> party() const { return refs.party(partyId); }
    void setParty(qint64 id);
    void updateParty(const PartyOption &option);
    void addParty(const PartyOption &option);
    bool partyHasPeppol() const;
    bool partyVatBlocked() const;
    bool isBlockedVatReason(std::optional<qint64> id) const;
    std::optional<VatReason> vatReason() const { return refs.vatReason(vatReasonId); }
    bool zeroVatRegime() const;
    std::optional<VatExemptionArticle> exemptionArticle() const { return refs.article(vatExemptionArticleId); }
    void setExemptionArticle(std::optional<qint64> id);
    void setExemptionMention(const QString &text);
    QList<int> paymentTermOptions() const;
    void setRecurring(bool on);
    // Purchases: the kind chosen, and whether the wording reads as a credit note.
    bool looksLikeCreditNote() const;
    void setCreditNote(bool value);
    QString legalMention() const;
    void setVatReason(std::optional<qint64> id, std::optional<qint64> articleId = std::nullopt,
                      std::optional<QString> mention = std::nullopt, bool notify = true);
    void setDate(const QDateTime &value);
    void setPaymentTerm(std::optional<int> days);
    void setDueDate(const std::optional<QDateTime> &value);
    void setCurrency(const QString &code);
    void setPurchaseCategory(std::optional<qint64> id);
    void setInvoicePeriod(const std::optional<QDateTime> &start, const std::optional<QDateTime> &end);
    void applyInvoicePeriodPreset(int preset); // InvoicePeriodPresets::Preset
    void setInvoicePeriodCode(const std::optional<QString> &code);
    static std::optional<int> _termFor(const QDateTime &issue, const std::optional<QDateTime> &due);

    // ---- Delivery and recipients ---------------------------------------------
    std::optional<QString> billingEmail() const;
    std::optional<QString> addRecipient(const QString &text);
    void removeRecipient(const QString &address);
    QStringList allRecipients() const;
    std::optional<QString> effectiveRecipientEmail() const;
    void setLanguage(std::optional<qint64> id);
    void setBankAccount(std::optional<qint64> id);
    std::optional<qint64> shopLanguageId() const;
    std::optional<qint64> _defaultBankAccountId() const;

    // ---- Lines -------------------------------------------------------------------
    double defaultTaxRate() const;
    LineDraft *addProductLine();
    LineDraft *addLine(LineKind kind, std::optional<int> at = std::nullopt);
    void pickProduct(LineDraft &line, const std::optional<Product> &product, const QString &freeText = {});
    void removeLine(LineDraft *line);
    void moveLine(int from, int to);
    void duplicateLine(LineDraft *line);
    void toggleAdvanced(LineDraft &line);
    void setLineTaxRate(LineDraft &line, double rate);
    // An error text when the typed discount is not a number (nothing changes then).
    std::optional<QString> applyGlobalDiscount();
    void resetConditions();
    void setAdvancedMode(bool on);
    FormTotals totals() const { return FormTotals::of(lines); }
    LinePriceMode priceMode() const override { return _priceMode; }
    void setPriceMode(LinePriceMode mode) override;
    LinePriceMode modeFor(const LineDraft &line) const override;
    void toggleLinePriceMode(LineDraft &line) override;
    void touch() override;
    QObject *priceModeNotifier() override { return this; }

    // ---- Validation and payload ------------------------------------------------
    QList<FormIssue> validate();
    std::optional<QString> issueFor(const QString &field, std::optional<qint64> lineUid = std::nullopt) const;
    std::optional<QString> communicationError() const;
    bool showsInvoicePeriod() const;
    bool showsCustomerOrderRef() const;
    bool showsVehicle() const;
    bool showsRecipientTags() const;
    bool currencyLocked() const;
    std::optional<QString> vatRegimeConflict() const;
    Json payload() const;
    void setSaving(bool value);
    QCoro::Task<void> afterSaved();

    // ---- Drafts --------------------------------------------------------------------
    Json toDraft() const;
    void _startAutosave();
    bool _restoreDraft(const Json &map);
    void _applyDraft(const Json &map, bool exact);
    void dismissDraftBanner();
    void discardDraft();

    // ---- Imported documents ----------------------------------------------------
    void applyOcr(const Json &reading);
    void snapshotNow() { snapshot = toDraft(); }
    void restore();
    QCoro::Task<void> loadReviewHints(Repositories *repos);
    void applyPartySuggestion(const PartySuggestion &suggestion, bool notify = true);
    void dismissPartySuggestions();
    static void _setAccounting(LineDraft &line, const Json &suggestion);

    // Time allowed to the delivery and design options at load, and on refresh.
    static constexpr std::chrono::milliseconds optionsTimeout{8000};
    static constexpr std::chrono::milliseconds designRefreshTimeout{10000};

signals:
    void changed();
    void priceModeChanged();

private:
    QCoro::Task<QString> _nextNumber(Repositories *repos);
    QCoro::Task<DocumentEditData> _editDataOffline(Repositories *repos, qint64 id);
    QCoro::Task<void> _loadDelivery(bool initial = false);
    QCoro::Task<void> _refreshDueTerm();
    QCoro::Task<void> _loadDesignOptions();
    QCoro::Task<void> _copyNumber(QCoro::Task<QString> pending);
    void _applyDefaults();
    void _applyEdit(const DocumentEditData &edit, bool copy);
    void _readDesignOptions(const std::optional<Json> &answer);
    void _clearLines();
    void _retire(LineDraft *line);
    void _disposeRetired();
    void _followPartyEmail();
    void _autosaveTick();
    LineDraft *_adopt(LineDraft *line, std::optional<int> at = std::nullopt);
    LineDraft *_newProductLine() const;
    Json _deliveryPayload() const;
    void _notify() { emit changed(); }

    Repositories *_repos = nullptr;
    std::unique_ptr<Timer> _autosaveTimer;
    std::unique_ptr<Timer> _retireTimer;
    std::vector<std::pair<qint64, QPointer<LineDraft>>> _retired;
};

} // namespace pv::documents
