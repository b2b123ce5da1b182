#pragma once

#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <chrono>
#include <optional>
#include <qcoro/qcorotask.h>

namespace pv::demo {

// Where tours find the screen elements they point at: target id → the
// elements registered under it, newest last. Process-wide.
class DemoTargetRegistry
{
public:
    DemoTargetRegistry() = delete;

    static void registerTarget(const QString &id, QWidget *element);
    static void unregisterTarget(const QString &id, QWidget *element);
    // The newest element under the id that is shown and laid out.
    static QWidget *contextOf(const QString &id);
    // Its global rectangle when at least 2 × 2.
    static std::optional<QRect> rectOf(const QString &id);
    static std::optional<QString> firstMounted(const QStringList &ids);
    static QCoro::Task<void> ensureVisible(QString id, double alignment,
                                           std::chrono::milliseconds duration = std::chrono::milliseconds(260));
    // Polls every 100 ms of the process clock; a timeout of zero or less answers false.
    static QCoro::Task<bool> waitFor(QString id, std::chrono::milliseconds timeout);
    static QCoro::Task<bool> waitForAny(QStringList ids, std::chrono::milliseconds timeout);
    static QStringList ids();
};

// Wraps one screen element under a target id; draws nothing of its own.
class PvDemoTarget : public QWidget
{
    Q_OBJECT
public:
    PvDemoTarget(const QString &id, QWidget *child, QWidget *parent = nullptr);
    ~PvDemoTarget() override;
    QString id() const { return _id; }
    void setId(const QString &id);
    QWidget *child() const { return _child; }

private:
    QString _id;
    QWidget *_child;
};

} // namespace pv::demo
