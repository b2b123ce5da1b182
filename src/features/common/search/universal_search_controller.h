#pragma once

#include "data/models/search/search_result.h"
#include "features/common/search/search_target.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <chrono>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <utility>

class QSettings;

namespace pv {

class ApiClient;
class SearchRepository;
class Timer;

// The searches the user ran last, most recent first (at most 6, no two equal
// but for case), kept in the device's preferences.
namespace SearchRecents {
inline constexpr const char *kKey = "pv-mobile-recent-searches";
QStringList load(QSettings *store);
QStringList remember(QSettings *store, const QString &text, const QStringList &current);
void clear(QSettings *store);
} // namespace SearchRecents

// The state of one open search panel: the text, the chosen type, the answer
// shown, the selection and the cache of earlier answers. Typing waits 180 ms
// before asking; each search carries a sequence number and only the latest
// one's answer is shown.
class UniversalSearchController : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDebounce{180};
    static constexpr int kCacheSize = 30;
    static constexpr int kFilteredLimit = 12;

    UniversalSearchController(ApiClient &api, SearchRouting routing, QSettings *preferences = nullptr,
                              QObject *parent = nullptr);
    ~UniversalSearchController() override;

    // Reads the recents and the searchable types (failures leave them empty).
    void start();

    void setText(const QString &text);
    const QString &text() const { return _text; }
    const QString &query() const { return _query; }
    bool tagMode() const { return _query.startsWith(QLatin1Char('#')); }
    QString term() const;
    QStringList effectiveTypes() const;
    QString shownType() const { return tagMode() ? QStringLiteral("tags") : _chosenType; }
    const QList<SearchType> &types() const { return _types; }
    const std::optional<SearchResult> &result() const { return _result; }
    QList<SearchItem> items() const { return _result ? _result->items() : QList<SearchItem>(); }
    bool loading() const { return _loading; }
    bool failed() const { return _failed; }
    int selectedIndex() const { return _selected; }
    const QStringList &recents() const { return _recents; }
    quint64 sequence() const { return _sequence; }
    // Grows with every answer put on screen.
    quint64 applied() const { return _applied; }

    void chooseType(const QString &key);
    // Tab: +1, Shift+Tab: -1.
    void cycleType(int step);
    void select(int index);
    // Opens the hit: remembers the query, closes and goes to its target.
    void open(int index);
    void clearRecents();
    // A hit's download link, opened outside; the panel stays.
    void download(int index);

signals:
    void changed();
    // The text was set by the controller (a type change left the tag mode).
    void textReplaced(const QString &text);
    void closeRequested();

private:
    void _runSearch();
    static QCoro::Task<void> _search(QPointer<UniversalSearchController> self, std::shared_ptr<SearchRepository> repo,
                                     quint64 sequence, QString key, QString term, QStringList types);
    void _apply(const SearchResult &result);
    QString _cacheKey() const;
    static QCoro::Task<void> _loadTypes(QPointer<UniversalSearchController> self,
                                        std::shared_ptr<SearchRepository> repo);

    std::shared_ptr<SearchRepository> _repo;
    SearchRouting _routing;
    QSettings *_prefs;
    std::unique_ptr<Timer> _debounce;
    QString _text;
    QString _query;
    QString _chosenType;
    QList<SearchType> _types;
    std::optional<SearchResult> _result;
    bool _loading = false;
    bool _failed = false;
    int _selected = -1;
    QStringList _recents;
    QList<std::pair<QString, SearchResult>> _cache;
    quint64 _sequence = 0;
    quint64 _applied = 0;
};

} // namespace pv
