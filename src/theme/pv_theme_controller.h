#pragma once

#include <QObject>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace pv {

enum class PvThemeMode { system, light, dark };

QString pvThemeModeName(PvThemeMode mode);

// The device-scoped preference texts the theme controllers read and write
// (the application adapts its preference store to this). Either call may throw.
class PvThemePrefs
{
public:
    virtual ~PvThemePrefs() = default;
    virtual QCoro::Task<std::optional<QString>> getString(QString key) = 0;
    virtual QCoro::Task<void> setString(QString key, QString value) = 0;
};

// The active theme mode, stored under "pv-theme". Starts as light.
class PvThemeController : public QObject
{
    Q_OBJECT
public:
    static const QString prefKey;

    explicit PvThemeController(PvThemePrefs *prefs, QObject *parent = nullptr);

    PvThemeMode mode() const { return _mode; }

    // "dark" and "system" load as such, any other stored text as light; a
    // missing value keeps the mode. A failing store leaves light, silently.
    QCoro::Task<void> load();
    // Same mode: nothing. Else switch, notify at once, then store; a failing
    // store keeps the new mode for this run.
    QCoro::Task<void> setMode(PvThemeMode mode);
    QCoro::Task<void> toggle();
    // Dark when the mode is dark, or system with a dark platform.
    bool resolveIsDark() const;

signals:
    void changed();

private:
    PvThemePrefs *_prefs;
    PvThemeMode _mode = PvThemeMode::light;
};

// A second notifier kept beside the first; it reads the older mode key and
// holds nothing any view reads. No part of the system writes that key.
class ThemeController : public QObject
{
    Q_OBJECT
public:
    static const QString prefKey;

    explicit ThemeController(PvThemePrefs *prefs, QObject *parent = nullptr);
    QCoro::Task<void> load();
    PvThemeMode mode() const { return _mode; }

signals:
    void changed();

private:
    PvThemePrefs *_prefs;
    PvThemeMode _mode = PvThemeMode::light;
};

// Whether the platform's colours are dark (the palette the application
// started with, before any theme was applied).
bool pvPlatformIsDark();

} // namespace pv
