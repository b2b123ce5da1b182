#pragma once

#include "theme/pv_theme_data.h"

#include <QObject>
#include <QPointer>

namespace pv {

class PvThemeController;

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

    // Applies the variant; notifies only when the variant changes.
    void apply(bool dark);
    // Applies what the controller resolves now and on every change of it.
    void follow(PvThemeController *controller);

signals:
    void themeChanged(bool dark);

private:
    PvThemeHost();

    const PvTheme *_applied = nullptr;
    PvThemeData _data;
    bool _platformDark = false;
    QPointer<PvThemeController> _controller;
    QMetaObject::Connection _connection;
};

} // namespace pv
