#include "features/documents/show/document_show_desktop.h"
#include "features/documents/show/show_icons.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "features/common/documents/doc_formats.h"
#include "features/common/documents/doc_status_display.h"
#include "features/documents/actions/document_action_target.h"
#include "features/documents/actions/document_actions.h"
#include "features/documents/document_type_meta.h"
#include "features/documents/lists/documents_navigator.h"
#include "features/documents/pdf/document_pdf.h"
#include "features/documents/print/print_document.h"
#include "features/documents/sending/document_peppol_ui.h"
#include "features/documents/sending/reminder_form.h"
#include "data/models/tags/tag.h"
#include "data/repositories/repositories.h"
#include "features/common/offline/offline_views.h"
#include "features/common/tags/tag_controls.h"
#include "features/documents/payments/payment_detected_slot.h"
#include "features/documents/print/print_shortcut.h"
#include "features/documents/sending/iban_markers.h"
#include "features/documents/show/content_cards.h"
#include "features/documents/show/detail_cards.h"
#include "features/documents/show/side_cards.h"
#include "features/documents/show/document_show_controller.h"
#include "features/documents/show/history_card.h"
#include "features/documents/show/document_show_hooks.h"
#include "features/documents/show/payments_card.h"
#include "features/documents/show/show_style.h"
#include "features/documents/viewer/document_pdf_viewer.h"
#include "features/documents/viewer/document_preview_modal.h"
#include "theme/pv_media.h"
#include "ui/components/badge.h"
#include "ui/components/button.h"
#include "ui/components/label.h"
#include "ui/components/popover.h"
#include "ui/views/cards/card.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace pv::documents {

namespace {



// Runs an action that answers whether it changed something, then reloads.
void runThenReload(QPointer<QWidget> context, std::function<QCoro::Task<bool>()> action,
                   std::function<void()> onChanged)
{
    detach([](QPointer<QWidget> alive, std::function<QCoro::Task<bool>()> run,
              std::function<void()> done) -> QCoro::Task<void> {
        auto task = run();
        if (co_await std::move(task) && alive && done)
            done();
    }(context, std::move(action), std::move(onChanged)),
           QStringLiteral("document action"));
}

} // namespace

DocumentShowDesktop::DocumentShowDesktop(DocumentShowController &page, Repositories &repos,
                                         std::function<void(const QString &)> go, QWidget *parent)
    : QWidget(parent), _page(page), _repos(repos), _go(std::move(go))
{
    setObjectName(QStringLiteral("documentShowDesktop"));
    _print = new PvPrintShortcut(this, {});
    _root = new QVBoxLayout(this);
    _root->setContentsMargins(0, 0, 0, 0);
}

DetailLayout DocumentShowDesktop::layoutNow() const
{
    const int height = window() ? window()->height() : 800;
    return DetailLayout::of(width(), height, int(_page.siblings().size()));
}

void DocumentShowDesktop::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const DetailLayout l = layoutNow();
    if (!_built || l.twoColumns != _layout.twoColumns || l.side != _layout.side || l.fullLabels != _layout.fullLabels
        || l.siblingNav != _layout.siblingNav || l.compactViewer != _layout.compactViewer
        || l.viewerHeight != _layout.viewerHeight)
        rebuild();
}

// Empties a box of its widgets, except the keyed history card, which only leaves.
void DocumentShowDesktop::clearBox(QWidget *box)
{
    if (_history && _history->parentWidget() == box)
        _history->setParent(nullptr);
    if (_tags && _tags->parentWidget() == box)
        _tags->setParent(nullptr);
    if (_pending && _pending->parentWidget() == box)
        _pending->setParent(nullptr);
    for (QWidget *child : box->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        delete child;
}

void DocumentShowDesktop::rebuild()
{
    if (!_page.detail())
        return;
    const DetailLayout l = layoutNow();
    const bool fresh = !_content || !_built || l.twoColumns != _layout.twoColumns;
    _built = true;
    _layout = l;
    if (fresh) {
        // A new arrangement of the columns: the keyed views move to it.
        if (_viewer)
            _viewer->setParent(nullptr);
        if (_history)
            _history->setParent(nullptr);
        if (_tags)
            _tags->setParent(nullptr);
        delete _content;
        _content = new QWidget(this);
        auto *column = new QVBoxLayout(_content);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(show_style::kCardGap);
        auto box = [](QWidget *parent) {
            auto *w = new QWidget(parent);
            auto *inner = new QVBoxLayout(w);
            inner->setContentsMargins(0, 0, 0, 0);
            inner->setSpacing(show_style::kCardGap);
            return w;
        };
        _headerBox = box(_content);
        column->addWidget(_headerBox);
        _viewerBox = box(_content);
        _frontBox = box(_content);
        _backBox = box(_content);
        if (l.twoColumns) {
            auto *row = new QHBoxLayout;
            row->setSpacing(show_style::kColumnGap);
            row->addWidget(_viewerBox, 0, Qt::AlignTop);
            _frontBox->setObjectName(QStringLiteral("docShowSide"));
            row->addWidget(_frontBox, 0, Qt::AlignTop);
            row->addStretch(1);
            column->addLayout(row);
            _backBox->hide();
        } else {
            column->addWidget(_frontBox);
            column->addWidget(_viewerBox);
            column->addWidget(_backBox);
        }
        column->addStretch(1);
        _root->addWidget(_content);
    }
    clearBox(_headerBox);
    _headerBox->layout()->setSpacing(0);
    _headerBox->layout()->addWidget(new IbanGuardBanner(_page.type(), QMargins(0, 0, 0, 12)));
    if (QWidget *pending = peppolPendingSlot()) {
        _headerBox->layout()->addWidget(pending);
        pending->show();
    }
    _headerBox->layout()->addWidget(header(l));
    // Ctrl+P prints the document; a provisional one has nothing to print yet.
    const DocumentActionTarget target = _page.target();
    QPointer<QWidget> self(this);
    _print->setPrintAction(target.isProvisional ? std::function<void()>() : std::function<void()>([self, target] {
        if (self)
            detach(printDocumentPdf(self, target), QStringLiteral("print document"));
    }));
    QWidget *viewer = viewerSlot(l);
    if (viewer->parentWidget() != _viewerBox)
        _viewerBox->layout()->addWidget(viewer);
    // A kept view that moved out and back in is shown again.
    viewer->show();
    if (l.twoColumns)
        _viewerBox->setFixedWidth(l.main);
    int viewerAt = 0;
    QList<QWidget *> cards = keyCards(&viewerAt);
    cards.append(moreCards());
    clearBox(_frontBox);
    clearBox(_backBox);
    if (l.twoColumns) {
        _frontBox->setFixedWidth(l.side);
        for (QWidget *card : cards)
            _frontBox->layout()->addWidget(card);
    } else {
        for (int i = 0; i < cards.size(); ++i)
            (i < viewerAt ? _frontBox : _backBox)->layout()->addWidget(cards[i]);
    }
    for (QWidget *card : cards)
        card->show();
}

QWidget *DocumentShowDesktop::header(const DetailLayout &l)
{
    const DocumentDetail &doc = *_page.detail();
    const DocumentTypeMeta &type = _page.type();
    auto *band = new QWidget;
    band->setObjectName(QStringLiteral("docShowHeader"));
    auto *row = new QHBoxLayout(band);
    row->setContentsMargins(PvSpace::s3, PvSpace::s3, PvSpace::s3, PvSpace::s3);
    row->setSpacing(PvSpace::s3);
    auto go = _go;
    const QString listPath = QStringLiteral("/documents/") + type.slug();
    auto *back = new PvIconButton(si::kBack, [go, listPath] { DocumentsNavigator::go(go, listPath); },
                                  {.tooltip = QStringLiteral("Retour à la liste"), .outlined = true});
    back->setObjectName(QStringLiteral("docShowBack"));
    row->addWidget(back);

    auto *titles = new QVBoxLayout;
    titles->setSpacing(PvSpace::s1);
    titles->addWidget(new PvLabel(type.singular().toUpper(), [](const PvTheme &t) { return PvText::xs(t.textMuted, 600); }));
    auto *badges = new QHBoxLayout;
    badges->setSpacing(PvSpace::s2);
    auto *number = new PvLabel(doc.documentNumber.isEmpty() ? QStringLiteral("-") : doc.documentNumber,
                               [](const PvTheme &t) { return PvText::lg(t.text, 600); });
    number->setObjectName(QStringLiteral("docShowNumber"));
    badges->addWidget(number);
    const DocStatus status = statusOfDetail(doc);
    auto *pill = new PvBadge(status.label, {.solid = true,
                                            .backgroundColor = docStatusColor(status, PvTheme::of(this)),
                                            .textColor = PvTheme::light().surface});
    pill->setObjectName(QStringLiteral("docStatusPill"));
    badges->addWidget(pill);
    badges->addWidget(new IbanWarnBadge(type, 16));
    for (QWidget *badge : stateBadges(doc, type, _page.target()))
        badges->addWidget(badge);
    badges->addStretch(1);
    titles->addLayout(badges);
    row->addLayout(titles, 1);
    if (l.siblingNav)
        row->addWidget(siblingNav());
    row->addWidget(actions(l.fullLabels));
    PvCardOptions frame;
    frame.padding = {0, 0, 0, 0};
    return new PvCard(band, frame);
}

QList<QWidget *> DocumentShowDesktop::stateBadges(const DocumentDetail &doc, const DocumentTypeMeta &type,
                                                  const DocumentActionTarget &t)
{
    QList<QWidget *> out;
    auto badge = [&out](const QString &label, PvBadgeVariant variant, std::optional<PvIconData> icon, const char *name) {
        auto *b = new PvBadge(label, {.variant = variant, .icon = icon});
        b->setObjectName(QLatin1String(name));
        out << b;
    };
    if (doc.isProvisional())
        badge(QStringLiteral("Provisoire"), PvBadgeVariant::warning, si::kClock, "docShowProvisional");
    else if (doc.hasPendingOfflineChange())
        out << new PendingSyncIcon(14);
    if (doc.isNonInvoice && doc.documentNatureLabel && !doc.documentNatureLabel->isEmpty())
        out << new PvBadge(*doc.documentNatureLabel, {.variant = PvBadgeVariant::warning});
    const std::optional<DocumentDeliveryLinks> &links = doc.delivery;
    if (type.id() == si::kDeliveryNotes) {
        if (doc.deliveryCancelledAt || (links && links->cancelledAt))
            badge(QString::fromUtf8("Annulé"), PvBadgeVariant::danger, si::kBan, "docShowDelivery");
        else if (links && (links->invoice || links->directInvoice || !links->invoices.isEmpty() || links->invoiced))
            badge(QStringLiteral("Facturé"), PvBadgeVariant::success, si::kCircleCheck, "docShowDelivery");
        else
            badge(QString::fromUtf8("À facturer"), PvBadgeVariant::warning, si::kTruck, "docShowDelivery");
    }
    if (type.id() == 2 && doc.stockFromDelivery)
        badge(QStringLiteral("Depuis bons de livraison"), PvBadgeVariant::indigo, si::kTruck, "docShowFromNotes");
    if (type.id() == 4 && links
        && std::any_of(links->deliveryNotes.begin(), links->deliveryNotes.end(),
                       [](const DeliveryDocRef &note) { return !note.cancelled; })) {
        if (links->fullyDelivered)
            badge(QString::fromUtf8("Entièrement livrée"), PvBadgeVariant::success, si::kTruck, "docShowDelivered");
        else
            badge(QString::fromUtf8("Partiellement livrée"), PvBadgeVariant::warning, si::kTruck, "docShowDelivered");
    }
    if (doc.isSigned)
        badge(QString::fromUtf8("Signé"), PvBadgeVariant::success, si::kSigned, "docShowSigned");
    QPointer<DocumentShowController> page(&_page);
    PaymentDetectedSlot::Options detected;
    detected.documentId = doc.id;
    detected.type = &type;
    detected.enabled = statusOfDetail(doc).key != u"paid" && doc.totals.total > 0 && !t.isProvisional;
    detected.asDocBadge = true;
    detected.onChanged = [page] {
        if (page)
            page->changed();
    };
    out << new PaymentDetectedSlot(std::move(detected));
    return out;
}

QWidget *DocumentShowDesktop::siblingNav()
{
    const DocumentDetail &doc = *_page.detail();
    QList<qint64> ids;
    for (const DocumentSummary &row : _page.siblings())
        ids.append(row.id);
    const SiblingPosition pos = SiblingPosition::of(ids, doc.id);
    auto *nav = new QWidget;
    nav->setObjectName(QStringLiteral("docShowSiblings"));
    auto *row = new QHBoxLayout(nav);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(PvSpace::s1);
    const DocumentTypeMeta *type = &_page.type();
    auto go = _go;
    auto chevron = [&](PvIconData icon, std::optional<int> at, const char *name) {
        const std::optional<DocumentSummary> target =
            at ? std::optional<DocumentSummary>(_page.siblings().at(*at)) : std::nullopt;
        auto *b = new PvIconButton(icon, target ? std::function<void()>([go, type, id = target->id] {
            DocumentsNavigator::go(go, type->showPath(id));
        }) : std::function<void()>(), {.size = 32, .iconSize = 18, .tooltip = target ? target->documentNumber : QString()});
        b->setObjectName(QLatin1String(name));
        b->setEnabled(target.has_value());
        return b;
    };
    row->addWidget(chevron(si::kLeft, pos.olderAt, "docShowOlder"));
    auto *text = new PvLabel(pos.text, [](const PvTheme &t) { return PvText::xs(t.textSecondary, 600); });
    text->setObjectName(QStringLiteral("docShowPosition"));
    row->addWidget(text);
    row->addWidget(chevron(si::kRight, pos.newerAt, "docShowNewer"));
    return nav;
}

QWidget *DocumentShowDesktop::actions(bool fullLabels)
{
    const DocumentActionTarget t = _page.target();
    const DocumentTypeMeta &type = _page.type();
    QPointer<QWidget> self(this);
    DocumentShowController *page = &_page;
    auto changed = [page = QPointer<DocumentShowController>(page)] {
        if (page)
            page->changed();
    };
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("docShowActions"));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(PvSpace::s2);
    const std::optional<QString> provisional =
        t.isProvisional ? std::optional<QString>(QString::fromUtf8("Document provisoire : disponible après validation par le serveur"))
                        : std::nullopt;
    auto btn = [&](const QString &label, PvIconData icon, std::function<void()> onPressed, bool primary,
                   std::optional<QString> tooltip, std::optional<PvIconData> trailing, const char *name) -> QWidget * {
        QWidget *made;
        if (fullLabels) {
            made = new PvButton(label, std::move(onPressed),
                                {.variant = primary ? PvButtonVariant::primary : PvButtonVariant::secondary,
                                 .size = PvButtonSize::sm, .icon = icon, .trailingIcon = trailing,
                                 .tooltip = tooltip.value_or(QString())});
        } else {
            made = new PvIconButton(icon, std::move(onPressed),
                                    {.tooltip = tooltip.value_or(label), .outlined = !primary, .primary = primary});
        }
        made->setObjectName(QLatin1String(name));
        row->addWidget(made);
        return made;
    };
    if (type.id() == si::kPurchases)
        btn(QString::fromUtf8("Édition rapide"), si::kPenSquare, [page] { if (page) page->openReview(); }, false, {}, {},
            "docShowQuickEdit");
    if (type.id() != si::kPurchases && type.id() != si::kDeliveryNotes && t.canEdit) {
        auto go = _go;
        const QString path = type.editPath(t.id);
        btn(QStringLiteral("Modifier"), si::kPen, [go, path] { DocumentsNavigator::go(go, path); }, false, {}, {},
            "docShowEdit");
    }
    if (type.id() != si::kPurchases) {
        auto entries = [self, t, changed]() -> PvMenuEntries {
            PvMenuEntries out;
            const std::optional<QString> lock = DocumentActions::networkLockReason(t);
            PvMenuItem mail;
            mail.label = QStringLiteral("Par e-mail");
            mail.icon = si::kEnvelope;
            mail.enabled = !lock && t.hasParty;
            mail.hint = t.hasParty ? lock.value_or(QString()) : QStringLiteral("Aucun destinataire");
            mail.onTap = [self, t, changed] {
                runThenReload(self, [self, t] { return DocumentActions::sendEmail(self, t); }, changed);
            };
            out.push_back(mail);
            const DocumentPeppolUi peppol = DocumentPeppolUi::of(t);
            if (peppol.kind != DocumentPeppolKind::sent) {
                PvMenuItem item;
                const bool error = peppol.kind == DocumentPeppolKind::error;
                item.label = error ? QStringLiteral("Erreur d'envoi Peppol") : QStringLiteral("Via Peppol");
                item.icon = error ? si::kWarning : si::kNetwork;
                item.enabled = !lock && peppol.actionable();
                item.hint = peppol.kind == DocumentPeppolKind::unavailable || peppol.kind == DocumentPeppolKind::ibanBlocked
                                ? peppol.label
                                : lock.value_or(QString());
                item.onTap = [self, t, changed] {
                    runThenReload(self, [self, t] { return DocumentActions::sendPeppol(self, t); }, changed);
                };
                out.push_back(item);
            }
            if (t.overdue() && t.type && t.type->flow() == u"exit") {
                PvMenuItem item;
                item.label = QStringLiteral("Envoyer un rappel");
                item.icon = si::kBell;
                item.enabled = !lock;
                item.hint = lock.value_or(QString());
                item.onTap = [self, t, changed] {
                    runThenReload(self, [self, t] { return sendDocumentReminder(self, t); }, changed);
                };
                out.push_back(item);
            }
            return out;
        };
        auto *send = new PvDropdownMenu(
            [fullLabels](PvDropdownMenu *, std::function<void()> open) -> QWidget * {
                if (fullLabels)
                    return new PvButton(QStringLiteral("Envoyer"), open,
                                        {.size = PvButtonSize::sm, .icon = si::kPlane, .trailingIcon = si::kChevronDown});
                return new PvIconButton(si::kPlane, open, {.tooltip = QStringLiteral("Envoyer"), .primary = true});
            },
            entries, {.alignRight = true, .width = 250});
        send->setObjectName(QStringLiteral("docShowSend"));
        row->addWidget(send);
    }
    auto *print = btn(QStringLiteral("Imprimer"), si::kPrint, [self, t] {
        if (self)
            detach(printDocumentPdf(self, t), QStringLiteral("print document"));
    }, false, provisional, {}, "docShowPrint");
    print->setEnabled(!t.isProvisional);
    auto *download = btn(QString::fromUtf8("Télécharger PDF"), si::kDownload, [self, t] {
        if (self)
            detach(saveDocumentPdf(self, t), QStringLiteral("save document"));
    }, false, provisional, {}, "docShowDownload");
    download->setEnabled(!t.isProvisional);
    auto *all = new PvDropdownMenu(
        [](PvDropdownMenu *, std::function<void()> open) -> QWidget * {
            return new PvIconButton(si::kDots, open, {.tooltip = QStringLiteral("Toutes les actions"), .outlined = true});
        },
        [self, t, changed]() -> PvMenuEntries {
            return self ? DocumentActions::menuEntries(self, t, changed, false) : PvMenuEntries{};
        },
        {.alignRight = true, .width = 280});
    all->setObjectName(QStringLiteral("docShowAll"));
    row->addWidget(all);
    return bar;
}

QWidget *DocumentShowDesktop::viewerSlot(const DetailLayout &l)
{
    const DocumentDetail &doc = *_page.detail();
    const std::optional<QString> url = documentFileUrl(doc);
    const QString key = QStringLiteral("viewer-%1-%2-%3").arg(doc.id).arg(url.value_or(QString())).arg(l.compactViewer);
    if (!_viewer || key != _viewerKey) {
        delete _viewer;
        DocumentPdfViewerOptions options;
        options.target = _page.target();
        options.pdfUrl = url;
        options.fallback = makeDocumentSheet(doc, _page.type());
        options.height = l.viewerHeight;
        options.compact = l.compactViewer;
        QPointer<QWidget> self(this);
        const DocumentActionTarget target = options.target;
        const DocumentDetail copy = doc;
        const DocumentTypeMeta *type = &_page.type();
        options.onFullScreen = [self, target, copy, type] {
            if (!self)
                return;
            DocumentPreviewOptions preview;
            preview.fallback = [copy, type] { return makeDocumentSheet(copy, *type); };
            detach(showDocumentPreviewModal(self, target, std::move(preview)), QStringLiteral("document preview"));
        };
        _viewer = new DocumentPdfViewer(std::move(options));
        _viewer->setObjectName(QStringLiteral("docShowViewer"));
        _viewerKey = key;
    }
    _viewer->setFixedHeight(l.viewerHeight);
    return _viewer;
}

QWidget *DocumentShowDesktop::peppolPendingSlot()
{
    const DocumentDetail &doc = *_page.detail();
    if (!DocumentShowHooks::peppolPendingBanner || !doc.peppolInvoiceId) {
        delete _pending;
        return nullptr;
    }
    // A new outbox entry gives a new banner.
    const Json &raw = doc.raw.get();
    const Json &pending = raw.is_object() && raw.contains("peppol_status_pending") ? raw["peppol_status_pending"] : Json();
    const QString outbox = pending.is_object() ? QString::fromStdString(pending.value("outbox_id", Json()).dump())
                                               : QStringLiteral("none");
    const QString key = QStringLiteral("peppol-pending-%1-%2").arg(doc.id).arg(outbox);
    if (!_pending || key != _pendingKey) {
        delete _pending;
        QPointer<DocumentShowController> page(&_page);
        _pending = DocumentShowHooks::peppolPendingBanner(doc, [page] {
            if (page)
                page->changed();
        });
        _pendingKey = key;
    }
    return _pending;
}

QWidget *DocumentShowDesktop::historySlot()
{
    const DocumentDetail &doc = *_page.detail();
    QStringList payments;
    for (const Transaction &t : doc.transactions)
        payments << QString::number(t.id);
    const Json &raw = doc.raw.get();
    const auto status = raw.is_object() ? raw.find("status_id") : raw.end();
    const QString statusId = status == raw.end() ? QString() : QString::fromStdString(status->dump());
    const QString key = QStringLiteral("doc-history-%1-%2-%3").arg(doc.id).arg(payments.join(QLatin1Char(','))).arg(statusId);
    if (!_history || key != _historyKey) {
        delete _history;
        QPointer<DocumentShowController> page(&_page);
        _history = new DocumentHistoryCard(doc.id, _repos, [page] {
            if (page)
                page->changed();
        });
        _historyKey = key;
    }
    return _history;
}

QList<QWidget *> DocumentShowDesktop::keyCards(int *viewerAt)
{
    const DocumentDetail &doc = *_page.detail();
    const DocumentTypeMeta &type = _page.type();
    const DocumentActionTarget t = _page.target();
    QPointer<DocumentShowController> page(&_page);
    auto changed = [page] {
        if (page)
            page->changed();
    };
    QList<QWidget *> cards;
    if (doc.needsReview() || type.id() == si::kPurchases)
        cards << makeReviewBanner(!doc.needsReview(), [page] {
            if (page)
                page->openReview();
        });
    cards << makeAmountsCard(doc, false);
    *viewerAt = int(cards.size());
    if (type.id() != si::kDeliveryNotes)
        cards << makePaymentsCard(this, doc, t, changed, _memory);
    cards << historySlot();
    std::function<void()> openParty;
    if (doc.customer || doc.supplier) {
        const QString path = doc.customer ? QStringLiteral("/customers/%1").arg(doc.customer->id)
                                          : QStringLiteral("/suppliers/%1").arg(doc.supplier->id);
        auto go = _go;
        openParty = [go, path] {
            if (go)
                go(path);
        };
    }
    cards << makePartyCard(doc, _page.customer(), _page.supplier(), _page.partySince(), openParty, false);
    if (DocumentShowHooks::deliveryCard)
        if (QWidget *delivery = DocumentShowHooks::deliveryCard(doc, type, changed, false))
            cards << delivery;
    const DocumentPeppolKind peppol = DocumentPeppolUi::of(t).kind;
    if (type.id() != si::kPurchases
        && (peppol == DocumentPeppolKind::sendable || peppol == DocumentPeppolKind::sent
            || peppol == DocumentPeppolKind::error || doc.peppolInvoiceId))
        cards << makePeppolCard(this, t, doc, changed, true, _memory);
    cards << makeActivityCard(doc, type, _memory);
    cards << makeNotesCard(doc, _memory);
    return cards;
}

QList<QWidget *> DocumentShowDesktop::moreCards()
{
    const DocumentDetail &doc = *_page.detail();
    QPointer<DocumentShowController> page(&_page);
    QList<QWidget *> cards{makeLinesCard(doc, _memory)};
    if (QWidget *trace = makeAccountantTraceBanner(doc))
        cards << trace;
    cards << makeAccountingCard(this, doc, _page.type(), [page] {
        if (page)
            page->changed();
    }, true, _memory);
    if (_repos.tags) {
        // A new document gets a new tags card; reloads of the same one keep it.
        const QString key = QStringLiteral("doc-tags-%1").arg(doc.id);
        if (!_tags || key != _tagsKey) {
            delete _tags;
            _tags = new tags::EntityTagsCard(*_repos.tags, TaggableType::document, doc.id, Tag::ofRaw(doc.raw.get()));
            _tagsKey = key;
        }
        cards << _tags;
    }
    cards << makeFilesCard(doc, _page.target(), true, _memory);
    return cards;
}

} // namespace pv::documents
