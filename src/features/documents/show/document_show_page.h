#pragma once

#include "features/documents/show/document_show_controller.h"
#include "features/documents/show/document_show_desktop.h"
#include "features/documents/show/mobile_document_view.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QScrollArea;
class QVBoxLayout;

namespace pv {
class Repositories;
}

namespace pv::documents {


// The page of one document: a placeholder while the first load runs, the
// desktop layout or the phone view once the document is there, the error
// state when a load failed. It sends no write itself.
class DocumentShowPage : public QWidget
{
    Q_OBJECT
public:
    DocumentShowPage(DocumentShowInputs inputs, Repositories &repos, std::function<void(const QString &)> go = {},
                     QWidget *parent = nullptr);

    DocumentShowController &controller() { return *_controller; }
    DocumentShowDesktop *desktop() const { return _desktop; }
    MobileDocumentView *mobile() const { return _mobile; }
    enum class Shown { placeholder, desktop, phone, error };
    Shown shown() const { return _shown; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();
    void clearBody();
    QWidget *placeholder();
    QWidget *errorState();

    Repositories &_repos;
    std::function<void(const QString &)> _go;
    DocumentShowController *_controller;
    QScrollArea *_scroll;
    QWidget *_body;
    QVBoxLayout *_bodyLayout;
    QPointer<QWidget> _other; // placeholder or error state
    QPointer<DocumentShowDesktop> _desktop;
    QPointer<MobileDocumentView> _mobile;
    qint64 _desktopId = 0;
    Shown _shown = Shown::placeholder;
};

} // namespace pv::documents
