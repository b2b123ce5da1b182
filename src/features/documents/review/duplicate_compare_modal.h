#pragma once

#include "core/json.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <vector>

class QVBoxLayout;

namespace pv {
class Repositories;
}

namespace pv::documents {

// The body of the duplicate comparison: this document and one candidate side
// by side, row by row; merge keeping the chosen one, or record that the pair
// is not a duplicate (and take that back). Closes with true once it changed
// something on the server.
class DuplicateCompareBody : public QWidget
{
    Q_OBJECT
public:
    DuplicateCompareBody(Repositories &repos, qint64 documentId, std::function<void(const QString &)> go = {},
                         QWidget *parent = nullptr);
    ~DuplicateCompareBody() override;

    // Read by tests and the views.
    bool loading() const { return _loading; }
    const std::optional<QString> &error() const { return _error; }
    const std::optional<QString> &busy() const { return _busy; }
    bool changed() const { return _changed; }
    std::optional<qint64> otherId() const { return _otherId; }
    std::optional<qint64> keepId() const { return _keepId; }
    const std::vector<Json> &candidates() const { return _candidates; }
    Json self() const;
    const Json *other() const;

    void choose(qint64 candidateId);
    void keep(qint64 id);
    QCoro::Task<void> merge();
    QCoro::Task<void> dismiss();
    void close();
    void open(const Json &doc);
    void file(const Json &doc);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int availableWidth() const;
    QCoro::Task<void> load();
    void rebuild();
    QWidget *scoreHeader(const Json &candidate);
    QWidget *candidateChips();
    QWidget *card(const Json &doc, const Json &against, const QString &role);
    QWidget *footer();

    Repositories &_repos;
    const qint64 _documentId;
    std::function<void(const QString &)> _go;
    std::optional<Json> _analysis;
    std::vector<Json> _candidates;
    std::optional<qint64> _otherId;
    std::optional<qint64> _keepId;
    bool _loading = true;
    std::optional<QString> _busy;
    std::optional<QString> _error;
    bool _changed = false;
    bool _wide = true;
    QVBoxLayout *_box = nullptr;
    QWidget *_content = nullptr;
};

// Opens the comparison of `documentId` with its candidate duplicates; true
// when it changed something on the server, else none. `go` opens a document
// page (the router's navigation).
QCoro::Task<std::optional<bool>> showDuplicateCompareModal(QWidget *context, qint64 documentId,
                                                           std::function<void(const QString &)> go = {});

} // namespace pv::documents
