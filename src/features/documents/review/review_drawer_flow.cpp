// What the review drawer does: loading, the queue, turns, validation, closing.
#include "features/documents/review/document_review_drawer.h"

#include "core/api/api_exception.h"
#include "core/async/detach.h"
#include "core/clock.h"
#include "core/i18n/pv_i18n.h"
#include "core/json/json_helpers.h"
#include "core/links/url_launcher.h"
#include "data/repositories/documents_repository.h"
#include "data/repositories/repositories.h"
#include "features/common/documents/doc_context.h"
#include "features/documents/document_type_meta.h"
#include "features/documents/form/bank_payment_card.h"
#include "features/documents/form/document_form_controller.h"
#include "features/documents/form/document_form_page.h"
#include "features/documents/review/review_rules.h"
#include "features/documents/review/review_style.h"
#include "features/documents/viewer/pdf_zoom_state.h"
#include "theme/pv_breakpoint.h"
#include "theme/pv_media.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/badge.h"
#include "ui/components/button.h"
#include "ui/components/full_window_modal.h"
#include "ui/components/icon.h"
#include "ui/components/label.h"
#include "ui/components/modal.h"
#include "ui/components/motion.h"
#include "ui/components/overlay_host.h"
#include "ui/components/tabs.h"
#include "ui/components/toast.h"
#include "ui/navigation/content_navigator.h"

#include <QEasingCurve>
#include <QGraphicsEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace pv::documents {

using namespace review;
using namespace std::chrono_literals;

bool DocumentReviewDrawer::editorDirty() const
{
    if (!_form)
        return false;
    const DocumentFormController &c = _form->controller();
    if (!c.dirty || c.loading)
        return false;
    return !c.snapshot || c.toDraft() != *c.snapshot;
}

QCoro::Task<void> DocumentReviewDrawer::load()
{
    QPointer<DocumentReviewDrawer> self(this);
    const qint64 id = _preview.documentId;
    bool reviewed = false;
    try {
        auto asking = _repos.documents->reviewData(id);
        const Json data = co_await std::move(asking);
        if (!self || _preview.documentId != id)
            co_return;
        _preview.sourceFile = asMapOrNull(field(data, "file"));
        _preview.fileUrl = _preview.sourceFile
                               ? PvMedia::resolveOrNull(asTextOrNull(field(*_preview.sourceFile, "url")))
                               : std::nullopt;
        _docNumber = asText(field(data, "document_number"));
        _sourceLabel = asTextOrNull(field(data, "source"));
        _awaitingReview = data.is_object() && data.contains("needs_review") ? asBool(field(data, "needs_review")) : true;
        _customerParty = asText(field(data, "party_kind")) == u"customer";
        _preview.loading = false;
        reviewed = true;
    } catch (...) {
        if (!self || _preview.documentId != id)
            co_return;
    }
    if (!reviewed) {
        // Without review data the document's own file stands in, not rotatable.
        try {
            auto showing = _repos.documents->show(id);
            const DocumentDetail detail = co_await std::move(showing);
            if (!self || _preview.documentId != id)
                co_return;
            std::optional<QString> url = detail.preferredFileUrl;
            if (!url)
                url = detail.files.viewUrl ? detail.files.viewUrl : detail.files.originalUrl;
            _preview.fileUrl = PvMedia::resolveOrNull(url);
            _preview.sourceFile = _preview.fileUrl ? std::optional<Json>(Json{{"url", _preview.fileUrl->toStdString()},
                                                                             {"name", detail.documentNumber.toStdString()},
                                                                             {"rotatable", false}})
                                                   : std::nullopt;
            _docNumber = detail.documentNumber;
            _preview.loading = false;
        } catch (...) {
            if (!self || _preview.documentId != id)
                co_return;
            _preview.loading = false;
            reportError(this, std::current_exception());
        }
    }
    refresh();
    if (!_quickEdit) {
        auto queueing = loadQueue();
        co_await std::move(queueing);
    }
}

QCoro::Task<void> DocumentReviewDrawer::loadQueue()
{
    QPointer<DocumentReviewDrawer> self(this);
    const qint64 id = _preview.documentId;
    try {
        auto asking = _repos.documents->reviewQueue(id);
        const Json answer = co_await std::move(asking);
        // An answer for a document no longer shown is dropped.
        if (!self || _preview.documentId != id)
            co_return;
        _queue = asMap(answer);
        refresh();
    } catch (...) {
    }
}

QCoro::Task<bool> DocumentReviewDrawer::saveRotation(bool reread)
{
    const std::map<int, int> turns = _zoom->rotations;
    if (turns.empty() || !_preview.sourceFile)
        co_return true;
    if (_preview.rotating)
        co_return false;
    QPointer<DocumentReviewDrawer> self(this);
    const qint64 id = _preview.documentId;
    _preview.rotating = true;
    refresh();
    std::vector<std::pair<qint64, int>> rotations(turns.begin(), turns.end());
    try {
        auto posting = _repos.documents->reviewRotate(id, asIntOrNull(field(*_preview.sourceFile, "id")), reread,
                                                      std::move(rotations));
        const Json answer = co_await std::move(posting);
        if (!self)
            co_return false;
        if (answer.contains("success") && !asBool(field(answer, "success")))
            throw ApiException(422, asTextOrNull(field(answer, "message"))
                                        .value_or(pv::tr(QStringLiteral("Erreur rotation"))));
        const QString url = asText(field(answer, "url"));
        if (!url.isEmpty() && _preview.documentId == id) {
            (*_preview.sourceFile)["url"] = url.toStdString();
            _preview.fileUrl = PvMedia::resolveOrNull(url);
        }
        ++_preview.fileRevision;
        _preview.reread = false;
        _zoom->rotations.clear();
        _zoom->fit = PdfFitMode::width;
        _changed = true;
        _preview.rotating = false;
        refresh();
        _zoom->notify();
        if (const auto ocr = asMapOrNull(field(answer, "ocr"))) {
            if (_form)
                _form->controller().applyOcr(*ocr);
            PvToast::show(this, pv::tr(QStringLiteral(
                                    "✓ Orientation enregistrée et document relu : vérifiez les données puis enregistrez.")));
        } else {
            PvToast::show(this, pv::tr(QStringLiteral("✓ Orientation enregistrée : le fichier est corrigé partout.")));
        }
        if (const auto warning = asTextOrNull(field(answer, "ocr_error")))
            PvToast::show(this, *warning, PvToastOptions{.type = PvToastType::warning});
        co_return true;
    } catch (...) {
        if (!self)
            co_return false;
        _preview.rotating = false;
        refresh();
        reportError(this, std::current_exception());
    }
    co_return false;
}

QCoro::Task<void> DocumentReviewDrawer::go(int direction)
{
    const std::optional<qint64> target = reviewNeighbor(_queue, direction, _preview.documentId);
    if (!target || _moving)
        co_return;
    QPointer<DocumentReviewDrawer> self(this);
    _moving = true;
    if (_form && editorDirty()) {
        PvConfirmOptions ask;
        ask.message = PV_TR_NOOP(QStringLiteral("Enregistrer ce document avant de passer au suivant ?"));
        ask.confirmLabel = PV_TR_NOOP(QStringLiteral("Enregistrer"));
        ask.cancelLabel = PV_TR_NOOP(QStringLiteral("Rester"));
        auto asking = showPvConfirm(this, PV_TR_NOOP(QStringLiteral("Modifications non enregistrées")), ask);
        const std::optional<bool> confirmed = co_await std::move(asking);
        if (!self)
            co_return;
        if (confirmed != true || !_form) {
            _moving = false;
            co_return;
        }
        _validating = true;
        auto saving = _form->save();
        const std::optional<qint64> saved = co_await std::move(saving);
        if (!self)
            co_return;
        _validating = false;
        if (!saved) {
            _moving = false;
            co_return;
        }
        _changed = true;
    }
    auto opening = open(*target);
    co_await std::move(opening);
    if (self)
        _moving = false;
}

QCoro::Task<void> DocumentReviewDrawer::validate(bool andNext)
{
    if (!_form || _validating || _quickEdit)
        co_return;
    QPointer<DocumentReviewDrawer> self(this);
    const qint64 id = _preview.documentId;
    _validating = true;
    refresh();
    auto saving = _form->save();
    const std::optional<qint64> saved = co_await std::move(saving);
    if (!self)
        co_return;
    if (!saved) {
        _validating = false;
        refresh();
        co_return;
    }
    _changed = true;
    try {
        auto marking = _repos.documents->reviewDone(id);
        const ApiAck ack = co_await std::move(marking);
        if (!self)
            co_return;
        _validating = false;
        if (!ack.success) {
            PvToast::show(this, ack.message.isEmpty() ? pv::tr(QStringLiteral("Erreur")) : ack.message,
                          PvToastOptions{.type = PvToastType::error});
            refresh();
            co_return;
        }
    } catch (...) {
        if (!self)
            co_return;
        _validating = false;
        refresh();
        reportError(this, std::current_exception());
        co_return;
    }
    _awaitingReview = false;
    onSaved(true, andNext);
}

void DocumentReviewDrawer::onSaved(bool validated, bool andNext)
{
    _changed = true;
    if (validated) {
        detach(afterValidated(andNext), QStringLiteral("review after validation"));
        return;
    }
    if (_quickEdit && _phone) {
        finish(true);
        return;
    }
    if (!_phone || _quickEdit) {
        refresh();
        return;
    }
    detach(loadQueue(), QStringLiteral("review queue"));
}

QCoro::Task<void> DocumentReviewDrawer::afterValidated(bool andNext)
{
    QPointer<DocumentReviewDrawer> self(this);
    _changed = true;
    ++_validatedCount;
    const qint64 id = _preview.documentId;
    std::optional<Json> next;
    try {
        auto asking = _repos.documents->reviewQueue(id);
        const Json answer = co_await std::move(asking);
        if (!self)
            co_return;
        _queue = asMap(answer);
        next = asMapOrNull(field(_queue, "next"));
    } catch (...) {
        if (!self)
            co_return;
    }
    refresh();
    if (andNext) {
        const std::optional<qint64> nextId = next ? asIntOrNull(field(*next, "id")) : std::nullopt;
        if (nextId && *nextId != _preview.documentId) {
            PvToast::show(this, reviewNextToast(asInt(field(_queue, "remaining"))));
            auto opening = open(*nextId);
            co_await std::move(opening);
            co_return;
        }
        PvToast::show(this, reviewEndToast(_validatedCount));
        finish(true);
        co_return;
    }
    PvToast::show(this, pv::tr(QStringLiteral("Document validé.")));
    auto waiting = Clock::instance().sleep(450ms);
    co_await std::move(waiting);
    if (self)
        finish(true);
}

QCoro::Task<void> DocumentReviewDrawer::open(qint64 id)
{
    _preview.documentId = id;
    _preview.sourceFile.reset();
    _preview.fileUrl.reset();
    _preview.loading = true;
    _preview.reread = false;
    _docNumber.clear();
    _sourceLabel.reset();
    _awaitingReview = true;
    _queue = Json::object();
    _zoom->rotations.clear();
    _zoom->fit = PdfFitMode::width;
    buildEditor();
    refresh();
    _zoom->notify();
    auto loading = load();
    co_await std::move(loading);
}

QCoro::Task<void> DocumentReviewDrawer::close()
{
    QPointer<DocumentReviewDrawer> self(this);
    if (_form && editorDirty() && !_form->saving()) {
        PvConfirmOptions ask;
        ask.message = PV_TR_NOOP(QStringLiteral("Fermer sans enregistrer les modifications ?"));
        ask.confirmLabel = PV_TR_NOOP(QStringLiteral("Fermer sans enregistrer"));
        ask.cancelLabel = PV_TR_NOOP(QStringLiteral("Rester"));
        ask.danger = true;
        auto asking = showPvConfirm(this, PV_TR_NOOP(QStringLiteral("Modifications non enregistrées")), ask);
        const std::optional<bool> confirmed = co_await std::move(asking);
        if (!self || confirmed != true)
            co_return;
    }
    finish(_changed);
}

void DocumentReviewDrawer::finish(std::optional<bool> value)
{
    if (_finished)
        return;
    _finished = true;
    _result.complete(value);
    if (!_dismiss)
        return;
    if (!_animated || !_motion || PvMotion::reduced()) {
        _dismiss();
        return;
    }
    _motion->setDuration(kLeaveMs);
    QPointer<DocumentReviewDrawer> self(this);
    connect(_motion, &PvAnimation::finished, this, [self] {
        if (self && self->_motion->value() <= 0 && self->_dismiss)
            self->_dismiss();
    });
    _motion->reverse();
}

} // namespace pv::documents
