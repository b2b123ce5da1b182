#pragma once

#include <QRgb>
#include <QString>

namespace pv::documents {

struct DocumentActionTarget;

enum class DocumentPeppolKind { error, sent, ibanBlocked, sendable, unavailable };

// The Peppol situation of one document, as every screen describes it.
struct DocumentPeppolUi
{
    DocumentPeppolKind kind = DocumentPeppolKind::unavailable;
    QString label; // French source text
    QRgb color = 0;

    bool actionable() const
    {
        return kind == DocumentPeppolKind::sendable || kind == DocumentPeppolKind::error ||
               kind == DocumentPeppolKind::ibanBlocked;
    }

    // `ibanBlocks`: whether the bank-account guard blocks the target now.
    static DocumentPeppolUi of(const DocumentActionTarget &target, bool ibanBlocks);
    static DocumentPeppolUi of(const DocumentActionTarget &target);
    static bool isInError(const DocumentActionTarget &target);
};

// The second line under "Erreur d'envoi Peppol" in the menus (French source
// text or the server's own text).
QString peppolErrorMenuSubtitle(const DocumentActionTarget &target);

} // namespace pv::documents
