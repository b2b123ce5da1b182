#include "features/documents/lists/documents_navigator.h"

#include "features/documents/document_type_meta.h"

#include <QStringList>
#include <QUrl>

namespace pv::documents {

std::optional<qint64> DocumentRoute::documentId() const
{
    bool ok = false;
    const qint64 value = id.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

QString DocumentsPages::listKey(const QString &type, const QString &status)
{
    return QStringLiteral("documents-list-") + DocumentTypeMeta::of(type).slug() + QLatin1Char('-') + status;
}

QString DocumentsPages::showKey(const QString &type, const QString &id)
{
    return QStringLiteral("documents-show-") + DocumentTypeMeta::of(type).slug() + QLatin1Char('-') + id;
}

QString DocumentsPages::editKey(const QString &type, const QString &id)
{
    return QStringLiteral("documents-edit-") + DocumentTypeMeta::of(type).slug() + QLatin1Char('-') + id;
}

QString DocumentsPages::createKey(const QString &type)
{
    return QStringLiteral("documents-create-") + DocumentTypeMeta::of(type).slug();
}

QString DocumentsPages::keyOf(const DocumentRoute &route, const QString &status)
{
    switch (route.kind) {
    case DocumentRoute::Kind::list:
        return listKey(route.slug, status);
    case DocumentRoute::Kind::show:
        return showKey(route.slug, route.id);
    case DocumentRoute::Kind::edit:
        return editKey(route.slug, route.id);
    case DocumentRoute::Kind::create:
        return createKey(route.slug);
    case DocumentRoute::Kind::peppolOutbox:
        return QStringLiteral("peppol-outbox");
    case DocumentRoute::Kind::peppolInbox:
        return QStringLiteral("peppol-inbox");
    }
    return {};
}

std::optional<DocumentRoute> DocumentsNavigator::resolve(const QString &path)
{
    const QStringList segments = QUrl(path).path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (segments.isEmpty())
        return std::nullopt;
    DocumentRoute route;
    if (segments[0] == u"peppol") {
        route.kind = segments.size() > 1 && segments[1] == u"outbox" ? DocumentRoute::Kind::peppolOutbox
                                                                      : DocumentRoute::Kind::peppolInbox;
        return route;
    }
    if (segments[0] != u"documents")
        return std::nullopt;
    route.slug = DocumentTypeMeta::of(segments.size() > 1 ? segments[1] : QStringLiteral("invoices")).slug();
    if (segments.size() <= 2) {
        route.kind = DocumentRoute::Kind::list;
    } else if (segments.size() == 3) {
        route.kind = segments[2] == u"create" ? DocumentRoute::Kind::create : DocumentRoute::Kind::show;
        if (route.kind == DocumentRoute::Kind::show)
            route.id = segments[2];
    } else {
        route.kind = segments[3] == u"edit" ? DocumentRoute::Kind::edit : DocumentRoute::Kind::show;
        route.id = segments[2];
    }
    return route;
}

void DocumentsNavigator::go(const std::function<void(const QString &)> &router, const QString &path)
{
    // The router decides the page; there is no page stack of our own to push on.
    if (router)
        router(path);
}

} // namespace pv::documents
