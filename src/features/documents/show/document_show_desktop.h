#pragma once

#include "features/documents/show/detail_layout.h"

#include "features/documents/show/history_card.h"
#include "features/documents/show/show_card.h"
#include "features/documents/viewer/document_pdf_viewer.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QVBoxLayout;

namespace pv {
class Repositories;
struct DocumentDetail;
} // namespace pv

namespace pv::documents {

class DocumentShowController;
class DocumentTypeMeta;
class PvPrintShortcut;
struct DocumentActionTarget;

// A document on a wide window: header band with the state, the neighbours of
// the list and the actions; the PDF viewer; the cards. It reads the page's
// controller on every rebuild and keeps nothing of the document itself; the
// viewer and the history card stay while their identity keys stay.
class DocumentShowDesktop : public QWidget
{
    Q_OBJECT
public:
    DocumentShowDesktop(DocumentShowController &page, Repositories &repos, std::function<void(const QString &)> go,
                        QWidget *parent = nullptr);

    void rebuild();
    const DetailLayout &currentLayout() const { return _layout; }
    DocumentPdfViewer *viewer() const { return _viewer; }
    DocumentHistoryCard *historyCard() const { return _history; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    DetailLayout layoutNow() const;
    QWidget *header(const DetailLayout &l);
    QWidget *siblingNav();
    QList<QWidget *> stateBadges(const DocumentDetail &doc, const DocumentTypeMeta &type,
                                 const DocumentActionTarget &target);
    QWidget *actions(bool fullLabels);
    QWidget *viewerSlot(const DetailLayout &l);
    QWidget *historySlot();
    QWidget *peppolPendingSlot();
    QList<QWidget *> keyCards(int *viewerAt);
    void clearBox(QWidget *box);
    QList<QWidget *> moreCards();

    DocumentShowController &_page;
    Repositories &_repos;
    std::function<void(const QString &)> _go;
    QVBoxLayout *_root;
    QWidget *_content = nullptr;
    QWidget *_headerBox = nullptr;
    QWidget *_viewerBox = nullptr;
    QWidget *_frontBox = nullptr; // the side column, or the cards above the viewer
    QWidget *_backBox = nullptr;  // the cards under the viewer (one column)
    DetailLayout _layout;
    bool _built = false;
    CardMemory _memory = std::make_shared<QHash<QString, bool>>();
    QString _viewerKey;
    QPointer<DocumentPdfViewer> _viewer;
    QString _historyKey;
    QPointer<DocumentHistoryCard> _history;
    QString _tagsKey;
    QPointer<QWidget> _tags;
    QString _pendingKey;
    QPointer<QWidget> _pending;
    PvPrintShortcut *_print = nullptr;
};

} // namespace pv::documents
