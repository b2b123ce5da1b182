#pragma once

#include <QObject>
#include <QString>

class QLabel;
class QWidget;

namespace pv {
struct PvTextStyle;
}

namespace pv::documents {

// One editable text of the form. Widgets bind to it and write into it in
// place; `changed` fires only when the text really changes, so a keystroke
// never rebuilds anything beyond the views listening to this field.
class FormTextField : public QObject
{
    Q_OBJECT
public:
    explicit FormTextField(QString text = {}, QObject *parent = nullptr) : QObject(parent), _text(std::move(text)) {}

    const QString &text() const { return _text; }
    void setText(const QString &text)
    {
        if (text == _text)
            return;
        _text = text;
        emit changed();
    }
    void clear() { setText(QString()); }
    bool isBlank() const { return _text.trimmed().isEmpty(); }

signals:
    void changed();

private:
    QString _text;
};

// A label that shows `text` as plain text (never as HTML) in `style`.
QLabel *plainLabel(const QString &text, const PvTextStyle &style, QWidget *parent = nullptr);

// The plain text of an HTML fragment, trimmed.
QString htmlPlainText(const QString &html);
// The plain text of rich conditions: each line's list marker ("• " or "1. ")
// removed, then trimmed.
QString conditionsPlainText(const QString &html);

} // namespace pv::documents
