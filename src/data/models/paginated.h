#pragma once

#include "core/json/json_helpers.h"
#include "data/models/raw_json.h"

#include <QList>

#include <string_view>
#include <memory>
#include <utility>
#include <vector>

namespace pv {

// Paging figures read from a list answer; shared by every Paginated<T>.
struct PageFigures
{
    qint64 currentPage = 1;
    qint64 perPage = 0;
    qint64 total = 0;
    qint64 lastPage = 1;
    qint64 offset = 0;
    bool hasMore = false;

    // The rows of a list answer: the first of `keys` holding a list (or a map
    // with a "data" list), else the answer's first list of maps (or empty list).
    // Refers into `raw` (or to a static empty list); only map rows are read.
    static const Json &rowsOf(const Json &raw, const std::vector<std::string_view> &keys);
    // The figures of `raw`, given how many rows were read from it.
    static PageFigures of(const Json &raw, qsizetype itemCount);
};

// One page of rows of a list answer, with its paging figures. The server puts
// rows and figures in several places; fromResponse looks for them in a fixed
// order:
//
//     auto page = pv::Paginated<Customer>::fromResponse(json, Customer::fromJson,
//                                                       {"data", "customers"});
template <typename T>
struct Paginated
{
    QList<T> items;
    qint64 currentPage = 1;
    qint64 perPage = 0;
    qint64 total = 0;
    qint64 lastPage = 1;
    qint64 offset = 0;
    bool hasMore = false;
    // The whole answer, for callers that need more of it (totals, counters).
    // The items' own `raw` share their rows with it.
    RawJson raw;

    bool isNotEmpty() const { return !items.isEmpty(); }

    // `reader` maps one row (a JSON map) to a T; a row whose reading throws is
    // skipped.
    // The answer is taken by value: callers that hand it over with std::move
    // spare a copy of a possibly large page.
    template <typename Reader>
    static Paginated fromResponse(Json raw, Reader &&reader,
                                  const std::vector<std::string_view> &keys)
    {
        Paginated page;
        auto answer = std::make_shared<Json>(std::move(raw));
        const Json &rows = PageFigures::rowsOf(*answer, keys);
        {
            SharedPageScope shared(answer, rows);
            page.items = mapList(rows, [&](const Json &row) {
                shared.enterRow(row);
                return reader(row);
            });
        }
        page.setFigures(PageFigures::of(*answer, page.items.size()));
        page.raw = RawJson(std::move(answer));
        return page;
    }

    // The same page with each item passed through `mapper`.
    template <typename Mapper>
    auto map(Mapper &&mapper) const
    {
        using U = std::decay_t<std::invoke_result_t<Mapper &, const T &>>;
        Paginated<U> page;
        page.items.reserve(items.size());
        for (const T &item : items)
            page.items.append(mapper(item));
        page.currentPage = currentPage;
        page.perPage = perPage;
        page.total = total;
        page.lastPage = lastPage;
        page.offset = offset;
        page.hasMore = hasMore;
        page.raw = raw;
        return page;
    }

private:
    void setFigures(const PageFigures &f)
    {
        currentPage = f.currentPage;
        perPage = f.perPage;
        total = f.total;
        lastPage = f.lastPage;
        offset = f.offset;
        hasMore = f.hasMore;
    }
};

} // namespace pv
