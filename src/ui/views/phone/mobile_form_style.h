#pragma once

#include <QColor>
#include <QWidget>

namespace pv {

struct PvTheme;

// Marks a subtree whose shared form controls take their phone look (the
// phone settings screens put it around their content).
class PvMobileFormStyle : public QWidget
{
    Q_OBJECT
public:
    explicit PvMobileFormStyle(QWidget *child, QWidget *parent = nullptr);

    // Whether a marker is above `widget`.
    static bool of(const QWidget *widget);
    // Fill of a phone form control.
    static QColor fill(const PvTheme &theme, bool enabled);
};

// The phone accent: violet in the light theme, soft indigo in the dark.
QColor pvMobileAccent(const QWidget *widget);

} // namespace pv
