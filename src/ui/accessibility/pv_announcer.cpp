#include "ui/accessibility/pv_announcer.h"

#include "core/process/process_state.h"
#include "ui/accessibility/pv_accessible.h"

#include <QAccessible>
#include <QApplication>
#include <QWidget>

namespace pv {

// Zero-sized and never painted: it exists only for assistive technology.
class PvAnnouncerRegion : public QWidget
{
    Q_OBJECT
public:
    explicit PvAnnouncerRegion(QWidget *window) : QWidget(window)
    {
        setObjectName(QStringLiteral("pvAnnouncerRegion"));
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(0, 0, 0, 0);
        show();
    }
    QString text;
    bool assertive = false;
};

struct PvAnnouncerAccess
{
    static void reset() { PvAnnouncer::instance().reset(); }
};

static const ProcessReset announcerReset("PvAnnouncer last text", [] { PvAnnouncerAccess::reset(); });

PvAnnouncer &PvAnnouncer::instance()
{
    static PvAnnouncer *one = new PvAnnouncer; // lives as long as the process
    return *one;
}

QWidget *PvAnnouncer::regionOf(QWidget *context)
{
    QWidget *window = context ? context->window() : QApplication::activeWindow();
    if (!window)
        return nullptr;
    if (auto *found = window->findChild<PvAnnouncerRegion *>(QString(), Qt::FindDirectChildrenOnly))
        return found;
    return new PvAnnouncerRegion(window);
}

void pvDescribeAnnouncerRegion()
{
    pvDescribeAccessible(PvAnnouncerRegion::staticMetaObject.className(), [](const QWidget *w) {
        const auto *region = static_cast<const PvAnnouncerRegion *>(w);
        PvA11yInfo info;
        info.role = region->assertive ? PvA11yRole::alert : PvA11yRole::statusText;
        info.name = region->text;
        return info;
    });
}

void PvAnnouncer::announce(const QString &text, PvPoliteness politeness, QWidget *context)
{
    const QString said = text.simplified();
    if (said.isEmpty())
        return;
    _last = said;
    if (auto *region = static_cast<PvAnnouncerRegion *>(regionOf(context))) {
        region->text = said;
        region->assertive = politeness == PvPoliteness::assertive;
        if (QAccessible::isActive()) {
            QAccessibleEvent nameChanged(region, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&nameChanged);
            QAccessibleEvent alert(region, QAccessible::Alert);
            QAccessible::updateAccessibility(&alert);
        }
    }
    emit announced(said, politeness);
}

} // namespace pv

#include "pv_announcer.moc"
