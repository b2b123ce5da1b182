#include "features/questionnaire/quiz_screen.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "core/session/app_session.h"
#include "features/questionnaire/questionnaire_style.h"
#include "features/questionnaire/quiz_controller.h"
#include "features/questionnaire/quiz_kit.h"
#include "features/questionnaire/quiz_sparkle.h"
#include "core/clock.h"
#include "ui/components/motion.h"
#include "features/questionnaire/quiz_steps.h"
#include "ui/components/auth.h"
#include "ui/components/modal.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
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

// The cubic Bézier (0.16, 1, 0.3, 1) at x.
qreal quizEnterCurve(qreal x)
{
    const auto bez = [](qreal a, qreal b, qreal s) { return 3 * a * (1 - s) * (1 - s) * s + 3 * b * (1 - s) * s * s + s * s * s; };
    qreal lo = 0, hi = 1, s = x;
    for (int i = 0; i < 30; ++i) {
        s = (lo + hi) / 2;
        if (bez(0.16, 0.3, s) < x)
            lo = s;
        else
            hi = s;
    }
    return bez(1, 1, s);
}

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
    // The new step fades in over 500 ms; a sparkle greets every step but the
    // first and the last. Both stand still with reduced motion.
    if (!PvMotion::reduced()) {
        _enterStart = Clock::instance().nowMs();
        _enterFade = new QGraphicsOpacityEffect(_view);
        _enterFade->setOpacity(0);
        _view->setGraphicsEffect(_enterFade);
        if (!_enterTimer) {
            _enterTimer = Clock::instance().createTimer();
            connect(_enterTimer.get(), &Timer::timeout, this, &AuthQuizScreen::_stepEntering);
        }
        _enterTimer->start(std::chrono::milliseconds(16));
        _enterHome.reset();
        _enterFrom = _controller->forward() ? 0.05 : -0.04;
        const QString step = _controller->currentStep();
        if (_lastSerial > 0 && step != QLatin1String("welcome") && step != QLatin1String("recap")) {
            delete _sparkle.data();
            _sparkle = new QuizSparkle(this);
        }
    }
    // Enter must reach the screen unless a field of the new step took the focus.
    QWidget *focus = QApplication::focusWidget();
    if (!focus || !_view->isAncestorOf(focus))
        setFocus(Qt::OtherFocusReason);
    _scroll->ensureVisible(0, 0);
}

void AuthQuizScreen::_stepEntering()
{
    // Cubic (0.16, 1, 0.3, 1): fast at first, settling gently.
    const qreal t = std::clamp((Clock::instance().nowMs() - _enterStart) / 500.0, 0.0, 1.0);
    const qreal v = quizEnterCurve(t);
    if (_enterFade && _view && _view->graphicsEffect() == _enterFade.data()) {
        if (t >= 1)
            _view->setGraphicsEffect(nullptr); // deletes the effect
        else
            _enterFade->setOpacity(v);
    }
    // It slides from 5 % of its height below (4 % above when going back) to
    // the place its layout gives it; a relayout meanwhile just puts it there.
    if (_view) {
        if (!_enterHome || _view->geometry().topLeft() != _enterShown)
            _enterHome = _view->geometry(); // first tick, or the layout placed it again
        _enterShown = _enterHome->topLeft() + QPoint(0, qRound((1 - v) * _enterFrom * _enterHome->height()));
        _view->move(_enterShown);
    }
    if (t >= 1)
        _enterTimer->stop();
}

int AuthQuizScreen::stepOffset() const
{
    if (!_view || !_enterHome || !_enterTimer || !_enterTimer->isActive())
        return 0;
    return _view->geometry().top() - _enterHome->top();
}

qreal AuthQuizScreen::stepOpacity() const
{
    if (!_view || !_enterFade || _view->graphicsEffect() != _enterFade.data())
        return 1;
    return _enterFade->opacity();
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
    if (_sparkle)
        _sparkle->setGeometry(rect());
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
