#pragma once

#include "ui/components/motion.h"

#include "core/i18n/pv_i18n.h"
#include "ui/components/icon.h"

#include <QList>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>

class QLineEdit;

namespace pv {

class PvHover;
class Timer;

struct PvSearchBarOptions
{
    QString hint; // French source text
    std::function<void(const QString &)> onChanged;   // after the typing pauses
    std::function<void(const QString &)> onInput;     // on every change
    std::function<void(const QString &)> onSubmitted; // Enter
    std::chrono::milliseconds debounce{300};
    qreal height = 46;
    bool autofocus = false;
    bool filled = false;
};

// The debounced search field of list toolbars, with a clear button. The
// pending call dies with the field.
class PvSearchBar : public QWidget
{
    Q_OBJECT
public:
    explicit PvSearchBar(PvSearchBarOptions options, QWidget *parent = nullptr);
    ~PvSearchBar() override;

    QLineEdit *input() const { return _input; }
    QString text() const;
    void setText(const QString &text); // not an edit: tells nobody
    bool hasPendingChange() const;
    bool clearShown() const;
    QRect clearRect() const;
    void clear();
    qreal barHeight() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void edited(const QString &text);
    PvSearchBarOptions _o;
    QLineEdit *_input;
    std::unique_ptr<Timer> _debounce;
    QString _pending;
    bool _focused = false;
    bool _clearHovered = false;
};

struct PvFilterButtonOptions
{
    std::function<void()> onTap;
    QString label = PV_TR_NOOP(QStringLiteral("Filtres"));
    int count = 0;
    qreal height = 46;
    std::optional<qreal> width;
    PvIconData icon{0xE429}; // tune
};

// The button that opens a screen's filter panel, with the active filters' count.
class PvFilterButton : public QWidget
{
    Q_OBJECT
public:
    explicit PvFilterButton(PvFilterButtonOptions options, QWidget *parent = nullptr);
    // The count badge, none when no filter is active.
    QWidget *badge() const { return _badge; }
    qreal buttonHeight() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    PvFilterButtonOptions _o;
    PvHover *_hover;
    PvLookTween _look{this}; // fill changes ease over 150 ms
    QWidget *_badge = nullptr;
};

// The search field and filter controls in one row (two rows on phones), all
// of one control height, with an optional information line.
class PvSearchFilterBar : public QWidget
{
    Q_OBJECT
public:
    PvSearchFilterBar(QWidget *search, QList<QWidget *> filters, qreal height, qreal gap, const QString &info = {},
                      QWidget *parent = nullptr);
    QWidget *infoLine() const { return _info; }
    // Whether the controls stand in two rows (phones).
    bool stacked() const { return _stacked; }

protected:
    void showEvent(QShowEvent *) override;

private:
    void build();
    QWidget *_search;
    QList<QWidget *> _filters;
    qreal _height, _gap;
    QWidget *_info = nullptr;
    bool _built = false;
    bool _stacked = false;
};

} // namespace pv
