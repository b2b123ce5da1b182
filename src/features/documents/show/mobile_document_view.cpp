#include "features/documents/show/mobile_document_view.h"
#include "features/documents/show/show_icons.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "data/repositories/repositories.h"
#include "features/common/documents/doc_formats.h"
#include "features/common/documents/doc_status_display.h"
#include "features/documents/actions/document_action_target.h"
#include "features/documents/document_type_meta.h"
#include "features/documents/pdf/document_pdf.h"
#include "features/documents/pdf/pdf_page_renderer.h"
#include "features/documents/print/print_document.h"
#include "features/documents/share/share_document.h"
#include "core/process/process_state.h"
#include "features/documents/actions/document_actions_sheet.h"
#include "features/documents/lists/documents_navigator.h"
#include "data/models/tags/tag.h"
#include "features/common/tags/tag_controls.h"
#include "features/documents/show/detail_cards.h"
#include "ui/components/avatar.h"
#include "features/documents/show/detail_layout.h"
#include "features/documents/viewer/document_pdf_viewer.h"
#include "ui/components/loaders.h"
#include "ui/components/toggles.h"
#include "features/documents/show/side_cards.h"
#include "features/documents/show/document_show_controller.h"
#include "features/documents/show/document_show_hooks.h"
#include "features/documents/show/history_card.h"
#include "features/documents/show/payments_card.h"
#include "features/documents/show/show_style.h"
#include "ui/components/badge.h"
#include "ui/components/button.h"
#include "ui/components/label.h"
#include "ui/components/full_window_modal.h"
#include "ui/components/overlay_host.h"
#include "ui/components/toast.h"
#include "theme/pv_media.h"
#include "ui/views/cards/card.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSettings>
#include <QLoggingCategory>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>

namespace pv::documents {

namespace {

// Pages are drawn this many pixels wide, enough for a phone's sharp screen.

QList<QImage> renderPages(QByteArray bytes)
{
    QList<QImage> out;
    const PdfPageRenderer renderer(bytes);
    if (!renderer.isValid())
        return out;
    for (int i = 0; i < renderer.pageCount(); ++i) {
        const QSizeF points = renderer.pagePoints(i);
        const qreal scale = points.width() > 0 ? si::kPagePixels / points.width() : 1.0;
        out.append(renderer.render(i, scale));
    }
    return out;
}

// A page image scaled to the view's width, keeping its proportions.
class PageImage : public QWidget
{
public:
    explicit PageImage(QImage image, std::function<void()> onTap = {}) : _image(std::move(image)), _onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("mobilePage"));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        if (_onTap)
            setCursor(Qt::PointingHandCursor);
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override
    {
        return _image.width() > 0 ? int(qint64(w) * _image.height() / _image.width()) : 0;
    }
    QSize sizeHint() const override { return {320, heightForWidth(320)}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(rect(), _image);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && _onTap)
            _onTap();
    }

private:
    QImage _image;
    std::function<void()> _onTap;
};

// The pages one at a time over the whole window, with previous/next, print
// and close; the arrow keys turn the pages.
class FullScreenPager : public QWidget
{
public:
    FullScreenPager(QList<QImage> pages, int start, std::function<void()> print)
        : _pages(std::move(pages)), _at(std::clamp(start, 0, int(std::max<qsizetype>(0, _pages.size() - 1))))
    {
        setObjectName(QStringLiteral("mobilePager"));
        setFocusPolicy(Qt::StrongFocus);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(PvSpace::s3, PvSpace::s3, PvSpace::s3, PvSpace::s3);
        auto *bar = new QHBoxLayout;
        _counter = new PvLabel(QString(), [](const PvTheme &) { return PvText::sm(PvTheme::dark().text, 600); });
        bar->addWidget(_counter, 1);
        if (print) {
            auto *printButton = new PvIconButton(si::kPrint, std::move(print), {.tooltip = QStringLiteral("Imprimer")});
            bar->addWidget(printButton);
        }
        auto *close = new PvIconButton(si::kClose, [this] { PvOverlayEntry::popFrom(this, QVariant()); },
                                       {.tooltip = QStringLiteral("Fermer")});
        close->setObjectName(QStringLiteral("mobilePagerClose"));
        bar->addWidget(close);
        column->addLayout(bar);
        auto *row = new QHBoxLayout;
        _previous = new PvIconButton(si::kLeft, [this] { turn(-1); }, {.size = 40});
        row->addWidget(_previous);
        _page = new QWidget;
        _pageLayout = new QVBoxLayout(_page);
        _pageLayout->setContentsMargins(0, 0, 0, 0);
        row->addWidget(_page, 1);
        _next = new PvIconButton(si::kRight, [this] { turn(1); }, {.size = 40});
        row->addWidget(_next);
        column->addLayout(row, 1);
        showPage(_at);
    }
    int current() const { return _at; }
    void turn(int by) { showPage(std::clamp(_at + by, 0, int(_pages.size()) - 1)); }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)
            turn(event->key() == Qt::Key_Left ? -1 : 1);
        else
            QWidget::keyPressEvent(event);
    }

private:
    void showPage(int index)
    {
        if (_pages.isEmpty())
            return;
        _at = index;
        while (QLayoutItem *item = _pageLayout->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        _pageLayout->addWidget(new PageImage(_pages.at(_at)), 0, Qt::AlignCenter);
        _counter->setText(QStringLiteral("%1 / %2").arg(_at + 1).arg(_pages.size()));
        _counter->setObjectName(QStringLiteral("mobilePagerCounter"));
        _previous->setEnabled(_at > 0);
        _next->setEnabled(_at + 1 < _pages.size());
    }

    QList<QImage> _pages;
    int _at;
    PvLabel *_counter;
    PvIconButton *_previous;
    PvIconButton *_next;
    QWidget *_page;
    QVBoxLayout *_pageLayout;
};

} // namespace

namespace {
QSettings *g_mobilePrefs = nullptr;
const ProcessReset mobilePrefsReset("MobileDocumentView::preferences", [] { g_mobilePrefs = nullptr; });
constexpr const char *kAdvancedKey = "pv-doc-advanced";

QSettings &mobilePrefs()
{
    static QSettings fallback;
    return g_mobilePrefs ? *g_mobilePrefs : fallback;
}
} // namespace

void MobileDocumentView::setPreferenceStore(QSettings *store) { g_mobilePrefs = store; }

MobileDocumentView::MobileDocumentView(DocumentShowController &page, Repositories &repos,
                                       std::function<void(const QString &)> go, QWidget *parent)
    : QWidget(parent), _page(page), _repos(repos), _go(std::move(go))
{
    _advanced = mobilePrefs().value(QLatin1String(kAdvancedKey), false).toBool();
    setObjectName(QStringLiteral("mobileDocumentView"));
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(0, 0, 0, 0);
}

void MobileDocumentView::rebuild()
{
    if (!_page.detail())
        return;
    const DocumentDetail &doc = *_page.detail();
    const DocumentTypeMeta &type = _page.type();
    QPointer<DocumentShowController> page(&_page);
    auto changed = [page] {
        if (page)
            page->changed();
    };
    if (_history)
        _history->setParent(nullptr);
    if (_tags)
        _tags->setParent(nullptr);
    delete _content;
    _content = new QWidget(this);
    auto *column = new QVBoxLayout(_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(show_style::kCardGap);
    column->addWidget(topBar());
    if (DocumentShowHooks::peppolPendingBanner && doc.peppolInvoiceId)
        if (QWidget *banner = DocumentShowHooks::peppolPendingBanner(doc, changed))
            column->addWidget(banner);
    if (doc.needsReview() || type.id() == si::kPurchases)
        column->addWidget(makeReviewBanner(!doc.needsReview(), [page] {
            if (page)
                page->openReview();
        }));
    auto *pages = new QWidget;
    _pagesColumn = new QVBoxLayout(pages);
    _pagesColumn->setContentsMargins(0, 0, 0, 0);
    _pagesColumn->setSpacing(PvSpace::s2);
    if (QWidget *trace = makeAccountantTraceBanner(doc))
        column->addWidget(trace);
    column->addWidget(pages);
    column->addWidget(heading());
    column->addWidget(buttons());
    column->addWidget(makeAmountsCard(doc, false));
    if (type.hasPayments())
        column->addWidget(makePaymentsCard(this, doc, _page.target(), changed, {}, false));
    column->addWidget(advancedSwitch());
    // The further cards show in the advanced mode only.
    _extras = new QWidget;
    _extras->setObjectName(QStringLiteral("mobileExtras"));
    auto *extras = new QVBoxLayout(_extras);
    extras->setContentsMargins(0, 0, 0, 0);
    extras->setSpacing(show_style::kCardGap);
    column->addWidget(_extras);
    _extras->setVisible(_advanced);
    if (DocumentShowHooks::deliveryCard)
        if (QWidget *delivery = DocumentShowHooks::deliveryCard(doc, type, changed, true))
            extras->addWidget(delivery);
    QStringList payments;
    for (const Transaction &t : doc.transactions)
        payments << QString::number(t.id);
    const auto status = doc.raw.find("status_id");
    const QString key = QStringLiteral("doc-history-%1-%2-%3")
                            .arg(doc.id)
                            .arg(payments.join(QLatin1Char(',')))
                            .arg(doc.raw.is_object() && status != doc.raw.end() ? QString::fromStdString(status->dump())
                                                                                : QString());
    if (!_history || key != _historyKey) {
        delete _history;
        _history = new DocumentHistoryCard(doc.id, _repos, changed, false);
        _historyKey = key;
    }
    extras->addWidget(_history);
    _history->show();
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
    column->insertWidget(column->indexOf(_extras) - 1,
                         makePartyCard(doc, _page.customer(), _page.supplier(), _page.partySince(), openParty, false));
    extras->addWidget(makeAccountingCard(this, doc, type, changed, false));
    if (_repos.tags) {
        // A new document gets a new tags card; reloads of the same one keep it.
        const QString tagsKey = QStringLiteral("doc-tags-%1").arg(doc.id);
        if (!_tags || tagsKey != _tagsKey) {
            delete _tags;
            _tags = new tags::EntityTagsCard(*_repos.tags, TaggableType::document, doc.id, Tag::ofRaw(doc.raw.get()));
            _tagsKey = tagsKey;
        }
        extras->addWidget(_tags);
        _tags->show();
    }
    if (type.id() != si::kPurchases)
        extras->addWidget(makePeppolCard(this, _page.target(), doc, changed, false));
    extras->addWidget(makeFilesCard(doc, _page.target(), false));
    _column->addWidget(_content);
    // A provisional document has no PDF on the server yet.
    setPdfUrl(_page.target().isProvisional ? std::nullopt : documentFileUrl(doc));
    showPages();
}

QWidget *MobileDocumentView::heading()
{
    const DocumentDetail &doc = *_page.detail();
    auto *body = new QWidget;
    auto *col = new QVBoxLayout(body);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(PvSpace::s1);
    col->addWidget(new PvLabel(_page.type().singular().toUpper(), [](const PvTheme &t) { return PvText::xs(t.textMuted, 600); }));
    auto *row = new QHBoxLayout;
    auto *number = new PvLabel(doc.documentNumber.isEmpty() ? QStringLiteral("-") : doc.documentNumber,
                               [](const PvTheme &t) { return PvText::lg(t.text, 700); });
    number->setObjectName(QStringLiteral("mobileNumber"));
    row->addWidget(number, 1);
    const DocStatus status = statusOfDetail(doc);
    row->addWidget(new PvBadge(status.label, {.solid = true,
                                              .backgroundColor = docStatusColor(status, PvTheme::of(this)),
                                              .textColor = PvTheme::light().surface}));
    col->addLayout(row);
    const std::optional<DocumentParty> &party = doc.customer ? doc.customer : doc.supplier;
    if (party) {
        QStringList place;
        QString city = party->city.value_or(QString());
        if (city.isEmpty() && _page.customer())
            city = _page.customer()->city.value_or(QString());
        if (city.isEmpty() && _page.supplier())
            city = _page.supplier()->city.value_or(QString());
        QString country = party->country.value_or(QString());
        if (country.isEmpty() && _page.customer() && _page.customer()->country)
            country = _page.customer()->country->name;
        if (country.isEmpty() && _page.supplier() && _page.supplier()->country)
            country = _page.supplier()->country->name;
        for (const QString &part : {city, country})
            if (!part.isEmpty())
                place << part;
        const PartySummary summary = PartySummary::of(doc, _page.customer(), _page.supplier());
        auto *who = new QHBoxLayout;
        who->setSpacing(PvSpace::s2);
        auto *name = new PvLabel(summary.displayName.value_or(QString()), [](const PvTheme &t) { return PvText::sm(t.text, 600); });
        name->setObjectName(QStringLiteral("mobileParty"));
        who->addWidget(name, 1);
        if (summary.flagCode)
            who->addWidget(new PvFlag(*summary.flagCode, 20));
        if (summary.link && _go) {
            auto go = _go;
            const QString link = *summary.link;
            auto *open = new PvIconButton(si::kChevronRight, [go, link] { go(link); },
                                          {.size = 28, .tooltip = QStringLiteral("Fiche")});
            open->setObjectName(QStringLiteral("mobileOpenParty"));
            who->addWidget(open);
        }
        col->addLayout(who);
        auto *location = new PvLabel(place.join(QStringLiteral(", ")), [](const PvTheme &t) { return PvText::xs(t.textMuted); });
        location->setObjectName(QStringLiteral("mobileLocation"));
        col->addWidget(location);
    }
    col->addWidget(new PvLabel(fmtMoney(doc.totals.total), [](const PvTheme &t) { return PvText::xl(t.text); }));
    PvCardOptions options;
    return new PvCard(body, options);
}

QWidget *MobileDocumentView::topBar()
{
    const DocumentDetail &doc = *_page.detail();
    const DocumentTypeMeta *type = &_page.type();
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("mobileTopBar"));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(PvSpace::s2);
    auto go = _go;
    const QString listPath = QStringLiteral("/documents/") + type->slug();
    auto circle = [](PvIconData icon, std::function<void()> onTap, const QString &tip, const char *name) {
        auto *b = new PvIconButton(icon, std::move(onTap), {.size = 44, .iconSize = 19, .tooltip = tip, .outlined = true,
                                                            .round = true});
        b->setObjectName(QLatin1String(name));
        return b;
    };
    row->addWidget(circle(si::kBack, [go, listPath] { DocumentsNavigator::go(go, listPath); },
                          QStringLiteral("Retour à la liste"), "mobileBack"));
    QList<qint64> ids;
    for (const DocumentSummary &r : _page.siblings())
        ids << r.id;
    const SiblingPosition pos = SiblingPosition::of(ids, doc.id);
    auto chevron = [&](PvIconData icon, std::optional<int> at, const char *name) {
        std::function<void()> open;
        if (at) {
            const qint64 id = ids.at(*at);
            open = [go, type, id] { DocumentsNavigator::go(go, type->showPath(id)); };
        }
        auto *b = new PvIconButton(icon, open, {.size = 32, .iconSize = 16});
        b->setObjectName(QLatin1String(name));
        b->setEnabled(at.has_value());
        return b;
    };
    auto *pill = new QWidget;
    auto *pillRow = new QHBoxLayout(pill);
    pillRow->setContentsMargins(0, 0, 0, 0);
    pillRow->setSpacing(0);
    pillRow->addWidget(chevron(si::kLeft, pos.olderAt, "mobileOlder"));
    auto *number = new PvLabel(doc.documentNumber.isEmpty() ? QStringLiteral("-") : doc.documentNumber,
                               [](const PvTheme &t) { return PvText::sm(t.text, 700); });
    number->setAlignment(Qt::AlignCenter);
    pillRow->addWidget(number, 1);
    pillRow->addWidget(chevron(si::kRight, pos.newerAt, "mobileNewer"));
    row->addWidget(pill, 1);
    QPointer<MobileDocumentView> self(this);
    auto *shareCircle = circle(si::kShare, [self] {
        if (self)
            detach(self->share(), QStringLiteral("share document"));
    }, QStringLiteral("Partager"), "mobileShare");
    shareCircle->setEnabled(!_page.target().isProvisional);
    row->addWidget(shareCircle);
    const DocumentActionTarget t = _page.target();
    QPointer<DocumentShowController> page(&_page);
    row->addWidget(circle(si::kDots, [self, t, page] {
        if (self)
            detach(showDocumentActionsSheet(self, t, [page] {
                if (page)
                    page->changed();
            }, false), QStringLiteral("document actions"));
    }, QStringLiteral("Toutes les actions"), "mobileMore"));
    return bar;
}

QWidget *MobileDocumentView::advancedSwitch()
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("mobileAdvanced"));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(PvSpace::s3, PvSpace::s2, PvSpace::s3, PvSpace::s2);
    row->addWidget(new PvIcon(si::kSliders, 16, PvTheme::of(box).textMuted));
    row->addWidget(PvLabel::translated(QString::fromUtf8("Mode avancé"), [](const PvTheme &t) { return PvText::sm(t.text, 600); }),
                   1);
    QPointer<MobileDocumentView> self(this);
    auto *toggle = new PvSwitch(_advanced, [self](bool on) {
        if (self)
            self->setAdvanced(on);
    });
    toggle->setObjectName(QStringLiteral("mobileAdvancedSwitch"));
    row->addWidget(toggle);
    PvCardOptions options;
    options.padding = {0, 0, 0, 0};
    return new PvCard(box, options);
}

void MobileDocumentView::setAdvanced(bool on)
{
    _advanced = on;
    mobilePrefs().setValue(QLatin1String(kAdvancedKey), on);
    if (_extras)
        _extras->setVisible(on);
}

QWidget *MobileDocumentView::buttons()
{
    auto *w = new QWidget;
    auto *row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(PvSpace::s2);
    QPointer<MobileDocumentView> self(this);
    const bool provisional = _page.target().isProvisional;
    auto *share = new PvButton(QStringLiteral("Partager"), [self] {
        if (self)
            detach(self->share(), QStringLiteral("share document"));
    }, {.variant = PvButtonVariant::secondary, .icon = si::kShare, .fullWidth = true});
    share->setObjectName(QStringLiteral("mobileShareButton"));
    share->setEnabled(!provisional);
    row->addWidget(share, 1);
    const DocumentActionTarget t = _page.target();
    auto *print = new PvButton(QStringLiteral("Imprimer"), [self, t] {
        if (self)
            detach(printDocumentPdf(self, t), QStringLiteral("print document"));
    }, {.variant = PvButtonVariant::secondary, .icon = si::kPrint, .fullWidth = true});
    print->setEnabled(!provisional);
    row->addWidget(print, 1);
    return w;
}

void MobileDocumentView::setPdfUrl(std::optional<QString> url)
{
    if (url == _url && (_pagesGeneration > 0 || !url))
        return;
    _url = url;
    _images.clear();
    _previewFailed = false;
    const quint64 generation = ++_pagesGeneration;
    showPages();
    if (url)
        detach(loadPages(url, generation), QStringLiteral("document pages"));
}

QCoro::Task<void> MobileDocumentView::loadPages(std::optional<QString> url, quint64 generation)
{
    QPointer<MobileDocumentView> self(this);
    const DocumentActionTarget target = _page.target();
    QList<QImage> images;
    try {
        auto loading = documentPdfBytes(target, *url);
        const QByteArray bytes = co_await std::move(loading);
        if (!self || generation != _pagesGeneration)
            co_return;
        images = co_await QtConcurrent::run(&renderPages, bytes);
    } catch (...) {
        qWarning("PVERR-PAGES the pages of a document could not be loaded");
    }
    // Pages of an address replaced meanwhile are dropped.
    if (!self || generation != _pagesGeneration)
        co_return;
    _previewFailed = images.isEmpty();
    _images = std::move(images);
    showPages();
    emit pagesShown();
}

void MobileDocumentView::showPages()
{
    if (!_pagesColumn)
        return;
    while (QLayoutItem *item = _pagesColumn->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (_page.target().isProvisional) {
        _pagesColumn->addWidget(makeProvisionalPdfPlaceholder(240, true));
        return;
    }
    if (!_url || (_previewFailed && _images.isEmpty())) {
        auto *none = PvLabel::translated(QStringLiteral("Aperçu indisponible"),
                                         [](const PvTheme &t) { return PvText::sm(t.textMuted); });
        none->setObjectName(QStringLiteral("mobileNoPreview"));
        none->setAlignment(Qt::AlignCenter);
        none->setFixedHeight(220);
        _pagesColumn->addWidget(none);
        return;
    }
    if (_images.isEmpty()) {
        auto *waiting = new QWidget;
        waiting->setObjectName(QStringLiteral("mobilePreviewLoading"));
        auto *centre = new QVBoxLayout(waiting);
        centre->addWidget(new PvSpinner(28), 0, Qt::AlignCenter);
        waiting->setFixedHeight(320);
        _pagesColumn->addWidget(waiting);
        return;
    }
    QPointer<MobileDocumentView> self(this);
    for (int i = 0; i < _images.size(); ++i)
        _pagesColumn->addWidget(new PageImage(_images.at(i), [self, i] {
            if (self)
                self->openPager(i);
        }));
}

void MobileDocumentView::openPager(int index)
{
    QPointer<MobileDocumentView> self(this);
    const QList<QImage> pages = _images;
    const DocumentActionTarget t = _page.target();
    std::function<void()> print;
    if (!t.isProvisional)
        print = [self, t] {
            if (self)
                detach(printDocumentPdf(self, t), QStringLiteral("print document"));
        };
    detach(showPvFullWindowModal(this, [pages, index, print] { return new FullScreenPager(pages, index, print); },
                                 QStringLiteral("document-pages"), QColor::fromRgba(PvFixed::black)),
           QStringLiteral("document pages"));
}

QCoro::Task<bool> MobileDocumentView::share()
{
    QPointer<MobileDocumentView> self(this);
    if (!_url || !_page.detail())
        co_return false;
    const DocumentActionTarget target = _page.target();
    const QString url = *_url;
    const QString name = safePdfFileName(target.number);
    bool shared = false;
    bool failed = false;
    try {
        auto loading = documentPdfBytes(target, url);
        const QByteArray bytes = co_await std::move(loading);
        if (!self)
            co_return false;
        auto sharing = sharePdfBytesImpl(self, bytes, name, std::nullopt);
        shared = co_await std::move(sharing);
    } catch (const std::exception &e) {
        failed = true;
        qWarning("PVERR-SHARE sharing a document failed: %s", e.what());
    } catch (...) {
        failed = true;
        qWarning("PVERR-SHARE sharing a document failed");
    }
    if (failed && self)
        PvToast::show(self, pv::tr(QStringLiteral("Partage impossible.")), {.type = PvToastType::error});
    co_return shared;
}

} // namespace pv::documents
