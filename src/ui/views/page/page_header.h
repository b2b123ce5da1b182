#pragma once

#include "ui/components/icon.h"

#include <QLinearGradient>
#include <QList>
#include <QMargins>
#include <QWidget>
#include <optional>

namespace pv {

class PvBadge;

struct PvPageHeaderOptions
{
    QString subtitle; // French source texts
    std::optional<PvIconData> icon;
    QWidget *leading = nullptr;
    QList<QWidget *> actions;
    QWidget *toolbar = nullptr;
    std::optional<QLinearGradient> gradient; // none: indigo to violet
    PvBadge *badge = nullptr;
    bool embedded = false;
    QMargins padding{16, 12, 16, 12};
};

// The widest the actions may grow beside the title: the title column keeps
// at least 240 pixels (54 more with an icon disc, and the 12-pixel gap).
qreal pvPageHeaderActionsWidth(qreal available, bool hasDisc);

// The block at the top of desktop pages: icon disc, title and badge,
// subtitle, actions on the right and an optional toolbar strip. On phones
// inside the shell's frame, where the shell already shows the title, only
// the subtitle, actions and toolbar remain (nothing at all without them),
// and a longer form of the title is handed to the shell.
class PvPageHeader : public QWidget
{
    Q_OBJECT
public:
    PvPageHeader(const QString &title, PvPageHeaderOptions options = {}, QWidget *parent = nullptr);
    // Whether the reduced phone form is shown.
    bool reduced() const { return _reduced; }
    QWidget *titleLabel() const { return _title; }
    QWidget *actionsArea() const { return _actions; }

protected:
    void showEvent(QShowEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    void build();
    void limitActions();
    QString _titleSource;
    PvPageHeaderOptions _o;
    bool _built = false;
    bool _reduced = false;
    bool _hasDisc = false;
    QWidget *_title = nullptr;
    QWidget *_actions = nullptr;
};

// The row of controls in a header's toolbar strip: a wrap, then `trailing`.
class PvToolbar : public QWidget
{
    Q_OBJECT
public:
    PvToolbar(QList<QWidget *> children, QWidget *trailing = nullptr, qreal spacing = 8, QWidget *parent = nullptr);
};

} // namespace pv
