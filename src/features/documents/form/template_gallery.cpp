#include "features/documents/form/template_gallery.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "data/repositories/documents_repository.h"
#include "data/repositories/repositories.h"
#include "features/documents/document_type_meta.h"
#include "features/documents/documents_style.h"
#include "features/documents/form/document_form_controller.h"
#include "features/documents/form/form_text_field.h"
#include "features/documents/viewer/pdf_pages_view.h"
#include "features/documents/viewer/pdf_zoom_state.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_media.h"
#include "theme/pv_text.h"
#include "ui/components/button.h"
#include "ui/components/icon.h"
#include "ui/components/modal.h"
#include "ui/components/overlay_host.h"
#include "ui/views/cards/dashboard_lists.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace pv::documents {

namespace {

constexpr int kLongPressMs = 500;
constexpr int kZoomSide = 25;

bool isPurchaseForm(const DocumentFormController &form)
{
    return form.type.id() == 7;
}

// A template is shown chosen when it is the form's and no design is in force.
bool chosen(const DocumentFormController &form, const DocumentTemplate &t)
{
    return form.templateId == t.id && !form.activeDesign();
}

QString templatesKey(const DocumentFormController &form)
{
    QStringList key{form.templateId ? QString::number(*form.templateId) : QString(),
                    QString::number(form.activeDesign().has_value()), QString::number(form.advancedMode)};
    for (const DocumentTemplate &t : form.refs.templates)
        key << QString::number(t.id);
    return key.join(QLatin1Char('|'));
}

QCoro::Task<QByteArray> templateBytes(QPointer<QWidget> context, qint64 id)
{
    Repositories *repos = context ? Repositories::of(context) : nullptr;
    if (!repos)
        co_return QByteArray();
    auto pending = repos->documents->templatePreview(id);
    co_return co_await std::move(pending);
}

} // namespace

// ---- TemplateThumb ------------------------------------------------------------

TemplateThumb::TemplateThumb(const DocumentTemplate &templ, int width, qreal aspect, bool selected,
                             std::function<void()> onSelect, std::function<void()> onZoom, QWidget *parent)
    : QWidget(parent), _template(templ), _selected(selected), _onSelect(std::move(onSelect)), _onZoom(std::move(onZoom))
{
    setObjectName(QStringLiteral("templateThumb"));
    setAccessibleName(templ.name);
    setCursor(Qt::PointingHandCursor);
    _captionHeight = 22;
    const int pageHeight = int(width / aspect * 0.75);
    setFixedSize(width, pageHeight + _captionHeight);
    _press = new QTimer(this);
    _press->setSingleShot(true);
    _press->setInterval(kLongPressMs);
    connect(_press, &QTimer::timeout, this, [this] {
        _longPressed = true;
        if (_onZoom)
            _onZoom();
    });
    // The picture fills the page area; without an address nothing is fetched.
    const std::optional<QString> url = templ.thumbnailUrl && !templ.thumbnailUrl->isEmpty()
                                           ? std::optional(PvMedia::resolve(*templ.thumbnailUrl))
                                           : std::nullopt;
    auto *picture = new PvRemoteImage(url, width - 8, new QWidget, true, this);
    picture->setGeometry(4, 4, width - 8, pageHeight - 8);
    picture->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    picture->lower();
}

QRect TemplateThumb::zoomRect() const
{
    const int pageHeight = height() - _captionHeight;
    return QRect(width() - 5 - kZoomSide, pageHeight - 5 - kZoomSide, kZoomSide, kZoomSide);
}

void TemplateThumb::paintEvent(QPaintEvent *)
{
    const PvTheme &t = style::theme(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF page(0.5, 0.5, width() - 1, height() - _captionHeight - 1);
    p.setPen(QPen(_selected ? t.accent : t.border, _selected ? 2 : 1));
    p.setBrush(QColor::fromRgba(PvFixed::white));
    p.drawRoundedRect(page, 10, 10);
    if (_selected) {
        p.setPen(Qt::NoPen);
        p.setBrush(t.accent);
        p.drawEllipse(QRectF(5, 5, 18, 18));
        p.setPen(QPen(style::onAccent(this), 2));
        p.drawPolyline(QPolygonF({QPointF(9, 14), QPointF(12.5, 17.5), QPointF(19, 10)}));
    }
    if (_onZoom) {
        QColor disc = QColor::fromRgba(PvFixed::black);
        disc.setAlphaF(0.55f);
        p.setPen(Qt::NoPen);
        p.setBrush(disc);
        const QRectF zoom = zoomRect();
        p.drawEllipse(zoom);
        p.setPen(QPen(QColor::fromRgba(PvFixed::white), 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(zoom.x() + 7, zoom.y() + 7, 8.5, 8.5));
        p.drawLine(QPointF(zoom.x() + 14.5, zoom.y() + 14.5), QPointF(zoom.right() - 6, zoom.bottom() - 6));
    }
    const PvTextStyle caption = PvText::xs(_selected ? t.accent : t.text, 600);
    p.setFont(caption.font());
    p.setPen(caption.color);
    const QRect text(0, height() - _captionHeight + 4, width(), _captionHeight - 4);
    p.drawText(text, Qt::AlignHCenter | Qt::AlignTop, QFontMetrics(caption.font()).elidedText(_template.name, Qt::ElideRight, width()));
}

void TemplateThumb::mousePressEvent(QMouseEvent *event)
{
    _longPressed = false;
    if (event->button() == Qt::LeftButton)
        _press->start();
}

void TemplateThumb::mouseReleaseEvent(QMouseEvent *event)
{
    _press->stop();
    if (_longPressed || event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    if (_onZoom && zoomRect().contains(event->position().toPoint()))
        _onZoom();
    else if (_onSelect)
        _onSelect();
}

// ---- Pickers ----------------------------------------------------------------------

namespace {

// The thumbs of the form's templates, each opening its sample.
QList<QWidget *> templateThumbs(DocumentFormController &form, int width, qreal aspect, QWidget *parent)
{
    QList<QWidget *> out;
    QPointer<DocumentFormController> owner(&form);
    for (const DocumentTemplate &t : form.refs.templates) {
        const qint64 id = t.id;
        QPointer<QWidget> host(parent);
        auto *thumb = new TemplateThumb(
            t, width, aspect, chosen(form, t),
            [owner, id] {
                if (owner)
                    owner->selectTemplate(id);
            },
            [owner, host, t] {
                if (owner && host)
                    detach(showDocumentTemplatePreview(host, owner, t), QStringLiteral("template preview"));
            },
            parent);
        out << thumb;
    }
    return out;
}

} // namespace

TemplatePicker::TemplatePicker(DocumentFormController &form, QWidget *parent) : FormKeyedBlock(form, parent)
{
    setObjectName(QStringLiteral("templatePicker"));
    refresh();
}

QList<TemplateThumb *> TemplatePicker::thumbs() const
{
    return body() ? body()->findChildren<TemplateThumb *>() : QList<TemplateThumb *>{};
}

QString TemplatePicker::key() const
{
    return templatesKey(_form);
}

QWidget *TemplatePicker::build()
{
    if (isPurchaseForm(_form) || _form.refs.templates.isEmpty())
        return nullptr;
    auto *box = new QWidget(this);
    auto *v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(10);
    v->addWidget(NoticeLabel(PV_TR_NOOP(QStringLiteral("Modèle de document")), box));
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    for (QWidget *thumb : templateThumbs(_form, 96, 1.0, box))
        row->addWidget(thumb);
    row->addStretch(1);
    v->addLayout(row);
    return box;
}

DocumentTemplateGallery::DocumentTemplateGallery(DocumentFormController &form, QWidget *parent)
    : FormKeyedBlock(form, parent)
{
    setObjectName(QStringLiteral("templateGallery"));
    refresh();
}

QList<TemplateThumb *> DocumentTemplateGallery::thumbs() const
{
    return body() ? body()->findChildren<TemplateThumb *>() : QList<TemplateThumb *>{};
}

QString DocumentTemplateGallery::key() const
{
    return templatesKey(_form);
}

QWidget *DocumentTemplateGallery::build()
{
    if (isPurchaseForm(_form) || _form.refs.templates.isEmpty() || !_form.advancedMode)
        return nullptr;
    const PvTheme &t = style::theme(this);
    auto *box = new QWidget(this);
    auto *v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto *head = new QHBoxLayout;
    head->addWidget(plainLabel(pv::tr(QStringLiteral("Modèle de document")), PvText::sm(t.text, 600), box), 1);
    std::optional<DocumentTemplate> selected;
    for (const DocumentTemplate &templ : _form.refs.templates)
        if (_form.templateId == templ.id)
            selected = templ;
    if (selected && !_form.activeDesign()) {
        QPointer<QWidget> host(box);
        QPointer<DocumentFormController> owner(&_form);
        const DocumentTemplate shown = *selected;
        head->addWidget(new PvButton(PV_TR_NOOP(QStringLiteral("Aperçu")), [host, owner, shown] {
            if (host && owner)
                detach(showDocumentTemplatePreview(host, owner, shown), QStringLiteral("template preview"));
        }, PvButtonOptions{.variant = PvButtonVariant::ghost, .size = PvButtonSize::sm,
                           .icon = PvIconData{0xF00E, PvIconData::Font::faSolid}}, box));
    }
    v->addLayout(head);
    v->addSpacing(2);
    auto *hint = plainLabel(pv::tr(QStringLiteral("Touchez un modèle pour le choisir, appui long ou loupe pour "
                                                  "l’agrandir. Il s’applique à tous vos documents de vente.")),
                            PvText::xs(t.textMuted), box);
    hint->setWordWrap(true);
    v->addWidget(hint);
    v->addSpacing(10);
    auto *strip = new QScrollArea(box);
    strip->setFrameShape(QFrame::NoFrame);
    strip->setFixedHeight(188);
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *cards = new QWidget;
    auto *row = new QHBoxLayout(cards);
    row->setContentsMargins(4, 4, 4, 8);
    row->setSpacing(10);
    for (QWidget *thumb : templateThumbs(_form, 112, 0.75, cards))
        row->addWidget(thumb, 0, Qt::AlignTop | Qt::AlignHCenter);
    row->addStretch(1);
    strip->setWidget(cards);
    strip->setWidgetResizable(true);
    v->addWidget(strip);
    return box;
}

QCoro::Task<void> showDocumentTemplatePreview(QWidget *context, DocumentFormController *form, DocumentTemplate templ)
{
    QPointer<QWidget> where(context);
    QPointer<DocumentFormController> owner(form);
    auto *body = new QWidget;
    auto *v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto *zoom = new PdfZoomState(body);
    const qint64 id = templ.id;
    auto *pages = new PdfPagesView(zoom, [where, id] { return templateBytes(where, id); }, body);
    pages->setMinimumHeight(420);
    v->addWidget(pages, 1);
    auto *footer = new QWidget(body);
    auto *f = new QHBoxLayout(footer);
    f->setContentsMargins(16, 12, 16, 16);
    const PvTheme &t = style::theme(context);
    if (form->templateId == templ.id) {
        f->addStretch(1);
        f->addWidget(new PvIcon(PvIconData{0xF058, PvIconData::Font::faSolid}, 18, t.accent));
        f->addWidget(plainLabel(pv::tr(QStringLiteral("Modèle sélectionné")), PvText::sm(t.text, 600), footer));
        f->addStretch(1);
    } else {
        // Only the template changes here: the design choice stays as it is.
        // The button closes the modal around itself: it learns its own address once made.
        auto self = std::make_shared<QPointer<PvButton>>();
        auto *use = new PvButton(PV_TR_NOOP(QStringLiteral("Utiliser ce modèle")), [owner, self, id] {
            if (!owner || !*self)
                return;
            owner->templateId = id;
            owner->touch();
            PvOverlayEntry::popFrom(*self, true);
        }, PvButtonOptions{.icon = PvIconData{0xF00C, PvIconData::Font::faSolid}, .fullWidth = true}, footer);
        *self = use;
        use->setObjectName(QStringLiteral("useTemplateButton"));
        f->addWidget(use);
    }
    v->addWidget(footer);
    PvModalOptions o;
    o.title = templ.name;
    o.subtitle = PV_TR_NOOP(QStringLiteral("Aperçu avec le logo et les couleurs de votre entreprise."));
    o.icon = PvIconData{0xF15C, PvIconData::Font::faSolid};
    o.size = PvModalSize::lg;
    o.scrollable = false;
    o.padding = QMargins(0, 0, 0, 0);
    co_await showPvModal(context, body, o);
}

} // namespace pv::documents
