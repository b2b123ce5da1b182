#include "ui/views/selection/selection_bars.h"

#include "core/i18n/pv_i18n.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/hover.h"
#include "ui/components/label.h"
#include "ui/components/motion.h"
#include "ui/components/paint_utils.h"
#include "ui/components/toast.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace pv {

namespace {

// A text-only button of the header.
class TextButton : public QWidget
{
public:
    TextButton(const QString &source, PvTextStyle (*style)(const PvTheme &), std::function<void()> onTap,
               QWidget *parent = nullptr)
        : QWidget(parent), _source(source), _style(style), _hover(new PvHover(this))
    {
        _hover->setEnabled(bool(onTap));
        if (onTap)
            _hover->setOnTap(std::move(onTap));
        connect(_hover, &PvHover::changed, this, qOverload<>(&QWidget::update));
        setAccessibleName(pv::tr(_source));
        setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override
    {
        // Rounded up: a width cut to whole pixels would elide the last letters.
        return QSize(int(std::ceil(pvTextWidth(_style(PvTheme::of(this)), pv::tr(_source)))) + 16, 40);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setOpacity(_hover->isEnabled() ? 1 : 0.35);
        pvDrawText(p, QRectF(rect()).adjusted(8, 0, -8, 0), _style(PvTheme::of(this)), pv::tr(_source),
                   Qt::AlignCenter);
    }

private:
    QString _source;
    PvTextStyle (*_style)(const PvTheme &);
    PvHover *_hover;
};

class ActionButton : public QWidget
{
public:
    explicit ActionButton(PvSelectionAction action, QWidget *parent = nullptr)
        : QWidget(parent), _a(std::move(action)), _hover(new PvHover(this))
    {
        setObjectName(QStringLiteral("selection-action-") + _a.id);
        setAccessibleName(_a.label);
        _hover->setTappable(true);
        _hover->setOnTap([this] { tap(); });
        connect(_hover, &PvHover::changed, this, qOverload<>(&QWidget::update));
    }
    void tap()
    {
        if (_a.onTap) {
            auto fn = _a.onTap;
            fn();
        } else if (!_a.disabledReason.isEmpty()) {
            PvToastOptions o;
            o.type = PvToastType::info;
            PvToast::show(this, _a.disabledReason, o);
        }
    }
    QColor ink() const
    {
        const PvTheme &t = PvTheme::of(this);
        if (!_a.onTap)
            return t.textFaint;
        return _a.danger ? PvFixed::color(PvFixed::red600) : t.text;
    }
    QSize sizeHint() const override { return QSize(60, 50); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (_hover->pressed() && _a.onTap)
            p.fillPath(pvRoundedPath(QRectF(rect()), 14), PvTheme::of(this).hoverStrong);
        const QRectF inner = QRectF(rect()).adjusted(2, 6, -2, -6);
        pvPaintIcon(p, QRectF(inner.left(), inner.top(), inner.width(), 21), _a.icon, 21, ink());
        // The label shrinks to fit instead of wrapping.
        PvTextStyle style = PvText::sans(11, ink(), {.weight = 600});
        const qreal w = pvTextWidth(style, _a.label);
        if (w > inner.width() && w > 0)
            style.size = std::max<qreal>(6, std::floor(style.size * inner.width() / w)); // whole pixels, never above
        pvDrawText(p, QRectF(inner.left(), inner.top() + 25, inner.width(), inner.height() - 25), style, _a.label,
                   Qt::AlignHCenter | Qt::AlignTop);
    }

private:
    PvSelectionAction _a;
    PvHover *_hover;
};

} // namespace

PvFrostedSurface::PvFrostedSurface(QWidget *child, qreal radius, QWidget *parent) : QWidget(parent), _radius(radius)
{
    auto *lay = new QHBoxLayout(this);
    lay->setContentsMargins(PvSpace::s1_5, PvSpace::s0_5, PvSpace::s1_5, PvSpace::s3_5); // room for the shadow below
    lay->addWidget(child);
}

void PvFrostedSurface::paintEvent(QPaintEvent *)
{
    const PvTheme &t = PvTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(3, 1, -3, -13);
    const QPainterPath path = pvRoundedPath(box, _radius);
    // A softer, shorter shadow than a free-floating one, so that it fits its room.
    pvPaintShadow(p, path, PvFixed::withOpacity(PvFixed::black, 0.10), QPointF(0, 5), 10);
    p.fillPath(path, pvAlpha(t.surface, 0.92));
    p.setPen(QPen(t.border, 1));
    p.drawPath(path);
}

PvSelectionHeader::PvSelectionHeader(int count, std::function<void()> onCancel, std::function<void()> onSelectAll,
                                     QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QWidget;
    row->setFixedHeight(52);
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(PvSpace::s2, PvSpace::none, PvSpace::s2, PvSpace::none);
    auto *cancel = new TextButton(
        PV_TR_NOOP(QStringLiteral("Annuler")), [](const PvTheme &t) { return PvText::sans(14, t.textSecondary, {.weight = 600}); },
        std::move(onCancel));
    cancel->setObjectName(QStringLiteral("selection-cancel"));
    h->addWidget(cancel);
    auto *label = new PvLabel(countText(count), [](const PvTheme &t) { return PvText::sans(15, t.text, {.weight = 700}); });
    label->setAlignment(Qt::AlignCenter);
    label->setObjectName(QStringLiteral("selection-count"));
    h->addWidget(label, 1);
    auto *all = new TextButton(
        PV_TR_NOOP(QStringLiteral("Tout sélectionner")), [](const PvTheme &t) { return PvText::sans(13, t.accent, {.weight = 600}); },
        std::move(onSelectAll));
    all->setObjectName(QStringLiteral("selection-all"));
    h->addWidget(all);
    auto *lay = new QHBoxLayout(this);
    lay->setContentsMargins(QMargins());
    lay->addWidget(new PvFrostedSurface(row, 26));
}

QString PvSelectionHeader::countText(int count)
{
    return count < 2 ? pv::tr(QStringLiteral("{n} sélectionné"), {{"n", count}})
                     : pv::tr(QStringLiteral("{n} sélectionnés"), {{"n", count}});
}

PvSelectionActionBar::PvSelectionActionBar(QList<PvSelectionAction> actions, QWidget *parent)
    : QWidget(parent), _actions(std::move(actions))
{
    auto *lay = new QHBoxLayout(this);
    lay->setContentsMargins(QMargins());
    if (_actions.isEmpty()) {
        setFixedHeight(0);
        return;
    }
    auto *row = new QWidget;
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(PvSpace::s1, PvSpace::s1_5, PvSpace::s1, PvSpace::s1_5);
    h->setSpacing(PvSpace::none);
    for (const auto &a : _actions)
        h->addWidget(new ActionButton(a), 1);
    lay->addWidget(new PvFrostedSurface(row, 22));
}

QWidget *PvSelectionActionBar::actionWidget(const QString &id) const
{
    return findChild<QWidget *>(QStringLiteral("selection-action-") + id);
}

QSize PvSelectionActionBar::sizeHint() const { return _actions.isEmpty() ? QSize(0, 0) : QWidget::sizeHint(); }

PvSelectionAvatar::PvSelectionAvatar(bool selected, qreal size, QWidget *child, QWidget *parent)
    : QWidget(parent), _selected(selected), _size(size), _child(child), _swap(new PvAnimation(180, this))
{
    setFixedSize(int(size), int(size));
    if (_child) {
        _child->setParent(this);
        _child->setVisible(!selected);
    }
    _swap->setValue(1);
    connect(_swap, &PvAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

void PvSelectionAvatar::setSelected(bool selected)
{
    if (selected == _selected)
        return;
    _selected = selected;
    if (_child)
        _child->setVisible(!selected);
    _swap->setValue(0);
    _swap->forward();
    update();
}

void PvSelectionAvatar::resizeEvent(QResizeEvent *)
{
    if (_child)
        _child->setGeometry(rect());
}

void PvSelectionAvatar::paintEvent(QPaintEvent *)
{
    if (!_selected)
        return;
    const PvTheme &t = PvTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = PvEase::outBack(_swap->value());
    p.translate(width() / 2.0, height() / 2.0);
    p.scale(s, s);
    p.translate(-width() / 2.0, -height() / 2.0);
    p.setBrush(t.accent);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(rect()));
    pvPaintIcon(p, rect(), PvIconData{0xE5CA}, 22, PvFixed::color(PvFixed::white));
}

} // namespace pv
