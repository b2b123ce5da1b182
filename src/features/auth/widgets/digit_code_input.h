#pragma once

#include <QList>
#include <QWidget>

class QLineEdit;

namespace pv::auth {

// A row of one-digit boxes. Typing moves to the next box, Backspace in an
// empty box to the previous one, and pasting a code fills the row.
class DigitCodeInput : public QWidget
{
    Q_OBJECT
public:
    explicit DigitCodeInput(int length = 6, QWidget *parent = nullptr);

    QString code() const;
    void setError(bool error);
    // Empties every box and focuses the first one.
    void clear();
    QLineEdit *box(int index) const { return _boxes.value(index); }

signals:
    void codeChanged(const QString &code);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _fill(int from, const QString &digits);
    void _restyle();

    QList<QLineEdit *> _boxes;
    bool _error = false;
    bool _filling = false;
};

} // namespace pv::auth
