#include "features/demo/demo_banner.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "features/demo/demo_controller.h"
#include "theme/pv_fixed_colors.h"
#include "ui/components/button.h"
#include "ui/components/modal.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace pv::demo {

DemoBanner::DemoBanner(DemoController &demo, bool compact, QWidget *parent)
    : QWidget(parent)
    , _demo(demo)
{
    setObjectName(QStringLiteral("shell.demoBanner"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(compact ? 12 : 16, 8, compact ? 12 : 16, 8);
    row->setSpacing(10);
    QString line = pv::tr(QStringLiteral("Mode démo"));
    if (!compact)
        line += pv::tr(QStringLiteral("  ·  données fictives, rien ne sort de la démo"));
    auto *label = new QLabel(line, this);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("color:white;font-size:12px;font-weight:600;"));
    label->setMinimumWidth(0);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(label, 1);
    DemoController *ctl = &_demo;
    PvButtonOptions quiet;
    quiet.size = PvButtonSize::sm;
    quiet.variant = PvButtonVariant::ghost;
    quiet.color = Qt::white;
    if (!compact) {
        row->addWidget(new PvButton(PV_TR_NOOP(QStringLiteral("Visites guidées")), [ctl] { ctl->navigate(QStringLiteral("/demo")); },
                                    quiet, this));
    }
    PvButtonOptions primary;
    primary.size = PvButtonSize::sm;
    primary.variant = PvButtonVariant::secondary;
    row->addWidget(new PvButton(compact ? PV_TR_NOOP(QStringLiteral("Quitter")) : PV_TR_NOOP(QStringLiteral("Quitter la démo")),
                                [this] { quit(); }, primary, this));
}

void DemoBanner::quit()
{
    const auto flow = [](QPointer<DemoBanner> banner, QPointer<DemoController> demo) -> QCoro::Task<void> {
        PvConfirmOptions options;
        options.message = pv::tr(QStringLiteral("Les éléments créés pendant les visites (marqués « (démo) ») seront supprimés."));
        options.confirmLabel = pv::tr(QStringLiteral("Quitter"));
        options.type = PvConfirmType::info;
        const std::optional<bool> answer = co_await showPvConfirm(banner, pv::tr(QStringLiteral("Quitter la démo ?")), options);
        if (answer == true && demo)
            co_await demo->exitDemo();
    };
    detach(flow(QPointer<DemoBanner>(this), QPointer<DemoController>(&_demo)), QStringLiteral("demo quit"));
}

void DemoBanner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, width(), 0);
    fill.setColorAt(0, QColor::fromRgba(PvFixed::indigo600));
    fill.setColorAt(1, QColor::fromRgba(PvFixed::violet600));
    QPainterPath band;
    band.addRoundedRect(QRectF(rect()), 14, 14);
    painter.fillPath(band, fill);
}

} // namespace pv::demo
