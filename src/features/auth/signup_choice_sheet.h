#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <qcoro/qcorotask.h>

namespace pv {
class PvLabel;
class PvFloatingArt;
} // namespace pv

namespace pv::auth {

// How a visitor starts: an ordinary account, or the company his accountant
// prepared (its activation QR code opens the web application's activation).
class SignupChoiceSheet : public QWidget
{
    Q_OBJECT
public:
    explicit SignupChoiceSheet(std::function<void()> onRegister, QWidget *parent = nullptr);

    bool invited() const { return _invited; }
    const QString &error() const { return _error; }
    void setInvited(bool invited);
    // Reads the activation QR code and opens its activation page.
    QCoro::Task<void> scan();
    void chooseRegister();
    // Wide enough for the rows' titles on one line where the window allows.
    QSize sizeHint() const override { return {460, QWidget::sizeHint().height()}; }

signals:
    void changed();

private:
    void build();
    void rebuild();

    std::function<void()> _onRegister;
    bool _invited = false;
    QString _error;
    PvFloatingArt *_startArt = nullptr;
    PvFloatingArt *_invitedArt = nullptr;
    PvLabel *_title = nullptr;
    PvLabel *_startLine = nullptr;
    PvLabel *_invitedLine = nullptr;
    PvLabel *_errorLabel = nullptr;
    QWidget *_startChoices = nullptr;
    QWidget *_invitedChoices = nullptr;
};

// Opens the sheet; completes once it is closed.
QCoro::Task<void> showSignupChoiceSheet(QWidget *context, std::function<void()> onRegister);

} // namespace pv::auth
