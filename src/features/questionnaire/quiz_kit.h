#pragma once

#include "ui/components/icon.h"
#include "ui/components/select.h"

#include <optional>

#include <QFrame>
#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace pv {
class PvAuthButton;
struct Country;
}

namespace pv::questionnaire {

class QuizController;

// The runs between double asterisks in bold, everything else escaped.
QString boldSpans(const QString &text);

// A field of the questionnaire: caption, box and error line.
class QuizInput : public QWidget
{
    Q_OBJECT
public:
    struct Options
    {
        QString label; // translated
        QString placeholder;
        QString value;
        std::function<void(const QString &)> onChanged;
        std::function<void()> onSubmitted;
        bool obscure = false;
        bool lowercase = false;
        bool locked = false;
        bool autofocus = false;
    };
    explicit QuizInput(Options options, QWidget *parent = nullptr);
    QLineEdit *input() const { return _input; }
    void setError(const QString &error);
    QString error() const { return _error; }
    // Follows the data unless the user is typing in it.
    void follow(const QString &value);
    void setLocked(bool locked);
    // The violet halo around the box while the text has the focus (never
    // on a locked field).
    bool glows() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _restyle();
    void _syncGlow();
    Options _options;
    QLineEdit *_input;
    QLabel *_errorLabel;
    QString _error;
};

// A caption above a field, in upper case.
QLabel *quizCaption(const QString &text, QWidget *parent = nullptr);
// The assistant's speech bubble with the step's question.
QWidget *quizBubble(const QString &text, const QString &sub = {}, QWidget *parent = nullptr);
// The assistant's picture and name above the bubble.
QWidget *quizHead(QWidget *parent = nullptr);
// A dim hint line.
QLabel *quizHint(const QString &text, QWidget *parent = nullptr);
// A small rounded status line; `error` red, else violet.
QLabel *quizPill(const QString &text, bool error, QWidget *parent = nullptr);
// A tinted card: a company found for a VAT number, or a warning.
QWidget *quizVatCard(const QString &title, const QString &text, const QStringList &chips, bool warning,
                     QWidget *parent = nullptr);
// A titled block of label and value rows of the recap.
QWidget *quizRecapSection(const QString &title, const QList<QPair<QString, QString>> &entries,
                          const QString &extra = {}, QWidget *parent = nullptr);
// A country as an entry of the dropdowns (the shared one of the screens on
// the violet backdrop): its flag, then its name.
PvSelectItem quizCountryItem(const Country &country);

// A selectable card: click, Space or Enter calls onTap.
class QuizOptCard : public QFrame
{
    Q_OBJECT
public:
    QuizOptCard(const QString &label, const QString &description, bool selected, std::function<void()> onTap,
                QWidget *parent = nullptr);
    void setSelected(bool selected);
    bool isSelected() const { return _selected; }
    QString label() const { return _label; }
    // The element before the texts (an icon tile or a logo), owned by the card.
    void setLeading(QWidget *leading);
    QWidget *leading() const { return _leading; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QString _label;
    std::function<void()> _onTap;
    bool _selected;
    bool _hovered = false;
    QWidget *_leading = nullptr;
};

// The icon of a sector or speciality from its icon class (else its icon
// name), by the first word it contains; `fallback` when none matches.
PvIconData quizCategoryIcon(const std::optional<QString> &iconClass, const std::optional<QString> &iconName,
                            PvIconData fallback);

// The 36 px tile of an option: the icon in its accent on a tinted square.
QWidget *quizIconTile(PvIconData icon, QColor accent, QColor background, QWidget *parent = nullptr);
// A counter's logo in a white 36 px box (radius 9, 4 px padding), fetched
// from the web server (a relative address) or as given ("http..."); a 16 px
// bank icon in amber takes its place when it cannot be loaded.
QWidget *quizLogoTile(const QString &logo, QWidget *parent = nullptr);

// An on/off switch row: click, Space or Enter flips it.
class QuizToggleRow : public QFrame
{
    Q_OBJECT
public:
    QuizToggleRow(const QString &title, const QString &subtitle, bool value, std::function<void(bool)> onChanged,
                  QWidget *parent = nullptr);
    void setValue(bool value);
    bool value() const { return _value; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    std::function<void(bool)> _onChanged;
    bool _value;
};

// The step's main button. While it has an action and is not busy it is also
// what the Enter key runs on the step (unless compact).
class QuizNextButton : public QWidget
{
    Q_OBJECT
public:
    QuizNextButton(QuizController &controller, const QString &label, std::function<void()> action,
                   bool compact = false, QWidget *parent = nullptr);
    void setAction(std::function<void()> action);
    void setBusy(bool busy);
    bool isEnabledAction() const;
    void click();

private:
    void _publish();
    QuizController &_controller;
    std::function<void()> _action;
    bool _busy = false;
    bool _compact;
    PvAuthButton *_button;
};

// The small "Retour" link under a step.
QWidget *quizBackButton(std::function<void()> onTap, const QString &label = {}, QWidget *parent = nullptr);

} // namespace pv::questionnaire
