#pragma once

#include "theme/pv_theme_data.h"

#include <QObject>
#include <QPointer>
#include <chrono>
#include <memory>

namespace pv {

class PvThemeController;
class Timer;

// Applies one theme variant to the whole application: palette, font and the
// style sheet of the stock widgets, so every open widget follows at once;
// Pv* widgets repaint from PvTheme::of on the palette change that follows.
class PvThemeHost : public QObject
{
    Q_OBJECT
public:
    static PvThemeHost &instance();

    // The applied set, or none before the first apply.
    const PvTheme *applied() const { return _applied; }
    const PvThemeData &data() const { return _data; }
    bool platformIsDark() const { return _platformDark; }

    // Applies the variant; notifies only when the variant changes. The stock
    // widgets take the new palette at once; what paints from PvTheme::of sees
    // the colours blend from the old set to the new one over the blend time.
    void apply(bool dark);
    // Length of the blend (0, the default: the new set at once; the
    // application sets 200 ms at start-up).
    void setBlendDuration(std::chrono::milliseconds duration) { _blendDuration = duration; }
    bool isBlending() const { return _applied == &_blend; }
    // Applies what the controller resolves now and on every change of it.
    void follow(PvThemeController *controller);
    // The controller followed, or none.
    PvThemeController *controller() const;

signals:
    void themeChanged(bool dark);

private:
    PvThemeHost();
    ~PvThemeHost() override;
    void _startBlend(const PvTheme &from);
    void _stepBlend();

    const PvTheme *_applied = nullptr;
    PvThemeData _data;
    bool _platformDark = false;
    QPointer<PvThemeController> _controller;
    QMetaObject::Connection _connection;
    std::chrono::milliseconds _blendDuration{0};
    PvTheme _blendFrom;
    PvTheme _blend;
    qint64 _blendStart = 0;
    std::unique_ptr<Timer> _blendTimer;
};

} // namespace pv
