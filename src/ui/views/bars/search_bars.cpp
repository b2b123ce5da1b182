#include "ui/views/bars/search_bars.h"

#include "core/clock.h"
#include "theme/pv_breakpoint.h"
#include "theme/pv_control_height.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/badge.h"
#include "ui/components/hover.h"
#include "ui/components/label.h"
#include "ui/components/paint_utils.h"
#include "ui/views/layout/view_parts.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace pv {

PvSearchBar::PvSearchBar(PvSearchBarOptions options, QWidget *parent)
    : QWidget(parent), _o(std::move(options)), _input(new QLineEdit(this)), _debounce(Clock::instance().createTimer())
{
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    _input->setFrame(false);
    _input->setAttribute(Qt::WA_MacShowFocusRect, false);
    _input->setPlaceholderText(pv::tr(_o.hint));
    _input->setFont(PvText::sm().font());
    _input->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; padding: 0; }"));
    _input->installEventFilter(this);
    _debounce->setSingleShot(true);
    connect(_debounce.get(), &Timer::timeout, this, [this] {
        if (_o.onChanged) {
            auto fn = _o.onChanged;
            fn(_pending);
        }
    });
    connect(_input, &QLineEdit::textEdited, this, &PvSearchBar::edited);
    connect(_input, &QLineEdit::textChanged, this, [this] { update(); });
    connect(_input, &QLineEdit::returnPressed, this, [this] {
        if (_o.onSubmitted) {
            auto fn = _o.onSubmitted;
            fn(_input->text());
        }
    });
    if (_o.autofocus)
        _input->setFocus(Qt::OtherFocusReason);
}

PvSearchBar::~PvSearchBar()
{
    // A pending search never outlives its field.
    _debounce->stop();
}

QString PvSearchBar::text() const { return _input->text(); }
void PvSearchBar::setText(const QString &text) { _input->setText(text); }
bool PvSearchBar::hasPendingChange() const { return _debounce->isActive(); }
bool PvSearchBar::clearShown() const { return !_input->text().isEmpty(); }

qreal PvSearchBar::barHeight() const { return PvControlHeight::of(this).value_or(_o.height); }

QSize PvSearchBar::sizeHint() const { return QSize(260, int(barHeight())); }

QRect PvSearchBar::clearRect() const
{
    if (!clearShown())
        return {};
    return QRect(width() - 14 - 24, (height() - 24) / 2, 24, 24);
}

void PvSearchBar::edited(const QString &text)
{
    _debounce->stop();
    if (_o.onInput) {
        auto fn = _o.onInput;
        fn(text);
    }
    if (_o.onChanged) {
        // Even a zero pause calls from the timer, never inside the keystroke.
        _pending = text;
        _debounce->start(_o.debounce);
    }
}

void PvSearchBar::clear()
{
    _input->clear();
    _debounce->stop();
    if (_o.onChanged) {
        auto fn = _o.onChanged;
        fn(QString());
    }
    _input->setFocus(Qt::OtherFocusReason);
}

void PvSearchBar::resizeEvent(QResizeEvent *)
{
    const int left = 14 + 18 + 10;
    const int right = 14 + (clearShown() ? 28 : 0);
    setFixedHeight(int(barHeight()));
    _input->setGeometry(left, 0, std::max(0, width() - left - right - 4), height());
}

bool PvSearchBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _input && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        _focused = event->type() == QEvent::FocusIn;
        update();
    }
    return QWidget::eventFilter(watched, event);
}

void PvSearchBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (clearRect().contains(event->pos()))
        clear();
    else
        _input->setFocus(Qt::MouseFocusReason);
}

void PvSearchBar::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange)
        update();
    QWidget::changeEvent(event);
}

void PvSearchBar::paintEvent(QPaintEvent *)
{
    const PvTheme &t = PvTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    const QPainterPath path = pvRoundedPath(box, 16);
    const bool grey = _o.filled && !_focused;
    if (!t.isDark && !_o.filled)
        pvPaintShadow(p, path, PvFixed::color(PvFixed::shadowSmall), QPointF(0, 1), 2);
    p.fillPath(path, grey ? (t.isDark ? t.surfaceAlt : PvFixed::color(PvFixed::gray100)) : t.surface);
    p.setPen(_focused ? QPen(t.focusRing, 1.5) : QPen(t.border, 1));
    p.drawPath(path);
    pvPaintIcon(p, QRectF(14, 0, 18, height()), PvIconData{0xE8B6}, 18, t.textFaint);
    QPalette pal = _input->palette();
    pal.setColor(QPalette::Text, t.text);
    pal.setColor(QPalette::PlaceholderText, t.textFaint);
    _input->setPalette(pal);
    if (clearShown()) {
        const QRect c = clearRect();
        const bool hot = c.contains(mapFromGlobal(QCursor::pos()));
        pvPaintIcon(p, c, PvIconData{0xE5C9}, 16, hot ? t.textSecondary : t.textFaint);
    }
}

// ---- Filter button ------------------------------------------------------------

PvFilterButton::PvFilterButton(PvFilterButtonOptions options, QWidget *parent)
    : QWidget(parent), _o(std::move(options)), _hover(new PvHover(this))
{
    if (_o.onTap)
        _hover->setOnTap(_o.onTap);
    _hover->setTappable(true);
    connect(_hover, &PvHover::changed, this, qOverload<>(&QWidget::update));
    setAccessibleName(pv::tr(_o.label));
    if (_o.count > 0) {
        PvCountBadgeOptions bo;
        bo.color = PvFixed::color(PvFixed::deepPurple);
        bo.size = 16;
        bo.max = 99;
        _badge = new PvCountBadge(_o.count, bo, this);
        _badge->setObjectName(QStringLiteral("filter-count"));
    }
    setSizePolicy(_o.width ? QSizePolicy::Fixed : QSizePolicy::Preferred, QSizePolicy::Fixed);
}

qreal PvFilterButton::buttonHeight() const { return PvControlHeight::of(this).value_or(_o.height); }

QSize PvFilterButton::sizeHint() const
{
    const QString label = pv::tr(_o.label);
    qreal w = 22 + 16 + (label.isEmpty() ? 0 : 10 + pvTextWidth(PvText::sm({}, 500), label)) + 22;
    if (_badge)
        w += 8 + _badge->sizeHint().width();
    return QSize(int(_o.width.value_or(std::ceil(w))), int(buttonHeight()));
}

void PvFilterButton::resizeEvent(QResizeEvent *)
{
    setFixedHeight(int(buttonHeight()));
    if (_badge) {
        // The badge follows the centred icon and label.
        const QString label = pv::tr(_o.label);
        const qreal textW = label.isEmpty() ? 0 : 10 + pvTextWidth(PvText::sm({}, 500), label);
        const QSize s = _badge->sizeHint();
        const qreal x = (width() - (16 + textW + 8 + s.width())) / 2 + 16 + textW + 8;
        _badge->setGeometry(int(x), (height() - s.height()) / 2, s.width(), s.height());
    }
}

void PvFilterButton::paintEvent(QPaintEvent *)
{
    const PvTheme &t = PvTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath path = pvRoundedPath(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16);
    if (!t.isDark)
        pvPaintShadow(p, path, PvFixed::color(PvFixed::shadowSmall), QPointF(0, 1), 2);
    p.fillPath(path, _look(0, _hover->hovered() ? t.surfaceAlt : t.surface));
    p.setPen(QPen(t.border, 1));
    p.drawPath(path);
    const QString label = pv::tr(_o.label);
    const PvTextStyle style = PvText::sm(t.text, 500);
    const qreal textW = label.isEmpty() ? 0 : 10 + pvTextWidth(style, label);
    const qreal badgeW = _badge ? 8 + _badge->sizeHint().width() : 0;
    qreal x = (width() - (16 + textW + badgeW)) / 2;
    pvPaintIcon(p, QRectF(x, 0, 16, height()), _o.icon, 16, t.textSecondary);
    x += 16;
    if (!label.isEmpty())
        pvDrawText(p, QRectF(x + 10, 0, textW, height()), style, label, Qt::AlignLeft | Qt::AlignVCenter);
}

// ---- Search and filter row ----------------------------------------------------

PvSearchFilterBar::PvSearchFilterBar(QWidget *search, QList<QWidget *> filters, qreal height, qreal gap,
                                     const QString &info, QWidget *parent)
    : QWidget(parent), _search(search), _filters(std::move(filters)), _height(height), _gap(gap)
{
    pvColumnLayout(this, 6);
    if (!info.isEmpty()) {
        _info = new PvLabel(info, [](const PvTheme &t) { return PvText::xs(t.textMuted); });
        _info->setObjectName(QStringLiteral("search-filter-bar-info"));
        _info->setContentsMargins(PvSpace::s1, PvSpace::none, PvSpace::none, PvSpace::none);
    }
    // The window's width decides between one row and two: known at once
    // inside a page, else when first shown.
    if (parent)
        build();
}

void PvSearchFilterBar::showEvent(QShowEvent *)
{
    if (!_built)
        build();
}

void PvSearchFilterBar::build()
{
    _built = true;
    auto *row = new QWidget;
    _stacked = !_filters.isEmpty() && PvBreakpoint::of(this) == PvBreakpoint::mobile;
    if (_filters.isEmpty()) {
        auto *l = new QHBoxLayout(row);
        l->setContentsMargins(QMargins());
        l->addWidget(_search);
    } else if (_stacked) {
        auto *v = new QVBoxLayout(row);
        v->setContentsMargins(QMargins());
        v->setSpacing(int(_gap));
        v->addWidget(_search);
        auto *h = new QHBoxLayout;
        h->setSpacing(int(_gap));
        for (QWidget *f : _filters) {
            f->setSizePolicy(QSizePolicy::Ignored, f->sizePolicy().verticalPolicy());
            h->addWidget(f, 1);
        }
        v->addLayout(h);
    } else {
        auto *h = new QHBoxLayout(row);
        h->setContentsMargins(QMargins());
        h->setSpacing(int(_gap));
        h->addWidget(_search, 1);
        for (QWidget *f : _filters)
            h->addWidget(f);
    }
    auto *v = static_cast<QVBoxLayout *>(layout());
    v->insertWidget(0, new PvControlHeight(_height, row));
    if (_info)
        v->addWidget(_info);
    updateGeometry();
}

} // namespace pv
