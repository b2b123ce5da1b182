#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace pv {
class AppSession;
class Repositories;
class AuthTextLink;
} // namespace pv

namespace pv::questionnaire {

class QuizController;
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

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void _onChanged();
    void _showStep();
    void _leave();
    void _updateChrome();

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
};

} // namespace pv::questionnaire
