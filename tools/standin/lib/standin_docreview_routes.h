#pragma once

#include "core/json.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace pv {

class StandinServer;
struct StandinDocumentForm;

// The review of imported purchases and the duplicate pairs the server found,
// as the stand-in keeps them. Tests change it freely; delays and faults per
// route come from the server's own fault scripting.
struct StandinDocReview
{
    // Purchases waiting for review, in the server's queue order.
    std::vector<qint64> queue;
    std::set<qint64> reviewed;
    // Document id -> file description ("url", "name", "type", "rotatable", "id").
    std::map<qint64, Json> files;
    std::map<qint64, QString> numbers;
    // Every rotate body received, in order; the next answers to give.
    std::vector<std::pair<qint64, Json>> rotations;
    bool rotateRefused = false;        // answers success:false
    QString rotateMessage;             // its message (empty: none)
    std::optional<Json> rotateOcr;     // a re-read answers this "ocr" map
    QString rotateOcrError;            // and this warning
    int fileRevision = 0;

    // Duplicate analysis: document id -> its summary, and who may duplicate whom.
    std::map<qint64, Json> duplicateDocs;
    std::map<qint64, std::vector<std::pair<qint64, Json>>> candidates; // id -> (other, score block)
    std::set<std::pair<qint64, qint64>> dismissed;
    std::set<qint64> trashed;
    std::vector<Json> merges; // {"id","other","keep"} of each merge

    bool pending(qint64 id) const;
    Json queueAnswer(qint64 id) const;
    Json analysis(qint64 id) const;
};

// Ids of the seeded review documents and duplicate pair.
struct StandinDocReviewSeed
{
    static constexpr qint64 pdfPurchase = 8101;
    static constexpr qint64 imagePurchase = 8102;
    static constexpr qint64 plainPurchase = 8103;
    static constexpr qint64 duplicateSelf = 8111;
    static constexpr qint64 duplicateOther = 8112;
    static constexpr qint64 duplicateThird = 8113;
};

// Seeds three purchases to review (a two-page PDF, a picture, a one-page PDF)
// and a duplicate pair with a third, weaker candidate, as rows of the
// "documents" collection, and adds their routes. With the editor's routes
// (`form`), their edit and review answers go there; without, this serves them.
std::shared_ptr<StandinDocReview> installDocReviewRoutes(StandinServer &server,
                                                         const std::shared_ptr<StandinDocumentForm> &form = nullptr);

} // namespace pv
