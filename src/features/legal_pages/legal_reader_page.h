#pragma once

#include "data/repositories/legal_records.h"
#include "features/legal_pages/legal_acceptance_gate.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class QScrollArea;
class QVBoxLayout;

namespace pv::legal_pages {

class LegalArticleModel;

// The reader of one of the product's legal documents: header with the
// document tabs, the numbered contents that follow the reading position, the
// article, the support card and, on the terms, the user's acceptance card.
class LegalReaderPage : public QWidget
{
    Q_OBJECT
public:
    using Go = std::function<void(const QString &location)>;
    LegalReaderPage(QString slug, LegalGateDeps deps, Go go, QWidget *parent = nullptr);
    ~LegalReaderPage() override;

    QCoro::Task<void> load();
    // What a link of the text does: in-app legal pages through the router,
    // site paths and web or mail addresses outside; anchors nothing.
    void onLink(const QString &href);
    void goTo(int entry);

    const std::shared_ptr<const LegalArticleModel> &model() const { return _model; }
    const std::optional<LegalDocument> &document() const { return _document; }
    const std::optional<LegalTermsStatus> &termsStatus() const { return _terms; }
    int activeIndex() const { return _active; }
    bool loading() const { return _loading; }
    QScrollArea *body() const { return _scroll; }

signals:
    void changed();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showDocument(const LegalDocument &doc);
    void rebuild();
    void onScroll();
    QCoro::Task<void> loadTerms();
    QCoro::Task<void> openSignedCopy();
    QWidget *acceptanceCard();
    QWidget *articleCard();
    QWidget *contactCard();
    QWidget *tocList();

    QString _slug;
    LegalGateDeps _deps;
    Go _go;
    std::shared_ptr<const LegalArticleModel> _model;
    std::optional<LegalDocument> _document;
    std::optional<LegalTermsStatus> _terms;
    bool _loading = true;
    QString _language;
    int _generation = 0;
    int _active = 0;
    qreal _progress = 0;
    bool _wide = true;
    bool _tocOpen = false;
    QVBoxLayout *_root = nullptr;
    QWidget *_content = nullptr;
    QScrollArea *_scroll = nullptr;
    QWidget *_progressBar = nullptr;
    QPointer<QWidget> _view;
    QList<QWidget *> _tocRows;
};

} // namespace pv::legal_pages
