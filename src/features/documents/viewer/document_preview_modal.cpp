#include "features/documents/viewer/document_preview_modal.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "features/documents/actions/document_actions.h"
#include "features/documents/documents_style.h"
#include "features/documents/pdf/document_pdf.h"
#include "features/documents/print/print_document.h"
#include "features/documents/print/print_shortcut.h"
#include "features/documents/sending/iban_markers.h"
#include "features/documents/viewer/pdf_pages_view.h"
#include "features/documents/viewer/pdf_zoom_bar.h"
#include "features/documents/viewer/pdf_zoom_state.h"
#include "features/documents/viewer/viewer_icons.h"
#include "theme/pv_breakpoint.h"
#include "theme/pv_radius.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "ui/components/button.h"
#include "ui/components/full_window_modal.h"
#include "ui/components/label.h"
#include "ui/components/loaders.h"
#include "ui/components/overlay_host.h"
#include "ui/components/overlay_scope.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace pv::documents {

using namespace viewer;

namespace {

constexpr int kCardInset = 16;

QCoro::Task<QByteArray> previewBytes(std::shared_ptr<QByteArray> kept, DocumentActionTarget target, QString url)
{
    if (!kept->isEmpty())
        co_return *kept;
    auto loading = documentPdfBytes(target, url);
    QByteArray bytes = co_await std::move(loading);
    *kept = bytes;
    co_return bytes;
}

// A message cut after two lines with an ellipsis.
class TwoLineText : public QLabel
{
public:
    TwoLineText(QString text, QWidget *parent) : QLabel(parent), _full(std::move(text))
    {
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        QPalette palette = this->palette();
        palette.setColor(QPalette::WindowText, style::theme(parent).textSecondary);
        setPalette(palette);
        setMaximumHeight(fontMetrics().lineSpacing() * 2 + 2);
        setText(_full);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QLabel::resizeEvent(event);
        // Two lines hold about twice the width, less what wrapping loses.
        const QFontMetrics fm = fontMetrics();
        const int room = std::max(0, 2 * width() - 6 * fm.averageCharWidth());
        const QString shown = fm.horizontalAdvance(_full) <= width() ? _full : fm.elidedText(_full, Qt::ElideRight, room);
        if (shown != text())
            setText(shown);
    }

private:
    QString _full;
};

// The dialog card of narrower windows: inset 16 from every edge over a
// dimmed backdrop; a click on the backdrop closes unless a send runs.
class PreviewCardEntry : public PvOverlayEntry
{
public:
    PreviewCardEntry(QWidget *window, QWidget *card) : PvOverlayEntry(window)
    {
        setObjectName(QStringLiteral("document-preview"));
        setBackdrop(style::theme(window).scrim, 400);
        setEntrance(400, {.fromScale = 0.96});
        setExit(200);
        setContent(new PvOverlayScope(card, this));
    }
    void relayout(const QSize &size) override
    {
        PvOverlayEntry::relayout(size);
        content()->setGeometry(QRect(QPoint(0, 0), size).adjusted(kCardInset, kCardInset, -kCardInset, -kCardInset));
    }
};

} // namespace

DocumentPreviewModal::DocumentPreviewModal(DocumentActionTarget target, DocumentPreviewOptions options,
                                           bool fullWindow, QWidget *parent)
    : QWidget(parent)
    , _target(std::move(target))
    , _options(std::move(options))
    , _fullWindow(fullWindow)
    , _zoom(new PdfZoomState(this))
{
    setFocusPolicy(Qt::StrongFocus);
    setObjectName(QStringLiteral("document-preview-modal"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildHeader());
    if (_target.type)
        column->addWidget(new IbanGuardBanner(*_target.type, QMargins(12, 8, 12, 0), this));
    _body = new QWidget(this);
    column->addWidget(_body, 1);
    column->addWidget(buildFooter());

    const bool confirmSend = _options.mode == DocumentPreviewMode::confirmSend;
    if (hasPdf()) {
        auto kept = std::make_shared<QByteArray>();
        const DocumentActionTarget t = _target;
        const QString url = *_target.pdfUrl;
        _pages = new PdfPagesView(
            _zoom, [kept, t, url] { return previewBytes(kept, t, url); }, _body);
        _pages->viewport()->installEventFilter(this);
        _loading = new QWidget(_body);
        auto *cover = new QVBoxLayout(_loading);
        cover->addStretch();
        cover->addWidget(new PvDotsLoader(12, 7, _loading), 0, Qt::AlignHCenter);
        cover->addWidget(PvLabel::translated(QString::fromUtf8("Génération de l'aperçu…"),
                                             [](const PvTheme &t) { return PvText::sm(t.textSecondary); }),
                         0, Qt::AlignHCenter);
        cover->addStretch();
        if (_options.fallback) {
            auto *scroll = new QScrollArea(_body);
            scroll->setFrameShape(QFrame::NoFrame);
            scroll->setWidgetResizable(true);
            auto *holder = new QWidget();
            auto *row = new QHBoxLayout(holder);
            QWidget *fallback = _options.fallback();
            fallback->setMaximumWidth(kFallbackMaxWidth);
            row->addWidget(fallback, 1, Qt::AlignHCenter | Qt::AlignTop);
            scroll->setWidget(holder);
            _fallbackCard = scroll;
        }
    }
    _unavailable = new QWidget(_body);
    auto *panel = new QVBoxLayout(_unavailable);
    panel->addStretch();
    auto *warning = new PvIcon(kWarningIcon, 28, style::notice(this).icon, _unavailable);
    panel->addWidget(warning, 0, Qt::AlignHCenter);
    panel->addWidget(PvLabel::translated(QString::fromUtf8("Aperçu indisponible"),
                                         [](const PvTheme &t) { return PvText::base(t.text, 600); }),
                     0, Qt::AlignHCenter);
    panel->addWidget(PvLabel::translated(confirmSend ? QString::fromUtf8("Vous pouvez tout de même confirmer l'envoi.")
                                                     : QString::fromUtf8("Ouvrez le PDF avec le bouton ci-dessous."),
                                         [](const PvTheme &t) { return PvText::helper(t.textMuted); }),
                     0, Qt::AlignHCenter);
    panel->addStretch();

    connect(_zoom, &PdfZoomState::changed, this, &DocumentPreviewModal::refresh);
    refresh();
}

DocumentPreviewModal::~DocumentPreviewModal() { delete _pages; }

bool DocumentPreviewModal::hasPdf() const { return _target.pdfUrl && !_target.pdfUrl->isEmpty(); }

QString DocumentPreviewModal::titleText() const
{
    if (_options.title)
        return pv::tr(*_options.title);
    return _options.mode == DocumentPreviewMode::confirmSend ? pv::tr(QStringLiteral("Confirmer l'envoi"))
                                                             : pv::tr(QString::fromUtf8("Aperçu"));
}

QWidget *DocumentPreviewModal::buildHeader()
{
    auto *header = new QWidget(this);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(PvSpace::s4, PvSpace::s3, PvSpace::s3, PvSpace::s3);
    row->setSpacing(PvSpace::s2);
    row->addWidget(new PvIcon(kEyeIcon, 18, style::theme(this).accent, header));
    auto *titles = new QVBoxLayout();
    titles->setSpacing(0);
    auto *title = new PvLabel(titleText(), [](const PvTheme &t) { return PvText::base(t.text, 600); }, 1, header);
    auto *number = new PvLabel(_target.number, [](const PvTheme &t) { return PvText::xs(t.textMuted); }, 1, header);
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    number->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    titles->addWidget(title);
    titles->addWidget(number);
    row->addLayout(titles, 1);
    _zoomBar = new PdfZoomBar(_zoom, header);
    row->addWidget(_zoomBar);
    // In a phone's card the header's buttons keep only their icons, so the title keeps its room.
    const bool iconOnly = !_fullWindow;
    auto *print = new PvButton(
        QStringLiteral("Imprimer"),
        [this] { detach(printDocumentPdf(this, _target), QStringLiteral("preview print")); },
        {.variant = PvButtonVariant::outline, .size = PvButtonSize::sm, .icon = kPrintIcon, .iconOnly = iconOnly},
        header);
    print->setObjectName(QStringLiteral("preview-print"));
    auto *download = new PvButton(
        QString::fromUtf8("Télécharger"),
        [this] { detach(DocumentActions::downloadPdf(this, _target), QStringLiteral("preview download")); },
        {.variant = PvButtonVariant::outline, .size = PvButtonSize::sm, .icon = kDownloadIcon, .iconOnly = iconOnly},
        header);
    _close = new PvIconButton(PvIcons::close, [this] { close(false); },
                              {.size = 32, .tooltip = PV_TR_NOOP("Annuler")}, header);
    row->addWidget(print);
    row->addWidget(download);
    row->addWidget(_close);
    std::function<void()> printAction;
    if (!_target.isProvisional)
        printAction = [this] { detach(printDocumentPdf(this, _target), QStringLiteral("preview print")); };
    _shortcut = new PvPrintShortcut(this, printAction);
    return header;
}

QWidget *DocumentPreviewModal::buildFooter()
{
    auto *footer = new QWidget(this);
    // A phone's card puts the message above the buttons.
    const bool stacked = !_fullWindow;
    auto *outer = new QVBoxLayout(footer);
    outer->setContentsMargins(PvSpace::s4, PvSpace::s3, PvSpace::s4, PvSpace::s3);
    outer->setSpacing(PvSpace::s2);
    auto *row = new QHBoxLayout();
    row->setSpacing(PvSpace::s2);
    auto *message = new TwoLineText(_options.message.value_or(QString()), footer);
    message->setVisible(!_options.message.value_or(QString()).isEmpty());
    if (stacked) {
        outer->addWidget(message);
        row->addStretch(1);
    } else {
        row->addWidget(message, 1);
        if (!message->isVisibleTo(footer))
            row->addStretch(1);
    }
    outer->addLayout(row);
    const bool confirmSend = _options.mode == DocumentPreviewMode::confirmSend;
    _cancel = new PvButton(QStringLiteral("Annuler"), [this] { close(false); },
                           {.variant = PvButtonVariant::ghost}, footer);
    _cancel->setObjectName(QStringLiteral("pvConfirmCancel"));
    const QString label = _options.confirmLabel.value_or(confirmSend ? QStringLiteral("Envoyer")
                                                                      : QStringLiteral("Ouvrir le PDF"));
    const PvIconData icon = _options.confirmIcon.value_or(confirmSend ? kPlaneIcon : kExternalIcon);
    _primary = new PvButton(label, [this] { detach(runPrimary(), QStringLiteral("preview confirm")); },
                            {.variant = PvButtonVariant::primary, .icon = icon}, footer);
    _primary->setObjectName(QStringLiteral("pvConfirmOk"));
    row->addWidget(_cancel);
    row->addWidget(_primary);
    return footer;
}

void DocumentPreviewModal::setBusy(bool busy)
{
    _busy = busy;
    _primary->setLoading(busy);
    _cancel->setEnabled(!busy);
    _close->setEnabled(!busy);
    if (PvOverlayEntry *entry = PvOverlayEntry::of(this); entry && !_fullWindow)
        entry->setDismissible(!busy);
}

QCoro::Task<void> DocumentPreviewModal::runPrimary()
{
    if (_busy)
        co_return;
    QPointer<DocumentPreviewModal> self(this);
    if (_options.mode == DocumentPreviewMode::preview) {
        auto opening = DocumentActions::downloadPdf(this, _target);
        co_await std::move(opening);
        co_return;
    }
    setBusy(true);
    std::exception_ptr failure;
    if (_options.onConfirm) {
        try {
            auto confirming = _options.onConfirm();
            co_await std::move(confirming);
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (self) {
        setBusy(false);
        PvOverlayEntry::popFrom(self, QVariant(true));
    }
    // The send flows report their own failures; anything else reaches the
    // log through the detached task, never the user twice.
    if (failure)
        std::rethrow_exception(failure);
}

void DocumentPreviewModal::close(bool value)
{
    if (_busy)
        return;
    PvOverlayEntry::popFrom(this, QVariant(value));
}

void DocumentPreviewModal::refresh()
{
    const PdfViewerStatus status = _zoom->status();
    const bool phone = PvBreakpoint::of(this) == PvBreakpoint::mobile;
    _zoomBar->setVisible(status.zoomable && (_fullWindow || !phone));
    const bool failed = !hasPdf() || status.isFailed;
    if (_pages)
        _pages->setVisible(!failed);
    if (_loading)
        _loading->setVisible(hasPdf() && !status.loaded && !status.isFailed);
    const bool showFallback = _fallbackCard && hasPdf() && !status.zoomable;
    if (_fallbackCard)
        _fallbackCard->setVisible(failed && showFallback);
    _unavailable->setVisible(failed && !showFallback);
    layoutBody();
}

void DocumentPreviewModal::layoutBody()
{
    const QRect box = _body->rect();
    for (QWidget *w : {static_cast<QWidget *>(_pages), _loading, _unavailable, _fallbackCard})
        if (w)
            w->setGeometry(box);
    if (_loading && _loading->isVisible())
        _loading->raise();
}

void DocumentPreviewModal::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    refresh();
}

void DocumentPreviewModal::paintEvent(QPaintEvent *)
{
    if (_fullWindow)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const PvTheme &theme = style::theme(this);
    p.setPen(QPen(theme.border, 1));
    p.setBrush(theme.surface);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), PvRadius::rXl, PvRadius::rXl);
}

void DocumentPreviewModal::keyPressEvent(QKeyEvent *event)
{
    if (event->isAutoRepeat()) {
        event->accept();
        return;
    }
    const int key = event->key();
    if (key == Qt::Key_Escape) {
        close(false);
        event->accept();
        return;
    }
    if (!_zoom->zoomable) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (!_zoom->handleZoomKey(key, PdfFitMode::width)) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

bool DocumentPreviewModal::eventFilter(QObject *watched, QEvent *event)
{
    if (_pages && watched == _pages->viewport() && event->type() == QEvent::Wheel) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        const auto mods = wheel->modifiers();
        if ((mods.testFlag(Qt::ControlModifier) || mods.testFlag(Qt::MetaModifier)) && _zoom->zoomable) {
            _zoom->zoomBy(wheel->angleDelta().y() > 0 ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QCoro::Task<std::optional<bool>> showDocumentPreviewModal(QWidget *context, DocumentActionTarget target,
                                                          DocumentPreviewOptions options)
{
    PvOverlayHost *host = context ? PvOverlayHost::of(context) : nullptr;
    if (!host)
        co_return std::nullopt;
    std::optional<QVariant> value;
    if (pvUseFullWindowModal(context)) {
        auto showing = showPvFullWindowModal(
            context,
            [target, options]() -> QWidget * {
                auto *modal = new DocumentPreviewModal(target, options, true);
                QMetaObject::invokeMethod(modal, [modal] { modal->setFocus(); }, Qt::QueuedConnection);
                return modal;
            },
            QStringLiteral("document-preview"));
        value = co_await std::move(showing);
    } else {
        auto *modal = new DocumentPreviewModal(target, options, false);
        auto *entry = new PreviewCardEntry(host->window(), modal);
        host->push(entry);
        modal->setFocus();
        auto pending = entry->result();
        value = co_await std::move(pending);
    }
    co_return value && value->toBool();
}

} // namespace pv::documents
