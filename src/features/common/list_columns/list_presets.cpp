#include "features/common/list_columns/list_presets.h"

#include "core/api/api_client.h"
#include "core/api/api_exception.h"
#include "core/clock.h"
#include "core/json/json_bounds.h"
#include "core/session/app_session.h"
#include "core/json/json_helpers.h"

#include <QSettings>
#include <QUrl>
#include <QtDebug>

namespace pv {

namespace {

QString presetPath(const QString &key)
{
    // The key is the page's, but it still travels as exactly one segment.
    return QStringLiteral("/list-presets/") + QString::fromLatin1(QUrl::toPercentEncoding(key));
}

QString describe(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const ApiException &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown failure");
    }
}

std::string jsonText(const std::optional<PvColumnPreset> &preset)
{
    return preset ? preset->toJson().dump() : std::string();
}

} // namespace

ListPresets &ListPresets::instance()
{
    static ListPresets *presets = new ListPresets();
    return *presets;
}

ListPresets::ListPresets(QObject *parent)
    : QObject(parent)
{
}

ListPresets::~ListPresets() = default;

QSettings &ListPresets::_preferences()
{
    if (_prefs)
        return *_prefs;
    if (!_ownPrefs)
        _ownPrefs = std::make_unique<QSettings>();
    return *_ownPrefs;
}

QString ListPresets::_storeKey() const { return QString::fromLatin1(kStorePrefix) + QString::number(_userId); }

std::optional<PvColumnPreset> ListPresets::of(const QString &key) const
{
    const auto it = _presets.constFind(key);
    if (it == _presets.constEnd())
        return std::nullopt;
    return *it;
}

void ListPresets::_attach(const QObject *context)
{
    try {
        AppSession *session = AppSession::of(context);
        if (!session)
            return;
        _client = &session->api();
        const qint64 id = asIntOrNull(field(session->user(), "id")).value_or(0);
        if (id == _userId)
            return;
        _userId = id;
        _presets.clear();
        _dirty.clear();
        _lastFetch.clear();
        _changedAt.clear();
        _loaded = false;
        _inFlight = SharedTask<void>();
        ++_generation;
        _restoreStored();
    } catch (...) {
        // No session in reach: the state stays as it was.
    }
}

void ListPresets::_restoreStored()
{
    try {
        if (_userId < 0 || _loaded)
            return;
        const QString text = _preferences().value(_storeKey()).toString();
        if (text.isEmpty())
            return;
        const Json stored = parseOutsideJson(text.toStdString()).value_or(Json());
        if (!stored.is_object())
            return;
        const Json &presets = field(stored, "presets");
        if (presets.is_object()) {
            for (const auto &[rawKey, value] : presets.items()) {
                const QString key = QString::fromStdString(rawKey);
                if (_presets.contains(key) || _dirty.contains(key))
                    continue;
                if (std::optional<PvColumnPreset> preset = PvColumnPreset::fromJson(value))
                    _presets.insert(key, *preset);
            }
        }
        for (const Json &key : asList(field(stored, "dirty"))) {
            const QString text = asText(key);
            if (!text.isEmpty() && !_dirty.contains(text))
                _dirty.append(text);
        }
        emit changed();
    } catch (...) {
        // An unreadable copy is as good as none.
    }
}

void ListPresets::_storeCopy()
{
    if (_userId < 0)
        return;
    try {
        Json presets = Json::object();
        for (auto it = _presets.constBegin(); it != _presets.constEnd(); ++it)
            presets[it.key().toStdString()] = it->toJson();
        Json dirty = Json::array();
        for (const QString &key : std::as_const(_dirty))
            dirty.push_back(key.toStdString());
        Json copy = Json::object();
        copy["presets"] = std::move(presets);
        copy["dirty"] = std::move(dirty);
        _preferences().setValue(_storeKey(), QString::fromStdString(copy.dump()));
    } catch (...) {
        // The server keeps the presets; the copy only speeds up the next start.
    }
}

void ListPresets::_markDirty(const QString &key)
{
    if (!_dirty.contains(key))
        _dirty.append(key);
}

QCoro::Task<void> ListPresets::open(const QObject *context, QString key)
{
    _attach(context);
    if (!_client)
        co_return;
    if (_loaded) {
        const auto fetched = _lastFetch.constFind(key);
        if (fetched != _lastFetch.constEnd() && fetched->msecsTo(Clock::instance().now()) < kRefreshQuietMs)
            co_return;
        auto refreshing = _refreshKey(key, _generation);
        co_await std::move(refreshing);
        co_return;
    }
    if (!_inFlight.isPending())
        _inFlight = SharedTask<void>(_fullLoad(_generation));
    const SharedTask<void> running = _inFlight;
    auto waiting = running.wait();
    co_await std::move(waiting);
}

QCoro::Task<void> ListPresets::save(const QObject *context, QString key, PvColumnPreset preset)
{
    _attach(context);
    _presets.insert(key, std::move(preset));
    _changedAt.insert(key, ++_changeSeq);
    _markDirty(key);
    emit changed();
    _storeCopy();
    auto pushing = _pushKey(key, _generation);
    co_await std::move(pushing);
}

QCoro::Task<void> ListPresets::reset(const QObject *context, QString key)
{
    _attach(context);
    _presets.remove(key);
    _changedAt.insert(key, ++_changeSeq);
    _markDirty(key);
    emit changed();
    _storeCopy();
    auto pushing = _pushKey(key, _generation);
    co_await std::move(pushing);
}

QCoro::Task<bool> ListPresets::applyChoice(const QObject *context, QString key, std::optional<ListColumnChoice> choice)
{
    if (!choice)
        co_return false;
    if (choice->restoreDefaults) {
        auto resetting = reset(context, key);
        co_await std::move(resetting);
        co_return true;
    }
    if (choice->preset) {
        auto saving = save(context, key, *choice->preset);
        co_await std::move(saving);
    }
    co_return false;
}

QCoro::Task<void> ListPresets::_refreshKey(QString key, quint64 generation)
{
    if (!_client || _dirty.contains(key))
        co_return;
    _lastFetch.insert(key, Clock::instance().now());
    const quint64 asked = _changeSeq;
    try {
        auto pending = _client->get(presetPath(key));
        const Json answer = co_await std::move(pending);
        if (generation != _generation || _dirty.contains(key) || _changedSince(key, asked))
            co_return; // another user now, or the local change wins
        const std::optional<PvColumnPreset> preset = PvColumnPreset::fromJson(field(answer, "data"));
        if (!preset) {
            if (!_presets.contains(key))
                co_return;
            _presets.remove(key);
        } else {
            if (jsonText(of(key)) == jsonText(preset))
                co_return;
            _presets.insert(key, *preset);
        }
        emit changed();
        _storeCopy();
    } catch (...) {
        qDebug().noquote() << QStringLiteral("list preset ") + key + QStringLiteral(": ")
                + describe(std::current_exception());
    }
}

QCoro::Task<void> ListPresets::_pushKey(QString key, quint64 generation)
{
    if (!_client)
        co_return;
    const std::optional<PvColumnPreset> sent = of(key);
    try {
        if (sent) {
            Json body = Json::object();
            body["payload"] = sent->toJson();
            auto pending = _client->put(presetPath(key), std::move(body));
            co_await std::move(pending);
        } else {
            auto pending = _client->del(presetPath(key));
            co_await std::move(pending);
        }
        if (generation != _generation)
            co_return;
        // A change made while this one travelled stays dirty: its own push follows.
        if (jsonText(of(key)) == jsonText(sent))
            _dirty.removeAll(key);
        _lastFetch.insert(key, Clock::instance().now());
        _storeCopy();
    } catch (...) {
        qDebug().noquote() << QStringLiteral("list preset push ") + key + QStringLiteral(": ")
                + describe(std::current_exception());
    }
}

QCoro::Task<void> ListPresets::_fullLoad(quint64 generation)
{
    if (!_client)
        co_return;
    try {
        const QStringList toPush = _dirty;
        for (const QString &key : toPush) {
            auto pushing = _pushKey(key, generation);
            co_await std::move(pushing);
            if (generation != _generation)
                co_return;
        }
        if (!_client)
            co_return;
        const quint64 asked = _changeSeq;
        auto pending = _client->get(QStringLiteral("/list-presets"));
        const Json answer = co_await std::move(pending);
        if (generation != _generation)
            co_return;
        QMap<QString, PvColumnPreset> fresh;
        const Json &data = field(answer, "data");
        if (data.is_object()) {
            for (const auto &[rawKey, value] : data.items()) {
                if (std::optional<PvColumnPreset> preset = PvColumnPreset::fromJson(value))
                    fresh.insert(QString::fromStdString(rawKey), *preset);
            }
        }
        // Keys still to push, and keys changed here while the answer travelled
        // (pushed meanwhile, so no longer dirty), keep the local value.
        QStringList kept = _dirty;
        for (auto it = _changedAt.constBegin(); it != _changedAt.constEnd(); ++it) {
            if (it.value() > asked && !kept.contains(it.key()))
                kept.append(it.key());
        }
        for (const QString &key : std::as_const(kept)) {
            if (const std::optional<PvColumnPreset> local = of(key))
                fresh.insert(key, *local);
            else
                fresh.remove(key);
        }
        const QDateTime now = Clock::instance().now();
        for (auto it = fresh.constBegin(); it != fresh.constEnd(); ++it)
            _lastFetch.insert(it.key(), now);
        for (auto it = _presets.constBegin(); it != _presets.constEnd(); ++it)
            _lastFetch.insert(it.key(), now);
        _presets = std::move(fresh);
        _loaded = true;
        emit changed();
        _storeCopy();
    } catch (...) {
        qDebug().noquote() << QStringLiteral("list presets: ") + describe(std::current_exception());
    }
}

} // namespace pv
