#include "features/listings/listing_detail_controller.h"

#include "core/i18n/pv_i18n.h"
#include "features/common/errors/session_expiry.h"
#include "features/listings/listing_formats.h"
#include "features/listings/listings_api.h"
#include "ui/components/toast.h"
#include "ui/views/ops/ops_shared.h"

#include <QRegularExpression>

namespace pv::listings {

namespace {
QString compacted(const QString &text)
{
    QString out;
    for (const QChar c : text.toLower()) {
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z')))
            out.append(c);
    }
    return out;
}
} // namespace

ListingDetailController::ListingDetailController(ListingsApi &api, qint64 id, QWidget *screen, QObject *parent)
    : QObject(parent), _api(api), _id(id), _screen(screen)
{
}

void ListingDetailController::setQuery(const QString &query)
{
    _query = query;
    emit changed();
}

void ListingDetailController::setTab(ListingTab tab)
{
    _tab = tab;
    emit changed();
}

bool ListingDetailController::match(const QString &query, const QString &name, const QString &vatNumber,
                                    const std::optional<QString> &code)
{
    const QString q = query.trimmed().toLower();
    if (q.isEmpty())
        return true;
    const QString haystack = (name + QLatin1Char(' ') + code.value_or(QString()) + QLatin1Char(' ') + vatNumber).toLower();
    bool all = true;
    for (const QString &word : q.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        if (!haystack.contains(word)) {
            all = false;
            break;
        }
    }
    if (all)
        return true;
    const QString compact = compacted(q);
    return compact.size() >= 3 && compacted(vatNumber).contains(compact);
}

QList<ListingLine> ListingDetailController::lines() const
{
    QList<ListingLine> rows;
    if (!_detail)
        return rows;
    for (const ListingLine &line : _detail->lines) {
        if (_tab == ListingTab::alerts && !line.hasAlert())
            continue;
        if (match(_query, line.name, line.vatNumber, line.customerCode))
            rows.append(line);
    }
    return rows;
}

QList<ListingExcluded> ListingDetailController::excluded() const
{
    QList<ListingExcluded> rows;
    if (!_detail)
        return rows;
    for (const ListingExcluded &row : _detail->excluded) {
        if (match(_query, row.name, row.vatNumber, std::nullopt))
            rows.append(row);
    }
    return rows;
}

QString ListingDetailController::title() const
{
    if (!_detail)
        return pv::tr(QStringLiteral("Listing"));
    return listingTypeLabel(_detail->listing.type) + QLatin1Char(' ') + QString::number(_detail->listing.year);
}

QString ListingDetailController::statusLine() const
{
    if (!_detail)
        return {};
    const ListingSummary &s = _detail->listing;
    QStringList parts;
    if (s.generatedAt)
        parts.append(pv::tr(QStringLiteral("Généré le {date}"), {{QStringLiteral("date"), listingDate(s.generatedAt)}}));
    if (s.exportedAt)
        parts.append(pv::tr(QStringLiteral("Exporté le {date}"), {{QStringLiteral("date"), listingDate(s.exportedAt)}}));
    if (s.filedAt)
        parts.append(pv::tr(QStringLiteral("Déposé le {date}"), {{QStringLiteral("date"), listingDate(s.filedAt)}}));
    if (s.filedReference && !s.filedReference->isEmpty())
        parts.append(pv::tr(QStringLiteral("Réf. {ref}"), {{QStringLiteral("ref"), *s.filedReference}}));
    if (s.type == ListingType::national && s.status != ListingStatus::filed)
        parts.append(listingDeadline(s.year));
    return parts.join(QStringLiteral(" · "));
}

void ListingDetailController::_report(const std::exception_ptr &error)
{
    if (_screen)
        opsReportError(_screen, error);
}

QCoro::Task<void> ListingDetailController::load()
{
    const quint64 mine = ++_loadSequence;
    if (!_detail)
        _loading = true;
    _error.reset();
    emit changed();
    QPointer<ListingDetailController> self(this);
    std::optional<ListingDetail> answer;
    bool failed = false;
    try {
        auto pending = _api.show(_id);
        answer = co_await std::move(pending);
    } catch (...) {
        failed = true;
        // A 401 ends the session; any other failure shows the page's error.
        if (self)
            expireOnUnauthorized(_screen ? static_cast<QObject *>(_screen) : this, std::current_exception());
    }
    // The answer that arrives last is the one shown: an older load is dropped.
    if (!self || mine != _loadSequence)
        co_return;
    _loading = false;
    if (failed)
        _error = pv::tr(QStringLiteral("Impossible de charger ce listing."));
    else
        _detail = std::move(answer);
    emit changed();
}

QCoro::Task<bool> ListingDetailController::run(std::function<QCoro::Task<void>()> action)
{
    if (_busy)
        co_return false;
    _busy = true;
    emit changed();
    QPointer<ListingDetailController> self(this);
    std::exception_ptr failure;
    try {
        auto running = action();
        co_await std::move(running);
    } catch (...) {
        failure = std::current_exception();
    }
    if (self) {
        _busy = false;
        emit changed();
    }
    if (failure)
        std::rethrow_exception(failure);
    co_return true;
}

QCoro::Task<void> ListingDetailController::_regenerate()
{
    if (!_detail)
        co_return;
    QPointer<ListingDetailController> self(this);
    try {
        auto pending = _api.generate(_detail->listing.year, _detail->listing.type);
        ListingDetail fresh = co_await std::move(pending);
        if (!self)
            co_return;
        _detail = std::move(fresh);
        emit changed();
        if (_screen) {
            PvToastOptions o;
            o.type = PvToastType::success;
            PvToast::show(_screen, pv::tr(QStringLiteral("Listing actualisé")), o);
        }
    } catch (...) {
        if (self)
            _report(std::current_exception());
    }
}

QCoro::Task<bool> ListingDetailController::regenerate()
{
    return run([this]() { return _regenerate(); });
}

QCoro::Task<void> ListingDetailController::_markFiled(QString reference)
{
    QPointer<ListingDetailController> self(this);
    try {
        auto pending = _api.markFiled(_id, std::move(reference));
        co_await std::move(pending);
        if (self && _screen) {
            PvToastOptions o;
            o.type = PvToastType::success;
            PvToast::show(_screen, pv::tr(QStringLiteral("Listing marqué comme déposé")), o);
        }
    } catch (...) {
        if (self)
            _report(std::current_exception());
    }
}

QCoro::Task<void> ListingDetailController::_unmarkFiled()
{
    QPointer<ListingDetailController> self(this);
    try {
        auto pending = _api.unmarkFiled(_id);
        co_await std::move(pending);
    } catch (...) {
        if (self)
            _report(std::current_exception());
    }
}

QCoro::Task<bool> ListingDetailController::markFiled(QString reference)
{
    QPointer<ListingDetailController> self(this);
    auto running = run([this, reference]() { return _markFiled(reference); });
    const bool ran = co_await std::move(running);
    if (self && ran)
        co_await load();
    co_return ran;
}

QCoro::Task<bool> ListingDetailController::unmarkFiled()
{
    QPointer<ListingDetailController> self(this);
    auto running = run([this]() { return _unmarkFiled(); });
    const bool ran = co_await std::move(running);
    // Reloaded whatever the outcome.
    if (self && ran)
        co_await load();
    co_return ran;
}

QCoro::Task<void> ListingDetailController::_export(bool intracomYear)
{
    if (!_detail || !_detail->listing.id)
        co_return;
    const ListingSummary summary = _detail->listing;
    QPointer<ListingDetailController> self(this);
    try {
        QByteArray bytes;
        if (intracomYear) {
            auto pending = _api.exportIntracom(summary.year);
            bytes = co_await std::move(pending);
        } else {
            auto pending = _api.exportXml(*summary.id);
            bytes = co_await std::move(pending);
        }
        if (!self)
            co_return;
        const QString name = listingXmlFileName(summary.year, intracomYear ? ListingType::intracom : summary.type);
        auto saving = saveListingFile(_screen, std::move(bytes), name);
        co_await std::move(saving);
        if (!self)
            co_return;
        co_await load();
    } catch (...) {
        if (self)
            _report(std::current_exception());
    }
}

QCoro::Task<bool> ListingDetailController::exportXml()
{
    return run([this]() { return _export(false); });
}

QCoro::Task<bool> ListingDetailController::exportIntracom()
{
    return run([this]() { return _export(true); });
}

} // namespace pv::listings
