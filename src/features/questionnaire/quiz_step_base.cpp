#include "features/questionnaire/quiz_steps.h"

#include "core/i18n/pv_i18n.h"
#include "features/questionnaire/quiz_controller.h"
#include "features/questionnaire/quiz_kit.h"

#include <QVBoxLayout>

namespace pv::questionnaire {

QuizStep::QuizStep(QuizController &controller, QWidget *parent)
    : QWidget(parent)
    , _controller(controller)
    , _column(new QVBoxLayout(this))
{
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(12);
}

void QuizStep::addQuestion(const QString &text, const QString &sub)
{
    _column->addWidget(quizHead(this));
    _column->addWidget(quizBubble(text, sub, this));
}

QuizNextButton *QuizStep::addNext(std::function<void()> action, const QString &label)
{
    _next = new QuizNextButton(_controller, label.isEmpty() ? pv::tr(QStringLiteral("Continuer")) : label,
                               std::move(action), false, this);
    _column->addSpacing(4);
    _column->addWidget(_next);
    return _next;
}

void QuizStep::addBack(const QString &label)
{
    QuizController *controller = &_controller;
    _column->addWidget(quizBackButton([controller] { controller->goBack(); }, label, this));
}

QuizStep *makeQuizStep(const QString &step, QuizController &controller, std::function<void()> onDone)
{
    if (QuizStep *view = makeIdentityStep(step, controller))
        return view;
    if (QuizStep *view = makeCompanyStep(step, controller))
        return view;
    return makeFinishStep(step, controller, std::move(onDone));
}

} // namespace pv::questionnaire
