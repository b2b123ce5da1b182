#include "features/demo/demo_bubble.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "features/demo/demo_controller.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_theme.h"
#include "ui/components/button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace pv::demo {

namespace {

QLabel *plain(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

// The thin bar of the tour's progress.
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
        _fraction = fraction;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), PvTheme::of(this).divider);
        QLinearGradient fill(0, 0, width(), 0);
        fill.setColorAt(0, QColor::fromRgba(PvFixed::indigo500));
        fill.setColorAt(1, QColor::fromRgba(PvFixed::violet500));
        painter.fillRect(QRectF(0, 0, width() * _fraction, height()), fill);
    }

private:
    qreal _fraction = 0;
};

} // namespace

int DemoBubble::widthFor(bool scene, int screenWidth)
{
    return std::min(scene ? 600 : 380, screenWidth - 32);
}

DemoBubble::DemoBubble(DemoController &demo, QWidget *parent)
    : QFrame(parent)
    , _demo(demo)
    , _pill(plain(this))
    , _tourTitle(plain(this))
    , _title(plain(this))
    , _text(plain(this))
    , _hint(plain(this))
    , _busy(plain(this))
    , _progress(new ProgressBar(this))
{
    setObjectName(QStringLiteral("demo-bubble"));
    DemoController *ctl = &_demo;
    const auto run = [ctl](QCoro::Task<void> (DemoController::*move)()) {
        return [ctl, move] { detach((ctl->*move)(), QStringLiteral("tour move")); };
    };
    PvButtonOptions small;
    small.size = PvButtonSize::sm;
    PvButtonOptions quiet = small;
    quiet.variant = PvButtonVariant::ghost;
    PvButtonOptions secondary = small;
    secondary.variant = PvButtonVariant::secondary;
    PvButtonOptions main = small;
    main.color = QColor::fromRgba(PvFixed::deepPurple);
    _skip = new PvButton(PV_TR_NOOP(QStringLiteral("Passer")), [ctl] { detach(ctl->stopTour(true), QStringLiteral("tour stop")); },
                         quiet, this);
    _previous = new PvButton(PV_TR_NOOP(QStringLiteral("Précédent")), run(&DemoController::previous), secondary, this);
    _next = new PvButton(PV_TR_NOOP(QStringLiteral("Suivant")), run(&DemoController::next), main, this);
    _next->setAccessibleName(pv::tr(QStringLiteral("Suivant")));
    PvButtonOptions closeLook = quiet;
    closeLook.tooltip = PV_TR_NOOP(QStringLiteral("Quitter la visite (Échap)"));
    _close = new PvButton(QStringLiteral("✕"), [ctl] { detach(ctl->stopTour(true), QStringLiteral("tour stop")); },
                          closeLook, this);
    _close->setAccessibleName(pv::tr(QStringLiteral("Quitter la visite")));

    _pill->setObjectName(QStringLiteral("demo-step-pill"));
    _pill->setWordWrap(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(8);
    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(_pill);
    header->addWidget(_tourTitle, 1);
    header->addWidget(_close);
    layout->addLayout(header);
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
    layout->addLayout(controls);
    refresh();
}

void DemoBubble::refresh()
{
    const PvTheme &theme = PvTheme::of(this);
    const DemoStep *step = _demo.step();
    if (!step || !_demo.tour())
        return;
    const int total = int(_demo.tour()->steps.size());
    _pill->setText(pv::tr(QStringLiteral("Étape {n}/{total}"),
                          {{QStringLiteral("n"), _demo.index() + 1}, {QStringLiteral("total"), total}}));
    _pill->setStyleSheet(QStringLiteral("color:white;font-weight:700;font-size:11px;padding:3px 10px;border-radius:10px;"
                                        "background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 %1,stop:1 %2);")
                             .arg(QColor::fromRgba(PvFixed::indigo500).name(), QColor::fromRgba(PvFixed::violet500).name()));
    _tourTitle->setText(pv::tr(_demo.tour()->title).toUpper());
    _tourTitle->setWordWrap(false);
    _tourTitle->setStyleSheet(QStringLiteral("color:%1;font-size:11px;").arg(theme.textMuted.name()));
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
    _next->setLabel(step->nextLabel ? *step->nextLabel
                                    : (_demo.isLastStep() ? PV_TR_NOOP(QStringLiteral("Terminer")) : PV_TR_NOOP(QStringLiteral("Suivant"))));
    _next->setOnPressed(!busy ? std::function<void()>([ctl] { detach(ctl->next(), QStringLiteral("tour move")); })
                              : std::function<void()>());
    _close->setOnPressed(!busy || _demo.interruptible()
                             ? std::function<void()>([ctl] { detach(ctl->stopTour(true), QStringLiteral("tour stop")); })
                             : std::function<void()>());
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
