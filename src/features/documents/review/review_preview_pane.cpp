#include "features/documents/review/review_preview_pane.h"

#include "core/async/detach.h"
#include "core/files/pdf_bytes.h"
#include "core/i18n/pv_i18n.h"
#include "core/json/json_helpers.h"
#include "features/documents/review/review_rules.h"
#include "features/documents/review/review_style.h"
#include "features/documents/viewer/pdf_pages_view.h"
#include "features/documents/viewer/pdf_zoom_state.h"
#include "theme/pv_radius.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/button.h"
#include "ui/components/icon.h"
#include "ui/components/label.h"
#include "ui/components/loaders.h"
#include "ui/components/motion.h"
#include "ui/components/toggles.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace pv::documents {

using namespace review;

namespace {

QCoro::Task<QByteArray> fileBytes(QString url)
{
    auto fetching = fetchPdfBytes(url);
    co_return co_await std::move(fetching);
}

// The strip of unsaved turns: amber-tinted, like the warning banners.
class TintedStrip : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PvBannerTone tone = pvBannerTone(PvBannerVariant::warning, PvTheme::of(this).isDark);
        QPainter p(this);
        p.fillRect(rect(), tone.background);
    }
};

} // namespace

bool ReviewPreviewState::canRotate() const { return reviewFileRotatable(sourceFile); }
bool ReviewPreviewState::isImage() const { return reviewFileIsImage(sourceFile); }

ReviewImagePreview::ReviewImagePreview(QString url, QWidget *parent)
    : QWidget(parent), _url(std::move(url)), _turn(new PvAnimation(kTurnMs, this))
{
    setObjectName(QStringLiteral("reviewImagePreview"));
    _turn->setValue(1);
    connect(_turn, &PvAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    detach(load(), QStringLiteral("review picture"));
}

// The card turns along the shorter way from where it is shown now.
void ReviewImagePreview::setQuarterTurns(int turns)
{
    const int normal = ((turns % 4) + 4) % 4;
    if (normal == _turns)
        return;
    const qreal from = shownAngle();
    qreal delta = std::fmod(normal * 90.0 - from, 360.0);
    if (delta > 180)
        delta -= 360;
    if (delta < -180)
        delta += 360;
    _turns = normal;
    _fromAngle = from;
    _toAngle = from + delta;
    _turn->setValue(0);
    _turn->forward();
    update();
}

qreal ReviewImagePreview::shownAngle() const
{
    return _fromAngle + (_toAngle - _fromAngle) * settleCurve().valueForProgress(_turn->value());
}

void ReviewImagePreview::setScale(qreal scale)
{
    _scale = std::clamp(scale, kMinScale, kMaxScale);
    update();
}

void ReviewImagePreview::wheelEvent(QWheelEvent *event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        _pan -= QPointF(event->angleDelta()) / 4.0;
        update();
        event->accept();
        return;
    }
    setScale(_scale * (event->angleDelta().y() > 0 ? 1.15 : 1 / 1.15));
    event->accept();
}

void ReviewImagePreview::mousePressEvent(QMouseEvent *event)
{
    _dragFrom = event->position();
    event->accept();
}

void ReviewImagePreview::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    _pan += event->position() - _dragFrom;
    _dragFrom = event->position();
    update();
}

void ReviewImagePreview::mouseDoubleClickEvent(QMouseEvent *)
{
    _pan = {};
    setScale(1);
}

QCoro::Task<void> ReviewImagePreview::load()
{
    QPointer<ReviewImagePreview> self(this);
    QImage picture;
    try {
        auto fetching = fileBytes(_url);
        picture = QImage::fromData(co_await std::move(fetching));
    } catch (...) {
    }
    if (!self)
        co_return;
    _image = picture;
    _failed = picture.isNull();
    update();
}


void ReviewImagePreview::paintEvent(QPaintEvent *)
{
    const PvTheme &t = PvTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box = QRectF(rect()).adjusted(PvSpace::s4, PvSpace::s4, -PvSpace::s4, -PvSpace::s4);
    if (_failed || _image.isNull()) {
        p.setPen(t.textMuted);
        p.setFont(PvText::sm(t.textMuted).font());
        if (_failed)
            p.drawText(rect(), Qt::AlignCenter, pv::tr(QStringLiteral("Aperçu indisponible.")));
        return;
    }
    const bool sideways = _turns % 2 == 1;
    QSizeF size = _image.size();
    if (sideways)
        size.transpose();
    size.scale(box.size(), Qt::KeepAspectRatio);
    QSizeF drawn = (sideways ? size.transposed() : size) * _scale;
    p.translate(box.center() + _pan);
    p.rotate(shownAngle());
    const QRectF card(-drawn.width() / 2, -drawn.height() / 2, drawn.width(), drawn.height());
    p.setPen(_turns ? QPen(turnedFrame(), 2) : QPen(t.border, 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(card.adjusted(-2, -2, 2, 2), PvRadius::rSm, PvRadius::rSm);
    p.drawImage(card, _image);
}

ReviewPreviewPane::ReviewPreviewPane(ReviewPreviewState &state, PdfZoomState *zoom, bool book, bool bodyOnly,
                                     ReviewPreviewActions actions, QWidget *parent)
    : QWidget(parent), _state(state), _zoom(zoom), _book(book), _bodyOnly(bodyOnly), _actions(std::move(actions))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (!_bodyOnly) {
        column->addWidget(buildToolbar());
        column->addWidget(buildRotationBar());
    }
    auto *body = new QWidget;
    _stack = new QStackedLayout(body);
    _spinner = new QWidget;
    auto *spinBox = new QVBoxLayout(_spinner);
    spinBox->addWidget(new PvSpinner(28), 0, Qt::AlignCenter);
    _stack->addWidget(_spinner);
    _empty = PvLabel::translated(PV_TR_NOOP(QStringLiteral("Aucun fichier source attaché.")),
                                 [](const PvTheme &t) { return PvText::sm(t.textMuted); }, 2);
    _empty->setObjectName(QStringLiteral("reviewNoFile"));
    static_cast<QLabel *>(_empty)->setAlignment(Qt::AlignCenter);
    _stack->addWidget(_empty);
    column->addWidget(body, 1);
    if (_zoom)
        connect(_zoom, &PdfZoomState::changed, this, &ReviewPreviewPane::refresh);
    refresh();
}

QWidget *ReviewPreviewPane::buildToolbar()
{
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("reviewPreviewToolbar"));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(PvSpace::s3, PvSpace::s2, PvSpace::s3, PvSpace::s2);
    row->setSpacing(_book ? PvSpace::s1 : 0);
    _name = new PvLabel(QString(), [](const PvTheme &t) { return PvText::s13(t.text, 600); });
    _name->setMinimumWidth(0);
    _name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(_name, 1);
    QPointer<ReviewPreviewPane> self(this);
    const qreal size = _book ? kToolSize : kPhoneToolSize;
    const auto tool = [size](char32_t glyph, const char *tip, std::function<void()> tap) {
        return new PvIconButton(PvIconData{glyph}, std::move(tap),
                                PvIconButtonOptions{.size = size, .tooltip = QString::fromUtf8(tip)});
    };
    _zoomOut = tool(kIconZoomOut, PV_TR_NOOP("Zoom −"), [self] {
        if (self && self->_zoom)
            self->_zoom->zoomBy(-1);
    });
    _zoomValue = new PvLabel(QString(), [](const PvTheme &t) { return PvText::xs(t.textSecondary, 600); });
    _zoomIn = tool(kIconZoomIn, PV_TR_NOOP("Zoom +"), [self] {
        if (self && self->_zoom)
            self->_zoom->zoomBy(1);
    });
    _fitWidth = tool(kIconFitWidth, PV_TR_NOOP("Largeur"), [self] {
        if (self && self->_zoom)
            self->_zoom->setFit(PdfFitMode::width);
    });
    _fitPage = tool(kIconFitPage, PV_TR_NOOP("Page entière"), [self] {
        if (self && self->_zoom)
            self->_zoom->setFit(PdfFitMode::page);
    });
    for (QWidget *w : {static_cast<QWidget *>(_zoomOut), static_cast<QWidget *>(_zoomValue),
                       static_cast<QWidget *>(_zoomIn), static_cast<QWidget *>(_fitWidth),
                       static_cast<QWidget *>(_fitPage)})
        row->addWidget(w);
    _rotateGroup = new QWidget;
    auto *turns = new QHBoxLayout(_rotateGroup);
    turns->setContentsMargins(PvSpace::s2, 0, 0, 0);
    turns->setSpacing(PvSpace::s1);
    auto *separator = new QWidget;
    separator->setFixedSize(1, 20);
    separator->setAutoFillBackground(true);
    separator->setBackgroundRole(QPalette::Mid);
    turns->addWidget(separator);
    _rotateLeft = tool(kIconRotateLeft, PV_TR_NOOP("Pivoter à gauche (tout le document)"), [self] {
        if (self)
            self->rotateAll(-90);
    });
    _rotateLeft->setObjectName(QStringLiteral("reviewRotateLeft"));
    _rotateRight = tool(kIconRotateRight, PV_TR_NOOP("Pivoter à droite (tout le document)"), [self] {
        if (self)
            self->rotateAll(90);
    });
    _rotateRight->setObjectName(QStringLiteral("reviewRotateRight"));
    turns->addWidget(_rotateLeft);
    turns->addWidget(_rotateRight);
    row->addWidget(_rotateGroup);
    _pages = new PvLabel(QString(), [](const PvTheme &t) { return PvText::xs(t.textMuted); });
    row->addWidget(_pages);
    _open = tool(kIconOpen, PV_TR_NOOP("Ouvrir le fichier"), [self] {
        if (self && self->_actions.openFile)
            self->_actions.openFile();
    });
    row->addWidget(_open);
    return bar;
}

QWidget *ReviewPreviewPane::buildRotationBar()
{
    _bar = new TintedStrip;
    _bar->setObjectName(QStringLiteral("reviewRotationBar"));
    auto *column = new QVBoxLayout(_bar);
    column->setContentsMargins(PvSpace::s3, PvSpace::s2, PvSpace::s3, PvSpace::s2);
    column->setSpacing(PvSpace::s1_5);
    auto *top = new QHBoxLayout;
    top->setSpacing(PvSpace::s2);
    top->addWidget(new PvIcon(PvIconData{kIconTurn}, 16, differentColor()));
    top->addWidget(PvLabel::translated(
                       PV_TR_NOOP(QStringLiteral("Orientation modifiée (aperçu). Enregistrez-la pour corriger le fichier.")),
                       [](const PvTheme &t) { return PvText::xs(t.text, 600); }, 2),
                   1);
    column->addLayout(top);
    auto *actions = new QHBoxLayout;
    actions->setSpacing(PvSpace::s2);
    QPointer<ReviewPreviewPane> self(this);
    _reread = new PvCheckbox(false, [self](std::optional<bool> value) {
        if (!self)
            return;
        self->_state.reread = value.value_or(false);
        self->refresh();
    }, PvCheckboxOptions{.label = PV_TR_NOOP(QStringLiteral("Relancer la lecture OCR")),
                         .description = PV_TR_NOOP(QStringLiteral("À cocher si le document n'avait pas été lu correctement"))});
    _reread->setObjectName(QStringLiteral("reviewReread"));
    column->addWidget(_reread);
    actions->addStretch(1);
    _cancel = new PvButton(PV_TR_NOOP(QStringLiteral("Annuler")), [self] {
        if (self && self->_zoom)
            self->_zoom->clearRotations();
    }, PvButtonOptions{.variant = PvButtonVariant::secondary, .size = PvButtonSize::sm});
    _cancel->setObjectName(QStringLiteral("reviewRotationCancel"));
    _save = new PvButton(PV_TR_NOOP(QStringLiteral("Enregistrer l'orientation")), [self] {
        if (self && self->_actions.saveRotation)
            self->_actions.saveRotation(self->_state.reread);
    }, PvButtonOptions{.size = PvButtonSize::sm});
    _save->setObjectName(QStringLiteral("reviewRotationSave"));
    actions->addWidget(_cancel);
    actions->addWidget(_save);
    column->addLayout(actions);
    // The bar opens and closes by its height.
    _bar->setVisible(false);
    _barMotion = new PvAnimation(kTurnMs, this);
    connect(_barMotion, &PvAnimation::valueChanged, this, [this](qreal value) {
        const qreal t = settleCurve().valueForProgress(value);
        _bar->setMaximumHeight(value >= 1 ? QWIDGETSIZE_MAX : qRound(t * _bar->sizeHint().height()));
        _bar->setVisible(value > 0);
    });
    return _bar;
}

void ReviewPreviewPane::rotateAll(int degrees)
{
    if (_zoom && !_state.rotating && _state.canRotate())
        _zoom->rotate(std::nullopt, degrees);
}

QString ReviewPreviewPane::fileLabel() const
{
    if (_state.loading)
        return {};
    const QString name = _state.sourceFile ? asText(field(*_state.sourceFile, "name")) : QString();
    if (!name.isEmpty())
        return name;
    return _state.sourceFile ? pv::tr(QStringLiteral("Fichier source")) : pv::tr(QStringLiteral("Aucun fichier source"));
}

void ReviewPreviewPane::refresh()
{
    const bool image = _state.isImage();
    const bool canRotate = _state.canRotate();
    if (!_bodyOnly && _zoom) {
        const PdfViewerStatus status = _zoom->status();
        _name->setText(fileLabel());
        const bool zoomable = status.zoomable && !image && _state.fileUrl && !_state.loading;
        for (PvIconButton *b : {_zoomOut, _zoomIn, _fitWidth, _fitPage})
            b->setEnabled(zoomable);
        _zoomValue->setText(pdfZoomLabel(status.zoomPercent));
        _zoomValue->setVisible(!image);
        _rotateGroup->setVisible(canRotate);
        _rotateLeft->setEnabled(!_state.rotating);
        _rotateRight->setEnabled(!_state.rotating);
        const int count = status.pageCount;
        _pages->setVisible(count > 0 && !image);
        _pages->setText(QString::number(count) + QLatin1Char(' ')
                        + (count == 1 ? pv::tr(QStringLiteral("page")) : pv::tr(QStringLiteral("pages"))));
        _open->setVisible(_book && _state.fileUrl.has_value());
        const bool barWanted = _zoom->hasRotations() && canRotate;
        if (barWanted != _barWanted) {
            _barWanted = barWanted;
            if (barWanted)
                _barMotion->forward();
            else
                _barMotion->reverse();
        }
        _reread->setValue(_state.reread);
        _reread->setEnabled(!_state.rotating);
        _cancel->setEnabled(!_state.rotating);
        _save->setLoading(_state.rotating);
        _save->setLabel(_state.rotating ? (_state.reread ? PV_TR_NOOP(QStringLiteral("Rotation et relecture OCR…"))
                                                         : PV_TR_NOOP(QStringLiteral("Enregistrement…")))
                                        : PV_TR_NOOP(QStringLiteral("Enregistrer l'orientation")));
    }
    if (_zoom)
        _zoom->canRotate = canRotate && !_bodyOnly;

    if (_state.loading) {
        _stack->setCurrentWidget(_spinner);
        return;
    }
    if (!_state.fileUrl) {
        _stack->setCurrentWidget(_empty);
        return;
    }
    const QString id = QString::number(_state.documentId) + QLatin1Char('-') + QString::number(_state.fileRevision);
    const QString key = image ? QStringLiteral("img-") + id
                              : QStringLiteral("pdf-") + id + (_bodyOnly ? QStringLiteral("-mini") : QStringLiteral("-main"));
    if (key != _viewerKey || !_viewer) {
        if (_viewer) {
            _stack->removeWidget(_viewer);
            _viewer->deleteLater();
        }
        _viewerKey = key;
        const QString url = *_state.fileUrl;
        if (image)
            _viewer = new ReviewImagePreview(url);
        else
            _viewer = new PdfPagesView(_zoom, [url]() { return fileBytes(url); });
        _viewer->setObjectName(QStringLiteral("reviewViewer"));
        _stack->addWidget(_viewer);
    }
    if (auto *picture = qobject_cast<ReviewImagePreview *>(_viewer); picture && _zoom)
        picture->setQuarterTurns(_zoom->rotationOf(1) / 90);
    _stack->setCurrentWidget(_viewer);
}

} // namespace pv::documents
