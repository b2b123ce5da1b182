#include "features/questionnaire/quiz_screen.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "core/session/app_session.h"
#include "features/questionnaire/questionnaire_style.h"
#include "features/questionnaire/quiz_controller.h"
#include "features/questionnaire/quiz_kit.h"
#include "features/questionnaire/quiz_steps.h"
#include "ui/components/auth.h"
#include "ui/components/modal.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pv::questionnaire {

namespace {
constexpr int kCardMaxWidth = 640;
constexpr int kCompactWidth = 480;
constexpr int kProgressHeight = 3;
} // namespace

AuthQuizScreen::AuthQuizScreen(Repositories &repositories, AppSession *session, std::optional<QString> referral,
                               std::function<void()> onDone, std::function<void()> onGoToLogin, QWidget *parent)
    : QWidget(parent)
    , _onDone(std::move(onDone))
    , _onGoToLogin(std::move(onGoToLogin))
    , _session(session)
    , _controller(new QuizController(repositories, std::move(referral), session, this))
    , _scroll(new QScrollArea(this))
    , _card(new QWidget)
    , _cardLayout(new QVBoxLayout(_card))
    , _counter(new QLabel(this))
    , _top(new QWidget(this))
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_StyledBackground, false);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, kProgressHeight, 0, 0);
    outer->setSpacing(0);
    auto *top = new QHBoxLayout(_top);
    top->setContentsMargins(16, 10, 16, 0);
    top->addStretch();
    _counter->setTextFormat(Qt::PlainText);
    _counter->setStyleSheet(QStringLiteral("color:%1;font-size:12.8px;").arg(QuizStyle::css(AuthTone::on(0.45))));
    top->addWidget(_counter);
    outer->addWidget(_top);
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    // The backdrop painted by the screen shows through the scrolling area.
    _scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;border:none;}"
                                          "#qt_scrollarea_viewport{background:transparent;}"
                                          "#quizHolder{background:transparent;}"));
    _scroll->viewport()->setAutoFillBackground(false);
    auto *holder = new QWidget;
    holder->setObjectName(QStringLiteral("quizHolder"));
    holder->setAutoFillBackground(false);
    auto *centre = new QHBoxLayout(holder);
    centre->setContentsMargins(16, 16, 16, 24);
    centre->addStretch();
    _card->setObjectName(QStringLiteral("quizCard"));
    _card->setMaximumWidth(kCardMaxWidth);
    _card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    _card->setAttribute(Qt::WA_StyledBackground, true);
    _cardLayout->setContentsMargins(28, 28, 28, 24);
    centre->addWidget(_card, 10, Qt::AlignTop);
    centre->addStretch();
    _scroll->setWidget(holder);
    outer->addWidget(_scroll, 1);
    connect(_controller, &QuizController::changed, this, &AuthQuizScreen::_onChanged);
    if (_session)
        connect(_session, &AppSession::changed, this, &AuthQuizScreen::_updateChrome);
    detach(_controller->loadReferenceData(), QStringLiteral("questionnaire reference lists"));
    _onChanged();
}

AuthQuizScreen::~AuthQuizScreen()
{
    disconnect(_controller, nullptr, this, nullptr);
}

bool AuthQuizScreen::isCompact() const
{
    return width() <= kCompactWidth;
}

QString AuthQuizScreen::leaveLabel() const
{
    const bool signedIn = _session && _session->state() == SessionState::signedIn;
    return signedIn ? pv::tr(QStringLiteral("Se déconnecter")) : pv::tr(QStringLiteral("Retour à la connexion"));
}

void AuthQuizScreen::_onChanged()
{
    if (_controller->stepSerial() != _lastSerial) {
        _lastSerial = _controller->stepSerial();
        _showStep();
    } else if (_view) {
        _view->refresh();
    }
    _updateChrome();
    update();
}

void AuthQuizScreen::_showStep()
{
    if (_view) {
        _view->hide();
        _view->deleteLater();
    }
    _view = makeQuizStep(_controller->currentStep(), *_controller, _onDone);
    _view->setParent(_card);
    _view->setObjectName(QStringLiteral("quizStep-") + _controller->currentStep());
    _cardLayout->addWidget(_view);
    _view->refresh();
    _view->show();
    // Enter must reach the screen unless a field of the new step took the focus.
    QWidget *focus = QApplication::focusWidget();
    if (!focus || !_view->isAncestorOf(focus))
        setFocus(Qt::OtherFocusReason);
    _scroll->ensureVisible(0, 0);
}

void AuthQuizScreen::_updateChrome()
{
    _counter->setText(_controller->counterText());
    _counter->setVisible(!_counter->text().isEmpty());
    const QString label = leaveLabel();
    if (!_leaveButton || _leaveButton->accessibleName() != label) {
        delete _leaveButton;
        AuthTextLinkOptions options;
        options.size = 12.8;
        options.opacity = 0.7;
        _leaveButton = new AuthTextLink(label, [this] { _leave(); }, options, _top);
        _leaveButton->setAccessibleName(label);
        _leaveButton->setToolTip(_session && _session->state() == SessionState::signedIn
                                     ? pv::tr(QStringLiteral("Se déconnecter"))
                                     : pv::tr(QStringLiteral("Se connecter avec un autre compte")));
        static_cast<QHBoxLayout *>(_top->layout())->addWidget(_leaveButton);
    }
}

void AuthQuizScreen::_leave()
{
    const bool signedIn = _session && _session->state() == SessionState::signedIn;
    const bool welcome = _controller->currentStep() == QLatin1String("welcome");
    if (!signedIn && welcome) {
        if (_onGoToLogin)
            _onGoToLogin();
        return;
    }
    const auto confirmAndLeave = [](QPointer<AuthQuizScreen> self, bool signedIn) -> QCoro::Task<void> {
        PvConfirmOptions options;
        if (signedIn) {
            options.message = pv::tr(QStringLiteral("Vous pourrez vous reconnecter à tout moment pour terminer votre inscription."));
            options.confirmLabel = pv::tr(QStringLiteral("Se déconnecter"));
        } else {
            options.message = pv::tr(QStringLiteral("Les réponses saisies seront perdues. Vous pourrez vous connecter avec un autre compte."));
            options.confirmLabel = pv::tr(QStringLiteral("Quitter"));
        }
        options.cancelLabel = pv::tr(QStringLiteral("Annuler"));
        const std::optional<bool> answer = co_await showPvConfirm(
            self, signedIn ? pv::tr(QStringLiteral("Se déconnecter")) : pv::tr(QStringLiteral("Quitter l’inscription ?")),
            options);
        if (!self || answer != true)
            co_return;
        if (signedIn && self->_session) {
            QPointer<AppSession> session = self->_session;
            co_await session->logout();
            if (!self)
                co_return;
        }
        if (self->_onGoToLogin)
            self->_onGoToLogin();
    };
    detach(confirmAndLeave(QPointer<AuthQuizScreen>(this), signedIn), QStringLiteral("leaving the questionnaire"));
}

void AuthQuizScreen::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QWidget::keyPressEvent(event);
        return;
    }
    // A text field handles its own Enter (and lets it travel up here).
    if (qobject_cast<QLineEdit *>(QApplication::focusWidget()))
        return;
    const QuizData &d = _controller->data();
    if (_controller->currentStep() == QLatin1String("country") && d.waitlistOptIn)
        return;
    if (const auto action = _controller->enterAction())
        action();
}

void AuthQuizScreen::resizeEvent(QResizeEvent *event)
{
    const int margin = isCompact() ? 16 : 28;
    _cardLayout->setContentsMargins(margin, margin, margin, margin - 4);
    _card->setStyleSheet(QStringLiteral("#quizCard{background:%1;border:1px solid %2;border-radius:%3px;}")
                             .arg(QuizStyle::css(AuthTone::on(0.06)), QuizStyle::css(AuthTone::on(0.10)))
                             .arg(isCompact() ? 18 : 24));
    QWidget::resizeEvent(event);
}

void AuthQuizScreen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient backdrop(0, 0, width(), height());
    backdrop.setColorAt(0, AuthTone::base());
    backdrop.setColorAt(0.6, AuthTone::mid());
    backdrop.setColorAt(1, AuthTone::deep());
    painter.fillRect(rect(), backdrop);
    painter.fillRect(QRect(0, 0, width(), kProgressHeight), AuthTone::on(0.06));
    const int filled = int(_controller->progress() * width());
    if (filled > 0) {
        QLinearGradient bar(0, 0, filled, 0);
        bar.setColorAt(0, QuizStyle::violet());
        bar.setColorAt(1, QuizStyle::indigo().lighter(130));
        painter.fillRect(QRect(0, 0, filled, kProgressHeight), bar);
    }
}

} // namespace pv::questionnaire
