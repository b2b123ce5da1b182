#pragma once

#include "core/api/api_exception.h"
#include "data/repositories/products_repository.h"
#include "data/repositories/repositories.h"
#include "standin_catalog_routes.h"
#include "support/signed_in_session.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>

namespace pv::test {

// A signed-in client on the stand-in with the catalogue's routes, and the
// repositories over it.
class CatalogFixture : public SignedInFixture
{
protected:
    void SetUp() override
    {
        SignedInFixture::SetUp();
        catalog = installCatalogRoutes(server);
        signIn();
        repos = std::make_unique<Repositories>(*client);
    }
    void TearDown() override
    {
        repos.reset();
        SignedInFixture::TearDown();
    }

    StandinCollection &products() { return server.collection(QStringLiteral("products")); }

    // A stored product with the given keys over a plain default.
    Json addProduct(Json keys)
    {
        Json row{{"name", "Produit"}, {"sale_price", 10.0}, {"tax_id", 1}, {"is_active", true}, {"is_stockable", true},
                 {"images", Json::array()}};
        for (auto &[k, v] : keys.items())
            row[k] = v;
        return products().insert(row);
    }

    // The JSON bodies of the requests matching, in order.
    std::vector<Json> bodies(const QByteArray &method, const QString &pattern) const
    {
        std::vector<Json> out;
        for (const StandinJournalEntry &e : server.journalFor(method, pattern))
            out.push_back(e.body.isEmpty() ? Json::object() : Json::parse(e.body.toStdString()));
        return out;
    }

    static bool waitUntil(const std::function<bool()> &done, int limitMs = 5000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!done() && timer.elapsed() < limitMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return done();
    }

    std::shared_ptr<StandinCatalog> catalog;
    std::unique_ptr<Repositories> repos;
};

} // namespace pv::test
