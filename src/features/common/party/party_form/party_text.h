#pragma once

#include <QObject>
#include <QString>

namespace pv::party {

// One text of a party form: the fields show it and write it back, and the
// form's listeners hear every change, typed or written by the program (a
// loaded VAT number starts the checks the same way as a typed one).
class PartyText : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    const QString &text() const { return _text; }
    QString trimmed() const { return _text.trimmed(); }
    void setText(const QString &text)
    {
        if (text == _text)
            return;
        _text = text;
        emit changed();
    }

signals:
    void changed();

private:
    QString _text;
};

enum class PartyAvatarMode { photo, logo, initials };

} // namespace pv::party
