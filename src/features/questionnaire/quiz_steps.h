#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class QVBoxLayout;

namespace pv::questionnaire {

class QuizController;
class QuizNextButton;

// One step of the questionnaire: built when it becomes current, refreshed in
// place on every change of the controller.
class QuizStep : public QWidget
{
    Q_OBJECT
public:
    explicit QuizStep(QuizController &controller, QWidget *parent = nullptr);
    virtual void refresh() {}
    QuizNextButton *nextButton() const { return _next; }

protected:
    // Assistant head and the question.
    void addQuestion(const QString &text, const QString &sub = {});
    // The main button ("Continuer" unless given) and the back link.
    QuizNextButton *addNext(std::function<void()> action, const QString &label = {});
    void addBack(const QString &label = {});
    QVBoxLayout *column() const { return _column; }
    QuizController &c() const { return _controller; }

    QuizController &_controller;
    QVBoxLayout *_column;
    QuizNextButton *_next = nullptr;
};

// The view of a step identifier; `onDone` is run after a successful submission.
QuizStep *makeQuizStep(const QString &step, QuizController &controller, std::function<void()> onDone);

// Builders of each group of steps.
QuizStep *makeIdentityStep(const QString &step, QuizController &controller);
QuizStep *makeCompanyStep(const QString &step, QuizController &controller);
QuizStep *makeFinishStep(const QString &step, QuizController &controller, std::function<void()> onDone);

} // namespace pv::questionnaire
