#pragma once

// State of the full-screen phone search: the typed query ("#" searches the
// tags only), the answer of the latest search (older answers are dropped by
// their generation), the recent searches and the way to a hit or a quick entry.

#include "data/models/search/search_result.h"
#include "features/common/search/search_target.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <chrono>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class QSettings;

namespace pv {
class ApiClient;
class SearchRepository;
class Timer;
} // namespace pv

namespace pv::tags {

struct QuickEntry
{
    const char *icon;
    const char *label; // French source text
    const char *route;
};
const QList<QuickEntry> &mobileQuickEntries();

class MobileSearchController : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDelay{180};
    static constexpr int kLimit = 8;

    MobileSearchController(ApiClient &api, SearchRouting routing, QSettings *preferences = nullptr, QObject *parent = nullptr);
    ~MobileSearchController() override;

    void start();
    void setText(const QString &text);
    // The keyboard's search key: remembers the text (two characters or more).
    void submit(const QString &text);
    void openHit(const SearchItem &item);
    void openQuick(const QString &route);

    const QString &query() const { return _query; }
    bool tagMode() const { return _query.startsWith(QLatin1Char('#')); }
    QString term() const;
    bool searching() const { return _searching; }
    bool failed() const { return _failed; }
    const std::optional<SearchResult> &result() const { return _result; }
    const QStringList &recents() const { return _recents; }
    quint64 generation() const { return _generation; }

signals:
    void changed();
    void closeRequested();

private:
    void _run();
    static QCoro::Task<void> _search(QPointer<MobileSearchController> self, std::shared_ptr<SearchRepository> repo,
                                     quint64 generation, QString term, QStringList types);

    std::shared_ptr<SearchRepository> _repo;
    SearchRouting _routing;
    QSettings *_prefs;
    std::unique_ptr<Timer> _timer;
    QString _query;
    bool _searching = false;
    bool _failed = false;
    std::optional<SearchResult> _result;
    QStringList _recents;
    quint64 _generation = 0;
};

} // namespace pv::tags
