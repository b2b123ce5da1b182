#pragma once

#include <QWidget>

namespace pv {
class PvLabel;
}

namespace pv::auth {

// The pale red note above an authentication form; hidden while its message
// is empty. The message is shown as plain text (it may be the server's).
class AuthErrorBanner : public QWidget
{
    Q_OBJECT
public:
    explicit AuthErrorBanner(qreal bottomSpacing = 16, QWidget *parent = nullptr);
    void setMessage(const QString &message);
    QString message() const;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    PvLabel *_text;
};

} // namespace pv::auth
