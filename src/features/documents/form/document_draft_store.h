#pragma once

#include "core/json.h"

#include <QString>
#include <QStringList>

#include <optional>

class QSettings;

namespace pv::documents {

// The editor's drafts (one per document type) and its three small device-wide
// preferences, in the key-value preference store. Failures read as defaults.
class DocumentDraftStore
{
public:
    // The store used; the application's QSettings unless a test sets one.
    static void setPreferenceStore(QSettings *store);

    static void saveDraft(const QString &slug, const Json &map);
    static std::optional<Json> loadDraft(const QString &slug);
    static void clearDraft(const QString &slug);
    static bool advancedMode();
    static void setAdvancedMode(bool on);
    static bool priceModeTtc();
    static void setPriceModeTtc(bool on);
    // The editor's live preview: open or closed, and the form's share of the
    // width (0.2..0.8; an unreadable value gives 0.55). Both per device class.
    static bool previewOpen();
    static void setPreviewOpen(bool on);
    static double previewRatio();
    static void setPreviewRatio(double ratio);
    static QStringList recentAccountingCodes();
    // The given codes (trimmed, non-empty, once each) before the older ones; 12 at most.
    static void rememberAccountingCodes(const QStringList &codes);
};

} // namespace pv::documents
