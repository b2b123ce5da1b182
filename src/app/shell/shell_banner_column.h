#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

namespace pv {

// How the banners above the page share the top of the screen: whether they
// show, and the top inset they take from the page.
struct ShellBannerInsets
{
    bool shown = false;
    int top = 0;
};
// `viewPaddingTop`: the physical safe area; `paddingTop`: the safe area
// left to the page. On a phone the banners give way to the keyboard and to a
// screen under 480 pixels.
ShellBannerInsets shellBannerInsets(bool hasBanners, bool mobile, bool keyboardOpen, int screenHeight,
                                    bool fullTopInset, int viewPaddingTop, int paddingTop);

// The shell's banners stacked above the page, each as tall as it needs; the
// page takes the rest. Banners that have nothing to say hide themselves and
// take no room.
class ShellBannerColumn : public QWidget
{
    Q_OBJECT
public:
    explicit ShellBannerColumn(QWidget *parent = nullptr);

    void addBanner(QWidget *banner);
    const QList<QPointer<QWidget>> &banners() const { return _banners; }
    void setMobile(bool mobile) { _mobile = mobile; }
    // Places the column at the top of `area` and answers the page's rectangle.
    QRect place(const QRect &area);

signals:
    // A banner appeared, went or changed its height.
    void heightChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QPointer<QWidget>> _banners;
    bool _mobile = false;
};

} // namespace pv
