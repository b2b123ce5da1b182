#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>

namespace pv {
class PvLabel;
class PvFloatingArt;
class Timer;
} // namespace pv

namespace pv::auth {

// How a visitor starts: an ordinary account, or the company his accountant
// prepared (its activation QR code opens the web application's activation).
class SignupChoiceSheet : public QWidget
{
    Q_OBJECT
public:
    explicit SignupChoiceSheet(std::function<void()> onRegister, QWidget *parent = nullptr);
    ~SignupChoiceSheet() override;

    bool invited() const { return _invited; }
    const QString &error() const { return _error; }
    void setInvited(bool invited);
    // Reads the activation QR code and opens its activation page.
    QCoro::Task<void> scan();
    void chooseRegister();
    // Wide enough for the rows' titles on one line where the window allows.
    QSize sizeHint() const override { return {460, QWidget::sizeHint().height()}; }
    // The shown mode's picture: 0..1 while it cross-fades in over 300 ms.
    qreal artFade() const;
    // The height follows a change of mode over 260 ms (ease-out cubic).
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

signals:
    void changed();

private:
    void build();
    void rebuild();
    void _fadeArts();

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
    std::unique_ptr<Timer> _fade;
    std::unique_ptr<Timer> _grow;
    qint64 _growStart = 0;
    int _growFrom = -1; // the height the change of mode started from; -1: none running
    qint64 _fadeStart = 0;
    bool _artInvited = false;
};

// Opens the sheet; completes once it is closed.
QCoro::Task<void> showSignupChoiceSheet(QWidget *context, std::function<void()> onRegister);

} // namespace pv::auth
