#include "features/catalog/product_form/product_form_controller.h"

#include "core/api/api_exception.h"
#include "core/i18n/pv_i18n.h"
#include "core/json/json_helpers.h"
#include "data/repositories/documents_repository.h"
#include "data/repositories/offline_writes.h"
#include "data/repositories/products_repository.h"
#include "features/catalog/catalog_errors.h"
#include "data/repositories/repositories.h"

#include <QPointer>

namespace pv::catalog {

namespace {

QString serverErrorText(const ApiException &e)
{
    return catalogFailure(std::make_exception_ptr(e)).message;
}

} // namespace

ProductFormController::ProductFormController(std::optional<qint64> productId, QObject *parent)
    : QObject(parent), _state(new ProductFormState(productId, this))
{
}

QCoro::Task<void> ProductFormController::loadAccountingCodes(Repositories *repos)
{
    QPointer<ProductFormController> alive(this);
    if (_state->accountingCodes)
        co_return;
    try {
        auto pending = repos->products->accountingCodes(_state->shopId());
        QList<NamedId> codes = co_await std::move(pending);
        if (alive) {
            _state->accountingCodes = std::move(codes);
            emit _state->changed();
        }
    } catch (...) {
        // The section keeps waiting; the product keeps its saved account.
    }
}

QCoro::Task<void> ProductFormController::loadUnits(Repositories *repos)
{
    QPointer<ProductFormController> alive(this);
    if (_state->units)
        co_return;
    try {
        auto pending = repos->documents->lineAttributes();
        QList<DocumentLineAttribute> units = co_await std::move(pending);
        if (alive) {
            _state->units = std::move(units);
            emit _state->changed();
        }
    } catch (...) {
        // Only the fixed "Pièce" entry is offered; the saved unit stays shown by its label.
    }
}

QCoro::Task<void> ProductFormController::load(Repositories *repos)
{
    QPointer<ProductFormController> alive(this);
    ProductFormState &s = *_state;
    s.loading = true;
    s.loadError.reset();
    emit s.changed();
    std::optional<CatalogFailure> failure;
    try {
        if (!s.productId) {
            ProductFormMeta meta = co_await repos->products->fullMeta(s.defaultShopId);
            if (!alive)
                co_return;
            s.meta = std::move(meta);
            s.fillDefaults();
        } else {
            ProductFullBundle bundle = co_await repos->products->full(*s.productId);
            if (!alive)
                co_return;
            s.meta = std::move(bundle.meta);
            s.fill(bundle.product);
        }
    } catch (...) {
        failure = catalogFailure(std::current_exception());
    }
    if (!alive)
        co_return;
    s.loading = false;
    s.sessionExpired = failure && failure->sessionExpired;
    if (failure && !failure->sessionExpired)
        s.loadError = failure->message;
    emit s.changed();
}

QCoro::Task<std::optional<qint64>> ProductFormController::resolveIntrastat(Repositories *repos, QString *warning)
{
    const ProductFormState &s = *_state;
    std::optional<qint64> loadedId = s.product ? s.product->intrastatCodeId : std::nullopt;
    if (!s.fullMode || !s.online())
        co_return loadedId;
    const QString code = s.text(PF::intrastat).trimmed();
    if (code.isEmpty())
        co_return std::nullopt;
    if (code == (s.product ? s.product->intrastatCode.value_or(QString()) : QString()))
        co_return loadedId;
    const QList<NamedId> found = co_await repos->products->intrastatCodes(code);
    for (const NamedId &row : found)
        if (row.code.value_or(row.name) == code)
            co_return row.id;
    if (!found.isEmpty())
        co_return found.front().id;
    *warning = pv::tr(QStringLiteral("Code intrastat « {code} » inconnu : ignoré."), {{QStringLiteral("code"), code}});
    co_return std::nullopt;
}

QCoro::Task<ProductSaveOutcome> ProductFormController::save(Repositories *repos)
{
    QPointer<ProductFormController> alive(this);
    ProductFormState &s = *_state;
    ProductSaveOutcome outcome;
    if (s.saving || s.loading) {
        outcome.kind = ProductSaveOutcome::Kind::invalid;
        co_return outcome;
    }
    const ProductFormCheck check = s.validate();
    if (!check.ok()) {
        outcome.kind = ProductSaveOutcome::Kind::invalid;
        outcome.message = check.message;
        co_return outcome;
    }
    s.saving = true;
    emit s.changed();
    try {
        if (OfflineWrites::maybe()) {
            ApiAck ack;
            if (s.productId)
                ack = co_await repos->products->update(*s.productId, s.offlinePayload());
            else
                ack = co_await repos->products->create(s.offlinePayload());
            outcome.kind = ProductSaveOutcome::Kind::savedOffline;
            outcome.message = ack.message.isEmpty()
                                  ? pv::tr(QStringLiteral("Enregistré hors ligne : sera envoyé à la reconnexion (champs essentiels)."))
                                  : ack.message;
            co_return outcome;
        }
        const std::optional<qint64> intrastat = co_await resolveIntrastat(repos, &outcome.warning);
        if (!alive)
            co_return outcome;
        const Json body = s.fullMode ? s.fullPayload(intrastat) : s.simplePayload();
        ApiAck ack;
        if (s.productId)
            ack = co_await repos->products->updateFull(*s.productId, body);
        else
            ack = co_await repos->products->createFull(body);
        if (!alive)
            co_return outcome;
        if (!ack.success) {
            s.saving = false;
            emit s.changed();
            outcome.kind = ProductSaveOutcome::Kind::refused;
            outcome.message = ack.message.isEmpty() ? pv::tr(QStringLiteral("Enregistrement refusé.")) : ack.message;
            co_return outcome;
        }
        outcome.id = ack.id() ? ack.id() : s.productId;
        if (outcome.id) {
            const bool imagesOk = co_await syncImages(repos, *outcome.id);
            outcome.imagesFailed = !imagesOk;
        }
        if (!alive)
            co_return outcome;
        outcome.kind = ProductSaveOutcome::Kind::saved;
        outcome.message = s.productId ? pv::tr(QStringLiteral("Produit mis à jour.")) : pv::tr(QStringLiteral("Produit créé avec succès."));
        co_return outcome;
    } catch (const ApiException &e) {
        const Json body = e.body().value_or(Json::object());
        const Json &success = field(body, "success");
        if (success.is_boolean() && !success.get<bool>()) {
            // The server read the product and refused it: its own words, else ours.
            outcome.kind = ProductSaveOutcome::Kind::refused;
            const QString said = asText(field(body, "message")).trimmed();
            outcome.message = said.isEmpty() ? pv::tr(QStringLiteral("Enregistrement refusé.")) : said;
        } else {
            outcome.kind = e.statusCode() == 401 ? ProductSaveOutcome::Kind::expired : ProductSaveOutcome::Kind::failed;
            outcome.message = e.statusCode() == 401 ? QString() : serverErrorText(e);
        }
    } catch (...) {
        outcome.kind = ProductSaveOutcome::Kind::failed;
        outcome.message = pv::tr(QStringLiteral("Connexion impossible. Vérifiez votre réseau."));
    }
    if (alive) {
        s.saving = false;
        emit s.changed();
    }
    co_return outcome;
}

QCoro::Task<bool> ProductFormController::syncImages(Repositories *repos, qint64 id)
{
    QPointer<ProductFormController> alive(this);
    // What the form holds is read once: the page may close while the requests run.
    const QList<ProductImageInfo> images = _state->images;
    const QList<qint64> initial = _state->initialImageIds;
    QList<PendingProductImage> uploads = _state->pendingImages;
    const std::optional<int> pendingPrimary = _state->pendingPrimaryIndex;
    const std::optional<qint64> primaryId = _state->primaryImageId;
    const bool existing = _state->productId.has_value();
    bool ok = true;
    QList<qint64> kept;
    for (const ProductImageInfo &image : images)
        kept.append(image.id);
    for (qint64 imageId : initial) {
        if (kept.contains(imageId))
            continue;
        try {
            co_await repos->products->deleteImage(id, imageId);
        } catch (...) {
            ok = false;
        }
    }
    if (uploads.isEmpty() || !alive)
        co_return ok;
    if (pendingPrimary && *pendingPrimary < uploads.size())
        uploads.move(*pendingPrimary, 0);
    QList<ApiUploadFile> files;
    for (const PendingProductImage &image : uploads)
        files.append(ApiUploadFile{image.bytes, image.fileName, std::nullopt});
    const bool setDefault = pendingPrimary.has_value() || images.isEmpty();
    try {
        const QList<ProductImageInfo> answered = co_await repos->products->uploadImages(id, files, setDefault);
        if (existing && !images.isEmpty()) {
            QList<ProductImageInfo> order = images;
            std::optional<qint64> primary = pendingPrimary ? std::nullopt : primaryId;
            bool firstNew = true;
            for (const ProductImageInfo &image : answered) {
                if (kept.contains(image.id))
                    continue;
                order.append(image);
                if (pendingPrimary && firstNew)
                    primary = image.id;
                firstNew = false;
            }
            co_await repos->products->orderImages(id, order, primary);
        }
    } catch (...) {
        ok = false;
    }
    co_return ok;
}

} // namespace pv::catalog
