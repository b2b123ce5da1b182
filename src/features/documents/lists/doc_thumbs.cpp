#include "features/documents/lists/doc_thumbs.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/fa_icons.h"
#include "ui/components/motion.h"
#include "ui/components/paint_utils.h"
#include "ui/media/avatar_cache.h"

#include <QEasingCurve>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace pv::documents {

namespace {

constexpr int kInset = 5;
constexpr qreal kOuterRadius = 12;
constexpr qreal kThumbRadius = 7;

// Lays over the thumbnail the hairline frame and the card's border, so that
// no content hides them; every tap goes through.
class ThumbFrame : public QWidget
{
public:
    explicit ThumbFrame(DocThumbCard *card) : QWidget(card), _card(card)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF thumb = QRectF(_card->thumbRect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QColor hairline(Qt::black);
        hairline.setAlphaF(float(_card->frameOpacity()));
        p.setPen(QPen(hairline, 1));
        p.drawRoundedRect(thumb, kThumbRadius, kThumbRadius);
        const qreal w = _card->borderWidthNow();
        p.setPen(QPen(_card->borderColorNow(), w));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(w / 2, w / 2, -w / 2, -w / 2), kOuterRadius, kOuterRadius);
    }

private:
    DocThumbCard *_card;
};

} // namespace

// ---- Card ----------------------------------------------------------------------

DocThumbCard::DocThumbCard(QWidget *child, QWidget *caption, QList<QWidget *> overlays, Options options, QWidget *parent)
    : QWidget(parent), _child(child), _caption(caption), _overlays(std::move(overlays)), _o(options)
{
    setObjectName(QStringLiteral("docThumbCard"));
    if (_child)
        _child->setParent(this);
    if (_caption)
        _caption->setParent(this);
    for (QWidget *o : _overlays)
        o->setParent(this);
    _frame = new ThumbFrame(this);
    if (_o.width)
        setFixedSize(int(*_o.width), heightForWidth(int(*_o.width)));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void DocThumbCard::setSelected(bool selected)
{
    _o.selected = selected;
    update();
    _frame->update();
}

void DocThumbCard::setHovered(bool hovered)
{
    _o.hovered = hovered;
    update();
    _frame->update();
}

QColor DocThumbCard::borderColorNow() const
{
    const PvTheme &t = PvTheme::of(this);
    if (_o.selected)
        return t.accent;
    if (_o.hovered)
        return t.borderStrong;
    return _o.borderColor.value_or(t.border);
}

qreal DocThumbCard::borderWidthNow() const { return _o.selected ? 2 : 1; }

qreal DocThumbCard::shadowOpacity() const
{
    if (PvTheme::of(this).isDark)
        return 0.28;
    return _o.hovered ? 0.10 : 0.06;
}

qreal DocThumbCard::frameOpacity() const { return PvTheme::of(this).isDark ? 0.25 : 0.07; }

QRect DocThumbCard::thumbRect() const
{
    const int w = std::max(0, width() - 2 * kInset);
    return QRect(kInset, kInset, w, int(w / _o.aspectRatio));
}

int DocThumbCard::heightForWidth(int width) const
{
    const int inner = std::max(0, width - 2 * kInset);
    int h = 2 * kInset + int(inner / _o.aspectRatio);
    if (_caption)
        h += 6 + _caption->sizeHint().height() + 1;
    return h;
}

QSize DocThumbCard::sizeHint() const
{
    const int w = _o.width ? int(*_o.width) : 160;
    return QSize(w, heightForWidth(w));
}

void DocThumbCard::resizeEvent(QResizeEvent *) { place(); }

void DocThumbCard::place()
{
    const QRect thumb = thumbRect();
    if (_child)
        _child->setGeometry(thumb);
    for (QWidget *o : _overlays) {
        // The caller placed the overlay inside the thumbnail; keep it there.
        const QSize s = o->sizeHint().isValid() ? o->sizeHint() : o->size();
        QPoint at = o->property("thumbAt").toPoint();
        if (o->property("thumbCorner").toString() == u"top-right")
            at = QPoint(thumb.right() - 4 - s.width(), thumb.top() + 4);
        else if (o->property("thumbCorner").toString() == u"bottom-left")
            at = QPoint(thumb.left() + 5, thumb.bottom() - 5 - s.height());
        o->setGeometry(QRect(at, s));
        o->raise();
    }
    if (_caption)
        _caption->setGeometry(kInset + 3, thumb.bottom() + 1 + 6, thumb.width() - 6, _caption->sizeHint().height());
    _frame->setGeometry(rect());
    _frame->raise();
}

void DocThumbCard::paintEvent(QPaintEvent *)
{
    const PvTheme &t = PvTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath path;
    path.addRoundedRect(box, kOuterRadius, kOuterRadius);
    QColor shadow(Qt::black);
    shadow.setAlphaF(float(shadowOpacity()));
    pvPaintShadow(p, path, shadow, QPointF(0, 3), _o.hovered ? 14 : 10);
    p.fillPath(path, t.surface);
    if (_o.selected) {
        QColor tint = t.accentSoft;
        tint.setAlphaF(0.55f);
        p.fillPath(path, tint);
        QColor ring = t.accent;
        ring.setAlphaF(0.20f);
        p.setPen(QPen(ring, 3));
        p.drawRoundedRect(box.adjusted(-1, -1, 1, 1), kOuterRadius + 1, kOuterRadius + 1);
    }
    // The page itself is white in both themes.
    QPainterPath page;
    page.addRoundedRect(QRectF(thumbRect()), kThumbRadius, kThumbRadius);
    p.fillPath(page, Qt::white);
}

// ---- Corner marks ------------------------------------------------------------

DocThumbCheck::DocThumbCheck(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("docThumbCheck"));
    setFixedSize(24, 24);
    setProperty("thumbCorner", QStringLiteral("top-right"));
}

void DocThumbCheck::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF circle(2, 1, 20, 20);
    QPainterPath path;
    path.addEllipse(circle);
    pvPaintShadow(p, path, QColor::fromRgba(0x0A0F172A), QPointF(0, 1), 3);
    p.setBrush(PvTheme::of(this).accent);
    p.setPen(QPen(Qt::white, 1.5));
    p.drawEllipse(circle);
    pvPaintIcon(p, circle, PvIconData{0xE5CA}, 13, Qt::white);
}

DocThumbEditPill::DocThumbEditPill(std::function<void()> onEdit, const QString &tooltip, QWidget *parent)
    : QWidget(parent), _onEdit(std::move(onEdit))
{
    setObjectName(QStringLiteral("docThumbEdit"));
    setToolTip(tooltip);
    setCursor(Qt::PointingHandCursor);
    setProperty("thumbCorner", QStringLiteral("bottom-left"));
    setAccessibleName(pv::tr(QStringLiteral("Modifier")));
}

QSize DocThumbEditPill::sizeHint() const
{
    const qreal text = pvTextWidth(PvText::xxs({}, 600), pv::tr(QStringLiteral("Modifier")));
    return QSize(int(std::ceil(7 + 11 + 4 + text + 7)), 11 + 8 + 2);
}

void DocThumbEditPill::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    p.fillPath(path, QColor(0, 0, 0, int(0.62 * 255)));
    pvPaintIcon(p, QRectF(7, 0, 11, height()), FaIcons::byName(QStringLiteral("pen")).value_or(FaIcons::kDefault), 10,
                Qt::white);
    pvDrawText(p, QRectF(22, 0, width() - 26, height()), PvText::xxs(Qt::white, 600), pv::tr(QStringLiteral("Modifier")),
               Qt::AlignLeft | Qt::AlignVCenter);
}

void DocThumbEditPill::mouseReleaseEvent(QMouseEvent *event)
{
    if (_onEdit && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        const std::function<void()> edit = _onEdit;
        edit();
    }
}

// ---- Contents ------------------------------------------------------------------

DocThumbEmpty::DocThumbEmpty(PvIconData icon, QWidget *parent) : QWidget(parent), _icon(icon)
{
    setObjectName(QStringLiteral("docThumbEmpty"));
}

PvIconData DocThumbEmpty::pageIcon()
{
    return FaIcons::byName(QStringLiteral("file-lines"), QStringLiteral("regular")).value_or(FaIcons::kDefault);
}

void DocThumbEmpty::paintEvent(QPaintEvent *)
{
    const PvTheme &t = PvTheme::of(this);
    QPainter p(this);
    p.fillRect(rect(), t.surfaceAlt);
    pvPaintIcon(p, QRectF(rect()), _icon, 18, t.textFaint);
}

DocThumbLoading::DocThumbLoading(QWidget *parent) : QWidget(parent), _ctl(new PvLoop(2200, this))
{
    setObjectName(QStringLiteral("doc-thumb-loading"));
    connect(_ctl, &PvLoop::ticked, this, qOverload<>(&QWidget::update));
    _ctl->start();
}

qreal DocThumbLoading::contentOpacity() const
{
    // One loop is 1.1 s there and 1.1 s back.
    const qreal phase = _ctl->value();
    const qreal t = phase < 0.5 ? phase * 2 : (1 - phase) * 2;
    static const QEasingCurve curve(QEasingCurve::InOutCubic);
    return 0.45 + 0.55 * curve.valueForProgress(t);
}

void DocThumbLoading::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    p.setOpacity(contentOpacity());
    const qreal w = width();
    const qreal m = 0.1 * w;
    const qreal inner = w - 2 * m;
    const QColor bar = QColor::fromRgba(0xFFE5E7EB);
    const QColor strong = QColor::fromRgba(0xFFD1D5DB);
    const auto draw = [&](qreal x, qreal y, qreal fraction, qreal height, const QColor &color) {
        QPainterPath path;
        path.addRoundedRect(QRectF(x, y, inner * fraction, height), 2, 2);
        p.fillPath(path, color);
    };
    qreal y = m;
    QPainterPath logo;
    logo.addRoundedRect(QRectF(m, y, 0.18 * w, 0.18 * w), 3, 3);
    p.fillPath(logo, QColor::fromRgba(0xFFDDD6FE));
    draw(w - m - inner * 0.30, y, 0.30, 4, bar);
    draw(w - m - inner * 0.22, y + 4 + 0.04 * w, 0.22, 3, bar);
    y += 0.18 * w + 0.1 * w;
    draw(m, y, 0.45, 3, bar);
    y += 3 + 0.04 * w;
    draw(m, y, 0.35, 3, bar);
    y += 3 + 0.04 * w + 0.06 * w;
    draw(m, y, 1.0, 5, strong);
    y += 5 + 0.04 * w;
    for (qreal f : {1.0, 0.9, 1.0, 0.9}) {
        draw(m, y, f, 3, bar);
        y += 3 + 0.04 * w;
    }
    draw(w - m - inner * 0.4, height() - m - 5, 0.4, 5, strong);
}

DocThumbNetworkImage::DocThumbNetworkImage(const std::optional<QString> &url, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("docThumbImage"));
    setUrl(url);
}

DocThumbNetworkImage::Shown DocThumbNetworkImage::shown() const
{
    if (qobject_cast<DocThumbLoading *>(_content.data()))
        return Shown::loading;
    if (qobject_cast<DocThumbEmpty *>(_content.data()))
        return Shown::empty;
    return Shown::image;
}

void DocThumbNetworkImage::setUrl(const std::optional<QString> &url)
{
    _url = url && !url->trimmed().isEmpty() ? url : std::nullopt;
    _start();
}

void DocThumbNetworkImage::_show(QWidget *content)
{
    delete _content;
    _content = content;
    if (content) {
        content->setParent(this);
        content->setGeometry(rect());
        content->show();
    }
    update();
}

void DocThumbNetworkImage::_start()
{
    const int generation = ++_generation;
    if (!_url) {
        _image = QImage();
        _show(new DocThumbEmpty(DocThumbEmpty::pageIcon()));
        return;
    }
    auto settled = std::make_shared<bool>(false);
    QPointer<DocThumbNetworkImage> self(this);
    detach([](QPointer<DocThumbNetworkImage> self, QString address, int generation,
              std::shared_ptr<bool> settled) -> QCoro::Task<void> {
        QImage image;
        try {
            auto loading = cachedImage(address).load();
            image = co_await std::move(loading);
        } catch (const std::exception &) {
            image = QImage();
        }
        *settled = true;
        if (!self || self->_generation != generation)
            co_return;
        if (image.isNull()) {
            self->_image = QImage();
            self->_show(new DocThumbEmpty(DocThumbEmpty::pageIcon()));
            co_return;
        }
        self->_image = image;
        self->_show(nullptr);
    }(self, *_url, generation, settled),
           QStringLiteral("document thumbnail"));
    // A picture from memory is already there; the previous one stays while
    // a new address loads.
    if (!*settled && _image.isNull())
        _show(new DocThumbLoading);
}

void DocThumbNetworkImage::resizeEvent(QResizeEvent *)
{
    if (_content)
        _content->setGeometry(rect());
}

void DocThumbNetworkImage::paintEvent(QPaintEvent *)
{
    if (_image.isNull() || _content)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Cover the area, aligned to the top so that the head of the page shows.
    const QSizeF scaled = QSizeF(_image.size()).scaled(size(), Qt::KeepAspectRatioByExpanding);
    const QRectF target((width() - scaled.width()) / 2, 0, scaled.width(), scaled.height());
    p.setClipRect(rect());
    p.drawImage(target, _image);
}

} // namespace pv::documents
