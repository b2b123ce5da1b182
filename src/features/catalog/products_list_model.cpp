#include "features/catalog/products_list_model.h"

#include "core/api/api_exception.h"
#include "core/codecs/csv_codec.h"
#include "core/formats/quantity.h"
#include "core/i18n/pv_i18n.h"
#include "data/repositories/products_repository.h"
#include "features/catalog/product_form/product_form_state.h"
#include "features/common/documents/doc_formats.h"

#include <QHash>

#include <algorithm>

namespace pv::catalog {

namespace {

constexpr qint64 kPageSize = 500;
constexpr qint64 kMaxPages = 59;

bool rawIsTrue(const Json &raw, const char *key)
{
    const Json &v = field(raw, key);
    return v.is_boolean() && v.get<bool>();
}

QString rawString(const Json &raw, const char *key)
{
    const Json &v = field(raw, key);
    return v.is_string() ? QString::fromStdString(v.get<std::string>()) : QString();
}

void flattenInto(const QList<ProductCategory> &tree, QList<ProductCategory> &out)
{
    for (const ProductCategory &c : tree) {
        out.append(c);
        flattenInto(c.children, out);
    }
}

} // namespace

QList<ProductCategory> flattenCategories(const QList<ProductCategory> &tree)
{
    QList<ProductCategory> out;
    flattenInto(tree, out);
    return out;
}

bool isImportedProduct(const Product &p)
{
    const Json &raw = p.raw;
    const QString source = rawString(raw, "source");
    return rawIsTrue(raw, "is_imported") || rawIsTrue(raw, "imported") || source == QLatin1String("import")
           || source == QLatin1String("imported");
}

QCoro::Task<ProductsFetch> fetchAllProducts(ProductsRepository *repo, QString search,
                                            QList<ProductCategory> knownCategories)
{
    ProductsFetch out;
    std::optional<ApiException> listFailure;
    try {
        QSet<qint64> seen;
        for (qint64 page = 1; page <= kMaxPages; ++page) {
            Paginated<Product> answer = co_await repo->list(
                kPageSize, ProductListOptions().withPage(page).withSearch(search));
            ++out.requests;
            if (page == 1)
                out.local = asBool(field(answer.raw, "_offline"));
            int added = 0;
            for (Product &p : answer.items)
                if (!seen.contains(p.id)) {
                    seen.insert(p.id);
                    out.rows.append(std::move(p));
                    ++added;
                }
            if (!answer.hasMore || out.local || (page > 1 && added == 0))
                break;
        }
        co_return out;
    } catch (const ApiException &e) {
        if (e.statusCode() == 401)
            throw;
        listFailure = e;
    }
    // The list failed: read the catalogue category by category.
    QList<ProductCategory> tree = knownCategories;
    if (tree.isEmpty()) {
        try {
            tree = co_await repo->categories();
        } catch (...) {
        }
    }
    out = ProductsFetch{};
    out.fallback = true;
    bool anyAnswered = false;
    QSet<qint64> seen;
    const QString needle = search.trimmed().toLower();
    for (const ProductCategory &c : flattenCategories(tree)) {
        QList<Product> products;
        try {
            products = co_await repo->categoryProducts(QString::number(c.id));
        } catch (...) {
            continue;
        }
        anyAnswered = true;
        for (Product &p : products) {
            // A product filed under two categories is listed once.
            if (seen.contains(p.id))
                continue;
            if (!needle.isEmpty() && !p.name.toLower().contains(needle)
                && !p.reference.value_or(QString()).toLower().contains(needle))
                continue;
            seen.insert(p.id);
            out.rows.append(std::move(p));
        }
    }
    if (!anyAnswered)
        throw *listFailure;
    co_return out;
}

ProductsListModel::ProductsListModel(QObject *parent) : QObject(parent) {}

void ProductsListModel::setRowMatcher(std::function<bool(const Product &)> matcher)
{
    _rowMatcher = std::move(matcher);
    _page = 1;
    touch();
}

void ProductsListModel::touch()
{
    ++_version;
    emit changed();
}

void ProductsListModel::setRows(QList<Product> rows)
{
    _rows = std::move(rows);
    _keys.clear();
    _keys.reserve(_rows.size());
    // The search text of each row is built once per load, not per keystroke.
    for (const Product &p : _rows) {
        RowKeys k;
        const QString parts[] = {p.name, p.reference.value_or(QString()), p.productCode.value_or(QString()),
                                 p.barcode.value_or(QString()), p.description.value_or(QString()),
                                 p.categoryName.value_or(QString())};
        k.haystack = QStringList(std::begin(parts), std::end(parts)).join(QLatin1Char(' ')).toLower();
        k.nameKey = p.name.toLower();
        k.type = p.productTypeId();
        k.imported = isImportedProduct(p);
        k.ttc = p.salePriceTtc();
        k.stock = p.currentStock ? *p.currentStock : p.stockQuantity.value_or(0.0);
        _keys.append(std::move(k));
    }
    QSet<qint64> ids;
    for (const Product &p : _rows)
        ids.insert(p.id);
    selection.intersect(ids);
    touch();
}

void ProductsListModel::setViewKey(const QString &key)
{
    _view = key;
    _page = 1;
    touch();
}

void ProductsListModel::setKindKey(const QString &key)
{
    _kind = key;
    _page = 1;
    touch();
}

void ProductsListModel::setQuery(const QString &query)
{
    _query = query.trimmed().toLower();
    _page = 1;
    touch();
}

void ProductsListModel::setFilters(std::map<QString, QStringList> filters)
{
    _filters = std::move(filters);
    _page = 1;
    touch();
}

void ProductsListModel::setSort(std::optional<ProductSortKey> sort)
{
    _sort = std::move(sort);
    touch();
}

void ProductsListModel::setPage(int page)
{
    _page = std::max(1, page);
    touch();
}

void ProductsListModel::setPerPage(int perPage)
{
    _perPage = std::max(1, perPage);
    _page = 1;
    touch();
}

ProductSortKey ProductsListModel::sortInForce() const
{
    if (_sort)
        return *_sort;
    const auto it = _filters.find(QStringLiteral("sort"));
    if (it != _filters.end() && !it->second.isEmpty()) {
        const QString value = it->second.front();
        const int cut = value.lastIndexOf(QLatin1Char('_'));
        if (cut > 0)
            return ProductSortKey{value.left(cut), value.mid(cut + 1) != QLatin1String("desc")};
    }
    return {};
}

int ProductsListModel::activeFilterChips() const
{
    int n = 0;
    for (const auto &[key, values] : _filters)
        if (key != QLatin1String("sort"))
            n += int(values.size());
    return n;
}

bool ProductsListModel::matches(int i) const
{
    const Product &p = _rows[i];
    const RowKeys &k = _keys[i];
    if (_view == QLatin1String("catalogue") && !p.isActive)
        return false;
    if (_view == QLatin1String("importes") && !k.imported)
        return false;
    if (_kind == QLatin1String("product") && k.type == 2)
        return false;
    if (_kind == QLatin1String("service") && k.type != 2)
        return false;
    if (!_query.isEmpty() && !k.haystack.contains(_query))
        return false;
    if (_rowMatcher && !_rowMatcher(p))
        return false;
    if (const auto it = _filters.find(QStringLiteral("status")); it != _filters.end() && !it->second.isEmpty()) {
        if (!it->second.contains(p.isActive ? QStringLiteral("active") : QStringLiteral("inactive")))
            return false;
    }
    if (const auto it = _filters.find(QStringLiteral("category")); it != _filters.end() && !it->second.isEmpty()) {
        if (!it->second.contains(p.categoryId ? QString::number(*p.categoryId) : QStringLiteral("null")))
            return false;
    }
    if (const auto it = _filters.find(QStringLiteral("price")); it != _filters.end()) {
        for (const QString &bound : it->second) {
            const QStringList parts = bound.split(QLatin1Char(':'));
            if (parts.size() != 2)
                continue;
            const QString amountText = parts[1].trimmed();
            const double amount = tryParseDecimal(amountText).value_or(0.0);
            if (parts[0] == QLatin1String("min") && k.ttc < amount)
                return false;
            if (parts[0] == QLatin1String("max") && !amountText.isEmpty() && k.ttc > amount)
                return false;
        }
    }
    return true;
}

void ProductsListModel::refresh() const
{
    if (_builtVersion == _version)
        return;
    _builtVersion = _version;
    _filtered.clear();
    _counts = ProductsCounts{};
    for (int i = 0; i < _rows.size(); ++i) {
        const Product &p = _rows[i];
        const RowKeys &k = _keys[i];
        _counts.all += 1;
        _counts.catalogue += p.isActive ? 1 : 0;
        _counts.imported += k.imported ? 1 : 0;
        const bool inView = _view == QLatin1String("catalogue") ? p.isActive
                            : _view == QLatin1String("importes") ? k.imported
                                                                 : true;
        if (inView) {
            _counts.tabAll += 1;
            (k.type == 2 ? _counts.tabServices : _counts.tabProducts) += 1;
        }
        if (matches(i))
            _filtered.append(i);
    }
    const ProductSortKey sort = sortInForce();
    const auto &rows = _rows;
    const auto &keys = _keys;
    auto by = [&](auto less) {
        std::stable_sort(_filtered.begin(), _filtered.end(), [&](int a, int b) {
            return sort.ascending ? less(a, b) : less(b, a);
        });
    };
    if (sort.key == QLatin1String("name"))
        by([&](int a, int b) { return keys[a].nameKey < keys[b].nameKey; });
    else if (sort.key == QLatin1String("sale_price"))
        by([&](int a, int b) { return rows[a].salePrice < rows[b].salePrice; });
    else if (sort.key == QLatin1String("product_code"))
        by([&](int a, int b) { return rows[a].productCode.value_or(QString()) < rows[b].productCode.value_or(QString()); });
    else if (sort.key == QLatin1String("category"))
        by([&](int a, int b) { return rows[a].categoryName.value_or(QString()) < rows[b].categoryName.value_or(QString()); });
    else if (sort.key == QLatin1String("stock"))
        by([&](int a, int b) { return keys[a].stock < keys[b].stock; });
}

const QList<int> &ProductsListModel::filtered() const
{
    refresh();
    return _filtered;
}

const ProductsCounts &ProductsListModel::counts() const
{
    refresh();
    return _counts;
}

QList<const Product *> ProductsListModel::pageRows() const
{
    refresh();
    QList<const Product *> out;
    const int start = (_page - 1) * _perPage;
    for (int i = start; i < std::min<int>(_filtered.size(), start + _perPage); ++i)
        out.append(&_rows[_filtered[i]]);
    return out;
}

QString productsCsv(const QList<const Product *> &rows)
{
    using codecs::CellRow;
    std::vector<CellRow> lines;
    lines.push_back({QStringLiteral("id"), QStringLiteral("product_code"), QStringLiteral("name"),
                     QStringLiteral("reference"), QStringLiteral("category"), QStringLiteral("sale_price"),
                     QStringLiteral("buy_price"), QStringLiteral("tax"), QStringLiteral("stock"),
                     QStringLiteral("barcode"), QStringLiteral("is_active")});
    for (const Product *p : rows) {
        lines.push_back({QString::number(p->id), p->productCode.value_or(QString()), p->name,
                         p->reference.value_or(QString()), p->categoryName.value_or(QString()),
                         amountFieldText(p->salePrice), p->buyPrice ? amountFieldText(*p->buyPrice) : QString(),
                         p->tax ? p->tax->name : QString(), p->currentStock ? qtyEditText(*p->currentStock) : QString(),
                         p->barcode.value_or(QString()), p->isActive ? QStringLiteral("1") : QStringLiteral("0")});
    }
    return codecs::encodeCsv(lines, QStringLiteral("\n"));
}

QString productsTemplateCsv()
{
    using codecs::CellRow;
    std::vector<CellRow> lines;
    lines.push_back({QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("reference"), QStringLiteral("category"),
                     QStringLiteral("sale_price"), QStringLiteral("buy_price"), QStringLiteral("tax"), QStringLiteral("stock")});
    lines.push_back({QString(), pv::tr(QStringLiteral("Prestation horaire")), QStringLiteral("PREST-01"),
                     pv::tr(QStringLiteral("Services")), QStringLiteral("75,00"), QStringLiteral("0,00"),
                     QStringLiteral("21"), QString()});
    return codecs::encodeCsv(lines, QStringLiteral("\n"));
}

} // namespace pv::catalog
