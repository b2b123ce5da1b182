#pragma once

#include "app/shell/mobile/phone_chrome_rules.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class QStackedLayout;

namespace pv {

class ShellController;

// What the phone headers open.
struct MobileHeaderActions
{
    std::function<void(const QString &location)> go;
    std::function<void()> openSettings;
    std::function<void()> openShopSwitcher;
    std::function<void()> openSearch;
    std::function<void()> openNotifications;
};

// The floating header of the phone layout: the top bar on the tab roots, a
// back button and the page's title on secondary pages, a back button alone
// on pages opened from the plus menu, and the settings header (back, title,
// offline mark) on settings-like pages. One widget; the face follows the
// location.
class MobilePhoneHeader : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 52;
    static constexpr int kSide = 14;
    static constexpr int kTop = 4;

    MobilePhoneHeader(ShellController &shell, MobileHeaderActions actions, QWidget *parent = nullptr);

    void show(const QString &location, PhoneChrome::Header face);
    PhoneChrome::Header face() const { return _face; }
    QString title() const;
    // Runs the back button of the face shown.
    void back();
    QWidget *topBar() const { return _topBar; }
    QSize sizeHint() const override { return QSize(362, kHeight); }

private:
    void _refreshTitle();

    QPointer<ShellController> _shell;
    MobileHeaderActions _actions;
    QString _location;
    PhoneChrome::Header _face = PhoneChrome::Header::none;
    QStackedLayout *_stack = nullptr;
    QWidget *_topBar = nullptr;
    QWidget *_titled = nullptr;
    QLabel *_title = nullptr;
    QWidget *_offlineMark = nullptr;
};

} // namespace pv
