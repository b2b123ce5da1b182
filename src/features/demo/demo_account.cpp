#include "features/demo/demo_controller.h"

#include "core/api/api_exception.h"
#include "core/async/exception_text.h"
#include "core/i18n/pv_i18n.h"
#include "core/json/json_bounds.h"
#include "core/log.h"
#include "core/session/app_session.h"
#include "data/repositories/customers_repository.h"
#include "data/repositories/documents_repository.h"
#include "data/repositories/repositories.h"
#include "data/repositories/suppliers_repository.h"

#include <QSettings>

namespace pv::demo {

namespace {

constexpr auto kModeKey = "pv_demo_mode";
constexpr auto kCompletedKey = "pv_demo_completed";
constexpr auto kCreatedKey = "pv_demo_created";
// What tours write into the names they create; the reset matches it exactly.
const QString kMark = QStringLiteral("(démo)");

bool marked(const std::optional<QString> &text)
{
    return text && text->contains(kMark);
}

QString emailOf(const AppSession &session)
{
    const Json &user = session.user();
    const auto it = user.find("email");
    return it != user.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

} // namespace

AppSession *DemoController::session() const
{
    return _session.data();
}

bool DemoController::isDemoAccount() const
{
    if (!_session || _session->state() != SessionState::signedIn || _credentials.email.isEmpty())
        return false;
    const QString email = emailOf(*_session).trimmed().toLower();
    return !email.isEmpty() && email == _credentials.email;
}

bool DemoController::signedInElsewhere() const
{
    return _session && _session->state() == SessionState::signedIn && !isDemoAccount();
}

void DemoController::load()
{
    if (_prefs) {
        _completed = _prefs->value(QLatin1String(kCompletedKey)).toStringList();
        _created.clear();
        for (const QString &text : _prefs->value(QLatin1String(kCreatedKey)).toStringList()) {
            if (const std::optional<Json> json = parseOutsideJson(text.toStdString())) {
                if (auto record = DemoCreated::fromJson(*json))
                    _created.append(*record);
            }
        }
        _active = _prefs->value(QLatin1String(kModeKey), QStringLiteral("0")).toString() == QLatin1String("1");
    }
    _reconcile();
    _notify();
}

void DemoController::_reconcile()
{
    if (!_session || _session->state() == SessionState::booting)
        return;
    if (_active && signedInElsewhere()) {
        _setActive(false);
    } else if (!_active && isDemoAccount() && _prefs
               && _prefs->value(QLatin1String(kModeKey)).toString() == QLatin1String("1")) {
        _active = true;
    }
}

void DemoController::_setActive(bool active)
{
    _active = active;
    if (_prefs)
        _prefs->setValue(QLatin1String(kModeKey), active ? QStringLiteral("1") : QStringLiteral("0"));
}

void DemoController::_persistCreated()
{
    if (!_prefs)
        return;
    QStringList texts;
    for (const DemoCreated &record : std::as_const(_created))
        texts.append(QString::fromStdString(record.toJson().dump()));
    _prefs->setValue(QLatin1String(kCreatedKey), texts);
}

void DemoController::_persistCompleted()
{
    if (_prefs)
        _prefs->setValue(QLatin1String(kCompletedKey), _completed);
}

QCoro::Task<bool> DemoController::enterDemo()
{
    QPointer<DemoController> self(this);
    if (_entering)
        co_return false;
    _entering = true;
    _entryError.reset();
    _notify();
    const QString failed = pv::tr(QStringLiteral("Connexion au compte de démonstration impossible."));
    // Without the run-time setting there is no demonstration account to enter.
    if (_credentials.email.isEmpty() || _credentials.password.isEmpty()) {
        _entryError = failed;
        _entering = false;
        _notify();
        co_return false;
    }
    QPointer<AppSession> session = _session;
    try {
        if (signedInElsewhere() && session)
            co_await session->logout();
        if (!self)
            co_return false;
        if (!isDemoAccount() && session) {
            const bool signedIn = co_await session->login(_credentials.email, _credentials.password);
            if (!self)
                co_return false;
            if (!signedIn) {
                _entryError = session && session->error() ? *session->error() : failed;
                _entering = false;
                _notify();
                co_return false;
            }
        }
    } catch (...) {
        if (!self)
            co_return false;
        _entryError = failed;
        _entering = false;
        _notify();
        co_return false;
    }
    _setActive(true);
    _entering = false;
    _notify();
    co_return true;
}

QCoro::Task<void> DemoController::exitDemo()
{
    QPointer<DemoController> self(this);
    co_await stopTour(true);
    if (!self)
        co_return;
    co_await cleanupCreated();
    if (!self)
        co_return;
    _setActive(false);
    _notify();
    if (QPointer<AppSession> session = _session)
        co_await session->logout();
}

void DemoController::trackCreated(const DemoCreated &created)
{
    if (!isDemoAccount())
        return;
    _created.append(created);
    _persistCreated();
    _notify();
}

QCoro::Task<int> DemoController::cleanupCreated()
{
    QPointer<DemoController> self(this);
    if (!isDemoAccount() || _created.isEmpty())
        co_return 0;
    Repositories &repos = _repositories;
    int count = 0;
    const QList<DemoCreated> walk = _created;
    for (const DemoCreated &record : walk) {
        bool gone = false;
        try {
            switch (record.kind) {
            case DemoCreatedKind::document:
                co_await repos.documents->remove(record.id);
                break;
            case DemoCreatedKind::customer:
                co_await repos.customers->remove(record.id);
                break;
            case DemoCreatedKind::supplier:
                co_await repos.suppliers->remove(record.id);
                break;
            }
            ++count;
            gone = true;
        } catch (const ApiException &error) {
            // Already deleted: forget it without counting it.
            gone = error.statusCode() == 404;
        } catch (...) {
            gone = false;
        }
        if (!self)
            co_return count;
        if (gone) {
            _created.removeIf([&record](const DemoCreated &held) {
                return held.id == record.id && held.kind == record.kind;
            });
        }
    }
    _persistCreated();
    _notify();
    co_return count;
}

QCoro::Task<int> DemoController::resetDemoData()
{
    QPointer<DemoController> self(this);
    if (!isDemoAccount())
        co_return 0;
    Repositories &repos = _repositories;
    int count = co_await cleanupCreated();
    try {
        const auto page = co_await repos.customers->list(CustomerListOptions().withSearch(kMark).withPerPage(100));
        for (const Customer &row : page.items) {
            if (marked(row.company) || row.displayName.contains(kMark) || marked(row.lastName)) {
                co_await repos.customers->remove(row.id);
                ++count;
            }
        }
    } catch (...) {
        log::error(QStringLiteral("demo reset customers: ") + exceptionText(std::current_exception()));
    }
    try {
        const auto page = co_await repos.suppliers->list(SupplierListOptions().withSearch(kMark).withPerPage(100));
        for (const Supplier &row : page.items) {
            if (row.company.contains(kMark) || row.displayName.contains(kMark)) {
                co_await repos.suppliers->remove(row.id);
                ++count;
            }
        }
    } catch (...) {
        log::error(QStringLiteral("demo reset suppliers: ") + exceptionText(std::current_exception()));
    }
    try {
        const auto page =
            co_await repos.documents->list(DocumentListOptions().withSearch(kMark).withLimit(100).withOffset(0));
        for (const DocumentSummary &row : page.items) {
            const bool hit = row.documentNumber.contains(kMark) || marked(row.customerName) || marked(row.company)
                             || QString::fromStdString(row.raw["object"].is_string() ? row.raw["object"].get<std::string>() : std::string()).contains(kMark)
                             || QString::fromStdString(row.raw["notes"].is_string() ? row.raw["notes"].get<std::string>() : std::string()).contains(kMark);
            if (hit) {
                co_await repos.documents->remove(row.id);
                ++count;
            }
        }
    } catch (...) {
        log::error(QStringLiteral("demo reset documents: ") + exceptionText(std::current_exception()));
    }
    if (!self)
        co_return count;
    repos.clearCaches();
    _notify();
    co_return count;
}

void DemoController::resetSeen()
{
    if (_completed.isEmpty())
        return;
    _completed.clear();
    _notify();
    if (_prefs)
        _prefs->remove(QLatin1String(kCompletedKey));
}

} // namespace pv::demo
