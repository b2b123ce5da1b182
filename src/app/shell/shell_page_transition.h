#pragma once

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

namespace pv {

class PvAnimation;
class PvDotsLoader;
class Timer;

// The entry of a new page: a veil over the page area (a snapshot of the area,
// blurred once, under the background at 75 % and a dots loader) that holds
// until 350 ms after the change began, then fades in 220 ms as the page
// comes in. A newer key cancels an older entry; the same key does nothing.
// The veil eats input until the entry has started.
class ShellPageTransition : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kDurationMs = 220;
    static constexpr int kPhoneDurationMs = 160;
    static constexpr int kHoldMs = 350;
    static constexpr int kVeilGoneMs = 180;

    // Covers `area`, the page area, as its child.
    explicit ShellPageTransition(QWidget *area);
    ~ShellPageTransition() override;

    // Starts the entry when `key` differs from the last one.
    void setKey(const QString &key, bool phone);
    const QString &key() const { return _key; }
    // Entries started so far (one per distinct key).
    int entries() const { return _entries; }
    qreal value() const;
    bool veilShown() const { return isVisible(); }
    // 1 − value × 220 / 180, clamped.
    qreal veilOpacity() const;

protected:
    void paintEvent(QPaintEvent *) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _arm(quint64 generation, bool phone);
    void _run(quint64 generation);
    void _finish();

    QPointer<QWidget> _area;
    QString _key;
    int _entries = 0;
    quint64 _generation = 0;
    qint64 _startMs = 0;
    QImage _snapshot;
    std::unique_ptr<PvAnimation> _animation;
    std::unique_ptr<Timer> _timer;
    PvDotsLoader *_dots = nullptr;
};

} // namespace pv
