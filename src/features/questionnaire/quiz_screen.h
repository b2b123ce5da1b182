#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QGraphicsOpacityEffect;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace pv {
class AppSession;
class Repositories;
class Timer;
class AuthTextLink;
} // namespace pv

namespace pv::questionnaire {

class QuizController;
class QuizSparkle;
class QuizStep;

// The full-window sign-up questionnaire: one controller per visit, the
// current step in a card, progress, counter, Enter key and the leave button.
class AuthQuizScreen : public QWidget
{
    Q_OBJECT
public:
    AuthQuizScreen(Repositories &repositories, AppSession *session, std::optional<QString> referral,
                   std::function<void()> onDone, std::function<void()> onGoToLogin, QWidget *parent = nullptr);
    ~AuthQuizScreen() override;

    QuizController &controller() const { return *_controller; }
    QuizStep *currentView() const { return _view; }
    // 480 px wide or less.
    bool isCompact() const;
    QString leaveLabel() const;
    // The current step's opacity while it fades in (1 once in place).
    qreal stepOpacity() const;
    // How far the entering step still is from its place (0 once there).
    int stepOffset() const;
    QuizSparkle *sparkle() const { return _sparkle.data(); }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void _onChanged();
    void _showStep();
    void _leave();
    void _updateChrome();
    void _stepEntering();

    std::function<void()> _onDone;
    std::function<void()> _onGoToLogin;
    QPointer<AppSession> _session;
    QuizController *_controller;
    QScrollArea *_scroll;
    QWidget *_card;
    QVBoxLayout *_cardLayout;
    QuizStep *_view = nullptr;
    QLabel *_counter;
    AuthTextLink *_leaveButton = nullptr;
    QWidget *_top;
    int _lastSerial = -1;
    QPointer<QuizSparkle> _sparkle;
    QPointer<QGraphicsOpacityEffect> _enterFade;
    std::unique_ptr<Timer> _enterTimer;
    qint64 _enterStart = 0;
    qreal _enterFrom = 0;
    std::optional<QRect> _enterHome;
    QPoint _enterShown;
};

} // namespace pv::questionnaire
