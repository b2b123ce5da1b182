#include "features/documents/form/document_form_controller.h"

#include "core/api/api_exception.h"
#include "core/async/detach.h"
#include "core/clock.h"
#include "core/i18n/pv_i18n.h"
#include "core/json/json_helpers.h"
#include "data/models/json_writers.h"
#include "data/repositories/documents_repository.h"
#include "data/repositories/repositories.h"
#include "features/documents/document_type_meta.h"
#include "features/documents/form/document_draft_store.h"
#include "offline/queue/offline_queue.h"
#include "offline/writes/offline_device_writer.h"

#include <algorithm>

namespace pv::documents {

std::optional<QString> DocumentFormController::conditionsKey;
std::optional<bool> DocumentFormController::deliveryOptionsAvailable;

void DocumentFormController::resetProcessWide()
{
    conditionsKey.reset();
    deliveryOptionsAvailable.reset();
}

DocumentFormController::DocumentFormController(const DocumentTypeMeta &typeMeta, std::optional<qint64> documentIdValue,
                                               std::optional<qint64> duplicateOfIdValue, QObject *parent)
    : QObject(parent), type(typeMeta), documentId(documentIdValue), duplicateOfId(duplicateOfIdValue),
      date(Clock::instance().now().toLocalTime())
{
}

DocumentFormController::~DocumentFormController()
{
    if (!disposed)
        dispose();
}

QCoro::Task<QString> DocumentFormController::_nextNumber(Repositories *repos)
{
    // Offline, the number is the queue's next provisional one; the server
    // gives the definitive number when the document is committed.
    if (isAppOffline()) {
        const std::optional<OfflineWriteContext> offline = OfflineDeviceWriter::installedContext();
        if (offline && offline->queue) {
            numberIsProvisional = true;
            QPointer<OfflineQueue> queue = offline->queue;
            const QString typeId = QString::number(documentTypeId.value_or(type.id()));
            try {
                co_return co_await queue->provisionalNumber(typeId);
            } catch (...) {
                co_return QString();
            }
        }
    }
    numberIsProvisional = false;
    try {
        co_return co_await repos->documents->nextNumber(type.id());
    } catch (...) {
        co_return QString();
    }
}

QCoro::Task<void> DocumentFormController::load(Repositories *repos)
{
    QPointer<DocumentFormController> self(this);
    _repos = repos;
    loading = true;
    loadError.reset();
    _notify();
    documentTypeId = type.id();
    try {
        // Preferences, the edit data or the number, and every reference
        // request start here, each with its own fallback, before any wait.
        const bool advanced = DocumentDraftStore::advancedMode();
        const QStringList recent = DocumentDraftStore::recentAccountingCodes();
        const bool ttc = DocumentDraftStore::priceModeTtc();
        const std::optional<qint64> source = documentId ? documentId : duplicateOfId;
        std::optional<QCoro::Task<DocumentEditData>> edit;
        std::optional<QCoro::Task<QString>> nextNumber;
        if (source && *source < 0)
            edit.emplace(_editDataOffline(repos, *source));
        else if (source)
            edit.emplace(repos->documents->editData(*source));
        else
            nextNumber.emplace(_nextNumber(repos));
        auto pendingRefs = DocumentFormRefs::load(repos, &type);

        DocumentFormRefs loaded = co_await std::move(pendingRefs);
        if (!self || disposed)
            co_return;
        refs = std::move(loaded);
        for (const DocumentType &t : refs.documentTypes)
            if (t.slug == type.slug())
                documentTypeId = t.id;
        advancedMode = advanced;
        recentAccountingCodes = recent;
        _priceMode = ttc ? LinePriceMode::ttc : LinePriceMode::ht;

        _applying = true;
        _clearLines();
        if (!source) {
            const QString numberText = co_await std::move(*nextNumber);
            if (!self || disposed)
                co_return;
            number.setText(numberText);
            _applyDefaults();
            auto deliveryTask = _loadDelivery(true);
            auto designTask = _loadDesignOptions();
            co_await std::move(deliveryTask);
            co_await std::move(designTask);
            if (!self || disposed)
                co_return;
            const std::optional<Json> draft = DocumentDraftStore::loadDraft(type.slug());
            if (draft && _restoreDraft(*draft)) {
                draftRestored = true;
                dueTermTouched = true;
                if (partyId) {
                    co_await _loadDelivery(false);
                    if (!self || disposed)
                        co_return;
                }
            }
        } else {
            const DocumentEditData data = co_await std::move(*edit);
            if (!self || disposed)
                co_return;
            _applyEdit(data, !documentId);
        }
        _applying = false;
        dirty = false;
        snapshot = toDraft();
        loading = false;
        _startAutosave();
        if (!documentId && !draftRestored)
            detach(_refreshDueTerm(), QStringLiteral("document form due term"));
        _notify();
    } catch (const ApiException &e) {
        if (!self)
            throw;
        _applying = false;
        loading = false;
        loadError = e.message();
        _notify();
        throw;
    } catch (...) {
        if (!self)
            throw;
        _applying = false;
        loading = false;
        loadError = pv::tr(QStringLiteral("Impossible de charger le formulaire."));
        _notify();
        throw;
    }
}

void DocumentFormController::_applyDefaults()
{
    dueDate = QDateTime(date.date().addDays(30), date.time());
    paymentTermDays = 30;
    templateId = refs.selectedTemplateId;
    std::optional<qint64> bank;
    for (const ShopBankAccount &account : refs.bankAccounts)
        if (account.isDefault)
            bank = account.id;
    if (!bank && !refs.bankAccounts.isEmpty())
        bank = refs.bankAccounts.first().id;
    bankAccountId = bank;
    if (const auto normal = refs.normalVatReason())
        vatReasonId = normal->id;
    else
        vatReasonId.reset();
    const QString footer = defaultConditions();
    if (!footer.isEmpty())
        conditions.setText(footer);
    if (lines.isEmpty())
        addProductLine();
}

QString DocumentFormController::defaultConditions() const
{
    const auto setting = refs.settingFor(documentTypeId);
    if (!setting || !setting->footerContent)
        return {};
    return conditionsPlainText(*setting->footerContent);
}

QCoro::Task<void> DocumentFormController::_loadDesignOptions()
{
    if (type.id() == 7 || !_repos)
        co_return;
    QPointer<DocumentFormController> self(this);
    try {
        auto answer = co_await _repos->documents->builderDesignOptions(type.slug(), optionsTimeout);
        if (!self || disposed)
            co_return;
        _readDesignOptions(answer);
    } catch (...) {
    }
}

QCoro::Task<void> DocumentFormController::refreshDesignOptions(std::optional<qint64> savedDesignId)
{
    if (type.id() == 7 || !_repos)
        co_return;
    QPointer<DocumentFormController> self(this);
    try {
        auto answer = co_await _repos->documents->builderDesignOptions(type.slug(), designRefreshTimeout);
        if (!self || disposed)
            co_return;
        _readDesignOptions(answer);
    } catch (...) {
    }
    if (!self || disposed)
        co_return;
    const bool known = savedDesignId && std::any_of(designs.cbegin(), designs.cend(), [&](const BuilderDesignOption &d) {
                           return d.id == *savedDesignId;
                       });
    if (known)
        selectDesign(savedDesignId);
    else
        touch();
}

void DocumentFormController::_readDesignOptions(const std::optional<Json> &answer)
{
    if (!answer)
        return;
    designs.clear();
    for (const Json &entry : asMapList(field(*answer, "designs")))
        designs << BuilderDesignOption::fromJson(entry);
    defaultDesignId = asIntOrNull(field(*answer, "default_design_id"));
}

std::optional<BuilderDesignOption> DocumentFormController::activeDesign() const
{
    std::optional<qint64> id = designId;
    if (!id && !designTouched)
        id = defaultDesignId;
    for (const BuilderDesignOption &d : designs)
        if (id && d.id == *id)
            return d;
    return std::nullopt;
}

void DocumentFormController::selectDesign(std::optional<qint64> id)
{
    designId = id;
    designTouched = true;
    touch();
}

void DocumentFormController::selectTemplate(std::optional<qint64> id)
{
    templateId = id;
    if (designId || !designs.isEmpty()) {
        designId.reset();
        designTouched = true;
    }
    touch();
}

void DocumentFormController::touch()
{
    if (!_applying)
        dirty = true;
    _notify();
}

void DocumentFormController::_clearLines()
{
    const QList<LineDraft *> old = lines;
    lines.clear();
    for (LineDraft *line : old)
        _retire(line);
}

// Views still bound to a line that left the form must not see it disposed
// during their rebuild: it goes 400 ms later, on the injectable clock.
void DocumentFormController::_retire(LineDraft *line)
{
    const qint64 due = Clock::instance().nowMs() + 400;
    _retired.emplace_back(due, line);
    if (!_retireTimer) {
        _retireTimer = Clock::instance().createTimer();
        _retireTimer->setSingleShot(true);
        connect(_retireTimer.get(), &Timer::timeout, this, &DocumentFormController::_disposeRetired);
    }
    if (!_retireTimer->isActive())
        _retireTimer->start(std::chrono::milliseconds(400));
}

void DocumentFormController::_disposeRetired()
{
    const qint64 now = Clock::instance().nowMs();
    std::vector<std::pair<qint64, QPointer<LineDraft>>> waiting;
    for (auto &[due, line] : _retired) {
        if (due > now) {
            waiting.emplace_back(due, line);
        } else if (line) {
            line->dispose();
            delete line.data();
        }
    }
    _retired = std::move(waiting);
    if (!_retired.empty())
        _retireTimer->start(std::chrono::milliseconds(std::max<qint64>(1, _retired.front().first - now)));
}

void DocumentFormController::setPriceMode(LinePriceMode mode)
{
    _priceMode = mode;
    for (LineDraft *line : lines)
        line->priceModeOverride.reset();
    DocumentDraftStore::setPriceModeTtc(mode == LinePriceMode::ttc);
    emit priceModeChanged();
    touch();
}

LinePriceMode DocumentFormController::modeFor(const LineDraft &line) const
{
    return line.priceModeOverride.value_or(_priceMode);
}

void DocumentFormController::toggleLinePriceMode(LineDraft &line)
{
    const LinePriceMode next = modeFor(line) == LinePriceMode::ht ? LinePriceMode::ttc : LinePriceMode::ht;
    line.priceModeOverride = next == _priceMode ? std::nullopt : std::optional<LinePriceMode>(next);
    emit priceModeChanged();
    touch();
}

void DocumentFormController::setSaving(bool value)
{
    saving = value;
    _notify();
}

QCoro::Task<void> DocumentFormController::afterSaved()
{
    if (_autosaveTimer)
        _autosaveTimer->stop();
    DocumentDraftStore::clearDraft(type.slug());
    QStringList codes;
    for (const LineDraft *line : lines)
        codes << line->accountingCode.text().trimmed();
    DocumentDraftStore::rememberAccountingCodes(codes);
    co_return;
}

void DocumentFormController::_startAutosave()
{
    if (documentId || disposed)
        return; // only documents the server does not know yet have drafts
    if (!_autosaveTimer) {
        _autosaveTimer = Clock::instance().createTimer();
        connect(_autosaveTimer.get(), &Timer::timeout, this, &DocumentFormController::_autosaveTick);
    }
    _autosaveTimer->start(std::chrono::seconds(10));
}

void DocumentFormController::_autosaveTick()
{
    if (disposed || !dirty || saving)
        return;
    DocumentDraftStore::saveDraft(type.slug(), toDraft());
    dirty = false;
}

void DocumentFormController::dispose()
{
    disposed = true;
    if (_autosaveTimer)
        _autosaveTimer->stop();
    for (FormTextField *field : {&number, &object, &communication, &communicationEdit, &customerOrderReference,
                                 &vatExemptionMention, &notes, &internalNote, &conditions, &recipientEmail,
                                 &globalDiscount, &distanceKm, &exchangeRate})
        field->disconnect();
    for (LineDraft *line : lines)
        line->dispose();
    // Views of a closed page hear nothing more.
    disconnect(this, &DocumentFormController::changed, nullptr, nullptr);
    disconnect(this, &DocumentFormController::priceModeChanged, nullptr, nullptr);
}

Json DocumentFormController::toDraft() const
{
    const auto dateOrNull = [](const std::optional<QDateTime> &d) { return apiDateOrNull(d); };
    Json map = Json::object();
    map["saved_at"] = isoDateTime(Clock::instance().now().toLocalTime()).toStdString();
    map["party_id"] = jsonOrNull(partyId);
    map["number"] = number.text().toStdString();
    map["object"] = object.text().toStdString();
    map["date"] = apiDate(date).toStdString();
    map["due_date"] = dateOrNull(dueDate);
    map["invoice_period_start"] = dateOrNull(invoicePeriodStart);
    map["invoice_period_end"] = dateOrNull(invoicePeriodEnd);
    map["invoice_period_code"] = jsonOrNull(invoicePeriodCode);
    map["customer_order_reference"] = customerOrderReference.text().toStdString();
    map["payment_term_days"] = paymentTermDays ? Json(*paymentTermDays) : Json(nullptr);
    map["payment_term_eom"] = paymentTermEom;
    map["currency"] = currency.toStdString();
    map["language_id"] = jsonOrNull(languageId);
    map["template_id"] = jsonOrNull(templateId);
    map["design_id"] = jsonOrNull(designId);
    map["design_touched"] = designTouched;
    map["bank_account_id"] = jsonOrNull(bankAccountId);
    map["recipient_email"] = recipientEmail.text().toStdString();
    map["purchase_category_id"] = jsonOrNull(purchaseCategoryId);
    map["vat_reason_id"] = jsonOrNull(vatReasonId);
    map["vat_exemption_article_id"] = jsonOrNull(vatExemptionArticleId);
    map["vat_exemption_mention"] = vatExemptionMention.text().toStdString();
    map["send_email"] = sendEmail;
    map["send_peppol"] = sendPeppol;
    map["notes"] = notes.text().toStdString();
    map["internal_note"] = internalNote.text().toStdString();
    map["conditions"] = conditions.text().toStdString();
    map["communication"] = communication.text().toStdString();
    map["communication_edit"] = communicationEdit.text().toStdString();
    map["extra_recipients"] = jsonStringList(extraRecipients);
    map["parent_document_id"] = jsonOrNull(parentDocumentId);
    map["vehicle_id"] = jsonOrNull(vehicleId);
    map["in_route_sheet"] = inRouteSheet;
    map["distance_km"] = distanceKm.text().toStdString();
    map["exchange_rate"] = exchangeRate.text().toStdString();
    map["exchange_rate_date"] = dateOrNull(exchangeRateDate);
    map["is_recurring"] = isRecurring;
    map["recurring_day_of_month"] = recurringDayOfMonth;
    map["recurring_frequency"] = recurringFrequency.toStdString();
    map["recurring_end_date"] = dateOrNull(recurringEndDate);
    Json draftLines = Json::array();
    for (const LineDraft *line : lines)
        draftLines.push_back(line->toDraft());
    map["lines"] = std::move(draftLines);
    map["credit_note"] = creditNote;
    return map;
}

} // namespace pv::documents
