#pragma once

#include "ui/components/motion.h"

#include "ui/components/icon.h"

#include <QAbstractButton>
#include <QColor>
#include <QMargins>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <optional>

namespace pv {

class PvAnimation;
class PvHover;

// Shared frame of the choice controls: optional label and description beside
// the mark, a tap anywhere toggles, Space toggles while focused. Checkable Qt
// buttons whose checked state follows the owner's value: a click asks the
// owner (onChanged) and the owner's new value checks the button, so toggled,
// button groups and the screen reader all see the owner's truth.
class PvChoiceBase : public QAbstractButton
{
    Q_OBJECT
public:
    PvChoiceBase(const QString &label, const QString &description, QWidget *parent);
    QSize sizeHint() const override;
    bool isActive() const { return _active; }
    const QString &label() const { return _label; }
    const QString &description() const { return _description; }

protected:
    virtual QSizeF markSize() const = 0;
    virtual void paintMark(QPainter &p, const QRectF &box) = 0;
    virtual void activate() = 0;
    virtual qreal contentOpacity() const;
    virtual bool markFirst() const { return true; }
    void setActive(bool active);

    void paintEvent(QPaintEvent *) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    // A click reports to the owner instead of flipping the state itself.
    void nextCheckState() override;

    PvHover *_hover;
    PvLookTween _look{this}; // border and fill changes ease over 150 ms

private:
    QString _label;
    QString _description;
    bool _active = false;
};

struct PvSwitchOptions
{
    QString label;
    QString description;
    bool large = false;
    std::optional<QColor> activeColor;
};

class PvSwitch : public PvChoiceBase
{
    Q_OBJECT
public:
    PvSwitch(bool value, std::function<void(bool)> onChanged, PvSwitchOptions options = {}, QWidget *parent = nullptr);
    void setValue(bool value);
    bool value() const { return _value; }
    // The phone look under a phone form style: a platform-like switch, and a
    // labelled row over the full width dimmed whole when disabled.
    bool phoneLook() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    QSizeF markSize() const override;
    void paintMark(QPainter &p, const QRectF &box) override;
    void activate() override;
    qreal contentOpacity() const override { return 1; }
    bool markFirst() const override { return false; }

private:
    bool _value;
    std::function<void(bool)> _onChanged;
    PvSwitchOptions _options;
    PvAnimation *_knob;
};

struct PvCheckboxOptions
{
    QString label;
    QString description;
    qreal size = 16;
    bool tristate = false;
};

// Two or three states; none is the indeterminate state of a tristate box.
class PvCheckbox : public PvChoiceBase
{
    Q_OBJECT
public:
    PvCheckbox(std::optional<bool> value, std::function<void(std::optional<bool>)> onChanged,
               PvCheckboxOptions options = {}, QWidget *parent = nullptr);
    void setValue(std::optional<bool> value);
    std::optional<bool> value() const { return _value; }
    // The state a tap reports.
    std::optional<bool> nextState() const;

protected:
    QSizeF markSize() const override { return {_options.size, _options.size}; }
    void paintMark(QPainter &p, const QRectF &box) override;
    void activate() override;

private:
    std::optional<bool> _value;
    std::function<void(std::optional<bool>)> _onChanged;
    PvCheckboxOptions _options;
};

class PvRadio : public PvChoiceBase
{
    Q_OBJECT
public:
    PvRadio(QVariant value, std::optional<QVariant> groupValue, std::function<void(QVariant)> onChanged,
            const QString &label = {}, const QString &description = {}, qreal size = 16, QWidget *parent = nullptr);
    void setGroupValue(std::optional<QVariant> groupValue);
    bool isSelected() const { return isChecked(); }

protected:
    QSizeF markSize() const override { return {_size, _size}; }
    void paintMark(QPainter &p, const QRectF &box) override;
    void activate() override;

private:
    QVariant _value;
    std::optional<QVariant> _group;
    std::function<void(QVariant)> _onChanged;
    qreal _size;
};

struct PvSelectCardOptions
{
    std::function<void()> onTap;
    std::optional<PvIconData> icon;
    QString description; // French source text
    bool horizontal = true;
    QMargins padding{14, 14, 14, 14};
    bool showCheck = true;
    bool enabled = true;
};

// A large selectable card with icon, title and description; a checkable Qt
// button checked while selected.
class PvSelectCard : public QAbstractButton
{
    Q_OBJECT
public:
    PvSelectCard(const QString &title, bool selected, PvSelectCardOptions options = {}, QWidget *parent = nullptr);
    void setSelected(bool selected);
    bool isSelected() const { return isChecked(); }
    const QString &title() const { return _title; }             // French source text
    const QString &description() const { return _options.description; }
    bool isActive() const { return _options.enabled && _options.onTap; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void nextCheckState() override;

private:
    QString _title;
    PvSelectCardOptions _options;
    PvHover *_hover;
    PvLookTween _look{this};
};

} // namespace pv
