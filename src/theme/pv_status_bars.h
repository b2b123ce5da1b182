#pragma once

#include <QColor>
#include <QWidget>

namespace pv {

struct PvTheme;

// The look of the system's status and navigation bars on phone platforms.
struct PvBarStyle
{
    bool lightIcons = false;           // bar icons light (dark theme) or dark
    QColor statusBar = Qt::transparent;
    bool darkBrightness = false;       // brightness hint of the status bar
    QColor navigationBar;              // the page background
    QColor navigationDivider = Qt::transparent;
    bool enforceContrast = false;
};

// The bars' look for `theme`: transparent status bar, icons that read on the
// theme, the navigation bar in the page's background. The desktop has no
// such bars; phone layouts read it.
PvBarStyle pvThemedOverlayStyle(const PvTheme &theme);

// Page wrappers that set the system status-bar look on phone platforms; on the
// desktop they only show their child.
class PvStatusBarWrapper : public QWidget
{
    Q_OBJECT
public:
    explicit PvStatusBarWrapper(QWidget *child, QWidget *parent = nullptr);
    QWidget *child() const { return _child; }

private:
    QWidget *_child;
};

class PvBrandStatusBar : public PvStatusBarWrapper
{
    Q_OBJECT
public:
    using PvStatusBarWrapper::PvStatusBarWrapper;
};

class PvColoredHeaderStatusBar : public PvStatusBarWrapper
{
    Q_OBJECT
public:
    using PvStatusBarWrapper::PvStatusBarWrapper;
};

class PvThemedStatusBar : public PvStatusBarWrapper
{
    Q_OBJECT
public:
    using PvStatusBarWrapper::PvStatusBarWrapper;
};

class PvDarkStatusBar : public PvStatusBarWrapper
{
    Q_OBJECT
public:
    PvDarkStatusBar(QWidget *child, QColor barColor, QWidget *parent = nullptr);
    QColor barColor() const { return _barColor; }

private:
    QColor _barColor;
};

} // namespace pv
