#include "features/documents/show/document_show_controller.h"
#include "features/documents/show/show_icons.h"

#include "core/api/api_exception.h"
#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "core/session/app_session.h"
#include "data/repositories/customers_repository.h"
#include "data/repositories/documents_repository.h"
#include "data/repositories/repositories.h"
#include "data/repositories/suppliers_repository.h"
#include "features/common/documents/doc_context.h"
#include "features/documents/document_type_meta.h"
#include "features/documents/sending/reminder_form.h"
#include "features/documents/show/document_show_hooks.h"

#include <QTimer>
#include <QWidget>

namespace pv::documents {

namespace {


std::optional<qint64> numericId(const QString &text)
{
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

DocumentListOptions siblingQuery(const DocumentTypeMeta &type)
{
    DocumentListOptions options;
    options.withDocumentTypeId(type.id()).withLimit(si::kSiblingLimit);
    return options;
}

std::optional<qint64> shopOfSession(AppSession *session)
{
    if (!session)
        return std::nullopt;
    const Json &user = session->user();
    const auto it = user.is_object() ? user.find("shop_id") : user.end();
    if (it == user.end())
        return std::nullopt;
    if (it->is_number_integer())
        return it->get<qint64>();
    if (it->is_string())
        return numericId(QString::fromStdString(it->get<std::string>()));
    return std::nullopt;
}

// The drawer's true answer reloads the page silently, while it is still there.
QCoro::Task<void> reviewThenReload(QPointer<DocumentShowController> page, QCoro::Task<bool> drawer)
{
    const bool saved = co_await std::move(drawer);
    if (page && saved)
        page->changed();
}

} // namespace

DocumentShowController::DocumentShowController(DocumentShowInputs inputs, Repositories &repos, QWidget *context,
                                               QObject *parent)
    : QObject(parent), _inputs(std::move(inputs)), _repos(repos), _context(context)
{
    if (!_inputs.type)
        _inputs.type = &DocumentTypeMeta::invoices();
}

void DocumentShowController::start() { detach(load(false), QStringLiteral("document page load")); }

void DocumentShowController::setInputs(DocumentShowInputs inputs)
{
    if (!inputs.type)
        inputs.type = &DocumentTypeMeta::invoices();
    const bool same = inputs.id == _inputs.id && inputs.type->slug() == _inputs.type->slug();
    const DocumentShowInputs old = _inputs;
    _inputs = std::move(inputs);
    if (same) {
        if (!old.openReminder && _inputs.openReminder) {
            _reminderDone = false;
            maybeOpenReminder();
        } else if (!old.openReview && _inputs.openReview) {
            _reviewDone = false;
            maybeOpenReview();
        }
        return;
    }
    _reminderDone = false;
    detach(load(false), QStringLiteral("document page load"));
}

void DocumentShowController::changed() { detach(load(true), QStringLiteral("document page reload")); }

DocumentActionTarget DocumentShowController::target() const
{
    if (!_detail)
        return {};
    return DocumentActionTarget::fromDetail(*_detail, *_inputs.type, _shopId);
}

QCoro::Task<void> DocumentShowController::load(bool silent)
{
    QPointer<DocumentShowController> self(this);
    const quint64 generation = ++_started;
    if (!silent) {
        _loading = true;
        _error.reset();
        emit stateChanged();
    }
    const DocumentTypeMeta *type = _inputs.type;
    const QString wanted = _inputs.id;
    std::exception_ptr failure;
    try {
        std::optional<QList<DocumentSummary>> rows;
        std::optional<qint64> id = numericId(wanted);
        if (!id) {
            auto listing = _repos.documents->list(siblingQuery(*type));
            Paginated<DocumentSummary> page = co_await std::move(listing);
            if (!self)
                co_return;
            // The last row carrying the token wins.
            for (const DocumentSummary &row : page.items)
                if (row.token && *row.token == wanted)
                    id = row.id;
            if (!id)
                throw ApiException(404, QStringLiteral("Document introuvable."));
            rows = std::move(page.items);
        }
        auto showing = _repos.documents->show(*id);
        DocumentDetail detail = co_await std::move(showing);
        if (!self || generation < _shown)
            co_return;
        _shown = generation;
        _detail = detail;
        _loading = false;
        _error.reset();
        emit stateChanged();
        detach(loadAux(std::move(detail), std::move(rows), generation), QStringLiteral("document page siblings"));
        maybeOpenReminder();
        maybeOpenReview();
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || generation < _shown)
        co_return;
    _shown = generation;
    fail(failure);
}

void DocumentShowController::fail(std::exception_ptr error)
{
    _loading = false;
    _error = pv::tr(QString::fromUtf8("Impossible de charger le document."));
    bool expired = false;
    try {
        std::rethrow_exception(error);
    } catch (const ApiException &e) {
        // The server's own message, shown as it stands.
        _error = e.message();
        expired = e.statusCode() == 401;
    } catch (...) {
    }
    emit stateChanged();
    if (expired && _context)
        if (AppSession *session = sessionOf(_context))
            detach(session->expire(), QStringLiteral("session expiry"));
}

QCoro::Task<void> DocumentShowController::loadAux(DocumentDetail detail, std::optional<QList<DocumentSummary>> rows,
                                                  quint64 generation)
{
    QPointer<DocumentShowController> self(this);
    const DocumentTypeMeta *type = _inputs.type;
    try {
        if (!rows) {
            auto listing = _repos.documents->list(siblingQuery(*type));
            Paginated<DocumentSummary> page = co_await std::move(listing);
            rows = std::move(page.items);
        }
        if (!self)
            co_return;
        if (generation >= _auxShown) {
            _auxShown = generation;
            std::optional<qint64> shop;
            for (const DocumentSummary &row : *rows)
                if (row.id == detail.id && row.shopId)
                    shop = row.shopId;
            _siblings = *rows;
            _shopId = shop ? shop : shopOfSession(_context ? sessionOf(_context) : nullptr);
            emit auxChanged();
        }
    } catch (...) {
        // The page works without siblings.
    }
    if (!self)
        co_return;
    try {
        if (detail.customer && detail.customer->id > 0) {
            auto reading = _repos.customers->show(detail.customer->id);
            Customer customer = co_await std::move(reading);
            if (!self || generation < _auxShown)
                co_return;
            _partySince = customer.createdAt;
            _customer = std::move(customer);
            emit auxChanged();
        } else if (detail.supplier && detail.supplier->id > 0) {
            auto reading = _repos.suppliers->show(detail.supplier->id);
            Supplier supplier = co_await std::move(reading);
            if (!self || generation < _auxShown)
                co_return;
            _partySince = supplier.createdAt;
            _supplier = std::move(supplier);
            emit auxChanged();
        }
    } catch (...) {
        // Party data only adds details; the document stands without it.
    }
}

void DocumentShowController::maybeOpenReminder()
{
    if (!_inputs.openReminder || _reminderDone || !_detail)
        return;
    // Marked before the tests, so that a refused document is not tested again by later reloads.
    _reminderDone = true;
    if (_inputs.type->flow() != u"exit" || _inputs.type->id() == si::kPurchases)
        return;
    const DocumentActionTarget t = target();
    if (!t.overdue())
        return;
    QPointer<DocumentShowController> self(this);
    QTimer::singleShot(0, this, [self, t] {
        if (!self || !self->_context)
            return;
        QWidget *context = self->_context;
        if (DocumentShowHooks::sendReminder)
            detach(DocumentShowHooks::sendReminder(context, t), QStringLiteral("payment reminder"));
        else
            detach(sendDocumentReminder(context, t), QStringLiteral("payment reminder"));
    });
}

void DocumentShowController::maybeOpenReview()
{
    if (!_inputs.openReview || _reviewDone || !_detail)
        return;
    _reviewDone = true;
    QPointer<DocumentShowController> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->openReview();
    });
}

void DocumentShowController::openReview()
{
    if (!_detail || !_context || !DocumentShowHooks::openReviewDrawer)
        return;
    detach(reviewThenReload(QPointer<DocumentShowController>(this),
                            DocumentShowHooks::openReviewDrawer(_detail->id, _context)),
           QStringLiteral("review drawer"));
}

} // namespace pv::documents
