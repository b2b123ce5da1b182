#pragma once

#include <QMainWindow>

namespace pv {

// The application's one top-level window; the shell and its pages fill it.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);

    static constexpr int minimumWidth = 1100;
    static constexpr int minimumHeight = 720;
};

} // namespace pv
