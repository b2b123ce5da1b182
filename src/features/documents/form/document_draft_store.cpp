#include "features/documents/form/document_draft_store.h"

#include "core/store/device_scope.h"

#include <QSettings>

#include <algorithm>
#include <cmath>
#include <memory>

namespace pv::documents {

namespace {

QSettings *g_store = nullptr;

QSettings &store()
{
    if (g_store)
        return *g_store;
    static QSettings settings;
    return settings;
}

QString draftKey(const QString &slug) { return QStringLiteral("pv_doc_form_draft_") + slug; }
const QString kMode = QStringLiteral("pv_doc_form_mode");
const QString kRecent = QStringLiteral("pv_doc_form_pcmn_recent");
QString priceModeKey() { return QStringLiteral("pv_doc_form_price_mode") + DeviceScope::suffix(); }

QString previewKey() { return QStringLiteral("pelvaro_doc_form_preview") + DeviceScope::suffix(); }
QString ratioKey() { return QStringLiteral("pelvaro_doc_form_preview_ratio") + DeviceScope::suffix(); }

} // namespace

bool DocumentDraftStore::previewOpen() { return store().value(previewKey()).toString() == QLatin1String("1"); }

void DocumentDraftStore::setPreviewOpen(bool on)
{
    store().setValue(previewKey(), on ? QStringLiteral("1") : QStringLiteral("0"));
}

double DocumentDraftStore::previewRatio()
{
    bool ok = false;
    const double v = store().value(ratioKey()).toString().trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? std::clamp(v, 0.2, 0.8) : 0.55;
}

void DocumentDraftStore::setPreviewRatio(double ratio)
{
    store().setValue(ratioKey(), QString::number(ratio, 'f', 3));
}

void DocumentDraftStore::setPreferenceStore(QSettings *settings) { g_store = settings; }

void DocumentDraftStore::saveDraft(const QString &slug, const Json &map)
{
    store().setValue(draftKey(slug), QString::fromStdString(map.dump()));
}

std::optional<Json> DocumentDraftStore::loadDraft(const QString &slug)
{
    const std::string text = store().value(draftKey(slug)).toString().toStdString();
    if (text.empty())
        return std::nullopt;
    Json map = Json::parse(text, nullptr, false);
    if (map.is_discarded() || !map.is_object())
        return std::nullopt;
    return map;
}

void DocumentDraftStore::clearDraft(const QString &slug) { store().remove(draftKey(slug)); }

bool DocumentDraftStore::advancedMode() { return store().value(kMode).toString() == QLatin1String("advanced"); }

void DocumentDraftStore::setAdvancedMode(bool on)
{
    store().setValue(kMode, on ? QStringLiteral("advanced") : QStringLiteral("simple"));
}

bool DocumentDraftStore::priceModeTtc() { return store().value(priceModeKey()).toString() == QLatin1String("ttc"); }

void DocumentDraftStore::setPriceModeTtc(bool on)
{
    store().setValue(priceModeKey(), on ? QStringLiteral("ttc") : QStringLiteral("ht"));
}

QStringList DocumentDraftStore::recentAccountingCodes() { return store().value(kRecent).toStringList(); }

void DocumentDraftStore::rememberAccountingCodes(const QStringList &codes)
{
    QStringList recent;
    for (const QString &code : codes) {
        const QString c = code.trimmed();
        if (!c.isEmpty() && !recent.contains(c))
            recent << c;
    }
    for (const QString &old : recentAccountingCodes())
        if (!recent.contains(old))
            recent << old;
    store().setValue(kRecent, recent.mid(0, 12));
}

} // namespace pv::documents
