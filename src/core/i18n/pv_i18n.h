#pragma once

// Translation of the French source texts. Every text shown to the user is
// written in French where it is used and passed through pv::tr; the French text
// is the key of the Dutch, English and German tables (assets/i18n/<code>.json).
//
//     label->setText(pv::tr("Nouvelle facture"));
//     pv::tr("Réf. {reference}", {{"reference", number}});
//     pv::trN(count, "{n} facture", "{n} factures", {{"n", count}});
//
// Always write the call qualified as pv::tr / pv::trN: inside a QObject class an
// unqualified tr() is QObject::tr, which never reaches these tables. A test
// scans src/ for these calls and fails on a key missing from any table; a text
// that reaches pv::tr through a variable is marked where it is written with
// PV_TR_NOOP("...") so that the scan finds it too.

#include "core/json.h"

#include <QHash>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class QSettings;

// Marks a French text as a translation key without translating it here.
#define PV_TR_NOOP(text) text

namespace pv {

// Placeholder name to value; a null QVariant puts the empty text.
using TrParams = QVariantMap;

// The translated text, its "{name}" placeholders filled from `params`.
QString tr(const QString &text, const TrParams &params = {});
// The singular text when count is -1, 0 or 1 (as in French), else the plural.
QString trN(qint64 count, const QString &singular, const QString &plural, const TrParams &params = {});
// The formatting locale name of the current language: "fr_BE", "nl_BE", "en_GB", "de_DE".
QString pvIntlLocale();

class PvI18n : public QObject
{
    Q_OBJECT
public:
    using Table = QHash<QString, QString>;

    // The process-wide instance, created on first use.
    static PvI18n &instance();

    explicit PvI18n(QObject *parent = nullptr);
    ~PvI18n() override;

    const QString &language() const { return _language; }
    QString translate(const QString &text, const TrParams &params = {}) const;

    // Restores the stored language and loads its table; the other tables load
    // in the background afterwards.
    QCoro::Task<void> init();
    // Normalises, stores and applies a language; completes once its table is in use.
    QCoro::Task<void> setLanguage(QString language);

    QString intlLocale() const { return intlLocaleFor(_language); }
    QLocale locale() const;
    bool hasTable(const QString &code) const { return _tables.contains(code); }

    // Supported codes, in order: "fr", "en", "nl", "de".
    static const QStringList &supportedCodes();
    static QString normalize(const std::optional<QString> &language);
    // The code of a server language id ("language_id" of the profile): 1 "en",
    // 2 "fr", 3 "de", 4 "nl"; none for anything else (texts included).
    static std::optional<QString> codeForLanguageId(const Json &id);
    static QString intlLocaleFor(const QString &code);

    // Where the tables are read: the embedded assets unless a test points elsewhere.
    void setAssetRoot(const QString &root) { _assetRoot = root; }
    // The preference store holding "pv_language"; the application's QSettings
    // unless set. The caller keeps ownership.
    void setPreferenceStore(QSettings *store) { _prefs = store; }

    // Back to the French source texts with the embedded tables and the
    // application's preferences, as at start-up (the process reset).
    void resetToSource();

signals:
    // Language or active table changed: every visible text must be asked again.
    void changed();

private:
    QSettings *preferences();
    void loadTable(const QString &code);
    void apply();

    QString _language = QStringLiteral("fr");
    QHash<QString, Table> _tables;
    Table _activeTable;
    QString _assetRoot;
    QSettings *_prefs = nullptr;
    std::unique_ptr<QSettings> _ownPrefs;
};

} // namespace pv
