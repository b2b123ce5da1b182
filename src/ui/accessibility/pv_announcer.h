#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace pv {

enum class PvPoliteness { polite, assertive };

// Speaks short notices (toasts, error banners) through the screen reader. Qt
// offers no announcement call, so each window carries one hidden alert
// region whose name becomes the text, followed by the alert event that
// screen readers present at once.
class PvAnnouncer : public QObject
{
    Q_OBJECT
public:
    static PvAnnouncer &instance();

    // Blank texts are not announced. `context` picks the window (none: the
    // active one).
    void announce(const QString &text, PvPoliteness politeness = PvPoliteness::polite, QWidget *context = nullptr);
    const QString &lastText() const { return _last; }
    // The window's region, created on first use (none without a window).
    static QWidget *regionOf(QWidget *context);

signals:
    void announced(const QString &text, pv::PvPoliteness politeness);

private:
    PvAnnouncer() = default;
    void reset() { _last.clear(); }
    friend struct PvAnnouncerAccess;
    QString _last;
};

// Describes the regions to the screen reader (part of the catalog).
void pvDescribeAnnouncerRegion();

} // namespace pv
