#include "core/i18n/pv_i18n.h"
#include "core/process/process_state.h"

#include "core/json/json_bounds.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QtDebug>

#include <exception>

// The tables are embedded in the static core library; referencing the resource
// here keeps the linker from dropping it.
static void initTranslationResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(pv_i18n);
        return true;
    }();
    (void)registered;
}

namespace pv {

namespace {

const QString kPreferenceKey = QStringLiteral("pv_language");
const QString kFrench = QStringLiteral("fr");

QString paramText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    return value.toString();
}

} // namespace

QString tr(const QString &text, const TrParams &params)
{
    return PvI18n::instance().translate(text, params);
}

QString trN(qint64 count, const QString &singular, const QString &plural, const TrParams &params)
{
    return pv::tr(count >= -1 && count <= 1 ? singular : plural, params);
}

QString pvIntlLocale()
{
    return PvI18n::instance().intlLocale();
}

PvI18n &PvI18n::instance()
{
    static PvI18n *const shared = new PvI18n(); // lives as long as the process
    return *shared;
}

// A language, asset root or preference store chosen by one run must not leak
// into the next (a test's store would even be gone).
static const ProcessReset i18nReset("PvI18n::instance", [] { PvI18n::instance().resetToSource(); });

void PvI18n::resetToSource()
{
    _assetRoot = QStringLiteral(":/");
    _prefs = nullptr;
    _ownPrefs.reset();
    _tables.clear();
    if (_language == kFrench && _activeTable.isEmpty())
        return;
    _language = kFrench;
    apply();
}

PvI18n::PvI18n(QObject *parent)
    : QObject(parent), _assetRoot(QStringLiteral(":/"))
{
    initTranslationResources();
}

PvI18n::~PvI18n() = default;

QString PvI18n::translate(const QString &text, const TrParams &params) const
{
    const auto found = _activeTable.constFind(text);
    const QString translated = found == _activeTable.cend() ? text : *found;
    if (params.isEmpty())
        return translated;

    static const QRegularExpression placeholder(QStringLiteral("\\{([A-Za-z_][A-Za-z0-9_]*)\\}"));
    QString result;
    result.reserve(translated.size());
    qsizetype last = 0;
    auto it = placeholder.globalMatch(translated);
    while (it.hasNext()) {
        const auto m = it.next();
        result += QStringView(translated).mid(last, m.capturedStart() - last);
        const auto value = params.constFind(m.captured(1));
        result += value == params.cend() ? m.captured(0) : paramText(*value);
        last = m.capturedEnd();
    }
    result += QStringView(translated).mid(last);
    return result;
}

QCoro::Task<void> PvI18n::init()
{
    try {
        QSettings *prefs = preferences();
        const bool readable = prefs && prefs->status() == QSettings::NoError;
        _language = normalize(readable ? std::optional(prefs->value(kPreferenceKey).toString())
                                       : std::nullopt);
    } catch (const std::exception &) {
        _language = kFrench;
    }
    loadTable(_language);
    apply();
    // Load the other tables after start-up so that a later switch is immediate.
    for (const QString &code : supportedCodes()) {
        if (code == _language || code == kFrench)
            continue;
        QMetaObject::invokeMethod(this, [this, code] { loadTable(code); }, Qt::QueuedConnection);
    }
    co_return;
}

QCoro::Task<void> PvI18n::setLanguage(QString language)
{
    const QString code = normalize(language);
    if (QSettings *prefs = preferences()) {
        prefs->setValue(kPreferenceKey, code);
        prefs->sync(); // a failure to store does not stop the switch
    }
    if (code == _language && (code == kFrench || _tables.contains(code)))
        co_return;
    _language = code;
    if (code != kFrench && !_tables.contains(code)) {
        // Show French meanwhile rather than the previous language.
        apply();
        loadTable(code);
        if (_language != code)
            co_return;
    }
    apply();
}

QLocale PvI18n::locale() const
{
    if (_language == QLatin1String("nl"))
        return QLocale(QLocale::Dutch, QLocale::Belgium);
    if (_language == QLatin1String("en"))
        return QLocale(QLocale::English, QLocale::UnitedKingdom);
    if (_language == QLatin1String("de"))
        return QLocale(QLocale::German, QLocale::Germany);
    return QLocale(QLocale::French, QLocale::Belgium);
}

const QStringList &PvI18n::supportedCodes()
{
    static const QStringList codes{QStringLiteral("fr"), QStringLiteral("en"), QStringLiteral("nl"),
                                   QStringLiteral("de")};
    return codes;
}

QString PvI18n::normalize(const std::optional<QString> &language)
{
    const QString code = language.value_or(QString()).trimmed().toLower().left(2);
    return supportedCodes().contains(code) ? code : kFrench;
}

std::optional<QString> PvI18n::codeForLanguageId(const Json &id)
{
    if (!id.is_number())
        return std::nullopt;
    const double value = id.get<double>();
    if (value == 1)
        return QStringLiteral("en");
    if (value == 2)
        return QStringLiteral("fr");
    if (value == 3)
        return QStringLiteral("de");
    if (value == 4)
        return QStringLiteral("nl");
    return std::nullopt;
}

QString PvI18n::intlLocaleFor(const QString &code)
{
    if (code == QLatin1String("nl"))
        return QStringLiteral("nl_BE");
    if (code == QLatin1String("en"))
        return QStringLiteral("en_GB");
    if (code == QLatin1String("de"))
        return QStringLiteral("de_DE");
    return QStringLiteral("fr_BE");
}

QSettings *PvI18n::preferences()
{
    if (!_prefs) {
        _ownPrefs = std::make_unique<QSettings>();
        _prefs = _ownPrefs.get();
    }
    return _prefs;
}

void PvI18n::loadTable(const QString &code)
{
    if (code == kFrench || _tables.contains(code))
        return;
    Table table;
    try {
        QFile file(_assetRoot + QStringLiteral("assets/i18n/") + code + QStringLiteral(".json"));
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error(file.errorString().toStdString());
        const Json json = parseOutsideJsonOrThrow(file.readAll().toStdString());
        if (!json.is_object())
            throw std::runtime_error("not a JSON object");
        for (const auto &[key, value] : json.items()) {
            // Anything but a non-empty text is dropped so that the French text shows.
            if (value.is_string() && !value.get_ref<const std::string &>().empty())
                table.insert(QString::fromStdString(key), QString::fromStdString(value.get<std::string>()));
        }
    } catch (const std::exception &error) {
        qDebug().noquote() << QStringLiteral("i18n: cannot load ") + code + QStringLiteral(": ")
                                  + QString::fromUtf8(error.what());
        table.clear();
    }
    _tables.insert(code, table);
}

void PvI18n::apply()
{
    _activeTable = _language == kFrench ? Table() : _tables.value(_language);
    QLocale::setDefault(locale());
    emit changed();
}

} // namespace pv
