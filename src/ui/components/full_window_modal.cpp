#include "ui/components/full_window_modal.h"

#include "core/i18n/pv_i18n.h"
#include "theme/pv_breakpoint.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_space.h"
#include "theme/pv_theme.h"
#include "ui/components/button.h"
#include "ui/components/label.h"
#include "ui/components/overlay_host.h"
#include "ui/components/overlay_scope.h"
#include "ui/components/paint_utils.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace pv {

PvWindowFullScreen &PvWindowFullScreen::instance()
{
    static PvWindowFullScreen *one = new PvWindowFullScreen;
    return *one;
}

void PvWindowFullScreen::set(bool value)
{
    if (_value == value)
        return;
    _value = value;
    emit changed(value);
}

bool pvUseFullWindowModal(const QWidget *context)
{
    return context && context->window()->width() >= PvBreakpoint::tabletMin;
}

PvFullWindowFrame::PvFullWindowFrame(QWidget *child, std::optional<QColor> background, QWidget *parent)
    : QWidget(parent), _background(background)
{
    auto *v = new QVBoxLayout(this);
    v->setSpacing(PvSpace::none);
    if (child)
        v->addWidget(child);
    connect(&PvWindowFullScreen::instance(), &PvWindowFullScreen::changed, this, [this] { follow(); });
    follow();
}

int PvFullWindowFrame::topInset() const { return PvWindowFullScreen::instance().value() ? 0 : 28; }

void PvFullWindowFrame::follow()
{
    layout()->setContentsMargins(PvSpace::none, topInset(), PvSpace::none, PvSpace::none);
    const qreal r = radiusFor(PvWindowFullScreen::instance().value());
    if (r > 0 && width() > 0)
        setMask(QRegion(pvRoundedPath(rect(), r).toFillPolygon().toPolygon()));
    else
        clearMask();
    update();
}

void PvFullWindowFrame::showEvent(QShowEvent *event)
{
    // The window's state changes tell the frame about full screen.
    QWidget *w = window();
    if (w != _watched) {
        if (_watched)
            _watched->removeEventFilter(this);
        _watched = w;
        w->installEventFilter(this);
        PvWindowFullScreen::instance().set(w->isFullScreen());
    }
    follow();
    QWidget::showEvent(event);
}

bool PvFullWindowFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _watched && event->type() == QEvent::WindowStateChange)
        PvWindowFullScreen::instance().set(_watched->isFullScreen());
    if (watched == _watched && event->type() == QEvent::Resize)
        follow();
    return false;
}

void PvFullWindowFrame::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(pvRoundedPath(rect(), radiusFor(PvWindowFullScreen::instance().value())),
               _background.value_or(PvTheme::of(this).surface));
}

namespace {

class FullWindowEntry : public PvOverlayEntry
{
public:
    FullWindowEntry(QWidget *window, QWidget *content) : PvOverlayEntry(window)
    {
        // A page of its own for the overlay counters.
        setProperty("pvFullscreen", true);
        // A page rather than a dialog: it has no backdrop to click and
        // Escape does not close it; its content closes it (popFrom).
        setDismissible(false);
        setBackdrop(PvFixed::withOpacity(PvFixed::black, 0.4), 300);
        // Fades in and grows from 98.5 % on an ease-out-cubic curve.
        setEntrance(300, {.fromScale = 0.985, .cubicScale = true});
        setContent(new PvOverlayScope(content, this));
    }
    void relayout(const QSize &size) override
    {
        PvOverlayEntry::relayout(size);
        content()->setGeometry(QRect(QPoint(0, 0), size));
    }
};

} // namespace

QCoro::Task<std::optional<QVariant>> showPvFullWindowModal(QWidget *context, std::function<QWidget *()> builder,
                                                           const QString &routeName, std::optional<QColor> background)
{
    PvOverlayHost *host = PvOverlayHost::of(context);
    if (!host)
        co_return std::nullopt;
    auto *frame = new PvFullWindowFrame(builder(), background);
    auto *entry = new FullWindowEntry(host->window(), frame);
    entry->setObjectName(routeName);
    host->push(entry);
    auto pending = entry->result();
    co_return co_await std::move(pending);
}

namespace {

class GradientHeader : public QWidget
{
public:
    explicit GradientHeader(QLinearGradient gradient) : _gradient(std::move(gradient))
    {
        _gradient.setCoordinateMode(QGradient::ObjectMode);
    }

protected:
    // The header tops a panel rounded 24 (modal or sheet): its top corners follow.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = rect();
        QPainterPath path = pvRoundedPath(r.adjusted(0, 0, 0, 24), 24);
        QPainterPath clip;
        clip.addRect(r);
        p.fillPath(path.intersected(clip), _gradient);
    }

private:
    QLinearGradient _gradient;
};

QLinearGradient heroGradient()
{
    QLinearGradient g(0, 0, 1, 1);
    g.setColorAt(0, PvFixed::color(PvFixed::indigo500));
    g.setColorAt(1, PvFixed::color(PvFixed::violet600));
    return g;
}

} // namespace

QWidget *PvHeroModal::header(const PvHeroModalOptions &o, bool phone)
{
    auto *h = new GradientHeader(o.gradient.value_or(heroGradient()));
    auto *v = new QVBoxLayout(h);
    v->setContentsMargins(PvSpace::s6, phone ? PvSpace::s7 : PvSpace::s10, PvSpace::s6, PvSpace::s7);
    v->setSpacing(PvSpace::none);
    PvIconBoxOptions circle;
    circle.circle = true;
    circle.background = PvFixed::withOpacity(PvFixed::white, 0.2);
    circle.tint = PvFixed::color(PvFixed::white);
    circle.iconSize = 26;
    v->addWidget(new PvIconBox(o.icon, 64, circle), 0, Qt::AlignHCenter);
    v->addSpacing(PvSpace::s4_5);
    auto *title = PvLabel::translated(o.title, [](const PvTheme &) { return PvText::xl(PvFixed::color(PvFixed::white)); }, 0);
    title->setAlignment(Qt::AlignHCenter);
    v->addWidget(title);
    v->addSpacing(PvSpace::s2);
    auto *text = PvLabel::translated(o.text, [](const PvTheme &) { return PvText::sm(PvFixed::withOpacity(PvFixed::white, 0.9)); }, 0);
    text->setAlignment(Qt::AlignHCenter);
    v->addWidget(text);
    return h;
}

QWidget *PvHeroModal::body(const PvHeroModalOptions &o)
{
    auto *b = new QWidget;
    auto *v = new QVBoxLayout(b);
    v->setContentsMargins(PvSpace::s6, PvSpace::s5, PvSpace::s6, PvSpace::s5);
    v->setSpacing(PvSpace::none);
    for (const PvHeroFeature &f : o.features) {
        auto *row = new QHBoxLayout;
        row->setSpacing(PvSpace::s3);
        const QColor color = f.color.value_or(PvFixed::color(PvFixed::indigo500));
        PvIconBoxOptions box;
        box.circle = true;
        box.iconSize = 15;
        box.tint = color;
        box.background = pvAlpha(color, PvTheme::of(nullptr).isDark ? 51 / 255.0 : 26 / 255.0);
        row->addWidget(new PvIconBox(f.icon, 40, box), 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(PvSpace::s0_5);
        texts->addWidget(PvLabel::translated(f.title, [](const PvTheme &t) {
            return PvText::sans(14, t.text, {.weight = 700, .height = 20.0 / 14});
        }, 0));
        texts->addWidget(PvLabel::translated(f.text, [](const PvTheme &t) { return PvText::xs(t.textMuted); }, 0));
        row->addLayout(texts, 1);
        v->addLayout(row);
        v->addSpacing(PvSpace::s3_5);
    }
    if (o.form) {
        v->addWidget(o.form);
        v->addSpacing(PvSpace::s2);
    }
    v->addSpacing(PvSpace::s1_5);
    auto *primary = new PvButton(o.primaryLabel, nullptr,
                                 {.variant = PvButtonVariant::gradient, .size = PvButtonSize::lg, .icon = o.primaryIcon, .fullWidth = true});
    primary->setObjectName(QStringLiteral("pvHeroPrimary"));
    auto onPrimary = o.onPrimary;
    primary->setOnPressed([primary, onPrimary] {
        if (onPrimary)
            onPrimary();
        else
            PvOverlayEntry::popFrom(primary, QVariant(true));
    });
    v->addWidget(primary);
    if (!o.secondaryLabel.isEmpty()) {
        v->addSpacing(PvSpace::s2_5);
        v->addWidget(new PvButton(o.secondaryLabel, o.onSecondary,
                                  {.variant = PvButtonVariant::secondary, .size = PvButtonSize::lg, .icon = o.secondaryIcon, .fullWidth = true}));
    }
    v->addSpacing(PvSpace::s3_5);
    auto *dismiss = new PvButton(o.dismissLabel, nullptr,
                                 {.variant = PvButtonVariant::link, .size = PvButtonSize::sm, .color = PvTheme::of(nullptr).textMuted});
    dismiss->setObjectName(QStringLiteral("pvHeroDismiss"));
    auto onDismiss = o.onDismiss;
    dismiss->setOnPressed([dismiss, onDismiss] {
        if (onDismiss)
            onDismiss();
        else
            PvOverlayEntry::popFrom(dismiss, QVariant(false));
    });
    v->addWidget(dismiss, 0, Qt::AlignHCenter);
    return b;
}

QCoro::Task<std::optional<QVariant>> PvHeroModal::show(QWidget *context, PvHeroModalOptions options)
{
    PvModalOptions modal;
    modal.size = options.size;
    modal.dismissible = true;
    modal.padding = QMargins();
    modal.header = header(options, PvBreakpoint::of(context) == PvBreakpoint::mobile);
    auto pending = showPvModal(context, body(options), modal);
    co_return co_await std::move(pending);
}

} // namespace pv
