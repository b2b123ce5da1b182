#pragma once

#include <QWidget>
#include <optional>

namespace pv::auth {

// The green success note of an authentication form: a check mark, a message
// and an optional second line, all plain text.
class AuthFlash : public QWidget
{
    Q_OBJECT
public:
    AuthFlash(const QString &message, const std::optional<QString> &detail, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *) override;
};

} // namespace pv::auth
