#include "features/documents/sending/document_send_sheet.h"

#include "core/async/detach.h"
#include "core/files/pdf_bytes.h"
#include "core/i18n/pv_i18n.h"
#include "features/documents/actions/document_actions.h"
#include "features/documents/pdf/first_page_image.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_radius.h"
#include "theme/pv_space.h"
#include "theme/pv_theme.h"
#include "ui/components/button.h"
#include "ui/components/check_painter.h"
#include "ui/components/hover.h"
#include "ui/components/label.h"
#include "ui/components/loaders.h"
#include "ui/components/modal.h"
#include "ui/components/motion.h"
#include "ui/components/overlay_host.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace pv::documents {

namespace {

constexpr int kSuccessMs = 850;
constexpr int kReducedHoldMs = 400;
constexpr int kHeaderTile = 44;
constexpr qreal kPreviewMaxHeight = 520;
constexpr qreal kPreviewHeightShare = 0.84;

QColor accentOf(const QWidget *) { return PvFixed::color(PvFixed::indigo600); }

// The "sent" view over the whole sheet, drawn from the animation's progress:
// fade in, the plane leaves, the green disc grows, then the check is drawn.
class SendSuccessView : public QWidget
{
public:
    SendSuccessView(std::function<qreal()> progress, QWidget *parent)
        : QWidget(parent)
        , _progress(std::move(progress))
    {
        setAccessibleName(pv::tr(QStringLiteral("Envoyé !")));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const qreal t = _progress();
        auto phase = [t](qreal from, qreal to) { return std::clamp((t - from) / (to - from), 0.0, 1.0); };
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const PvTheme &theme = PvTheme::of(this);
        QColor veil = theme.surface;
        veil.setAlphaF(float(phase(0, 0.25)));
        p.fillRect(rect(), veil);

        const QPointF centre(width() / 2.0, height() / 2.0 - PvSpace::s6);
        const qreal flight = phase(0, 0.45);
        if (flight < 1) {
            QColor plane = accentOf(this);
            plane.setAlphaF(float(1 - flight));
            const QPointF at = centre + QPointF(flight * 120, -flight * 120);
            pvPaintIcon(p, QRectF(at - QPointF(18, 18), QSizeF(36, 36)), PvIconData{0xF1D8, PvIconData::Font::faSolid},
                        30, plane);
        }
        const qreal disc = phase(0.3, 0.7);
        if (disc > 0) {
            const qreal radius = 40 * (0.6 + 0.4 * disc);
            QColor green = PvFixed::color(PvFixed::green500);
            green.setAlphaF(float(disc));
            p.setPen(Qt::NoPen);
            p.setBrush(green);
            p.drawEllipse(centre, radius, radius);
            CheckPainter::paint(p, QRectF(centre - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius)),
                                phase(0.6, 1.0), PvFixed::color(PvFixed::white));
            QColor ink = theme.text;
            ink.setAlphaF(float(disc));
            p.setPen(ink);
            QFont font = PvText::lg().font();
            p.setFont(font);
            p.drawText(QRectF(0, centre.y() + 52, width(), 32), Qt::AlignHCenter | Qt::AlignTop,
                       pv::tr(QStringLiteral("Envoyé !")));
        }
    }

private:
    std::function<qreal()> _progress;
};

PvLabel *text(const QString &shown, PvLabel::StyleFn style, int lines = 1)
{
    auto *label = new PvLabel(shown, std::move(style), lines);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

DocumentSendSheet::DocumentSendSheet(DocumentSendSheetOptions options, std::shared_ptr<DocumentSendInFlight> inFlight,
                                     QWidget *parent)
    : QWidget(parent)
    , _options(std::move(options))
    , _inFlight(std::move(inFlight))
{
    setObjectName(QStringLiteral("documentSendSheet"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(PvSpace::s5, PvSpace::s3, PvSpace::s5, PvSpace::s5);
    column->setSpacing(PvSpace::s3);

    // Header: icon tile, title and subtitle, download and close.
    auto *header = new QHBoxLayout();
    header->setSpacing(PvSpace::s3);
    auto *tile = new PvIcon(_options.icon, 20, accentOf(this));
    tile->setFixedSize(kHeaderTile, kHeaderTile);
    header->addWidget(tile);
    auto *titles = new QVBoxLayout();
    titles->setSpacing(PvSpace::s0_5);
    titles->addWidget(PvLabel::translated(
        _options.title, [](const PvTheme &t) { return PvText::lg(t.text); }, 2));
    if (!_options.subtitle.isEmpty())
        titles->addWidget(text(_options.subtitle, [](const PvTheme &t) { return PvText::sm(t.textSecondary); }));
    header->addLayout(titles, 1);
    if (_options.preview) {
        const DocumentActionTarget target = *_options.preview;
        _download = new PvIconButton(PvIconData{0xF019, PvIconData::Font::faSolid},
                                     [this, target] {
                                         detach(DocumentActions::downloadPdf(this, target),
                                                QStringLiteral("send sheet download"));
                                     },
                                     {.tooltip = QStringLiteral("Télécharger")});
        header->addWidget(_download);
    }
    _close = new PvIconButton(PvIcons::close, [this] { close(false); }, {.tooltip = QStringLiteral("Fermer")});
    _close->setObjectName(QStringLiteral("sendSheetClose"));
    header->addWidget(_close);
    column->addLayout(header);

    if (!_options.recipient.isEmpty()) {
        auto *card = new QWidget();
        card->setObjectName(QStringLiteral("sendSheetRecipient"));
        auto *row = new QHBoxLayout(card);
        row->setContentsMargins(PvSpace::s3, PvSpace::s3, PvSpace::s3, PvSpace::s3);
        row->setSpacing(PvSpace::s3);
        row->addWidget(new PvIcon(_options.recipientIcon, 16, accentOf(this)));
        auto *lines = new QVBoxLayout();
        lines->setSpacing(0);
        lines->addWidget(PvLabel::translated(QStringLiteral("Destinataire"),
                                             [](const PvTheme &t) { return PvText::xs(t.textMuted, 600); }));
        lines->addWidget(text(
            _options.recipient, [](const PvTheme &t) { return PvText::sm(t.text, 600); }, 2));
        row->addLayout(lines, 1);
        column->addWidget(card);
    }
    if (!_options.message.isEmpty())
        column->addWidget(text(
            _options.message, [](const PvTheme &t) { return PvText::sm(t.textSecondary); }, 0));

    if (_options.preview) {
        _previewStack = new QStackedWidget();
        _previewStack->setAccessibleName(pv::tr(QStringLiteral("Aperçu du document")));
        auto *loading = new QWidget();
        auto *loadingColumn = new QVBoxLayout(loading);
        loadingColumn->addStretch();
        loadingColumn->addWidget(new PvDotsLoader(), 0, Qt::AlignHCenter);
        loadingColumn->addWidget(PvLabel::translated(QStringLiteral("Génération de l'aperçu…"),
                                                     [](const PvTheme &t) { return PvText::sm(t.textMuted); }),
                                 0, Qt::AlignHCenter);
        loadingColumn->addStretch();
        _previewImage = new QLabel();
        _previewImage->setAlignment(Qt::AlignCenter);
        auto *missing = new QWidget();
        auto *missingColumn = new QVBoxLayout(missing);
        missingColumn->addStretch();
        missingColumn->addWidget(new PvIcon(PvIcons::warningRounded, 28, PvFixed::color(PvFixed::amber600)), 0,
                                 Qt::AlignHCenter);
        missingColumn->addWidget(PvLabel::translated(QStringLiteral("Aperçu indisponible"),
                                                     [](const PvTheme &t) { return PvText::base(t.text, 600); }),
                                 0, Qt::AlignHCenter);
        missingColumn->addWidget(PvLabel::translated(
                                     QStringLiteral("Vous pouvez tout de même confirmer l'envoi."),
                                     [](const PvTheme &t) { return PvText::sm(t.textMuted); }, 0),
                                 0, Qt::AlignHCenter);
        missingColumn->addStretch();
        _previewStack->addWidget(loading);
        _previewStack->addWidget(_previewImage);
        _previewStack->addWidget(missing);
        _previewStack->setMinimumHeight(200);
        column->addWidget(_previewStack, 1);
        if (_options.preview->pdfUrl && !_options.preview->pdfUrl->isEmpty())
            detach(loadPreview(), QStringLiteral("send sheet preview"));
        else
            setPreviewUnavailable();
    } else if (_options.form) {
        column->addWidget(_options.form());
    }

    _errorBox = new QWidget();
    _errorBox->setObjectName(QStringLiteral("sendSheetError"));
    auto *errorRow = new QHBoxLayout(_errorBox);
    errorRow->setContentsMargins(PvSpace::s3, PvSpace::s2_5, PvSpace::s3, PvSpace::s2_5);
    errorRow->addWidget(new PvIcon(PvIcons::errorOutline, 16, PvFixed::color(PvFixed::red600)));
    _errorText = text(
        QString(), [](const PvTheme &) { return PvText::sm(PvFixed::color(PvFixed::red600), 500); }, 0);
    errorRow->addWidget(_errorText, 1);
    _errorBox->hide();
    column->addWidget(_errorBox);

    _sendButton = new PvButton(
        _options.sendLabel, [this] { send(); },
        {.icon = PvIconData{0xF1D8, PvIconData::Font::faSolid}, .fullWidth = true, .color = accentOf(this)});
    _sendButton->setObjectName(QStringLiteral("sendSheetSend"));
    column->addWidget(_sendButton);

    _success = new PvAnimation(kSuccessMs, this);
    _successView = new SendSuccessView([this] { return _success->value(); }, this);
    _successView->hide();
    connect(_success, &PvAnimation::valueChanged, _successView, qOverload<>(&QWidget::update));
}

DocumentSendSheet::~DocumentSendSheet() = default;

qreal DocumentSendSheet::successProgress() const { return _success->value(); }

void DocumentSendSheet::setPreview(const QImage &page)
{
    if (!_previewStack)
        return;
    _page = page;
    const int width = std::max(1, _previewStack->width() - 2 * PvSpace::s2);
    const int height = std::max<int>(1, std::min<qreal>(kPreviewMaxHeight, _previewStack->height() - 2 * PvSpace::s2));
    _previewImage->setPixmap(
        QPixmap::fromImage(page.scaled(width, height, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    _previewStack->setCurrentWidget(_previewImage);
}

void DocumentSendSheet::setPreviewUnavailable()
{
    if (_previewStack)
        _previewStack->setCurrentIndex(2);
}

QCoro::Task<void> DocumentSendSheet::loadPreview()
{
    QPointer<DocumentSendSheet> self(this);
    const QString address = *_options.preview->pdfUrl;
    try {
        auto fetching = fetchPdfBytes(address);
        const QByteArray bytes = co_await std::move(fetching);
        auto rendering = firstPageImage(bytes, 900);
        const QImage page = co_await std::move(rendering);
        if (!self)
            co_return;
        if (page.isNull())
            self->setPreviewUnavailable();
        else
            self->setPreview(page);
    } catch (...) {
        // A preview that cannot be loaded never blocks the send.
        if (self)
            self->setPreviewUnavailable();
    }
}

void DocumentSendSheet::send()
{
    if (_sending || _sent || !_options.onSend)
        return;
    if (QWidget *focus = focusWidget())
        focus->clearFocus();
    _sending = true;
    _sendError.reset();
    refresh();
    detach(runSend(), QStringLiteral("DocumentSendSheet::send"));
}

QCoro::Task<void> DocumentSendSheet::runSend()
{
    QPointer<DocumentSendSheet> self(this);
    std::shared_ptr<DocumentSendInFlight> inFlight = _inFlight;
    inFlight->task = SharedTask<DocumentSendOutcome>(_options.onSend());
    DocumentSendOutcome outcome;
    try {
        outcome = co_await inFlight->task.wait();
    } catch (...) {
        // Senders answer every failure as an outcome; this is the last guard.
        outcome = DocumentSendOutcome::fromError(std::current_exception(), nullptr);
    }
    if (!self)
        co_return;
    if (outcome.success) {
        inFlight->outcome = outcome;
        self->_sending = false;
        self->_sent = true;
        self->refresh();
        self->_successView->setGeometry(self->rect());
        self->_successView->show();
        self->_successView->raise();
        if (PvMotion::reduced()) {
            self->_success->setValue(1);
            QTimer::singleShot(kReducedHoldMs, self, [self] {
                if (self)
                    self->close(true);
            });
        } else {
            connect(self->_success, &PvAnimation::finished, self, [self] {
                if (self)
                    self->close(true);
            });
            self->_success->forward();
        }
        co_return;
    }
    if (outcome.sessionExpired) {
        inFlight->outcome = outcome;
        self->close(false);
        co_return;
    }
    self->_sending = false;
    self->_sendError = outcome.message.isEmpty() ? pv::tr(QStringLiteral("L'envoi a échoué.")) : outcome.message;
    self->refresh();
}

void DocumentSendSheet::refresh()
{
    const bool busy = _sending || _sent;
    _sendButton->setLoading(_sending);
    _sendButton->setLabel(_sending ? QStringLiteral("Envoi en cours…") : _options.sendLabel);
    _sendButton->setEnabled(!busy);
    if (_download)
        _download->setEnabled(!busy);
    _close->setEnabled(!busy);
    _errorBox->setVisible(_sendError.has_value());
    if (_sendError) {
        _errorText->setText(*_sendError);
        _errorBox->setAccessibleDescription(*_sendError);
    }
    update();
}

void DocumentSendSheet::close(bool result) { PvOverlayEntry::popFrom(this, QVariant(result)); }

void DocumentSendSheet::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const PvTheme &theme = PvTheme::of(this);
    if (_errorBox->isVisible()) {
        const QRectF box = QRectF(_errorBox->geometry()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(PvFixed::color(PvFixed::red100));
        p.setBrush(theme.isDark ? QColor(PvFixed::color(PvFixed::red600)).darker(300) : PvFixed::color(PvFixed::red50));
        p.drawRoundedRect(box, PvRadius::rMd, PvRadius::rMd);
    }
    if (QWidget *card = findChild<QWidget *>(QStringLiteral("sendSheetRecipient"))) {
        p.setPen(theme.border);
        p.setBrush(theme.surfaceAlt);
        p.drawRoundedRect(QRectF(card->geometry()).adjusted(0.5, 0.5, -0.5, -0.5), PvRadius::rMd, PvRadius::rMd);
    }
    if (_previewStack) {
        p.setPen(theme.border);
        p.setBrush(theme.surfaceAlt);
        p.drawRoundedRect(QRectF(_previewStack->geometry()).adjusted(0.5, 0.5, -0.5, -0.5), PvRadius::rMd,
                          PvRadius::rMd);
    }
}

void DocumentSendSheet::resizeEvent(QResizeEvent *)
{
    _successView->setGeometry(rect());
    if (!_page.isNull())
        setPreview(_page);
}

QCoro::Task<bool> showDocumentSendSheet(QWidget *context, DocumentSendSheetOptions options)
{
    QPointer<QWidget> alive(context);
    PvHover::releaseAll();
    auto inFlight = std::make_shared<DocumentSendInFlight>();
    PvAdaptiveSheetOptions sheet;
    sheet.maxWidth = 560;
    // With a preview the sheet takes the height it may have; without one it fits its content.
    const int tall = options.preview && context ? int(context->window()->height() * kPreviewHeightShare) : 0;
    std::function<QWidget *()> builder = [options, inFlight, tall] {
        auto *content = new DocumentSendSheet(options, inFlight);
        if (tall > 0)
            content->setMinimumHeight(tall);
        return content;
    };
    auto showPvAdaptiveSheetTask = showPvAdaptiveSheet(context, builder, sheet);
    const std::optional<QVariant> closed = co_await std::move(showPvAdaptiveSheetTask);
    const bool yes = closed && closed->toBool();
    std::optional<DocumentSendOutcome> outcome = inFlight->outcome;
    // A sheet closed during a send, or after a failed one, still reports the last attempt once.
    if (!yes && !outcome && inFlight->task.isValid()) {
        try {
            outcome = co_await inFlight->task.wait();
        } catch (...) {
            outcome = DocumentSendOutcome::fromError(std::current_exception(), nullptr);
        }
    }
    if (!outcome)
        co_return false;
    if (alive)
        outcome->toast(alive);
    co_return outcome->success;
}

} // namespace pv::documents
