#pragma once

#include "core/json.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QSet>
#include <QStringList>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace QCoro {
template<typename T>
class Task;
}

namespace pv {

class OfflineController;
class SqliteOfflineStore;

// One file made on the device, with what the user should know about it.
struct LocalExportFile
{
    QByteArray bytes;
    QString fileName;
    QString mimeType;
    bool producedOnDevice = true;
    std::optional<QDateTime> dataDate;
    QStringList notes;
};

// A refusal whose message is already translated and shown as it stands.
class LocalExportDenied : public std::runtime_error
{
public:
    explicit LocalExportDenied(const QString &message)
        : std::runtime_error(message.toStdString()), _message(message)
    {
    }
    const QString &message() const { return _message; }

private:
    QString _message;
};

class LocalExportCancelled : public std::exception
{
public:
    const char *what() const noexcept override { return "export cancelled"; }
};

// What the engine reads from offline mode; tests build it over a real store.
struct LocalExportSources
{
    std::shared_ptr<SqliteOfflineStore> store;
    std::optional<qint64> shopId;
    std::function<std::vector<Json>()> provisionalDocuments;
    std::function<bool()> online; // online with a network interface up
    std::function<std::optional<QDateTime>()> dataAsOf;

    static LocalExportSources of(OfflineController &controller);
};

// Files made on the device from the offline store, without the server, and
// the memory of the exports the server made earlier. One per operation.
class LocalExportEngine
{
public:
    static constexpr qint64 kMaxRememberedBytes = 26214400;
    // A company logo larger than this is not read.
    static constexpr qint64 kMaxLogoBytes = 5 * 1024 * 1024;

    explicit LocalExportEngine(LocalExportSources sources);
    ~LocalExportEngine();

    // An engine over the running offline controller, or none before it started.
    static std::unique_ptr<LocalExportEngine> current();
    bool available() const;
    std::optional<QDateTime> dataAsOf() const;

    static void loadPreference();
    static void setAlwaysLocal(bool value);
    static bool alwaysLocal();
    static bool isFallbackError(const std::exception_ptr &error);

    // The REST client's download hooks, on the store of the engine that
    // `engines` gives (the running controller's unless told otherwise).
    using EngineProvider = std::function<std::unique_ptr<LocalExportEngine>()>;
    static void installDownloadHooks(EngineProvider engines = &LocalExportEngine::current);
    QCoro::Task<void> rememberServerExport(QString path, std::optional<Json> query, QByteArray bytes,
                                           std::optional<QString> fileName, std::optional<QString> mimeType);
    QCoro::Task<std::optional<LocalExportFile>> lastServerExport(QString path, std::optional<Json> query);

    QCoro::Task<LocalExportFile> documentPdf(qint64 id);
    QCoro::Task<LocalExportFile> documentsZip(QList<qint64> ids, std::function<bool()> cancelled,
                                              std::function<void(double, QString)> progress, QString typeSlug);
    QCoro::Task<LocalExportFile> documentsCsv(QList<qint64> ids, QString typeSlug);
    QCoro::Task<QStringList> pendingNotes();

    static QString dataDateLabel(const std::optional<QDateTime> &when);
    static QString zipEntryName(const Json &record, const QDate &today = QDate::currentDate());
    // A name not yet in `used` (" (2)", " (3)" before ".pdf"); it joins the set.
    static QString uniqueEntryName(const QString &name, QSet<QString> &used);
    static QString phpCsv(const std::vector<QStringList> &rows);
    static QStringList documentHeaders();
    static QStringList documentRow(const Json &record);
    // Sections of a period's data (documents by family, bank, parties, a
    // monthly summary) in one archive with a read-me.
    QCoro::Task<LocalExportFile> dataExport(std::function<bool()> cancelled,
                                            std::function<void(double, QString)> progress, QStringList sections,
                                            std::optional<QDate> from, std::optional<QDate> to);
    static QString number(const Json &record);
    static QString party(const Json &record);
    static QString isoDate(const Json &record, const char *isoKey = "date_iso", const char *key = "date");
    static QString stamp();
    static QCoro::Task<QByteArray> buildZip(std::vector<std::pair<QString, QByteArray>> entries);

private:
    std::shared_ptr<SqliteOfflineStore> _requireStore() const;
    qint64 _shop() const;
    QCoro::Task<std::optional<Json>> _document(qint64 id);
    static bool _docAllowed(const Json &record);
    static bool _canModule(const QString &key);
    static void _requireModule();
    QCoro::Task<std::pair<QByteArray, bool>> _pdfBytes(Json record);
    QCoro::Task<std::optional<QByteArray>> _serverPdf(Json record);
    QCoro::Task<Json> _renderDocument(Json record);
    QCoro::Task<Json> _shopInfo();
    QCoro::Task<std::optional<QByteArray>> _logo(Json shop);

    LocalExportSources _sources;
    std::optional<Json> _shopCache;
    std::optional<QByteArray> _logoCache;
    bool _logoLooked = false;
    bool _fontsLoaded = false;
    struct Fonts;
    std::unique_ptr<Fonts> _fonts;
};

} // namespace pv
