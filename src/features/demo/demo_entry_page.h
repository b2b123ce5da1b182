#pragma once

#include <QPointer>
#include <QWidget>
#include <optional>

class QLineEdit;
class QStackedLayout;
class QVBoxLayout;

namespace pv::demo {

class DemoController;

// The page at "/demo": signs into the demonstration account (asking first
// when someone else is signed in), then shows the tour launcher.
class DemoEntryPage : public QWidget
{
    Q_OBJECT
public:
    DemoEntryPage(DemoController &demo, std::optional<QString> tour, QWidget *parent = nullptr);

    enum class Shows { launcher, preparing, switchAccount, unavailable };
    Shows shows() const { return _shows; }
    QWidget *launcher() const { return _launcher; }
    // Rebuilds the launcher's sections for a query.
    void setQuery(const QString &query);

private:
    Shows _decide() const;
    void _rebuild();
    void _buildGate();
    void _buildLauncher();
    void _maybeAutoEnter();
    void _maybeStartPending();

    DemoController &_demo;
    QStackedLayout *_stack;
    QWidget *_gate;
    QWidget *_launcher;
    QVBoxLayout *_sections = nullptr;
    QLineEdit *_search = nullptr;
    QString _query;
    Shows _shows = Shows::preparing;
    bool _autoTried = false;
    bool _pendingScheduled = false;
    QString _builtKey;
    bool _launcherRevealed = false;
};

} // namespace pv::demo
