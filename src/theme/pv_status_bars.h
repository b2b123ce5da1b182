#pragma once

#include <QColor>
#include <QWidget>

namespace pv {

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
