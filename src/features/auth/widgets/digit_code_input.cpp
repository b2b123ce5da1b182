#include "features/auth/widgets/digit_code_input.h"

#include "theme/auth_tone.h"
#include "ui/components/auth.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>

namespace pv::auth {

namespace digitcode_detail {

QString rgba(const QColor &c)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

QString onlyDigits(const QString &text)
{
    QString digits;
    for (const QChar c : text) {
        if (c.isDigit() && c.unicode() < 128)
            digits += c;
    }
    return digits;
}

} // namespace digitcode_detail

DigitCodeInput::DigitCodeInput(int length, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    for (int i = 0; i < length; ++i) {
        auto *box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("digit-%1").arg(i));
        box->setAlignment(Qt::AlignCenter);
        box->setFixedHeight(52);
        box->setMinimumWidth(36);
        box->setMaxLength(length); // a paste may bring the whole code
        box->setFont(authText(22, AuthTone::on(1), 600).font());
        box->installEventFilter(this);
        connect(box, &QLineEdit::textEdited, this, [this, i](const QString &text) {
            const QString digits = digitcode_detail::onlyDigits(text);
            _fill(i, digits);
        });
        row->addWidget(box, 1);
        _boxes.append(box);
    }
    _restyle();
}

QString DigitCodeInput::code() const
{
    QString code;
    for (QLineEdit *box : _boxes)
        code += box->text();
    return code;
}

void DigitCodeInput::setError(bool error)
{
    if (_error == error)
        return;
    _error = error;
    _restyle();
}

void DigitCodeInput::clear()
{
    _filling = true;
    for (QLineEdit *box : _boxes)
        box->clear();
    _filling = false;
    if (!_boxes.isEmpty())
        _boxes.first()->setFocus();
    emit codeChanged(QString());
}

void DigitCodeInput::_fill(int from, const QString &digits)
{
    _filling = true;
    if (digits.isEmpty()) {
        _boxes[from]->clear();
    } else {
        int at = from;
        for (const QChar d : digits) {
            if (at >= _boxes.size())
                break;
            _boxes[at++]->setText(QString(d));
        }
        _boxes[qMin(at, int(_boxes.size()) - 1)]->setFocus();
    }
    _filling = false;
    emit codeChanged(code());
}

bool DigitCodeInput::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *box = qobject_cast<QLineEdit *>(watched);
        const int index = _boxes.indexOf(box);
        if (index > 0 && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Backspace && box->text().isEmpty()) {
            _boxes[index - 1]->clear();
            _boxes[index - 1]->setFocus();
            emit codeChanged(code());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DigitCodeInput::_restyle()
{
    using namespace digitcode_detail;
    const QColor border = _error ? AuthTone::errorInk() : AuthTone::fieldBorder(false);
    setStyleSheet(QStringLiteral("QLineEdit { background: %1; border: 1px solid %2; border-radius: 12px; color: %3; }"
                                 "QLineEdit:focus { background: %4; border: 2px solid %5; }")
                      .arg(rgba(AuthTone::field()), rgba(border), rgba(AuthTone::on(1)), rgba(AuthTone::field(true)),
                           rgba(_error ? AuthTone::errorInk() : AuthTone::fieldBorder(true))));
}

} // namespace pv::auth
