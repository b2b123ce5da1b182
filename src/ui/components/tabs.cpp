#include "ui/components/tabs.h"

#include "core/i18n/pv_i18n.h"
#include "theme/pv_control_height.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_theme.h"
#include "theme/pv_theme_host.h"
#include "ui/components/hover.h"
#include "ui/components/paint_utils.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <QMouseEvent>
#include <QPainter>

namespace pv {

namespace {

struct TabSpec
{
    qreal height, text, padding;
};

TabSpec tabSpec(PvTabsSize size)
{
    switch (size) {
    case PvTabsSize::sm: return {30, 12, 12};
    case PvTabsSize::md: return {36, 13, 16};
    case PvTabsSize::lg: return {42, 13, 16};
    }
    return {36, 13, 16};
}

PvTextStyle tabStyle(qreal size, bool current, const QColor &color)
{
    return PvText::sans(size, color, {.weight = current ? 600 : 500, .height = 1.2});
}

PvTextStyle tabCountStyle(const QColor &color) { return PvText::sans(10.5, color, {.weight = 600, .height = 1.2}); }

} // namespace

PvTabs::PvTabs(std::vector<PvTab> tabs, int selected, std::function<void(int)> onChanged, PvTabsOptions options,
               QWidget *parent)
    : QWidget(parent), _tabs(std::move(tabs)), _selected(selected), _onChanged(std::move(onChanged)),
      _options(options), _hover(new PvHover(this))
{
    setFocusPolicy(_onChanged ? Qt::StrongFocus : Qt::NoFocus);
    setMouseTracking(true);
    _hover->setTappable(bool(_onChanged));
    connect(_hover, &PvHover::changed, this, qOverload<>(&QWidget::update));
    connect(&PvI18n::instance(), &PvI18n::changed, this, [this] {
        updateGeometry();
        update();
    });
    setSizePolicy(_options.stretch ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void PvTabs::setSelected(int index)
{
    _selected = index;
    update();
}

qreal PvTabs::tabHeight() const { return tabSpec(_options.size).height; }

qreal PvTabs::naturalWidth(int index) const
{
    const TabSpec s = tabSpec(_options.size);
    const PvTab &tab = _tabs[size_t(index)];
    qreal w = 2 * s.padding + pvTextWidth(tabStyle(s.text, true, {}), pv::tr(tab.label));
    if (tab.icon)
        w += s.text + 8;
    if (tab.count)
        w += 6 + 14 + pvTextWidth(tabCountStyle({}), QString::number(*tab.count));
    return std::ceil(w);
}

bool trackOf(const PvTabsOptions &o) { return !o.compact && !o.pill; }

QRectF PvTabs::tabRect(int index) const
{
    const qreal inset = trackOf(_options) ? 4 : 0;
    const qreal gap = _options.pill ? 10 : 4;
    const int n = int(_tabs.size());
    if (_options.stretch && n > 0) {
        const qreal w = (width() - 2 * inset - gap * (n - 1)) / n;
        return QRectF(inset + index * (w + gap), inset, w, tabHeight());
    }
    qreal x = inset;
    for (int i = 0; i < index; ++i)
        x += naturalWidth(i) + gap;
    return QRectF(x, inset, naturalWidth(index), tabHeight());
}

QSize PvTabs::sizeHint() const
{
    const qreal inset = trackOf(_options) ? 4 : 0;
    const qreal gap = _options.pill ? 10 : 4;
    qreal w = 2 * inset;
    for (int i = 0; i < int(_tabs.size()); ++i)
        w += naturalWidth(i) + (i ? gap : 0);
    return QSize(qCeil(w), qCeil(tabHeight() + 2 * inset));
}

int PvTabs::indexAt(QPointF pos) const
{
    for (int i = 0; i < int(_tabs.size()); ++i)
        if (tabRect(i).contains(pos))
            return i;
    return -1;
}

void PvTabs::paintEvent(QPaintEvent *)
{
    const PvTheme &t = PvTheme::of(this);
    const TabSpec s = tabSpec(_options.size);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (trackOf(_options)) {
        const QPainterPath track = pvRoundedPath(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16);
        p.fillPath(track, t.isDark ? t.surfaceAlt : PvFixed::color(PvFixed::gray50));
        p.setPen(QPen(pvAlpha(t.border, t.border.alphaF() * 0.6), 1));
        p.drawPath(track);
    }
    const QColor white = PvFixed::color(PvFixed::white);
    for (int i = 0; i < int(_tabs.size()); ++i) {
        const PvTab &tab = _tabs[size_t(i)];
        const bool current = i == _selected;
        const bool hovered = !current && _hover->rawHovered() && i == _hoverIndex;
        const QRectF r = tabRect(i);
        QColor fill = Qt::transparent, border, ink;
        qreal radius = _options.pill ? 9999 : _options.compact ? 10 : 12;
        if (_options.compact) {
            fill = current ? PvFixed::color(PvFixed::gray900) : QColor(Qt::transparent);
            ink = current ? white : hovered ? t.textSecondary : t.textMuted;
        } else if (_options.pill) {
            if (current) {
                fill = border = PvFixed::color(PvFixed::indigo600);
                ink = white;
            } else {
                fill = hovered ? t.hover : t.surface;
                border = hovered ? t.borderStrong : t.border;
                ink = hovered ? t.text : t.textSecondary;
            }
        } else {
            fill = current ? t.surface : hovered ? pvAlpha(t.surface, 0.6) : QColor(Qt::transparent);
            ink = current ? t.text : hovered ? t.textSecondary : t.textMuted;
        }
        const QPainterPath path = pvRoundedPath(r.adjusted(0.5, 0.5, -0.5, -0.5), radius);
        if (current && !_options.compact)
            pvPaintShadow(p, path, PvFixed::color(_options.pill ? PvFixed::shadowSmall : PvFixed::shadowPanel), {0, 1}, 3);
        p.fillPath(path, _look(i * 3, fill));
        if (border.isValid()) {
            p.setPen(QPen(_look(i * 3 + 1, border), 1));
            p.drawPath(path);
        }
        ink = _look(i * 3 + 2, ink);
        // Content centred in the tab.
        const PvTextStyle style = tabStyle(s.text, current, ink);
        const QString label = pv::tr(tab.label);
        const QString count = tab.count ? QString::number(*tab.count) : QString();
        const qreal countW = tab.count ? 14 + pvTextWidth(tabCountStyle({}), count) : 0;
        const qreal contentW = (tab.icon ? s.text + 8 : 0) + pvTextWidth(style, label) + (tab.count ? 6 + countW : 0);
        qreal x = r.center().x() - std::min(contentW, r.width() - 2 * s.padding) / 2;
        if (tab.icon) {
            pvPaintIcon(p, QRectF(x, r.center().y() - s.text / 2, s.text, s.text), *tab.icon, s.text, ink);
            x += s.text + 8;
        }
        const qreal textW = std::min(pvTextWidth(style, label) + 1, r.right() - s.padding - x - (tab.count ? 6 + countW : 0));
        pvDrawText(p, QRectF(x, r.top(), std::max<qreal>(0, textW), r.height()), style, label);
        x += textW;
        if (tab.count) {
            x += 6;
            const QRectF bubble(x, r.center().y() - 8, countW, 16);
            const bool onPill = current && _options.pill;
            p.fillPath(pvRoundedPath(bubble, 8),
                       onPill ? PvFixed::withOpacity(PvFixed::white, 0.25)
                              : (t.isDark ? t.hover : PvFixed::color(PvFixed::gray100)));
            pvDrawText(p, bubble, tabCountStyle(onPill ? white : t.textSecondary), count, Qt::AlignCenter);
        }
    }
    if (hasFocus() && _selected >= 0 && _selected < int(_tabs.size())) {
        p.setPen(QPen(t.focusRing, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawPath(pvRoundedPath(tabRect(_selected).adjusted(1, 1, -1, -1), _options.pill ? 9999 : 10));
    }
}

void PvTabs::mouseMoveEvent(QMouseEvent *event)
{
    const int i = indexAt(event->position());
    if (i != _hoverIndex) {
        _hoverIndex = i;
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void PvTabs::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !_onChanged)
        return;
    const int i = indexAt(event->position());
    if (i >= 0)
        _onChanged(i);
}

void PvTabs::keyPressEvent(QKeyEvent *event)
{
    const int n = int(_tabs.size());
    if (_onChanged && n > 0 && (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)) {
        const int step = event->key() == Qt::Key_Right ? 1 : -1;
        const int next = std::clamp(_selected + step, 0, n - 1);
        if (next != _selected)
            _onChanged(next);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

PvUnderlineTabs::PvUnderlineTabs(std::vector<PvTab> tabs, int selected, std::function<void(int)> onChanged, QWidget *parent)
    : QWidget(parent), _tabs(std::move(tabs)), _selected(selected), _onChanged(std::move(onChanged)), _hover(new PvHover(this))
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    _hover->setTappable(true);
    connect(_hover, &PvHover::changed, this, qOverload<>(&QWidget::update));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void PvUnderlineTabs::setSelected(int index)
{
    _selected = index;
    update();
}

qreal PvUnderlineTabs::tabWidth(int index) const
{
    const PvTab &tab = _tabs[size_t(index)];
    qreal w = 28 + pvTextWidth(PvText::sm({}, 600), pv::tr(tab.label));
    if (tab.icon)
        w += 13 + 7;
    if (tab.count)
        w += 6 + 12 + pvTextWidth(PvText::tiny({}, 600), QString::number(*tab.count));
    return std::ceil(w);
}

QRectF PvUnderlineTabs::tabRect(int index) const
{
    qreal x = 0;
    for (int i = 0; i < index; ++i)
        x += tabWidth(i);
    return QRectF(x, 0, tabWidth(index), height() - 1);
}

QSize PvUnderlineTabs::sizeHint() const
{
    qreal w = 0;
    for (int i = 0; i < int(_tabs.size()); ++i)
        w += tabWidth(i);
    return QSize(qCeil(w), qCeil(PvText::sm().lineHeightPx() + 20 + 2 + 1));
}

int PvUnderlineTabs::indexAt(QPointF pos) const
{
    for (int i = 0; i < int(_tabs.size()); ++i)
        if (tabRect(i).contains(pos))
            return i;
    return -1;
}

void PvUnderlineTabs::paintEvent(QPaintEvent *)
{
    const PvTheme &t = PvTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRectF(0, height() - 1, width(), 1), t.divider);
    for (int i = 0; i < int(_tabs.size()); ++i) {
        const PvTab &tab = _tabs[size_t(i)];
        const bool current = i == _selected;
        const bool hovered = !current && _hover->hovered() && i == _hoverIndex;
        const QColor ink = _look(i * 2, current ? t.accentInk : hovered ? t.text : t.textMuted);
        const QRectF r = tabRect(i);
        const QColor bar = _look(i * 2 + 1, current ? t.accent : hovered ? t.borderStrong : pvAlpha(t.borderStrong, 0));
        if (bar.alpha() > 0)
            p.fillRect(QRectF(r.left(), r.bottom() - 2, r.width(), 2), bar);
        qreal x = r.left() + 14;
        const QRectF content(x, r.top() + 10, r.width() - 28, r.height() - 22);
        if (tab.icon) {
            pvPaintIcon(p, QRectF(x, content.center().y() - 6.5, 13, 13), *tab.icon, 13, ink);
            x += 20;
        }
        const PvTextStyle style = PvText::sm(ink, current ? 600 : 500);
        const QString label = pv::tr(tab.label);
        const qreal lw = pvTextWidth(style, label) + 1;
        pvDrawText(p, QRectF(x, content.top(), lw, content.height()), style, label);
        x += lw;
        if (tab.count) {
            const QString count = QString::number(*tab.count);
            const QRectF bubble(x + 6, content.center().y() - 8, 12 + pvTextWidth(PvText::tiny({}, 600), count), 16);
            p.fillPath(pvRoundedPath(bubble, 8), current ? t.accentSoft : t.hover);
            pvDrawText(p, bubble, PvText::tiny(ink, 600), count, Qt::AlignCenter);
        }
    }
}

void PvUnderlineTabs::mouseMoveEvent(QMouseEvent *event)
{
    const int i = indexAt(event->position());
    if (i != _hoverIndex) {
        _hoverIndex = i;
        update();
    }
}

void PvUnderlineTabs::mouseReleaseEvent(QMouseEvent *event)
{
    const int i = indexAt(event->position());
    if (event->button() == Qt::LeftButton && i >= 0 && _onChanged)
        _onChanged(i);
}

void PvUnderlineTabs::keyPressEvent(QKeyEvent *event)
{
    const int n = int(_tabs.size());
    if (_onChanged && n > 0 && (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)) {
        const int next = std::clamp(_selected + (event->key() == Qt::Key_Right ? 1 : -1), 0, n - 1);
        if (next != _selected)
            _onChanged(next);
        return;
    }
    QWidget::keyPressEvent(event);
}

PvHScroll::PvHScroll(QWidget *child, QMargins padding, QWidget *parent)
    : QScrollArea(parent)
{
    auto *holder = new QWidget;
    auto *h = new QHBoxLayout(holder);
    h->setContentsMargins(padding);
    h->addWidget(child);
    h->addStretch(1);
    setWidget(holder);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    horizontalScrollBar()->setFixedHeight(4);
    viewport()->setAutoFillBackground(false);
    holder->setAutoFillBackground(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(holder->sizeHint().height() + 6);
}

void PvHScroll::wheelEvent(QWheelEvent *event)
{
    // A vertical wheel moves the row sideways.
    const QPoint delta = event->angleDelta();
    const int step = delta.x() != 0 ? delta.x() : delta.y();
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() - step / 2);
    event->accept();
}

PvChipGroup::PvChipGroup(std::vector<PvChipOption> options, std::optional<QVariant> selected,
                         std::function<void(QVariant)> onChanged, bool segmented, bool compact, QWidget *parent)
    : QWidget(parent), _options(std::move(options)), _selected(std::move(selected)), _onChanged(std::move(onChanged)),
      _segmented(segmented), _compact(compact), _hover(new PvHover(this))
{
    setFocusPolicy(_onChanged ? Qt::StrongFocus : Qt::NoFocus);
    setMouseTracking(true);
    _hover->setEnabled(bool(_onChanged));
    _hover->setTappable(bool(_onChanged));
    connect(_hover, &PvHover::changed, this, qOverload<>(&QWidget::update));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void PvChipGroup::setSelected(std::optional<QVariant> selected)
{
    _selected = std::move(selected);
    update();
}

int PvChipGroup::selectedIndex() const
{
    for (int i = 0; i < int(_options.size()); ++i)
        if (_selected && _options[size_t(i)].value == *_selected)
            return i;
    return -1;
}

QRectF PvChipGroup::chipRect(int index) const
{
    const qreal padX = _compact ? 12 : 16;
    const qreal h = PvControlHeight::of(this).value_or((_compact ? 7 : 10) * 2 + 16);
    const qreal gap = _segmented ? 1 : 8;
    qreal x = _segmented ? 1 : 0;
    QRectF r;
    for (int i = 0; i <= index; ++i) {
        const PvChipOption &o = _options[size_t(i)];
        const qreal w = 2 * padX + pvTextWidth(PvText::xs({}, 500), pv::tr(o.label)) + (o.icon ? 18 : 0) + 1;
        r = QRectF(x, _segmented ? 1 : 0, std::ceil(w), h);
        x += std::ceil(w) + gap;
    }
    return r;
}

QSize PvChipGroup::sizeHint() const
{
    if (_options.empty())
        return QSize(0, 0);
    const QRectF last = chipRect(int(_options.size()) - 1);
    return QSize(qCeil(last.right() + (_segmented ? 1 : 0)), qCeil(last.bottom() + (_segmented ? 1 : 0)));
}

int PvChipGroup::indexAt(QPointF pos) const
{
    for (int i = 0; i < int(_options.size()); ++i)
        if (chipRect(i).contains(pos))
            return i;
    return -1;
}

void PvChipGroup::paintEvent(QPaintEvent *)
{
    const PvTheme &t = PvTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int chosenIndex = selectedIndex();
    if (_segmented) {
        const QPainterPath bar = pvRoundedPath(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10);
        p.fillPath(bar, t.surface);
        p.setClipPath(bar);
    }
    for (int i = 0; i < int(_options.size()); ++i) {
        const PvChipOption &o = _options[size_t(i)];
        const QRectF r = chipRect(i);
        const bool chosen = i == chosenIndex;
        const bool hovered = !chosen && _hover->hovered() && i == _hoverIndex;
        QColor ink = t.textSecondary;
        const QPainterPath path = _segmented ? [&] { QPainterPath pp; pp.addRect(r); return pp; }()
                                             : pvRoundedPath(r.adjusted(0.5, 0.5, -0.5, -0.5), 999);
        if (chosen) {
            QLinearGradient g(0, 0, 1, 0);
            g.setCoordinateMode(QGradient::ObjectMode);
            g.setColorAt(0, PvFixed::color(PvFixed::indigo500));
            g.setColorAt(1, PvFixed::color(PvFixed::violet500));
            if (!_segmented)
                pvPaintShadow(p, path, PvFixed::withOpacity(PvFixed::indigo500, t.isDark ? 0.35 : 0.25), {0, 4}, 12);
            p.fillPath(path, g);
            ink = PvFixed::color(PvFixed::white);
        } else {
            p.fillPath(path, _look(i * 3, hovered ? (t.isDark ? t.hover : PvFixed::color(PvFixed::indigo50)) : t.surface));
            if (!_segmented) {
                p.setPen(QPen(_look(i * 3 + 1, hovered ? PvFixed::color(PvFixed::indigo300) : t.border), 1));
                p.drawPath(path);
            }
            ink = _look(i * 3 + 2, hovered ? PvFixed::color(PvFixed::indigo600) : ink);
        }
        if (_segmented && i > 0)
            p.fillRect(QRectF(r.left() - 1, r.top(), 1, r.height()), t.border);
        const PvTextStyle style = PvText::xs(ink, 500);
        const QString label = pv::tr(o.label);
        const qreal contentW = pvTextWidth(style, label) + (o.icon ? 18 : 0);
        qreal x = r.center().x() - contentW / 2;
        if (o.icon) {
            pvPaintIcon(p, QRectF(x, r.center().y() - 6, 12, 12), *o.icon, 12, ink);
            x += 18;
        }
        pvDrawText(p, QRectF(x, r.top(), contentW + 1, r.height()), style, label);
    }
    if (_segmented) {
        p.setClipping(false);
        p.setPen(QPen(t.border, 1));
        p.setBrush(Qt::NoBrush);
        p.drawPath(pvRoundedPath(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10));
    }
}

void PvChipGroup::mouseMoveEvent(QMouseEvent *event)
{
    const int i = indexAt(event->position());
    if (i != _hoverIndex) {
        _hoverIndex = i;
        update();
    }
}

void PvChipGroup::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !_onChanged)
        return;
    const int i = indexAt(event->position());
    if (i >= 0)
        _onChanged(_options[size_t(i)].value);
}

void PvChipGroup::keyPressEvent(QKeyEvent *event)
{
    const int n = int(_options.size());
    if (_onChanged && n > 0 && (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)) {
        const int at = selectedIndex();
        const int next = std::clamp(at + (event->key() == Qt::Key_Right ? 1 : -1), 0, n - 1);
        if (next != at)
            _onChanged(_options[size_t(next)].value);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace pv
