#include "features/common/demo/demo_target_registry.h"

#include "core/clock.h"
#include "core/process/process_state.h"
#include "ui/navigation/tour_targets.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QHash>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pv::demo {

namespace {

QHash<QString, QList<QPointer<QWidget>>> &targetKeys()
{
    static QHash<QString, QList<QPointer<QWidget>>> keys;
    return keys;
}

const ProcessReset targetKeysReset("DemoTargetRegistry::_keys", [] { targetKeys().clear(); });

bool isShown(const QWidget *element)
{
    return element && element->isVisible() && element->window() && element->window()->isVisible();
}

} // namespace

void DemoTargetRegistry::registerTarget(const QString &id, QWidget *element)
{
    targetKeys()[id].append(QPointer<QWidget>(element));
}

void DemoTargetRegistry::unregisterTarget(const QString &id, QWidget *element)
{
    auto it = targetKeys().find(id);
    if (it == targetKeys().end())
        return;
    it->removeIf([element](const QPointer<QWidget> &held) { return !held || held.data() == element; });
    if (it->isEmpty())
        targetKeys().erase(it);
}

QWidget *DemoTargetRegistry::contextOf(const QString &id)
{
    const auto it = targetKeys().constFind(id);
    if (it != targetKeys().constEnd()) {
        for (auto held = it->crbegin(); held != it->crend(); ++held) {
            QWidget *element = held->data();
            if (isShown(element) && !element->size().isEmpty())
                return element;
        }
    }
    // Layers below the features (the shell, the search panel) mark their
    // elements with a property instead: the newest shown one counts.
    QWidget *marked = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        for (QWidget *child : top->findChildren<QWidget *>()) {
            if (pvTourTargetOf(child) == id && isShown(child) && !child->size().isEmpty())
                marked = child;
        }
    }
    return marked;
}

std::optional<QRect> DemoTargetRegistry::rectOf(const QString &id)
{
    QWidget *element = contextOf(id);
    if (!element || element->width() < 2 || element->height() < 2)
        return std::nullopt;
    return QRect(element->mapToGlobal(QPoint(0, 0)), element->size());
}

std::optional<QString> DemoTargetRegistry::firstMounted(const QStringList &ids)
{
    for (const QString &id : ids) {
        if (rectOf(id))
            return id;
    }
    return std::nullopt;
}

QCoro::Task<void> DemoTargetRegistry::ensureVisible(QString id, double alignment, [[maybe_unused]] std::chrono::milliseconds duration)
{
    QWidget *element = contextOf(id);
    if (!element)
        co_return;
    // The scroll areas around the element bring it into view at once.
    for (QWidget *parent = element->parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto *scroll = qobject_cast<QScrollArea *>(parent)) {
            const int margin = int(scroll->viewport()->height() * alignment);
            scroll->ensureWidgetVisible(element, 0, std::max(0, margin - element->height() / 2));
        }
    }
    co_return;
}

QCoro::Task<bool> DemoTargetRegistry::waitFor(QString id, std::chrono::milliseconds timeout)
{
    QStringList ids;
    ids.append(id);
    auto waiting = waitForAny(ids, timeout);
    const bool found = co_await std::move(waiting);
    co_return found;
}

QCoro::Task<bool> DemoTargetRegistry::waitForAny(QStringList ids, std::chrono::milliseconds timeout)
{
    if (ids.isEmpty())
        co_return false;
    Clock &clock = Clock::instance();
    const qint64 deadline = clock.nowMs() + timeout.count();
    while (clock.nowMs() < deadline) {
        if (firstMounted(ids))
            co_return true;
        co_await clock.sleep(std::chrono::milliseconds(100));
    }
    co_return false;
}

QStringList DemoTargetRegistry::ids()
{
    return targetKeys().keys();
}

PvDemoTarget::PvDemoTarget(const QString &id, QWidget *child, QWidget *parent)
    : QWidget(parent)
    , _id(id)
    , _child(child)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child)
        layout->addWidget(child);
    DemoTargetRegistry::registerTarget(_id, this);
}

PvDemoTarget::~PvDemoTarget()
{
    DemoTargetRegistry::unregisterTarget(_id, this);
}

void PvDemoTarget::setId(const QString &id)
{
    if (id == _id)
        return;
    DemoTargetRegistry::unregisterTarget(_id, this);
    _id = id;
    DemoTargetRegistry::registerTarget(_id, this);
}

} // namespace pv::demo
