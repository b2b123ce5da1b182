#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace pv::documents {

// Where a document path leads, without building the page.
struct DocumentRoute
{
    enum class Kind { list, show, edit, create, peppolInbox, peppolOutbox };
    Kind kind = Kind::list;
    QString slug; // the resolved type's slug (aliases give the same)
    QString id;   // the id text of show and edit (edit: may not be an integer)
    std::optional<qint64> documentId() const;
};

// Page keys that rebuild a page whenever its type, document or status changes.
struct DocumentsPages
{
    static QString listKey(const QString &type, const QString &status = {});
    static QString showKey(const QString &type, const QString &id);
    static QString editKey(const QString &type, const QString &id);
    static QString createKey(const QString &type);
    static QString keyOf(const DocumentRoute &route, const QString &status = {});
};

class DocumentsNavigator
{
public:
    // Segments of the path (empty ones ignored, query and fragment ignored).
    static std::optional<DocumentRoute> resolve(const QString &path);
    // Through the router's navigation when there is one; otherwise nothing
    // happens for a path no document page answers.
    static void go(const std::function<void(const QString &)> &router, const QString &path);
};

} // namespace pv::documents
