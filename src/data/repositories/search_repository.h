#pragma once

#include "core/async/shared_task.h"
#include "data/models/search/search_result.h"
#include "data/repositories/base_repository.h"

#include <QList>
#include <QStringList>
#include <memory>
#include <optional>

namespace pv {

// The universal search ("/search"). Not in the registry: the search panel or
// page that needs it creates it on the registry's client. It keeps the
// searchable kinds after the first successful read.
class SearchRepository : public BaseRepository
{
public:
    using BaseRepository::BaseRepository;

    // Callers that come while the kinds are being read share that read.
    QCoro::Task<QList<SearchType>> types();
    // The limit is brought into 1..20; "types" is absent for no kinds.
    QCoro::Task<SearchResult> search(QString term, std::optional<qint64> limit, QStringList kinds);

private:
    QCoro::Task<QList<SearchType>> _readTypes();

    std::optional<QList<SearchType>> _cachedTypes;
    SharedTask<QList<SearchType>> _typesRequest;
    // The panel that owns the repository may close while a read runs.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace pv
