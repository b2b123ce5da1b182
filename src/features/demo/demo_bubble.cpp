#include "features/demo/demo_bubble.h"

#include "core/async/detach.h"
#include "core/clock.h"
#include "core/i18n/pv_i18n.h"
#include "core/presence/app_presence.h"
#include "features/demo/demo_controller.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_theme.h"
#include "ui/components/button.h"
#include "ui/components/icon.h"
#include "ui/components/motion.h"
#include "ui/views/layout/layout_primitives.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace pv::demo {

namespace {

constexpr qreal kProgressMs = 220;
constexpr PvIconData kArrowForward{0xE5C8};
constexpr PvIconData kTocIcon{0xE8DE};
constexpr PvIconData kExpand{0xE5CF};

QLabel *plain(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

QLinearGradient violet()
{
    QLinearGradient g(0, 0, 1, 0);
    g.setCoordinateMode(QGradient::ObjectMode);
    g.setColorAt(0, QColor::fromRgba(PvFixed::indigo500));
    g.setColorAt(1, QColor::fromRgba(PvFixed::violet500));
    return g;
}

// The thin bar of the tour's progress; a change eases over 220 ms.
class ProgressBar : public QWidget
{
public:
    explicit ProgressBar(QWidget *parent)
        : QWidget(parent)
    {
        setFixedHeight(3);
    }
    void setFraction(qreal fraction)
    {
        if (qFuzzyCompare(fraction + 1, _to + 1))
            return;
        _from = shown();
        _to = fraction;
        _since = Clock::instance().nowMs();
        update();
    }
    qreal shown() const
    {
        if (PvMotion::reduced())
            return _to;
        const qreal t = std::clamp((Clock::instance().nowMs() - _since) / kProgressMs, 0.0, 1.0);
        return _from + (_to - _from) * PvEase::outCubic(t);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), PvTheme::of(this).divider);
        painter.fillRect(QRectF(0, 0, width() * shown(), height()), violet());
    }

private:
    qreal _from = 0;
    qreal _to = 0;
    qint64 _since = 0;
};

} // namespace

int DemoBubble::widthFor(bool scene, int screenWidth)
{
    return std::min(scene ? 600 : 380, screenWidth - 32);
}

int DemoBubble::sceneHeight(QSize screen)
{
    if (screen.height() < 560)
        return 150;
    return screen.width() < 500 ? 196 : 236;
}

DemoBubble::DemoBubble(DemoController &demo, QWidget *parent)
    : QFrame(parent)
    , _demo(demo)
    , _tourTitle(plain(this))
    , _sceneBox(new QWidget(this))
    , _title(plain(this))
    , _text(plain(this))
    , _hint(plain(this))
    , _busy(plain(this))
    , _progress(new ProgressBar(this))
{
    setObjectName(QStringLiteral("demo-bubble"));
    DemoController *ctl = &_demo;
    const auto stop = [ctl] { detach(ctl->stopTour(true), QStringLiteral("tour stop")); };
    const auto openIndex = [this] {
        if (onOpenStepIndex)
            onOpenStepIndex();
    };
    PvButtonOptions small;
    small.size = PvButtonSize::sm;
    PvButtonOptions quiet = small;
    quiet.variant = PvButtonVariant::ghost;
    PvButtonOptions secondary = small;
    secondary.variant = PvButtonVariant::secondary;
    PvButtonOptions main = small;
    main.color = QColor::fromRgba(PvFixed::deepPurple);
    main.trailingIcon = kArrowForward;
    PvButtonOptions finish = main;
    finish.trailingIcon.reset();
    finish.icon = PvIcons::check;
    PvButtonOptions pill = small;
    pill.pill = true;
    pill.gradient = violet();
    pill.trailingIcon = kExpand;
    _pill = new PvButton(QString(), openIndex, pill, this);
    _pill->setObjectName(QStringLiteral("demo-step-pill"));
    _tocButton = new PvIconButton(kTocIcon, openIndex, {.size = 28, .tooltip = QStringLiteral("Voir toutes les étapes")}, this);
    _tocButton->setObjectName(QStringLiteral("demo-toc-button"));
    _close = new PvIconButton(PvIcons::close, stop, {.size = 28, .tooltip = QStringLiteral("Quitter la visite (Échap)")}, this);
    _close->setAccessibleName(pv::tr(QStringLiteral("Quitter la visite")));
    _skip = new PvButton(PV_TR_NOOP(QStringLiteral("Passer")), stop, quiet, this);
    _previous = new PvButton(PV_TR_NOOP(QStringLiteral("Précédent")), {}, secondary, this);
    _next = new PvButton(PV_TR_NOOP(QStringLiteral("Suivant")), {}, main, this);
    _finish = new PvButton(PV_TR_NOOP(QStringLiteral("Terminer")), {}, finish, this);
    for (PvButton *button : {_next, _finish})
        button->setAccessibleName(pv::tr(QStringLiteral("Suivant")));

    _keys = new QWidget(this);
    _keys->setObjectName(QStringLiteral("demo-kbd-hints"));
    auto *keys = new QHBoxLayout(_keys);
    keys->setContentsMargins(0, 0, 0, 0);
    keys->setSpacing(4);
    const auto caption = [this](const QString &text) {
        QLabel *label = plain(_keys);
        label->setWordWrap(false);
        label->setText(pv::tr(text));
        label->setStyleSheet(QStringLiteral("color:%1;font-size:11px;").arg(PvTheme::of(this).textMuted.name()));
        return label;
    };
    keys->addWidget(new PvKbd(QStringLiteral("←"), _keys));
    keys->addWidget(new PvKbd(QStringLiteral("→"), _keys));
    keys->addWidget(caption(QStringLiteral("naviguer")));
    keys->addSpacing(10);
    keys->addWidget(new PvKbd(QStringLiteral("Esc"), _keys));
    keys->addWidget(caption(QStringLiteral("quitter")));
    keys->addStretch(1);
    connect(&PvKeyboardPresence::instance(), &PvKeyboardPresence::hasPhysicalKeyboardChanged, this,
            [this](bool) { _syncKeyboard(); });

    auto *sceneLayout = new QVBoxLayout(_sceneBox);
    sceneLayout->setContentsMargins(0, 0, 0, 0);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(8);
    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(_pill);
    header->addWidget(_tourTitle, 1);
    header->addWidget(_tocButton);
    header->addWidget(_close);
    layout->addLayout(header);
    layout->addWidget(_sceneBox);
    layout->addWidget(_title);
    layout->addWidget(_text);
    layout->addWidget(_hint);
    layout->addWidget(_progress);
    auto *controls = new QHBoxLayout;
    controls->setSpacing(8);
    controls->addWidget(_skip);
    controls->addWidget(_busy, 1);
    controls->addWidget(_previous);
    controls->addWidget(_next);
    controls->addWidget(_finish);
    layout->addLayout(controls);
    layout->addWidget(_keys);
    _syncKeyboard();
    refresh();
}

qreal DemoBubble::progressShown() const
{
    return static_cast<const ProgressBar *>(_progress)->shown();
}

void DemoBubble::_syncKeyboard()
{
    const bool keyboard = PvKeyboardPresence::value();
    _keys->setVisible(keyboard);
    _keys->setObjectName(keyboard ? QStringLiteral("demo-kbd-hints") : QStringLiteral("demo-kbd-hints-hidden"));
    _close->setTooltipText(keyboard ? QStringLiteral("Quitter la visite (Échap)") : QStringLiteral("Quitter la visite"));
    _close->setAccessibleName(pv::tr(QStringLiteral("Quitter la visite")));
}

void DemoBubble::setStage(bool ready, QSize screen)
{
    if (ready == _ready && screen == _screen)
        return;
    _ready = ready;
    _screen = screen;
    refresh();
}

void DemoBubble::_placeScene()
{
    const DemoStep *step = _demo.step();
    const bool scene = step && step->scene;
    _sceneBox->setVisible(scene);
    if (!scene) {
        delete _scene;
        _scene = nullptr;
        _sceneKey.clear();
        return;
    }
    _sceneBox->setFixedHeight(sceneHeight(_screen));
    const QString key = _demo.tour()->id + QLatin1Char('-') + QString::number(_demo.index()) + QLatin1Char('-')
                        + (_ready ? QStringLiteral("true") : QStringLiteral("false"));
    if (key == _sceneKey)
        return;
    // A new identity starts the scene afresh; before the step is ready a
    // plain box holds its place.
    _sceneKey = key;
    delete _scene;
    _scene = _ready ? step->scene() : nullptr;
    if (!_scene) {
        _scene = new QWidget;
        _scene->setStyleSheet(QStringLiteral("background:%1;border-radius:12px;")
                                  .arg(PvTheme::of(this).surfaceAlt.name(QColor::HexArgb)));
    }
    _sceneBox->setObjectName(QStringLiteral("demo-scene-") + key);
    _sceneBox->layout()->addWidget(_scene);
}

void DemoBubble::refresh()
{
    const PvTheme &theme = PvTheme::of(this);
    const DemoStep *step = _demo.step();
    if (!step || !_demo.tour())
        return;
    const int total = int(_demo.tour()->steps.size());
    const bool index = _demo.showsStepIndex() && bool(onOpenStepIndex);
    _pill->setLabel(pv::tr(QStringLiteral("Étape {n}/{total}"),
                           {{QStringLiteral("n"), _demo.index() + 1}, {QStringLiteral("total"), total}}));
    _pill->setAccessibleName(index ? pv::tr(QStringLiteral("Voir toutes les étapes")) : _pill->label());
    _pill->setOnPressed(index ? std::function<void()>([this] { onOpenStepIndex(); }) : std::function<void()>());
    _tocButton->setVisible(index);
    _tourTitle->setText(pv::tr(_demo.tour()->title).toUpper());
    _tourTitle->setWordWrap(false);
    _tourTitle->setStyleSheet(QStringLiteral("color:%1;font-size:11px;").arg(theme.textMuted.name()));
    _placeScene();
    _title->setText(pv::tr(step->title));
    _title->setStyleSheet(QStringLiteral("color:%1;font-size:15px;font-weight:700;").arg(theme.text.name()));
    _text->setText(pv::tr(step->textFor(DemoStepContext(&_demo))));
    _text->setStyleSheet(QStringLiteral("color:%1;font-size:13px;").arg(theme.textSecondary.name()));
    _hint->setVisible(step->hint.has_value());
    if (step->hint) {
        _hint->setText(QStringLiteral("👉 ") + pv::tr(*step->hint));
        _hint->setStyleSheet(QStringLiteral("color:%1;font-size:12px;").arg(theme.accent.name()));
    }
    static_cast<ProgressBar *>(_progress)->setFraction(total ? qreal(_demo.index() + 1) / total : 0);
    const bool busy = _demo.busy();
    _busy->setVisible(busy);
    _busy->setText(busy ? _demo.busyLabel().value_or(pv::tr(QStringLiteral("En cours…"))) : QString());
    _busy->setStyleSheet(QStringLiteral("color:%1;font-size:12px;").arg(theme.textMuted.name()));
    DemoController *ctl = &_demo;
    _previous->setOnPressed(!busy && _demo.index() > 0
                                ? std::function<void()>([ctl] { detach(ctl->previous(), QStringLiteral("tour move")); })
                                : std::function<void()>());
    // The last step finishes with a check mark unless it names its own action.
    const bool finishing = _demo.isLastStep() && !step->nextLabel;
    PvButton *main = finishing ? _finish : _next;
    _next->setVisible(!finishing);
    _finish->setVisible(finishing);
    if (!finishing)
        _next->setLabel(step->nextLabel ? *step->nextLabel : PV_TR_NOOP(QStringLiteral("Suivant")));
    _next->setOnPressed({});
    _finish->setOnPressed({});
    main->setOnPressed(!busy ? std::function<void()>([ctl] { detach(ctl->next(), QStringLiteral("tour move")); })
                             : std::function<void()>());
    _close->setEnabled(!busy || _demo.interruptible());
    adjustSize();
}

void DemoBubble::paintEvent(QPaintEvent *)
{
    const PvTheme &theme = PvTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(theme.border, 1));
    painter.setBrush(theme.surface);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
}

} // namespace pv::demo
