#include "theme/pv_theme_host.h"

#include "core/clock.h"
#include "theme/pv_theme_controller.h"
#include "theme/zeltra_tokens.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>

namespace pv {

PvThemeHost &PvThemeHost::instance()
{
    static PvThemeHost *host = new PvThemeHost; // lives as long as the application
    return *host;
}

PvThemeHost::PvThemeHost()
{
    _platformDark = QApplication::palette().color(QPalette::Window).lightnessF() < 0.5;
}

PvThemeHost::~PvThemeHost() = default;

namespace {

QColor mix(const QColor &from, const QColor &to, double t)
{
    const auto channel = [t](double a, double b) { return a + (b - a) * t; };
    return QColor::fromRgbF(float(channel(from.redF(), to.redF())), float(channel(from.greenF(), to.greenF())),
                            float(channel(from.blueF(), to.blueF())), float(channel(from.alphaF(), to.alphaF())));
}

void repaintAll()
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->isVisible())
            top->update();
    }
}

} // namespace

void PvThemeHost::_startBlend(const PvTheme &from)
{
    _blendFrom = from;
    _blend = from;
    _blend.isDark = _data.colors->isDark;
    _applied = &_blend;
    _blendStart = Clock::instance().nowMs();
    _blendTimer = Clock::instance().createTimer();
    connect(_blendTimer.get(), &Timer::timeout, this, [this] { _stepBlend(); });
    _blendTimer->start(std::chrono::milliseconds(16));
}

void PvThemeHost::_stepBlend()
{
    const double elapsed = double(Clock::instance().nowMs() - _blendStart);
    const double t = std::clamp(elapsed / double(_blendDuration.count()), 0.0, 1.0);
    if (t >= 1.0) {
        _blendTimer.reset();
        _applied = _data.colors;
    } else {
        for (const PvTheme::Slot &slot : PvTheme::slotList())
            _blend.*slot.member = mix(_blendFrom.*slot.member, _data.colors->*slot.member, t);
    }
    repaintAll();
}

void PvThemeHost::apply(bool dark)
{
    ZeltraTokens::isDark = dark;
    if (_applied && _applied->isDark == dark)
        return;
    const PvTheme *previous = _applied ? _data.colors : nullptr;
    const PvTheme from = _applied ? *_applied : PvTheme();
    _blendTimer.reset();
    _data = buildPvTheme(dark);
    _applied = _data.colors;
    if (previous && _blendDuration.count() > 0)
        _startBlend(from);
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance())) {
        QApplication::setPalette(_data.palette);
        QApplication::setFont(_data.font);
        app->setStyleSheet(_data.styleSheet);
    }
    emit themeChanged(dark);
}

PvThemeController *PvThemeHost::controller() const
{
    return _controller.data();
}

void PvThemeHost::follow(PvThemeController *controller)
{
    if (_connection)
        disconnect(_connection);
    _controller = controller;
    if (!controller)
        return;
    _connection = connect(controller, &PvThemeController::changed, this, [this] {
        if (_controller)
            apply(_controller->resolveIsDark());
    });
    apply(controller->resolveIsDark());
}

} // namespace pv
