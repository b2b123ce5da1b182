#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

namespace pv {

class AppUpdateService;
struct AppUpdateInfo;
class PvButton;
class PvLabel;

// The notes of a release as one line: bullets dropped, empty lines skipped,
// the first `lines` joined with " · ".
QString updateNotesSummary(const QString &notes, int lines);

// What the update check knows, over the shell's pages: an optional release as
// a card, a mandatory one as a screen that cannot be closed, the outcome of a
// check asked by hand as a short-lived card. Lets clicks through where it
// shows nothing. On this platform nothing is installed from here: the action
// opens the release's https page in the browser.
class AppUpdateOverlay : public QWidget
{
    Q_OBJECT
public:
    enum class Mode { none, card, feedback, force };
    AppUpdateOverlay(AppUpdateService &service, std::function<void(const QString &)> go, QWidget *parent);

    Mode mode() const { return _mode; }
    // The panel shown (card or screen), none when nothing shows.
    QWidget *panel() const { return _panel; }
    // The main action (disabled when it has nothing to do), none when nothing shows.
    QWidget *actionButton() const { return _action; }
    QString titleText() const;
    QString bodyText() const;
    void refresh();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *) override;

private:
    QWidget *_card(const AppUpdateInfo &info, bool compact);
    QWidget *_feedback(bool compact);
    QWidget *_forceScreen(const AppUpdateInfo &info, bool compact);
    void _place();

    QPointer<AppUpdateService> _service;
    std::function<void(const QString &)> _go;
    Mode _mode = Mode::none;
    QWidget *_panel = nullptr;
    QWidget *_action = nullptr;
    PvLabel *_title = nullptr;
    PvLabel *_body = nullptr;
};

// "Vérifier les mises à jour": a check asked by hand.
class AppUpdateCheckButton : public QWidget
{
    Q_OBJECT
public:
    explicit AppUpdateCheckButton(AppUpdateService &service, QWidget *parent = nullptr);
    bool busy() const { return _busy; }

private:
    void _check();
    QPointer<AppUpdateService> _service;
    PvButton *_button;
    bool _busy = false;
};

} // namespace pv
