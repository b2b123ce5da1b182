#pragma once

#include "ui/components/icon.h"
#include "ui/components/modal.h"

#include <QColor>
#include <QLinearGradient>
#include <QObject>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace pv {

// Whether the application window is in full screen; written by the live
// full-window frames, keeps its last value when none is shown.
class PvWindowFullScreen : public QObject
{
    Q_OBJECT
public:
    static PvWindowFullScreen &instance();
    bool value() const { return _value; }
    void set(bool value);

signals:
    void changed(bool value);

private:
    bool _value = false;
};

// True when the window is at least 768 wide.
bool pvUseFullWindowModal(const QWidget *context);

// The surface of a full-window modal: rounded 12 with a 28 top inset, square
// and flush in full screen.
class PvFullWindowFrame : public QWidget
{
    Q_OBJECT
public:
    PvFullWindowFrame(QWidget *child, std::optional<QColor> background = {}, QWidget *parent = nullptr);
    static qreal radiusFor(bool fullScreen) { return fullScreen ? 0 : 12; }
    int topInset() const;

protected:
    void paintEvent(QPaintEvent *) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void follow();
    std::optional<QColor> _background;
    QPointer<QWidget> _watched;
};

// Covers the whole window with one panel built by `builder`; completes with
// the value its content pops (PvOverlayEntry::popFrom), or none when the
// window goes away. `routeName` names it.
QCoro::Task<std::optional<QVariant>> showPvFullWindowModal(QWidget *context, std::function<QWidget *()> builder,
                                                           const QString &routeName,
                                                           std::optional<QColor> background = {});

struct PvHeroFeature
{
    PvIconData icon;
    QString title; // French source texts
    QString text;
    std::optional<QColor> color; // none: indigo
};

struct PvHeroModalOptions
{
    PvIconData icon;
    QString title;
    QString text;
    std::vector<PvHeroFeature> features;
    QString primaryLabel;
    std::optional<PvIconData> primaryIcon;
    std::function<void()> onPrimary;
    QString secondaryLabel;
    std::optional<PvIconData> secondaryIcon;
    std::function<void()> onSecondary;
    QString dismissLabel;
    std::function<void()> onDismiss;
    std::optional<QLinearGradient> gradient; // none: indigo to violet, diagonal
    QWidget *form = nullptr;
    PvModalSize size = PvModalSize::md;
};

// A modal with a gradient header, feature rows and large buttons. Without
// callbacks, the primary button closes with true and the dismiss link with false.
struct PvHeroModal
{
    static QCoro::Task<std::optional<QVariant>> show(QWidget *context, PvHeroModalOptions options);
    // The header and the body, for embedding.
    static QWidget *header(const PvHeroModalOptions &options, bool phone);
    static QWidget *body(const PvHeroModalOptions &options);
};

} // namespace pv
