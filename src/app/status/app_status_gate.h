#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

namespace pv {

class AppStatusService;
class AppUpdateService;
class DisruptionBanner;
class PvAnimation;

// Sits between the window and the routed pages: over them, a full-window
// screen while an update is required (first) or a maintenance blocks logins,
// else a disruption banner at the top. Nothing shows before `ready` holds.
// The pages stay built under a blocking screen but take no input or focus
// and leave the accessibility tree. Screens cross-fade in 450 ms from a
// still picture; the banner slides in 320 ms; both at once under reduced motion.
class AppStatusGate : public QWidget
{
    Q_OBJECT
public:
    enum class Screen { none, maintenance, update };
    static constexpr int kFadeMs = 450;
    static constexpr int kBannerMs = 320;

    // `readyNotifier` emits changed() when `ready` may have turned.
    AppStatusGate(QWidget *pages, AppStatusService &status, AppUpdateService &updates, std::function<bool()> ready,
                  QObject *readyNotifier, QWidget *parent = nullptr);
    ~AppStatusGate() override;

    Screen screen() const { return _screen; }
    QWidget *pages() const { return _pages; }
    QWidget *blockingScreen() const { return _blocking; }
    DisruptionBanner *banner() const { return _banner; }
    bool bannerShown() const;
    bool fading() const;

public slots:
    void rebuild();

protected:
    void resizeEvent(QResizeEvent *) override;

private:
    void _place();

    QPointer<QWidget> _pages;
    QPointer<AppStatusService> _status;
    QPointer<AppUpdateService> _updates;
    std::function<bool()> _ready;
    Screen _screen = Screen::none;
    QWidget *_blocking = nullptr;
    DisruptionBanner *_banner = nullptr;
    QWidget *_cover = nullptr;
    QImage _before;
    std::unique_ptr<PvAnimation> _fade;
    std::unique_ptr<PvAnimation> _slide;
};

} // namespace pv
