#pragma once

#include "features/common/search/search_target.h"
#include "features/common/search/universal_search_controller.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <qcoro/qcorotask.h>

class QKeyEvent;
class QLineEdit;
class QScrollArea;
class QSettings;
class QVBoxLayout;
class QHBoxLayout;
class QLabel;

namespace pv {

class ApiClient;
class PvSpinner;

// True while the universal search panel is open; only the panel writes it.
class UniversalSearchOpen : public QObject
{
    Q_OBJECT
public:
    static UniversalSearchOpen &instance();
    bool value() const { return _value; }
    void set(bool value);

signals:
    void changed(bool open);

private:
    bool _value = false;
};

// Ctrl+Shift+F (Command+Shift+F on a Mac keyboard): a press, not a repeat,
// without Alt.
bool isUniversalSearchShortcut(const QKeyEvent &event);
QString universalSearchShortcutLabel();

// The floating command panel: the field, the type chips, the answer grouped
// by type or the recent searches, and the footer with the keyboard hints.
class UniversalSearchPanel : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 680;

    explicit UniversalSearchPanel(UniversalSearchController &controller, QWidget *parent = nullptr);

    UniversalSearchController &controller() const { return *_controller; }
    QLineEdit *field() const { return _field; }
    // The row widgets of the hits shown, in index order.
    QList<QWidget *> rows() const { return _rows; }
    // Handles the panel's keys; true when consumed.
    bool handleKey(QKeyEvent *event);

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _sync();
    void _rebuildChips();
    void _rebuildBody();

    QPointer<UniversalSearchController> _controller;
    QWidget *_glyph = nullptr;
    QLineEdit *_field = nullptr;
    PvSpinner *_spinner = nullptr;
    QWidget *_clear = nullptr;
    QWidget *_chips = nullptr;
    QHBoxLayout *_chipsLayout = nullptr;
    QScrollArea *_scroll = nullptr;
    QLabel *_count = nullptr;
    QWidget *_hints = nullptr;
    QList<QWidget *> _rows;
    QString _chipsKey;
    const void *_shownResult = nullptr;
    QString _bodyKey;
};

struct UniversalSearchDeps
{
    ApiClient *api = nullptr;
    SearchRouting routing;
    QSettings *preferences = nullptr;
};

// Opens the panel over the window of `context`; completes when it closed.
// Does nothing while a panel is open. On a phone-wide window it opens the
// phone search page instead, through the opener its feature installed.
QCoro::Task<void> showUniversalSearch(QWidget *context, UniversalSearchDeps deps);
// The phone search page lives in a feature this kit cannot include: that
// feature installs its opener here when it registers (none: the panel).
using MobileSearchOpener = std::function<QCoro::Task<void>(QWidget *context, UniversalSearchDeps deps)>;
void setMobileSearchOpener(MobileSearchOpener opener);
// Closes the open panel, if any.
void closeUniversalSearch();

} // namespace pv
