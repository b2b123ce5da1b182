#pragma once

#include <QImage>
#include <QList>
#include "features/documents/show/history_card.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QSettings;
class QVBoxLayout;

namespace pv {
class Repositories;
}

namespace pv::documents {

class DocumentShowController;

// A document on a phone: its heading, the review notice, the pages of its PDF
// drawn as images (rasterised off the UI thread; the pages of an address that
// was replaced meanwhile are dropped), the share and print buttons and the
// cards of the advanced sections. Reads the page's controller on each rebuild.
class MobileDocumentView : public QWidget
{
    Q_OBJECT
public:
    MobileDocumentView(DocumentShowController &page, Repositories &repos, std::function<void(const QString &)> go,
                       QWidget *parent = nullptr);

    void rebuild();
    // Shows the pages of another address (none: no pages).
    void setPdfUrl(std::optional<QString> url);
    const std::optional<QString> &pdfUrl() const { return _url; }
    const QList<QImage> &pageImages() const { return _images; }
    QCoro::Task<bool> share();
    // The pages over the whole window, from page `index`.
    void openPager(int index);
    bool advanced() const { return _advanced; }
    void setAdvanced(bool on);
    // Where "pv-doc-advanced" is kept; the application's settings unless set.
    static void setPreferenceStore(QSettings *store);

signals:
    void pagesShown();

private:
    QCoro::Task<void> loadPages(std::optional<QString> url, quint64 generation);
    void showPages();
    QWidget *heading();
    QWidget *topBar();
    QWidget *buttons();
    QWidget *advancedSwitch();

    DocumentShowController &_page;
    Repositories &_repos;
    std::function<void(const QString &)> _go;
    QVBoxLayout *_column;
    QWidget *_content = nullptr;
    QVBoxLayout *_pagesColumn = nullptr;
    std::optional<QString> _url;
    quint64 _pagesGeneration = 0;
    QList<QImage> _images;
    bool _previewFailed = false;
    bool _advanced = false;
    QWidget *_extras = nullptr;
    QString _historyKey;
    QPointer<DocumentHistoryCard> _history;
    QString _tagsKey;
    QPointer<QWidget> _tags;
};

} // namespace pv::documents
