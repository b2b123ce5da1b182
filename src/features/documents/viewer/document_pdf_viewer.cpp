#include "features/documents/viewer/document_pdf_viewer.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "features/documents/actions/document_actions.h"
#include "features/documents/documents_style.h"
#include "features/documents/pdf/document_pdf.h"
#include "features/documents/print/print_document.h"
#include "features/documents/share/share_document.h"
#include "features/documents/viewer/pdf_pages_view.h"
#include "features/documents/viewer/pdf_zoom_state.h"
#include "features/documents/viewer/viewer_icons.h"
#include "features/documents/viewer/viewer_tool_button.h"
#include "theme/pv_radius.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "ui/components/button.h"
#include "ui/components/empty_state.h"
#include "ui/components/label.h"
#include "ui/components/loaders.h"
#include "ui/components/popover.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <array>
#include <cmath>

namespace pv::documents {

using namespace viewer;

namespace {

constexpr std::array<int, 7> kMenuZooms{50, 75, 100, 125, 150, 200, 300};
constexpr int kInitialPageFitWidth = 560;

QString provisionalNotice()
{
    return pv::tr(QString::fromUtf8("Document provisoire : disponible après validation par le serveur"));
}

QFrame *verticalRule(QWidget *parent)
{
    auto *rule = new QFrame(parent);
    rule->setFixedSize(1, 22);
    rule->setAutoFillBackground(true);
    QPalette palette = rule->palette();
    palette.setColor(QPalette::Window, style::theme(parent).divider);
    rule->setPalette(palette);
    return rule;
}

bool hasModifier(const QKeyEvent *event)
{
    const auto mods = event->modifiers();
    return mods.testFlag(Qt::ControlModifier) || mods.testFlag(Qt::MetaModifier);
}

} // namespace

QWidget *makeProvisionalPdfPlaceholder(int height, bool compact, QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setFixedHeight(height);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(PvSpace::s4, PvSpace::s4, PvSpace::s4, PvSpace::s4);
    PvEmptyStateOptions options;
    options.message = QString::fromUtf8(
        "Document créé hors ligne : le PDF sera généré par le serveur à la reconnexion.");
    options.compact = compact;
    options.autoIllustration = false;
    layout->addWidget(new PvEmptyState(kPdfIcon, QString::fromUtf8("PDF disponible après validation"), options),
                      0, Qt::AlignCenter);
    box->setAccessibleName(pv::tr(QString::fromUtf8("PDF disponible après validation")));
    return box;
}

DocumentPdfViewer::DocumentPdfViewer(DocumentPdfViewerOptions options, QWidget *parent)
    : QWidget(parent)
    , _options(std::move(options))
    , _zoom(new PdfZoomState(this))
{
    setFocusPolicy(Qt::StrongFocus);
    setObjectName(QStringLiteral("document-pdf-viewer"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *toolbarScroll = _toolbarScroll = new QScrollArea(this);
    toolbarScroll->setFrameShape(QFrame::NoFrame);
    toolbarScroll->setWidgetResizable(true);
    toolbarScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    toolbarScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    toolbarScroll->setWidget(buildToolbar());
    toolbarScroll->setFixedHeight(toolbarScroll->widget()->sizeHint().height());
    toolbarScroll->viewport()->setAutoFillBackground(false);
    column->addWidget(toolbarScroll);

    _area = new QWidget(this);
    _area->setFixedHeight(std::max(0, _options.height));
    column->addWidget(_area);

    if (_options.target.isProvisional) {
        _placeholder = makeProvisionalPdfPlaceholder(420, false, _area);
    } else {
        _loading = new QWidget(_area);
        _loading->setAutoFillBackground(true);
        QPalette palette = _loading->palette();
        QColor veil = style::theme(this).surface;
        veil.setAlphaF(0.85f);
        palette.setColor(QPalette::Window, veil);
        _loading->setPalette(palette);
        auto *cover = new QVBoxLayout(_loading);
        cover->addStretch();
        cover->addWidget(new PvDotsLoader(12, 7, _loading), 0, Qt::AlignHCenter);
        cover->addWidget(PvLabel::translated(QString::fromUtf8("Génération de l'aperçu…"),
                                             [](const PvTheme &t) { return PvText::sm(t.textSecondary); }),
                         0, Qt::AlignHCenter);
        cover->addStretch();

        _fallback = new QScrollArea(_area);
        _fallback->setFrameShape(QFrame::NoFrame);
        _fallback->setWidgetResizable(true);
        auto *holder = new QWidget();
        auto *holderLayout = new QHBoxLayout(holder);
        holderLayout->setContentsMargins(PvSpace::s4, PvSpace::s4, PvSpace::s4, PvSpace::s4);
        if (_options.fallback) {
            _options.fallback->setMaximumWidth(kFallbackMaxWidth);
            holderLayout->addWidget(_options.fallback, 1, Qt::AlignHCenter | Qt::AlignTop);
        }
        _fallback->setWidget(holder);
        _open = new PvButton(
            QString::fromUtf8("Ouvrir le PDF"),
            [this] {
                detach(DocumentActions::downloadPdf(this, _options.target), QStringLiteral("viewer open PDF"));
            },
            PvButtonOptions{.icon = kPdfIcon}, _area);
        makePagesView();
    }
    connect(_zoom, &PdfZoomState::changed, this, &DocumentPdfViewer::refresh);
    refresh();
}

DocumentPdfViewer::~DocumentPdfViewer()
{
    // The pages view listens to the zoom state: it goes first.
    delete _pages.data();
}

bool DocumentPdfViewer::hasPdf() const
{
    return _options.pdfUrl && !_options.pdfUrl->isEmpty() && !_options.target.isProvisional;
}

bool DocumentPdfViewer::zoomable() const { return _zoom->zoomable; }

bool DocumentPdfViewer::controlsEnabled() const
{
    const PdfViewerStatus status = _zoom->status();
    return status.zoomable && status.loaded && !status.isFailed && !_options.target.isProvisional;
}

PdfPagesView *DocumentPdfViewer::pagesView() const { return _pages; }

QWidget *DocumentPdfViewer::fallbackPanel() const { return _fallback; }

void DocumentPdfViewer::makePagesView()
{
    if (!hasPdf())
        return;
    const DocumentActionTarget target = _options.target;
    const QString url = *_options.pdfUrl;
    _pages = new PdfPagesView(
        _zoom, [target, url]() { return documentPdfBytes(target, url); }, _area);
    _pages->viewport()->installEventFilter(this);
    _pages->lower();
    _pages->show();
}

void DocumentPdfViewer::setPdfUrl(std::optional<QString> url)
{
    if (url == _options.pdfUrl)
        return;
    _options.pdfUrl = std::move(url);
    delete _pages.data();
    _fitChosen = false;
    _zoom->currentPage = 1;
    _zoom->update(false, {.pageCount = 0, .isFailed = false, .zoomable = true});
    if (!_options.target.isProvisional)
        makePagesView();
    layoutArea();
    refresh();
}

QWidget *DocumentPdfViewer::buildToolbar()
{
    auto *bar = new QWidget();
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(PvSpace::s2, PvSpace::s1_5, PvSpace::s2, PvSpace::s1_5);
    row->setSpacing(PvSpace::s1);
    _zoomOut = new PvIconButton(kZoomOutIcon, [this] { if (controlsEnabled()) _zoom->zoomBy(-1); },
                                {.size = 32, .iconSize = 13, .tooltip = PV_TR_NOOP("Réduire")});
    _zoomOut->setToolTip(pv::tr(QStringLiteral("Réduire")) + QString::fromUtf8(" (⌘−)"));
    _zoomLevel = new ViewerToolButton(std::nullopt, {}, PV_TR_NOOP("Niveau de zoom"), [this] {
        if (!controlsEnabled())
            return;
        PvMenuEntries entries;
        const auto menu = zoomMenu();
        for (int i = 0; i < int(menu.size()); ++i) {
            if (i == int(kMenuZooms.size()))
                entries.push_back(PvMenuDivider{});
            PvMenuItem item;
            item.label = menu[std::size_t(i)].label;
            item.selected = menu[std::size_t(i)].checked;
            if (i == int(kMenuZooms.size()))
                item.icon = kExpandIcon;
            if (i == int(kMenuZooms.size()) + 1)
                item.icon = kWidthIcon;
            item.onTap = [this, i] { chooseZoomEntry(i); };
            entries.push_back(item);
        }
        detach(PvDropdownMenu::show(_zoomLevel, entries, {.width = 200}), QStringLiteral("viewer zoom menu"));
    });
    _zoomLevel->setTrailingIcon(kCaretIcon);
    _zoomIn = new PvIconButton(kZoomInIcon, [this] { if (controlsEnabled()) _zoom->zoomBy(1); },
                               {.size = 32, .iconSize = 13, .tooltip = PV_TR_NOOP("Agrandir")});
    _zoomIn->setToolTip(pv::tr(QStringLiteral("Agrandir")) + QString::fromUtf8(" (⌘+)"));
    row->addWidget(_zoomOut);
    row->addWidget(_zoomLevel);
    row->addWidget(_zoomIn);
    row->addSpacing(PvSpace::s1_5);
    row->addWidget(verticalRule(bar));
    row->addSpacing(PvSpace::s1_5);
    _fitPage = new ViewerToolButton(kExpandIcon, PV_TR_NOOP("Page entière"), PV_TR_NOOP("Page entière"), [this] {
        if (controlsEnabled())
            _zoom->setFit(PdfFitMode::page);
    });
    _fitWidth = new ViewerToolButton(kWidthIcon, PV_TR_NOOP("Largeur"), PV_TR_NOOP("Largeur"), [this] {
        if (controlsEnabled())
            _zoom->setFit(PdfFitMode::width);
    });
    _fitPage->setShowLabel(!_options.compact);
    _fitWidth->setShowLabel(!_options.compact);
    row->addWidget(_fitPage);
    row->addWidget(_fitWidth);
    row->addSpacing(PvSpace::s1_5);
    row->addWidget(verticalRule(bar));
    row->addSpacing(PvSpace::s1_5);
    _previous = new PvIconButton(kUpIcon, [this] { if (controlsEnabled()) _zoom->previousPage(); },
                                 {.size = 30, .iconSize = 14, .tooltip = PV_TR_NOOP("Page précédente")});
    _counter = new QLabel(bar);
    _counter->setTextFormat(Qt::PlainText);
    _next = new PvIconButton(kDownIcon, [this] { if (controlsEnabled()) _zoom->nextPage(); },
                             {.size = 30, .iconSize = 14, .tooltip = PV_TR_NOOP("Page suivante")});
    row->addWidget(_previous);
    row->addWidget(_counter);
    row->addWidget(_next);
    row->addStretch(1);
    auto *fullScreen = new PvIconButton(kFullScreenIcon, [this] {
        if (_options.onFullScreen)
            _options.onFullScreen();
    }, {.size = 32, .iconSize = 13, .tooltip = PV_TR_NOOP("Plein écran")});
    auto *print = new PvIconButton(kPrintIcon, [this] {
        detach(printDocumentPdf(this, _options.target), QStringLiteral("viewer print"));
    }, {.size = 32, .iconSize = 13, .tooltip = PV_TR_NOOP("Imprimer")});
    auto *share = new PvIconButton(kShareIcon, [this] {
        detach(shareDocumentPdf(this, _options.target, _documentButtons.value(2)), QStringLiteral("viewer share"));
    }, {.size = 32, .iconSize = 13, .tooltip = PV_TR_NOOP("Partager")});
    _documentButtons = {fullScreen, print, share};
    for (PvIconButton *button : _documentButtons)
        row->addWidget(button);
    if (_options.target.isProvisional) {
        for (PvIconButton *button : _documentButtons) {
            button->setEnabled(false);
            button->setToolTip(provisionalNotice());
        }
    }
    return bar;
}

std::vector<DocumentPdfViewer::ZoomMenuEntry> DocumentPdfViewer::zoomMenu() const
{
    std::vector<ZoomMenuEntry> out;
    for (const int value : kMenuZooms)
        out.push_back({QString::number(value) + QStringLiteral(" %"),
                       _zoom->fit == PdfFitMode::custom && std::abs(_zoom->customZoom - value) <= 0.5});
    out.push_back({PV_TR_NOOP("Page entière"), _zoom->fit == PdfFitMode::page});
    out.push_back({PV_TR_NOOP("Ajuster à la largeur"), _zoom->fit == PdfFitMode::width});
    return out;
}

void DocumentPdfViewer::chooseZoomEntry(int index)
{
    if (!controlsEnabled())
        return;
    if (index < int(kMenuZooms.size()))
        _zoom->setZoom(kMenuZooms[std::size_t(index)]);
    else
        _zoom->setFit(index == int(kMenuZooms.size()) ? PdfFitMode::page : PdfFitMode::width);
}

QString DocumentPdfViewer::zoomText() const { return pdfZoomLabel(_zoom->zoomPercent()); }

QString DocumentPdfViewer::pageText() const
{
    const int count = _zoom->pageCount;
    const int page = std::clamp(_zoom->currentPage, 1, std::max(count, 1));
    return QString::number(page) + QStringLiteral(" / ") + (count > 0 ? QString::number(count) : QStringLiteral("-"));
}

void DocumentPdfViewer::refresh()
{
    const bool enabled = controlsEnabled();
    const PdfViewerStatus status = _zoom->status();
    _zoomOut->setEnabled(enabled);
    _zoomIn->setEnabled(enabled);
    _zoomLevel->setEnabled(enabled);
    _zoomLevel->setPlainText(zoomText());
    _fitPage->setEnabled(enabled);
    _fitWidth->setEnabled(enabled);
    _fitPage->setSelected(_zoom->fit == PdfFitMode::page);
    _fitWidth->setSelected(_zoom->fit == PdfFitMode::width);
    const int count = status.pageCount;
    const int page = std::clamp(_zoom->currentPage, 1, std::max(count, 1));
    _previous->setEnabled(enabled && page > 1);
    _next->setEnabled(enabled && page < count);
    _counter->setText(pageText());
    QFont font = _counter->font();
    font.setPixelSize(12);
    font.setWeight(QFont::DemiBold);
    _counter->setFont(font);
    QPalette palette = _counter->palette();
    palette.setColor(QPalette::WindowText, enabled ? style::theme(this).text : style::theme(this).textFaint);
    _counter->setPalette(palette);
    if (!_options.target.isProvisional) {
        const bool failed = !hasPdf() || status.isFailed;
        if (_pages && status.isFailed)
            _pages->hide();
        _loading->setVisible(hasPdf() && !status.loaded && !status.isFailed);
        _fallback->setVisible(failed);
        _open->setVisible(failed);
        _open->setOnPressed(hasPdf() ? std::function<void()>([this] {
            detach(DocumentActions::downloadPdf(this, _options.target), QStringLiteral("viewer open PDF"));
        })
                                     : std::function<void()>());
        if (_loading->isVisible())
            _loading->raise();
        _open->raise();
    }
}

void DocumentPdfViewer::layoutArea()
{
    const QRect box = _area->rect();
    if (_placeholder)
        _placeholder->setGeometry(box);
    if (_pages)
        _pages->setGeometry(box);
    if (_loading)
        _loading->setGeometry(box);
    if (_fallback)
        _fallback->setGeometry(box);
    if (_open) {
        const QSize hint = _open->sizeHint();
        _open->setGeometry(box.right() - PvSpace::s4 - hint.width() + 1, box.bottom() - PvSpace::s4 - hint.height() + 1,
                           hint.width(), hint.height());
    }
}

void DocumentPdfViewer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The side scroll bar takes its own row under the toolbar, only when needed.
    const QWidget *bar = _toolbarScroll->widget();
    const bool overflows = bar->minimumSizeHint().width() > width();
    _toolbarScroll->setFixedHeight(bar->sizeHint().height() +
                                   (overflows ? _toolbarScroll->horizontalScrollBar()->sizeHint().height() : 0));
    layoutArea();
    if (!_fitChosen && width() > 0) {
        _fitChosen = true;
        _zoom->setFit(width() >= kInitialPageFitWidth ? PdfFitMode::page : PdfFitMode::width);
    }
}

void DocumentPdfViewer::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(event);
}

void DocumentPdfViewer::keyPressEvent(QKeyEvent *event)
{
    if (!_zoom->zoomable) {
        QWidget::keyPressEvent(event);
        return;
    }
    const int key = event->key();
    if (hasModifier(event)) {
        if (!_zoom->handleZoomKey(key, PdfFitMode::page)) {
            QWidget::keyPressEvent(event);
            return;
        }
        event->accept();
        return;
    }
    if (key == Qt::Key_PageDown) {
        _zoom->nextPage();
        event->accept();
    } else if (key == Qt::Key_PageUp) {
        _zoom->previousPage();
        event->accept();
    } else {
        QWidget::keyPressEvent(event);
    }
}

bool DocumentPdfViewer::eventFilter(QObject *watched, QEvent *event)
{
    if (_pages && watched == _pages->viewport()) {
        if (event->type() == QEvent::Wheel) {
            auto *wheel = static_cast<QWheelEvent *>(event);
            const auto mods = wheel->modifiers();
            if ((mods.testFlag(Qt::ControlModifier) || mods.testFlag(Qt::MetaModifier)) && _zoom->zoomable) {
                _zoom->zoomBy(wheel->angleDelta().y() > 0 ? 1 : -1);
                return true;
            }
        } else if (event->type() == QEvent::MouseButtonPress) {
            setFocus(Qt::MouseFocusReason);
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace pv::documents
