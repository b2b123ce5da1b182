#include "ui/components/modal.h"

#include "ui/accessibility/pv_accessible.h"
#include "ui/components/motion.h"

#include "core/i18n/pv_i18n.h"
#include "theme/pv_breakpoint.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_space.h"
#include "theme/pv_theme.h"
#include "theme/pv_theme_host.h"
#include "ui/components/button.h"
#include "ui/components/fit_scroll.h"
#include "ui/components/hover.h"
#include "ui/components/label.h"
#include "ui/components/overlay_host.h"
#include "ui/components/overlay_scope.h"
#include "ui/components/paint_utils.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

namespace pv {

namespace {

constexpr int kDialogMs = 300;
const char *kSheetMarker = "pvSheetPresentation";

QWidget *padded(QWidget *child, const QMargins &padding)
{
    auto *box = new QWidget;
    auto *l = new QVBoxLayout(box);
    l->setContentsMargins(padding);
    l->setSpacing(PvSpace::none);
    if (child)
        l->addWidget(child);
    return box;
}

PvLabel::StyleFn titleStyle() { return [](const PvTheme &t) { return PvText::lg(t.text); }; }
PvLabel::StyleFn subtitleStyle() { return [](const PvTheme &t) { return PvText::s13(t.textMuted); }; }

// The title row shared by modals and sheets: leading or icon box, title and subtitle.
QWidget *titleRow(const QString &title, const QString &subtitle, std::optional<PvIconData> icon, QWidget *leading,
                  int rightInset, QWidget *trailing)
{
    auto *row = new QWidget;
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(PvSpace::s6, PvSpace::s5, rightInset, PvSpace::s4);
    h->setSpacing(PvSpace::s3);
    if (leading)
        h->addWidget(leading, 0, Qt::AlignVCenter);
    else if (icon) {
        PvIconBoxOptions o;
        o.iconSize = 15;
        o.radius = 12;
        h->addWidget(new PvIconBox(*icon, 36, o), 0, Qt::AlignVCenter);
    }
    auto *texts = new QVBoxLayout;
    texts->setSpacing(PvSpace::s0_5);
    texts->addWidget(PvLabel::translated(title, titleStyle()));
    if (!subtitle.isEmpty())
        texts->addWidget(PvLabel::translated(subtitle, subtitleStyle()));
    h->addLayout(texts, 1);
    if (trailing)
        h->addWidget(trailing, 0, Qt::AlignVCenter);
    return row;
}

class Divider : public QWidget
{
public:
    Divider() { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), PvTheme::of(this).divider); }
};

// The subtle band at the bottom of a panel, rounded like the panel's lower corners.
class BottomBand : public QWidget
{
public:
    explicit BottomBand(qreal radius) : _radius(radius) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setClipRect(rect());
        p.fillPath(pvRoundedPath(QRectF(0, -_radius, width(), height() + _radius), _radius), PvTheme::of(this).surfaceAlt);
    }

private:
    qreal _radius;
};

int preferredHeight(QWidget *w, int width)
{
    if (QLayout *l = w->layout())
        if (l->hasHeightForWidth())
            return l->totalHeightForWidth(width);
    return w->sizeHint().height();
}

// The entry of every dialog and sheet: dimmed backdrop, content centred.
class DialogEntry : public PvOverlayEntry
{
public:
    enum class Fit { modal, adaptive };

    DialogEntry(QWidget *window, QWidget *content, Fit fit, qreal width, qreal maxHeightFactor)
        : PvOverlayEntry(window), _fit(fit), _width(width), _maxFactor(maxHeightFactor)
    {
        setBackdrop(pvAlpha(PvFixed::color(PvFixed::black), 0.5), kDialogMs);
        // The panel fades in, grows from 95 % and rises from 2 % of its height below.
        setEntrance(kDialogMs, {.fromScale = 0.95, .slide = {0, 0.02}});
        setExit(kDialogMs); // the same motion back
        setAccessibleName(pv::tr("Fermer"));
        auto *scope = new PvOverlayScope(content, this);
        setContent(scope);
    }

protected:
    // The page beneath shows blurred under the dim backdrop, and the panel
    // casts its shadow on it.
    void beforeShow() override { _snapshot = blurredSnapshot(); }
    void paintEvent(QPaintEvent *event) override
    {
        if (!_snapshot.isNull()) {
            QPainter p(this);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            // The blur comes and goes with the dimming.
            p.setOpacity(backdropValue());
            p.drawImage(QRectF(rect()), _snapshot);
        }
        PvOverlayEntry::paintEvent(event);
        if (QWidget *c = content()) {
            // The panel's shadow: black at 25 %, 25 down, blur 50, spread -12.
            if (_shadow.isNull() || _shadowFor != c->size())
                _shadow = panelShadow(c->size());
            _shadowFor = c->size();
            QPainter p(this);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            // The shadow moves in with the panel.
            const qreal t = entranceValue();
            p.setOpacity(PvEase::out(t));
            p.setTransform(entranceTransform(t));
            const QRectF at(-QPointF(kShadowMargin, kShadowMargin - 25),
                            QSizeF(c->size()) + QSizeF(2 * kShadowMargin, 2 * kShadowMargin));
            p.drawImage(at, _shadow);
        }
    }

public:
    // A panel whose content changes (a sheet switching modes, an error line
    // appearing) follows its new height instead of scrolling or leaving a gap.
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::LayoutRequest && content())
            relayout(size());
        return PvOverlayEntry::event(event);
    }

    void relayout(const QSize &size) override
    {
        PvOverlayEntry::relayout(size);
        QWidget *c = content();
        const qreal maxW = std::max<qreal>(0, size.width() - 32);
        int w = 0;
        if (_fit == Fit::modal)
            w = int(std::clamp<qreal>(_width, 0, maxW));
        else
            w = int(std::min<qreal>({qreal(c->sizeHint().width()), _width, maxW}));
        const int maxH = int(size.height() * _maxFactor);
        const int h = std::min(preferredHeight(c, w), std::min(maxH, size.height() - 32));
        c->setGeometry((size.width() - w) / 2, (size.height() - h) / 2, w, h);
    }

private:
    // What lies beneath the entry, blurred (sigma 4).
    // Taken while the entry is still hidden, so the page is all it shows;
    // blurred at half size, which the drawing scales back.
    QImage blurredSnapshot() const
    {
        QWidget *window = parentWidget();
        if (!window || window->width() <= 0 || window->height() <= 0)
            return {};
        const QImage page = grabPage().toImage();
        const QImage half = page.scaled(page.size() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        return pvBlurred(half, 2);
    }

    Fit _fit;
    qreal _width;
    qreal _maxFactor;
    static constexpr int kShadowMargin = 60;
    // Drawn and blurred at half size once per panel size.
    static QImage panelShadow(QSize size)
    {
        QImage img((size + QSize(2 * kShadowMargin, 2 * kShadowMargin)) / 2, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(0.5, 0.5);
        const QRectF body = QRectF(QPointF(kShadowMargin, kShadowMargin), QSizeF(size)).adjusted(12, 12, -12, -12);
        p.fillPath(pvRoundedPath(body, 24), PvFixed::color(PvFixed::shadowModal));
        p.end();
        return pvBlurred(img, 25.0 / 2 / 2);
    }

    QImage _snapshot;
    QImage _shadow;
    QSize _shadowFor;
};

QCoro::Task<std::optional<QVariant>> pushDialog(QWidget *context, QWidget *content, DialogEntry::Fit fit, qreal width,
                                                qreal maxFactor, bool dismissible)
{
    PvOverlayHost *host = PvOverlayHost::of(context);
    if (!host) {
        delete content;
        return [](std::optional<QVariant> v) -> QCoro::Task<std::optional<QVariant>> { co_return v; }(std::nullopt);
    }
    auto *entry = new DialogEntry(host->window(), content, fit, width, maxFactor);
    entry->setDismissible(dismissible);
    host->push(entry);
    return entry->result();
}

class SheetFrame : public QWidget
{
public:
    SheetFrame(QWidget *child, std::optional<QColor> background)
        : _background(background)
    {
        setProperty(kSheetMarker, true);
        auto *l = new QVBoxLayout(this);
        l->setContentsMargins(QMargins());
        l->addWidget(child);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QPainterPath path = pvRoundedPath(rect(), 24);
        if (_background && _background->alpha() == 0)
            return;
        p.fillPath(path, _background.value_or(PvTheme::of(this).surface));
    }
    void mousePressEvent(QMouseEvent *) override {}

private:
    std::optional<QColor> _background;
};

} // namespace

qreal pvModalWidth(PvModalSize size)
{
    switch (size) {
    case PvModalSize::sm: return 384;
    case PvModalSize::md: return 512;
    case PvModalSize::lg: return 672;
    case PvModalSize::xl: return 896;
    }
    return 512;
}

QString pvModalSizeName(PvModalSize size)
{
    static const char *names[] = {"sm", "md", "lg", "xl"};
    return QStringLiteral("PvModalSize.") + QLatin1String(names[int(size)]);
}

QString pvConfirmTypeName(PvConfirmType type)
{
    static const char *names[] = {"danger", "warning", "success", "info"};
    return QStringLiteral("PvConfirmType.") + QLatin1String(names[int(type)]);
}

PvModalPanel::PvModalPanel(QWidget *child, const PvModalOptions &options, QWidget *parent)
    : QWidget(parent), _options(options)
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(QMargins());
    v->setSpacing(PvSpace::none);
    if (_options.header)
        v->addWidget(_options.header);
    else if (!_options.title.isEmpty()) {
        v->addWidget(titleRow(_options.title, _options.subtitle, _options.icon, _options.leading, 64, nullptr));
        v->addWidget(new Divider);
    }
    QWidget *body = padded(child, _options.padding);
    if (_options.scrollable)
        v->addWidget(new PvFitScroll(body), 1);
    else
        v->addWidget(body, 1);
    if (_options.footer)
        v->addWidget(_options.footer);
    else if (!_options.actions.isEmpty()) {
        auto *row = new QHBoxLayout;
        row->setContentsMargins(PvSpace::s6, PvSpace::none, PvSpace::s6, PvSpace::s6);
        row->setSpacing(PvSpace::s3);
        row->addStretch(1);
        for (QWidget *a : _options.actions)
            row->addWidget(a);
        v->addLayout(row);
    }
    if (_options.showClose && _options.dismissible) {
        PvIconButtonOptions o;
        o.size = 36;
        o.iconSize = 18;
        o.round = true;
        o.tooltip = PV_TR_NOOP(QStringLiteral("Fermer"));
        if (_options.header) {
            o.primary = true;
            o.fill = pvAlpha(PvFixed::color(PvFixed::white), 0.2);
            o.color = PvFixed::color(PvFixed::white);
        }
        _close = new PvIconButton(PvIcons::close, [this] { PvOverlayEntry::popFrom(this, std::nullopt); }, o, this);
        _close->raise();
    }
}

void PvModalPanel::resizeEvent(QResizeEvent *)
{
    if (_close) {
        _close->move(width() - 12 - _close->width(), 12);
        _close->raise();
    }
}

void PvModalPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(pvRoundedPath(rect(), _options.radius), PvTheme::of(this).surface);
}

PvBottomSheet::PvBottomSheet(QWidget *child, const PvBottomSheetOptions &options, QWidget *parent)
    : QWidget(parent), _options(options)
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(QMargins());
    v->setSpacing(PvSpace::none);
    if (_options.header)
        v->addWidget(_options.header);
    else {
        v->addSpacing(PvSpace::s2);
        if (!_options.title.isEmpty()) {
            PvIconButtonOptions o;
            o.size = 34;
            o.round = true;
            o.tooltip = PV_TR_NOOP(QStringLiteral("Fermer"));
            // A sheet that may not be dismissed offers no way to close it either.
            auto *close = _options.dismissible
                              ? new PvIconButton(PvIcons::close, [this] { PvOverlayEntry::popFrom(this, std::nullopt); }, o)
                              : nullptr;
            v->addWidget(titleRow(_options.title, _options.subtitle, _options.icon, _options.leading, 16, close));
            v->addWidget(new Divider);
        }
    }
    v->addWidget(new PvFitScroll(padded(child, _options.padding)), 1);
    if (_options.footer)
        v->addWidget(_options.footer);
    else if (!_options.actions.isEmpty()) {
        auto *col = new QVBoxLayout;
        col->setContentsMargins(PvSpace::s5, PvSpace::none, PvSpace::s5, PvSpace::s4);
        col->setSpacing(PvSpace::s2);
        // Caller order is cancel first, primary last: stacked, the primary goes on top.
        for (auto it = _options.actions.rbegin(); it != _options.actions.rend(); ++it) {
            (*it)->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            col->addWidget(*it);
        }
        v->addLayout(col);
    }
}

qreal PvBottomSheet::maxHeightIn(qreal windowHeight) const
{
    const qreal factor = PvSheetPresentation::isDialog(this) ? std::min<qreal>(_options.maxHeightFactor, 0.9)
                                                             : _options.maxHeightFactor;
    return windowHeight * factor;
}

void PvBottomSheet::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(pvRoundedPath(rect(), 24), PvTheme::of(this).surface);
}

bool PvSheetPresentation::isDialog(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (w->property(kSheetMarker).toBool())
            return true;
    return false;
}

bool pvSheetsAsDialog(const QWidget *) { return true; }

QCoro::Task<std::optional<QVariant>> showPvModal(QWidget *context, QWidget *child, PvModalOptions options)
{
    PvHover::releaseAll();
    if (!options.forceDialog && PvBreakpoint::of(context) == PvBreakpoint::mobile) {
        PvBottomSheetOptions sheet;
        sheet.title = options.title;
        sheet.subtitle = options.subtitle;
        sheet.icon = options.icon;
        sheet.leading = options.leading;
        sheet.header = options.header;
        sheet.footer = options.footer;
        sheet.actions = options.actions;
        sheet.dismissible = options.dismissible;
        sheet.padding = options.padding;
        return showPvBottomSheet(context, child, sheet);
    }
    options.maxHeightFactor = 0.9;
    auto *panel = new PvModalPanel(child, options);
    return pushDialog(context, panel, DialogEntry::Fit::modal, pvModalWidth(options.size), 0.9, options.dismissible);
}

QCoro::Task<std::optional<QVariant>> showPvBottomSheet(QWidget *context, QWidget *child, PvBottomSheetOptions options)
{
    PvAdaptiveSheetOptions adaptive;
    adaptive.isDismissible = options.dismissible;
    adaptive.backgroundColor = QColor(Qt::transparent);
    return showPvAdaptiveSheet(context, [child, options] { return new PvBottomSheet(child, options); }, adaptive);
}

QCoro::Task<std::optional<QVariant>> showPvAdaptiveSheet(QWidget *context, std::function<QWidget *()> builder,
                                                         PvAdaptiveSheetOptions options)
{
    PvHover::releaseAll();
    QWidget *content = builder();
    qreal maxFactor = 0.9;
    if (auto *sheet = qobject_cast<PvBottomSheet *>(content))
        maxFactor = std::min<qreal>(sheet->options().maxHeightFactor, 0.9);
    auto *frame = new SheetFrame(content, options.backgroundColor);
    return pushDialog(context, frame, DialogEntry::Fit::adaptive, options.maxWidth, maxFactor, options.isDismissible);
}

QCoro::Task<std::optional<bool>> showPvConfirm(QWidget *context, QString title, PvConfirmOptions options)
{
    const PvConfirmType type = options.type.value_or(options.danger ? PvConfirmType::danger : PvConfirmType::info);
    QRgb fill = PvFixed::blue100, tone = PvFixed::blue600;
    PvIconData icon = PvIcons::infoOutline;
    switch (type) {
    case PvConfirmType::danger: fill = PvFixed::red100; tone = PvFixed::red600; icon = PvIcons::warningRounded; break;
    case PvConfirmType::warning: fill = PvFixed::yellow100; tone = PvFixed::yellow600; icon = PvIcons::errorOutline; break;
    case PvConfirmType::success: fill = PvFixed::green100; tone = PvFixed::green600; icon = PvIcons::checkCircleOutline; break;
    case PvConfirmType::info: break;
    }
    auto *body = new QWidget;
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(PvSpace::s6, PvSpace::s6, PvSpace::s6, PvSpace::s6);
    row->setSpacing(PvSpace::s4);
    PvIconBoxOptions boxOptions;
    boxOptions.iconSize = 18;
    boxOptions.background = PvFixed::color(fill);
    boxOptions.tint = PvFixed::color(tone);
    boxOptions.circle = true;
    row->addWidget(new PvIconBox(options.icon.value_or(icon), 40, boxOptions), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(PvSpace::s1_5);
    texts->addWidget(PvLabel::translated(title, titleStyle(), 0));
    texts->addWidget(PvLabel::translated(options.message, [](const PvTheme &t) { return PvText::sm(t.textMuted); }, 0));
    row->addLayout(texts, 1);

    auto *footer = new BottomBand(16);
    footer->setObjectName(QStringLiteral("pvConfirmFooter"));
    auto *buttons = new QHBoxLayout(footer);
    buttons->setContentsMargins(PvSpace::s6, PvSpace::s3_5, PvSpace::s6, PvSpace::s3_5);
    buttons->setSpacing(PvSpace::s2);
    buttons->addStretch(1);
    auto *cancel = PvButton::secondary(options.cancelLabel, nullptr);
    cancel->setObjectName(QStringLiteral("pvConfirmCancel"));
    cancel->setOnPressed([cancel] { PvOverlayEntry::popFrom(cancel, QVariant(false)); });
    PvButtonOptions confirmOptions;
    confirmOptions.variant = type == PvConfirmType::danger ? PvButtonVariant::danger : PvButtonVariant::primary;
    confirmOptions.color = PvFixed::color(tone);
    auto *confirm = new PvButton(options.confirmLabel, nullptr, confirmOptions);
    confirm->setObjectName(QStringLiteral("pvConfirmOk"));
    confirm->setOnPressed([confirm] { PvOverlayEntry::popFrom(confirm, QVariant(true)); });
    buttons->addWidget(cancel);
    buttons->addWidget(confirm);

    PvModalOptions panelOptions;
    panelOptions.size = PvModalSize::md;
    panelOptions.radius = 16;
    panelOptions.showClose = false;
    panelOptions.padding = QMargins();
    panelOptions.footer = footer;
    auto *panel = new PvModalPanel(body, panelOptions);
    // The title and message sit in the body: the screen reader hears them as
    // the dialog's name and description.
    pvBindAccessibleText(panel, [title] { return pv::tr(title); }, [message = options.message] { return pv::tr(message); });
    auto pending = pushDialog(context, panel, DialogEntry::Fit::modal, pvModalWidth(PvModalSize::md), 0.9, true);
    std::optional<QVariant> value = co_await std::move(pending);
    if (!value)
        co_return std::nullopt;
    // Only the confirm button's explicit true counts as yes.
    co_return value->typeId() == QMetaType::Bool && value->toBool();
}

} // namespace pv
