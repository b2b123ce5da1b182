#include "app/status/app_status_gate.h"

#include "app/status/status_screens.h"
#include "core/status/app_status_service.h"
#include "core/update/app_update_service.h"
#include "ui/components/motion.h"

#include <QPainter>

namespace pv {

namespace {

constexpr int kBannerMaxWidth = 640;
constexpr int kBannerSide = 12;
constexpr int kBannerTop = 8;

// The picture of the window before a screen change, fading out over the new
// state; it never takes input.
class FadeCover : public QWidget
{
public:
    FadeCover(const QImage &picture, const PvAnimation &fade, QWidget *parent)
        : QWidget(parent)
        , _picture(picture)
        , _fade(fade)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setOpacity(1.0 - PvEase::out(_fade.value()));
        p.drawImage(rect(), _picture);
    }

private:
    const QImage &_picture;
    const PvAnimation &_fade;
};

} // namespace

AppStatusGate::AppStatusGate(QWidget *pages, AppStatusService &status, AppUpdateService &updates,
                             std::function<bool()> ready, QObject *readyNotifier, QWidget *parent)
    : QWidget(parent)
    , _pages(pages)
    , _status(&status)
    , _updates(&updates)
    , _ready(std::move(ready))
    , _fade(std::make_unique<PvAnimation>(kFadeMs))
    , _slide(std::make_unique<PvAnimation>(kBannerMs))
{
    setObjectName(QStringLiteral("pv-status-gate"));
    pages->setParent(this);
    _banner = new DisruptionBanner(status, this);
    _banner->hide();
    _cover = new FadeCover(_before, *_fade, this);
    _cover->hide();
    connect(_fade.get(), &PvAnimation::valueChanged, _cover, qOverload<>(&QWidget::update));
    connect(_fade.get(), &PvAnimation::finished, this, [this] {
        _cover->hide();
        _before = QImage();
    });
    connect(_slide.get(), &PvAnimation::valueChanged, this, [this] {
        _place();
        if (_slide->value() <= 0)
            _banner->hide();
    });
    connect(&status, &AppStatusService::changed, this, &AppStatusGate::rebuild);
    if (readyNotifier)
        connect(readyNotifier, SIGNAL(changed()), this, SLOT(rebuild()));
    rebuild();
}

AppStatusGate::~AppStatusGate() = default;

bool AppStatusGate::bannerShown() const
{
    return !_banner->isHidden() && _slide->value() > 0;
}

bool AppStatusGate::fading() const
{
    return _fade->isRunning();
}

void AppStatusGate::rebuild()
{
    const bool ready = _ready && _ready();
    Screen wanted = Screen::none;
    if (ready && _status) {
        if (_status->updateRequired())
            wanted = Screen::update;
        else if (_status->maintenanceBlocking())
            wanted = Screen::maintenance;
    }
    if (wanted != _screen) {
        if (isVisible() && !PvMotion::reduced()) {
            _before = grab().toImage();
            _cover->show();
        }
        delete _blocking;
        _blocking = nullptr;
        _screen = wanted;
        if (wanted == Screen::update)
            _blocking = new UpdateRequiredScreen(*_status, *_updates, this);
        else if (wanted == Screen::maintenance)
            _blocking = new MaintenanceScreen(*_status, this);
        const bool blocked = _blocking != nullptr;
        if (_pages) {
            // Pages stay built, but nothing reaches them: no clicks, no keys,
            // no focus, and the accessibility tree loses them.
            _pages->setEnabled(!blocked);
            _pages->setVisible(!blocked);
        }
        if (_blocking) {
            _blocking->show();
            _blocking->setFocus(Qt::OtherFocusReason);
        }
        if (!_cover->isHidden()) {
            _cover->raise();
            _fade->setValue(0);
            _fade->forward();
        }
    }
    const bool banner = ready && !_blocking && _status && _status->disruptionVisible();
    if (banner && (_banner->isHidden() || _slide->value() < 1)) {
        _banner->show();
        _slide->forward();
    } else if (!banner && !_banner->isHidden()) {
        _slide->reverse();
    }
    _place();
}

void AppStatusGate::resizeEvent(QResizeEvent *)
{
    _place();
}

void AppStatusGate::_place()
{
    if (_pages)
        _pages->setGeometry(rect());
    if (_blocking) {
        _blocking->setGeometry(rect());
        _blocking->raise();
    }
    const int width = std::min(kBannerMaxWidth, this->width() - 2 * kBannerSide);
    const int height = _banner->heightForWidth(width) > 0 ? _banner->heightForWidth(width) : _banner->sizeHint().height();
    const qreal v = PvEase::outCubic(_slide->value());
    const int y = kBannerTop - qRound((1.0 - v) * 0.4 * height);
    _banner->setGeometry((this->width() - width) / 2, y, width, height);
    _banner->raise();
    _cover->setGeometry(rect());
    if (!_cover->isHidden())
        _cover->raise();
}

} // namespace pv
