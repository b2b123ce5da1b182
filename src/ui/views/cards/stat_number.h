#pragma once

#include "theme/pv_text.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

namespace pv {

class PvAnimatedValue;

// The number inside a ready-made figure text ("12 345,67 €", "-3,5 %") with
// everything needed to print any other value in the same shape.
struct PvStatNumber
{
    double value = 0; // magnitude, never negative
    QString prefix;   // everything before the first digit, a sign included
    QString suffix;   // everything after the last digit
    int decimals = 0; // 0..4
    QString decimalSeparator = QStringLiteral(",");
    std::optional<QString> groupSeparator;

    // None for a text without one readable number (two numbers, five
    // decimals, 16 digits or more).
    static std::optional<PvStatNumber> tryParse(const QString &text);
    // `x` in the recorded shape; numbers below 1000 are never grouped.
    QString format(double x) const;
};

// Switches the counting of figures off for a subtree: a figure shown for the
// first time below an instant marker starts at its final value.
class PvInstantValues : public QWidget
{
    Q_OBJECT
public:
    PvInstantValues(bool instant, QWidget *child, QWidget *parent = nullptr);
    void setInstant(bool instant) { _instant = instant; }
    bool instant() const { return _instant; }
    static bool of(const QWidget *widget);

private:
    bool _instant;
};

// A figure text that counts up to its number, keeping its sign, currency,
// percent sign and spacing; the last frame is always the exact text. A text
// without a readable number is shown as it is.
class PvStatValue : public QWidget
{
    Q_OBJECT
public:
    PvStatValue(const QString &text, PvTextStyle style, int maxLines = 1, QWidget *parent = nullptr);
    void setText(const QString &text);
    void setStyle(PvTextStyle style);
    // What is shown now.
    QString shownText() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void showEvent(QShowEvent *) override;

private:
    QString _text;
    std::optional<PvStatNumber> _number;
    PvTextStyle _style;
    int _lines;
    PvAnimatedValue *_value = nullptr;
    bool _started = false;
};

// A bare number running from 0 to its value over 900 ms, handed to a painter
// (chart bars draw themselves from it).
class PvStatBar : public QWidget
{
    Q_OBJECT
public:
    using Painter = std::function<void(QPainter &, const QRectF &, double value)>;
    PvStatBar(double value, Painter painter, QWidget *parent = nullptr);
    double current() const;
    void setValue(double value);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    Painter _painter;
    PvAnimatedValue *_value;
};

// Keeps an animated card's repaints to itself (Qt widgets repaint only what
// changed, so this is a plain holder).
class PvStatCardMotion : public QWidget
{
    Q_OBJECT
public:
    explicit PvStatCardMotion(QWidget *child, QWidget *parent = nullptr);
};

} // namespace pv
