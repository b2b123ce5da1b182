#pragma once

#include "theme/pv_text.h"

#include <QLabel>
#include <functional>

namespace pv {

struct PvTheme;

// A text in a design-system style. Always plain text (server data never turns
// into markup); restyles itself on a theme switch. With `lines` 1 the text is
// cut with an ellipsis; 0 wraps freely.
class PvLabel : public QLabel
{
    Q_OBJECT
public:
    using StyleFn = std::function<PvTextStyle(const PvTheme &)>;

    // Shows `text` unchanged.
    PvLabel(const QString &text, StyleFn style, int lines = 1, QWidget *parent = nullptr);
    // Shows the translation of the French `source` and follows language changes.
    static PvLabel *translated(const QString &source, StyleFn style, int lines = 1, QWidget *parent = nullptr);

    void setStyleFn(StyleFn style);
    const StyleFn &styleFn() const { return _style; }
    void setSourceText(const QString &source); // translated labels only
    PvTextStyle currentStyle() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void applyStyle();

    StyleFn _style;
    int _lines;
    QString _source;
    bool _translate = false;
};

// The build label ("1.4.2 · b7k2q") centred in a small sans style; an empty
// space 14 high while there is nothing to show.
class PvBuildLabelText : public QWidget
{
    Q_OBJECT
public:
    explicit PvBuildLabelText(std::optional<QColor> color = {}, qreal size = 11, QWidget *parent = nullptr);
    // The version the label shows; by default the application's.
    void setVersion(const QString &version);
    QString text() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    std::optional<QColor> _color;
    qreal _size;
    QString _version;
};

} // namespace pv
