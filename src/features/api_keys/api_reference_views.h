#pragma once

#include <QColor>
#include <QWidget>
#include <optional>
#include <variant>

class QLabel;

namespace pv::api_keys {

// An HTTP method in its colours; with a width the pill takes it and centres the name.
class ApiMethodPill : public QWidget
{
    Q_OBJECT
public:
    ApiMethodPill(const QString &method, qreal fontSize, std::optional<int> width = {}, QWidget *parent = nullptr);
    const QString &method() const { return _method; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString _method;
    qreal _fontSize;
    std::optional<int> _width;
};

// Inline code: monospace text on a small rounded box.
class ApiCode : public QWidget
{
    Q_OBJECT
public:
    explicit ApiCode(const QString &text, std::optional<QColor> color = {}, std::optional<QColor> fill = {},
                     QWidget *parent = nullptr);
    QString text() const { return _text; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString _text;
    std::optional<QColor> _color;
    std::optional<QColor> _fill;
};

// A dark code block in both themes: the title in capitals with a copy
// button, then the selectable code, scrolling sideways when too wide.
class ApiCodeBlock : public QWidget
{
    Q_OBJECT
public:
    ApiCodeBlock(const QString &title, const QString &code, const QColor &color, QWidget *parent = nullptr);
    const QString &code() const { return _code; }
    QWidget *copyButton() const { return _copy; }

protected:
    void paintEvent(QPaintEvent *) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitHeight();
    QString _code;
    QWidget *_copy;
    class QScrollArea *_scroll;
    QLabel *_text;
};

// A method with its label in a tile of the method's colours.
class ApiMethodTile : public QWidget
{
    Q_OBJECT
public:
    explicit ApiMethodTile(const QString &method, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString _method;
};

// The reference card: base URL with its copy button, the two ways of
// sending a key, the documentation button and the four example requests.
class ApiInfoCard : public QWidget
{
    Q_OBJECT
public:
    explicit ApiInfoCard(QWidget *parent = nullptr);
    QWidget *docsButton() const { return _docs; }
    QWidget *copyButton() const { return _copy; }

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    void arrange();
    QWidget *_docs;
    QWidget *_copy;
    QWidget *_texts;
    class ApiColumnGrid *_examples;
    bool _phone = false;
    bool _arranged = false;
};

// The one wrapping line of texts and inline codes used across the reference:
// texts are laid word by word so that the line wraps anywhere a sentence would.
using ApiLinePiece = std::variant<QString, QWidget *>;
QWidget *apiTextLine(const QList<ApiLinePiece> &pieces);
// A paragraph of the documentation (small muted text, line height 1.55).
QWidget *apiParagraph(const QString &text);
// A piece of text inside an `apiTextLine`, kept on one line (the line wraps between pieces).
QWidget *apiInlineText(const QString &text);

} // namespace pv::api_keys
