#include "offline/export/local_export_engine.h"

#include "core/api/api_client.h"
#include "core/api/api_exception.h"
#include "core/codecs/zip_codec.h"
#include "core/i18n/pv_i18n.h"
#include "core/permissions/shop_permissions.h"
#include "core/process/process_state.h"
#include "offline/controller/offline_controller.h"
#include "offline/export/export_cells.h"
#include "offline/export/local_pdf_job.h"
#include "offline/export/pdf_values.h"
#include "offline/gateway/offline_device_gateway.h"
#include "offline/network/network_status.h"
#include "offline/store/sqlite_offline_store.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSettings>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <charconv>
#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>
#include <qcoro/qcorotimer.h>

namespace pv {

using localpdf::member;
using localpdf::readInt;
using localpdf::readMap;
using localpdf::readMaps;

struct LocalExportEngine::Fonts
{
    localpdf::LocalPdfFonts fonts;
};

namespace {

constexpr const char *kPreferenceKey = "pv_export_local_always";

struct PreferenceState
{
    bool alwaysLocal = false;
    bool loaded = false;
};

PreferenceState &preference()
{
    static PreferenceState state;
    return state;
}

const ProcessReset exportPreferenceReset("LocalExportEngine::preference", [] { preference() = PreferenceState{}; });

QString plainText(const Json &v)
{
    return localpdf::rawText(v).value_or(QString());
}

QString unsafeToDash(QString name)
{
    static const QRegularExpression unsafe(QStringLiteral("[\\\\/:*?\"<>|]"));
    return name.replace(unsafe, QStringLiteral("-"));
}

QDateTime readTime(const QString &text)
{
    QDateTime t = QDateTime::fromString(text, Qt::ISODateWithMs);
    return t.isValid() ? t : QDateTime::fromString(text, Qt::ISODate);
}

} // namespace

LocalExportSources LocalExportSources::of(OfflineController &controller)
{
    LocalExportSources s;
    s.store = controller.store();
    s.shopId = controller.shopId();
    QPointer<OfflineController> guard(&controller);
    s.provisionalDocuments = [guard]() -> std::vector<Json> {
        if (!guard || !guard->gateway())
            return {};
        const auto it = guard->gateway()->provisional.find(QStringLiteral("documents"));
        return it == guard->gateway()->provisional.end() ? std::vector<Json>() : it->second;
    };
    s.online = [guard] { return guard && !guard->network().isOffline(); };
    s.dataAsOf = [guard]() -> std::optional<QDateTime> { return guard ? guard->dataAsOf() : std::nullopt; };
    return s;
}

LocalExportEngine::LocalExportEngine(LocalExportSources sources)
    : _sources(std::move(sources))
{
}

LocalExportEngine::~LocalExportEngine() = default;

std::unique_ptr<LocalExportEngine> LocalExportEngine::current()
{
    OfflineController *controller = OfflineController::current();
    if (!controller)
        return nullptr;
    return std::make_unique<LocalExportEngine>(LocalExportSources::of(*controller));
}

bool LocalExportEngine::available() const
{
    return _sources.store && _sources.shopId.has_value();
}

std::optional<QDateTime> LocalExportEngine::dataAsOf() const
{
    return _sources.dataAsOf ? _sources.dataAsOf() : std::nullopt;
}

void LocalExportEngine::loadPreference()
{
    if (preference().loaded)
        return;
    const QSettings settings;
    preference().alwaysLocal = settings.value(QString::fromLatin1(kPreferenceKey), false).toBool();
    preference().loaded = true;
}

void LocalExportEngine::setAlwaysLocal(bool value)
{
    preference().alwaysLocal = value;
    preference().loaded = true;
    QSettings settings;
    settings.setValue(QString::fromLatin1(kPreferenceKey), value);
}

bool LocalExportEngine::alwaysLocal()
{
    return preference().alwaysLocal;
}

bool LocalExportEngine::isFallbackError(const std::exception_ptr &error)
{
    if (!error)
        return false;
    if (ApiClient::isNetworkFailure(error))
        return true;
    try {
        std::rethrow_exception(error);
    } catch (const ApiException &e) {
        if (e.code() == QStringLiteral("OFFLINE") || e.code() == QStringLiteral("NETWORK"))
            return true;
        return e.statusCode() == 0 || e.statusCode() >= 500;
    } catch (const std::exception &e) {
        const QString what = QString::fromUtf8(e.what());
        return what.contains(QLatin1String("timed out"), Qt::CaseInsensitive) ||
               what.contains(QLatin1String("timeout"), Qt::CaseInsensitive);
    } catch (...) {
        return false;
    }
}

namespace {

// A plain coroutine (not a capturing lambda): its frame owns its arguments.
QCoro::Task<std::optional<ApiDownload>> lookupStoredExport(LocalExportEngine::EngineProvider engines, QString path,
                                                           std::optional<Json> query)
{
    auto engine = engines();
    if (!engine)
        co_return std::nullopt;
    const auto file = co_await engine->lastServerExport(path, query);
    if (!file)
        co_return std::nullopt;
    ApiDownload d;
    d.bytes = file->bytes;
    d.fileName = file->fileName;
    d.contentType = file->mimeType;
    d.storedAt = file->dataDate;
    co_return d;
}

} // namespace

void LocalExportEngine::installDownloadHooks(EngineProvider engines)
{
    ApiClient::exportStore = [engines](const QString &path, const std::optional<Json> &query, const QByteArray &bytes,
                                       const std::optional<QString> &name, const std::optional<QString> &mime) {
        auto engine = engines();
        if (!engine)
            return;
        // Kept in the background: the download is never affected.
        auto *raw = engine.release();
        QCoro::connect(raw->rememberServerExport(path, query, bytes, name, mime), qApp, [raw] { delete raw; });
    };
    ApiClient::exportLookup = [engines](QString path, std::optional<Json> query) {
        return lookupStoredExport(engines, std::move(path), std::move(query));
    };
}

QCoro::Task<void> LocalExportEngine::rememberServerExport(QString path, std::optional<Json> query, QByteArray bytes,
                                                          std::optional<QString> fileName,
                                                          std::optional<QString> mimeType)
{
    if (!available() || bytes.isEmpty() || bytes.size() > kMaxRememberedBytes)
        co_return;
    try {
        const QString key = QStringLiteral("export|") + OfflineDeviceGateway::cacheKey(path, query);
        const QString now = QDateTime::currentDateTime().toString(Qt::ISODateWithMs);
        co_await _sources.store->putFile(*_sources.shopId, key, bytes, QStringLiteral("export"),
                                         OfflineFileMeta().withUpdatedAt(now));
        Json meta{{"filename", fileName ? Json(fileName->toStdString()) : Json()},
                  {"mime", mimeType ? Json(mimeType->toStdString()) : Json()},
                  {"at", now.toStdString()}};
        co_await _sources.store->putKv(*_sources.shopId, key + QStringLiteral("|meta"), meta);
    } catch (...) {
    }
}

QCoro::Task<std::optional<LocalExportFile>> LocalExportEngine::lastServerExport(QString path, std::optional<Json> query)
{
    if (!available())
        co_return std::nullopt;
    const QString key = QStringLiteral("export|") + OfflineDeviceGateway::cacheKey(path, query);
    const auto bytes = co_await _sources.store->getFile(*_sources.shopId, key);
    if (!bytes || bytes->isEmpty())
        co_return std::nullopt;
    const auto meta = co_await _sources.store->getKv(*_sources.shopId, key + QStringLiteral("|meta"));
    LocalExportFile file;
    file.bytes = *bytes;
    file.fileName = QStringLiteral("export");
    file.mimeType = QStringLiteral("application/octet-stream");
    if (meta && meta->is_object()) {
        if (const QDateTime at = readTime(plainText(member(*meta, "at"))); at.isValid())
            file.dataDate = at;
        if (const auto name = member(*meta, "filename"); name.is_string() && !name.get<std::string>().empty())
            file.fileName = QString::fromStdString(name.get<std::string>());
        if (const auto mime = member(*meta, "mime"); mime.is_string() && !mime.get<std::string>().empty())
            file.mimeType = QString::fromStdString(mime.get<std::string>());
    }
    file.notes << pv::tr("Copie du dernier export téléchargé ({date}) : elle ne contient pas les changements faits depuis.",
                     {{QStringLiteral("date"), file.dataDate ? file.dataDate->toLocalTime().toString(
                                                                   QStringLiteral("dd/MM/yyyy HH:mm"))
                                                             : QStringLiteral("?")}});
    co_return file;
}

std::shared_ptr<SqliteOfflineStore> LocalExportEngine::_requireStore() const
{
    if (!available())
        throw LocalExportDenied(
            pv::tr("Données locales indisponibles : synchronisez d'abord cet appareil (Réglages › Synchronisation)."));
    return _sources.store;
}

qint64 LocalExportEngine::_shop() const
{
    return _sources.shopId.value_or(0);
}

QCoro::Task<std::optional<Json>> LocalExportEngine::_document(qint64 id)
{
    if (id < 0 && _sources.provisionalDocuments)
        for (const Json &r : _sources.provisionalDocuments())
            if (readInt(member(r, "id")) == id)
                co_return r;
    const auto store = _requireStore();
    co_return co_await store->getEntity(QStringLiteral("documents"), _shop(), id);
}

bool LocalExportEngine::_docAllowed(const Json &record)
{
    const ShopPermissions &perms = ShopPermissions::instance();
    if (!perms.loaded())
        return false;
    QString slug = plainText(member(record, "type_slug"));
    if (slug.isEmpty() && member(record, "detail").is_object())
        slug = plainText(member(member(record, "detail"), "type_slug"));
    if (slug.isEmpty())
        return perms.unrestricted();
    return perms.allowsPath(QStringLiteral("/documents/") + slug);
}

QString LocalExportEngine::number(const Json &record)
{
    if (const QString n = plainText(member(record, "document_number")); !n.isEmpty())
        return n;
    if (const QString n = plainText(member(record, "provisional_number")); !n.isEmpty())
        return n;
    return QStringLiteral("document-") + plainText(member(record, "id"));
}

QString LocalExportEngine::party(const Json &record)
{
    QString name = plainText(member(record, "company"));
    if (name.isEmpty())
        name = plainText(member(record, "customer_name"));
    if (!name.isEmpty())
        return name;
    const Json &who = member(record, "customer").is_null() ? member(record, "supplier") : member(record, "customer");
    if (!who.is_object())
        return QString();
    if (const QString company = plainText(member(who, "company")); !company.isEmpty())
        return company;
    return (plainText(member(who, "first_name")) + QLatin1Char(' ') + plainText(member(who, "last_name"))).trimmed();
}

QString LocalExportEngine::isoDate(const Json &record, const char *isoKey, const char *key)
{
    const Json &meta = member(record, "sync_meta");
    if (meta.is_object() && !member(meta, isoKey).is_null())
        return plainText(member(meta, isoKey));
    const QString text = plainText(member(record, key));
    static const QRegularExpression dmy(QStringLiteral("^(\\d{2})-(\\d{2})-(\\d{4})"));
    if (const auto m = dmy.match(text); m.hasMatch())
        return m.captured(3) + QLatin1Char('-') + m.captured(2) + QLatin1Char('-') + m.captured(1);
    return text.left(10);
}

QString LocalExportEngine::stamp()
{
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

QString LocalExportEngine::dataDateLabel(const std::optional<QDateTime> &when)
{
    if (!when)
        return pv::tr("données jamais synchronisées");
    const QDateTime local = when->toLocalTime();
    return pv::tr("données du {date} à {time}", {{QStringLiteral("date"), local.toString(QStringLiteral("dd/MM"))},
                                             {QStringLiteral("time"), local.toString(QStringLiteral("HH:mm"))}});
}

QString LocalExportEngine::zipEntryName(const Json &record, const QDate &today)
{
    // Only digits of the date: a stored date holding "/" or ".." cannot leave
    // the archive's root.
    static const QRegularExpression nonDigit(QStringLiteral("\\D"));
    QString date = isoDate(record).remove(QLatin1Char('-')).remove(nonDigit);
    if (date.isEmpty())
        date = today.toString(QStringLiteral("yyyyMMdd"));
    QString num = unsafeToDash(number(record));
    num.replace(QStringLiteral(".."), QStringLiteral("-"));
    static const QRegularExpression partyChars(
        QStringLiteral("[^A-Za-z0-9àâäéèêëïîôùûüçÀÂÄÉÈÊËÏÎÔÙÛÜÇ _-]"));
    const QString who = party(record).remove(partyChars).trimmed();
    return date + QLatin1Char('_') + num + (who.isEmpty() ? QString() : QLatin1Char('_') + who) + QStringLiteral(".pdf");
}

QString LocalExportEngine::uniqueEntryName(const QString &name, QSet<QString> &used)
{
    QString out = name;
    static const QRegularExpression tail(QStringLiteral("( \\(\\d+\\))?\\.pdf$"));
    for (int k = 2; used.contains(out); ++k) {
        out = name;
        out.replace(tail, QStringLiteral(" (%1).pdf").arg(k));
        if (out == name)
            out = name + QStringLiteral(" (%1)").arg(k);
    }
    used.insert(out);
    return out;
}

QString LocalExportEngine::phpCsv(const std::vector<QStringList> &rows)
{
    QString out(QChar(0xFEFF));
    for (const QStringList &row : rows) {
        QStringList cells;
        for (const QString &cell : row) {
            bool quote = cell.contains(QLatin1Char(';')) || cell.contains(QLatin1Char('"'));
            for (QChar c : cell)
                quote = quote || c.isSpace();
            cells << (quote ? QLatin1Char('"') + QString(cell).replace(QStringLiteral("\""), QStringLiteral("\"\"")) +
                                  QLatin1Char('"')
                            : cell);
        }
        out += cells.join(QLatin1Char(';')) + QLatin1Char('\n');
    }
    return out;
}

QCoro::Task<QByteArray> LocalExportEngine::buildZip(std::vector<std::pair<QString, QByteArray>> entries)
{
    // Built off the event loop: only names and byte arrays cross.
    const auto build = [](std::vector<std::pair<QString, QByteArray>> list) -> QByteArray {
        codecs::ZipWriter writer;
        for (const auto &[name, bytes] : list)
            writer.add(name, bytes);
        return writer.build();
    };
    co_return co_await QtConcurrent::run(build, std::move(entries));
}

QCoro::Task<QStringList> LocalExportEngine::pendingNotes()
{
    QStringList notes;
    try {
        if (available()) {
            const qint64 count = co_await _sources.store->opsCount(_shop());
            if (count == 1)
                notes << pv::tr("1 modification faite hors ligne n'est pas encore envoyée au serveur.");
            else if (count > 1)
                notes << pv::tr("{n} modifications faites hors ligne ne sont pas encore envoyées au serveur.",
                            {{QStringLiteral("n"), QString::number(count)}});
        }
    } catch (...) {
    }
    if (!dataAsOf())
        notes << pv::tr("Cet appareil n'a jamais été synchronisé complètement.");
    co_return notes;
}

QCoro::Task<std::optional<QByteArray>> LocalExportEngine::_serverPdf(Json record)
{
    const auto id = readInt(member(record, "id"));
    if (!id || *id < 0 || !member(record, "offline").is_null())
        co_return std::nullopt;
    const QDateTime recordTime = readTime(plainText(member(member(record, "sync_meta"), "updated_at")));
    const auto store = _requireStore();
    std::vector<Json> files = co_await store->filesOf(_shop(), QStringLiteral("document"), *id);
    std::stable_sort(files.begin(), files.end(), [](const Json &a, const Json &b) {
        return plainText(member(a, "kind")) == QLatin1String("document_pdf") &&
               plainText(member(b, "kind")) != QLatin1String("document_pdf");
    });
    const auto stale = [&](const QDateTime &fileTime) {
        return fileTime.isValid() && recordTime.isValid() && fileTime < recordTime;
    };
    for (const Json &f : files) {
        if (!plainText(member(f, "kind")).contains(QLatin1String("pdf")))
            continue;
        if (stale(readTime(plainText(member(f, "updated_at")))))
            continue;
        const auto bytes = co_await store->getFile(_shop(), plainText(member(f, "key")));
        if (bytes && bytes->size() > 4)
            co_return bytes;
    }
    const QString viewUrl = plainText(member(member(record, "files"), "view_url"));
    if (!viewUrl.isEmpty()) {
        const QString key = OfflineDeviceGateway::fileKey(viewUrl);
        if (const auto meta = co_await store->fileMeta(_shop(), key)) {
            QString when = plainText(member(*meta, "updated_at"));
            if (when.isEmpty())
                when = plainText(member(*meta, "downloaded_at"));
            if (stale(readTime(when)))
                co_return std::nullopt;
            const auto bytes = co_await store->getFile(_shop(), key);
            if (bytes && bytes->size() > 4)
                co_return bytes;
        }
    }
    co_return std::nullopt;
}

QCoro::Task<Json> LocalExportEngine::_renderDocument(Json record)
{
    Json copy = record;
    try {
        const auto store = _requireStore();
        const Json detail = readMap(member(record, "detail"));
        for (const auto &[idKey, entityKey, table] :
             {std::tuple{"customer_id", "customer_entity", "customers"}, std::tuple{"supplier_id", "supplier_entity", "suppliers"}}) {
            auto partyId = readInt(member(record, idKey));
            if (!partyId)
                partyId = readInt(member(detail, idKey));
            if (partyId && member(copy, entityKey).is_null())
                if (auto entity = co_await store->getEntity(QString::fromLatin1(table), _shop(), *partyId))
                    copy[entityKey] = *entity;
        }
        const long long id = readInt(member(record, "id")).value_or(0);
        if (id < 1) {
            for (const Json &op : co_await store->ops(_shop())) {
                if (readInt(member(op, "local_id")) != id || !member(op, "payload").is_object())
                    continue;
                for (const auto &[k, v] : member(op, "payload").items())
                    if (!copy.contains(k))
                        copy[k] = v;
            }
        } else if (const auto edit = co_await store->getKv(_shop(), QStringLiteral("/documents/%1/edit").arg(id));
                   edit && edit->is_object() && member(copy, "edit").is_null()) {
            copy["edit"] = *edit;
        }
    } catch (...) {
    }
    co_return copy;
}

QCoro::Task<Json> LocalExportEngine::_shopInfo()
{
    if (_shopCache)
        co_return *_shopCache;
    Json info = Json::object();
    const auto addAbsent = [&](const Json &m) {
        for (const auto &[k, v] : m.items())
            if (!info.contains(k))
                info[k] = v;
    };
    const auto store = _requireStore();
    for (const char *path : {"/shop/show", "/shop"}) {
        auto value = co_await store->getKv(_shop(), QString::fromLatin1(path));
        if (!value)
            value = co_await store->getKv(0, QString::fromLatin1(path));
        if (!value || !value->is_object())
            continue;
        Json m = *value;
        if (member(m, "data").is_object())
            m = member(m, "data");
        if (member(m, "shop").is_object())
            m = member(m, "shop");
        addAbsent(m);
    }
    auto me = co_await store->getKv(0, QStringLiteral("/me"));
    if (!me)
        me = co_await store->getKv(_shop(), QStringLiteral("/me"));
    if (me && me->is_object()) {
        Json m = member(*me, "data").is_object() ? member(*me, "data") : *me;
        std::vector<Json> shops = readMaps(member(m, "shops"));
        if (shops.empty())
            shops = readMaps(member(member(m, "user"), "shops"));
        for (const Json &s : shops)
            if (readInt(member(s, "id")) == _shop())
                addAbsent(s);
    }
    _shopCache = info;
    co_return info;
}

QCoro::Task<std::optional<QByteArray>> LocalExportEngine::_logo(Json shop)
{
    if (_logoLooked)
        co_return _logoCache;
    _logoLooked = true;
    const auto store = _requireStore();
    for (const char *key : {"logo_url", "logo", "logo_path"}) {
        const QString value = plainText(member(shop, key));
        if (value.isEmpty() || !value.contains(QLatin1Char('/')))
            continue;
        try {
            const QString fileKey = QStringLiteral("logo|") + OfflineDeviceGateway::fileKey(value);
            if (auto bytes = co_await store->getFile(_shop(), fileKey); bytes && !bytes->isEmpty()) {
                _logoCache = bytes;
                co_return _logoCache;
            }
            const QUrl url(value);
            const QString scheme = url.scheme().toLower();
            // Only http(s), without the API's headers, and with a size cap.
            if (!(_sources.online && _sources.online()) || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
                continue;
            QNetworkAccessManager manager;
            QNetworkRequest request(url);
            request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
            request.setTransferTimeout(10000);
            QNetworkReply *reply = manager.get(request);
            QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 got, qint64 total) {
                if (got > kMaxLogoBytes || total > kMaxLogoBytes)
                    reply->abort();
            });
            co_await reply;
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            const QByteArray body = reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray();
            reply->deleteLater();
            if (status != 200 || body.isEmpty() || body.size() > kMaxLogoBytes)
                continue;
            auto *keep = new QObject;
            QCoro::connect(store->putFile(_shop(), fileKey, body, QStringLiteral("logo")), keep, [keep] { keep->deleteLater(); });
            _logoCache = body;
            co_return _logoCache;
        } catch (...) {
        }
    }
    co_return std::nullopt;
}

QCoro::Task<std::pair<QByteArray, bool>> LocalExportEngine::_pdfBytes(Json record)
{
    if (auto server = co_await _serverPdf(record))
        co_return std::pair{*server, false};
    if (!_fonts) {
        _fonts = std::make_unique<Fonts>();
        _fonts->fonts = localpdf::loadPoppinsFonts();
    }
    const Json shop = co_await _shopInfo();
    const auto store = _requireStore();
    const auto accounts = co_await store->allEntities(QStringLiteral("bank_accounts"), _shop());
    localpdf::LocalDocumentPdfInput input;
    input.document = co_await _renderDocument(record);
    input.shop = shop;
    if (accounts)
        input.bankAccounts = *accounts;
    input.logo = co_await _logo(shop);
    input.locale = PvI18n::instance().language();
    input.dataDate = dataAsOf().value_or(QDateTime::currentDateTime());
    input.provisional = readInt(member(record, "id")).value_or(0) < 0 || !member(record, "offline").is_null();
    const QByteArray bytes = co_await localpdf::renderLocalDocumentPdf(input, _fonts->fonts);
    co_return std::pair{bytes, true};
}

QCoro::Task<LocalExportFile> LocalExportEngine::documentPdf(qint64 id)
{
    const auto record = co_await _document(id);
    if (!record)
        throw LocalExportDenied(pv::tr("Ce document n'est pas disponible sur cet appareil."));
    if (!_docAllowed(*record))
        throw LocalExportDenied(pv::tr("Votre rôle ne donne pas accès à ce document."));
    const auto [bytes, rendered] = co_await _pdfBytes(*record);
    LocalExportFile file;
    file.bytes = bytes;
    file.fileName = unsafeToDash(number(*record)) + QStringLiteral(".pdf");
    file.mimeType = QStringLiteral("application/pdf");
    file.dataDate = dataAsOf();
    if (rendered)
        file.notes << pv::tr("PDF généré sur l'appareil (document modifié ou créé hors ligne).");
    co_return file;
}

QCoro::Task<LocalExportFile> LocalExportEngine::documentsZip(QList<qint64> ids, std::function<bool()> cancelled,
                                                             std::function<void(double, QString)> progress,
                                                             QString typeSlug)
{
    if (ids.isEmpty())
        throw LocalExportDenied(pv::tr("Aucun document sélectionné."));
    std::vector<std::pair<QString, QByteArray>> entries;
    QSet<QString> used;
    QStringList leftOut;
    int rendered = 0;
    const double n = double(ids.size());
    for (int i = 0; i < ids.size(); ++i) {
        if (cancelled && cancelled())
            throw LocalExportCancelled();
        const auto record = co_await _document(ids[i]);
        if (progress)
            progress(double(i) / n, record ? number(*record) : QString());
        if (!record || !_docAllowed(*record)) {
            leftOut << QStringLiteral("#") + QString::number(ids[i]);
            continue;
        }
        try {
            const auto [bytes, here] = co_await _pdfBytes(*record);
            if (here)
                ++rendered;
            entries.emplace_back(uniqueEntryName(zipEntryName(*record), used), bytes);
        } catch (...) {
            leftOut << number(*record);
        }
        // Lets the progress dialog paint between documents.
        QTimer yield;
        yield.setSingleShot(true);
        yield.start(0);
        co_await yield;
    }
    if (entries.empty())
        throw LocalExportDenied(pv::tr("Aucun des documents sélectionnés n'est disponible sur cet appareil pour votre rôle."));
    if (progress)
        progress(1.0, pv::tr("Compression…"));
    QStringList notes = co_await pendingNotes();
    if (rendered > 0)
        notes << pv::tr("{n} PDF générés sur l'appareil (documents modifiés hors ligne ou sans copie serveur).",
                    {{QStringLiteral("n"), QString::number(rendered)}});
    if (!leftOut.isEmpty())
        notes << pv::tr("Non inclus : {list}.", {{QStringLiteral("list"), QStringList(leftOut.mid(0, 8)).join(QStringLiteral(", ")) +
                                                                         (leftOut.size() > 8 ? QStringLiteral("…") : QString())}});
    LocalExportFile file;
    file.bytes = co_await buildZip(std::move(entries));
    file.fileName = typeSlug + QStringLiteral("-pdf-") + stamp() + QStringLiteral(".zip");
    file.mimeType = QStringLiteral("application/zip");
    file.dataDate = dataAsOf();
    file.notes = notes;
    co_return file;
}

QStringList LocalExportEngine::documentHeaders()
{
    return {QStringLiteral("Numéro"), QStringLiteral("Type"),  QStringLiteral("Date"),
            QStringLiteral("Échéance"), QStringLiteral("Tiers"), QStringLiteral("Total"),
            QStringLiteral("Payé"),   QStringLiteral("Reste dû"), QStringLiteral("Statut")};
}

QStringList LocalExportEngine::documentRow(const Json &record)
{
    const double total = exportcells::recordTotal(record);
    const double remaining =
        member(record, "remaining").is_null() ? total : exportcells::number(member(record, "remaining"));
    return {exportcells::formulaGuard(number(record)), plainText(member(record, "type_slug")), isoDate(record),
            isoDate(record, "due_date_iso", "due_date"), exportcells::formulaGuard(party(record)),
            exportcells::money(total), exportcells::money(total - remaining), exportcells::money(remaining),
            plainText(member(record, "status"))};
}

QCoro::Task<LocalExportFile> LocalExportEngine::documentsCsv(QList<qint64> ids, QString typeSlug)
{
    std::vector<QStringList> rows{documentHeaders()};
    for (const qint64 id : ids) {
        const auto record = co_await _document(id);
        if (!record || !_docAllowed(*record))
            continue;
        rows.push_back(documentRow(*record));
    }
    LocalExportFile file;
    file.bytes = phpCsv(rows).toUtf8();
    file.fileName = typeSlug + QLatin1Char('-') + stamp() + QStringLiteral(".csv");
    file.mimeType = QStringLiteral("text/csv");
    file.dataDate = dataAsOf();
    file.notes = co_await pendingNotes();
    co_return file;
}

} // namespace pv
