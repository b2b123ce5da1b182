#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QVBoxLayout;

namespace pv {

class PvButton;

// The full-window look shared by the maintenance and update-required
// screens: always dark, an illustration, a title, a message, information
// pills, one main button and extras below it, in a centred column at most
// 440 pixels wide. Enter runs the main action; the scaffold takes the focus
// when shown and keeps it inside itself (Tab cycles through its own buttons).
class StatusScaffold : public QWidget
{
    Q_OBJECT
public:
    enum class Art { tools, update };

    StatusScaffold(Art art, QWidget *parent = nullptr);

    void setTitle(const QString &text);
    void setMessage(const QString &text);
    // Replaces the pills (translated texts).
    void setPills(const QStringList &texts);
    // The main button; no action disables it, busy shows a ring.
    void setPrimary(const QString &frenchLabel, std::function<void()> action, bool busy);
    void setEnterAction(std::function<void()> action) { _enter = std::move(action); }
    QVBoxLayout *extras() const { return _extras; }

    PvButton *primary() const { return _primary; }
    QLabel *titleLabel() const { return _title; }
    QLabel *messageLabel() const { return _message; }
    QStringList pills() const;

protected:
    void paintEvent(QPaintEvent *) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    QLabel *_title = nullptr;
    QLabel *_message = nullptr;
    QWidget *_pillRow = nullptr;
    PvButton *_primary = nullptr;
    QVBoxLayout *_extras = nullptr;
    std::function<void()> _enter;
};

} // namespace pv
