#include "features/documents/show/document_show_page.h"
#include "features/documents/show/show_icons.h"

#include "features/common/documents/documents_style.h"
#include "features/documents/document_type_meta.h"
#include "features/documents/lists/documents_navigator.h"
#include "features/documents/show/document_show_desktop.h"
#include "features/documents/show/mobile_document_view.h"
#include "features/documents/show/show_style.h"
#include "theme/pv_breakpoint.h"
#include "ui/components/button.h"
#include "ui/components/empty_state.h"
#include "ui/components/loaders.h"
#include "ui/views/cards/card.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace pv::documents {

namespace {
} // namespace

DocumentShowPage::DocumentShowPage(DocumentShowInputs inputs, Repositories &repos,
                                   std::function<void(const QString &)> go, QWidget *parent)
    : QWidget(parent), _repos(repos), _go(std::move(go))
{
    setObjectName(QStringLiteral("documentShowPage"));
    _controller = new DocumentShowController(std::move(inputs), repos, this, this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    _scroll = new QScrollArea(this);
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _body = new QWidget;
    _body->setObjectName(QStringLiteral("documentShowBody"));
    _bodyLayout = new QVBoxLayout(_body);
    _scroll->setWidget(_body);
    column->addWidget(_scroll);
    connect(_controller, &DocumentShowController::stateChanged, this, &DocumentShowPage::refresh);
    connect(_controller, &DocumentShowController::auxChanged, this, &DocumentShowPage::refresh);
    refresh();
    _controller->start();
}

void DocumentShowPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const bool phone = PvBreakpoint::forWidth(window()->width()) == PvBreakpoint::mobile;
    if ((phone && _shown == Shown::desktop) || (!phone && _shown == Shown::phone))
        refresh();
}

void DocumentShowPage::clearBody()
{
    delete _other;
    if (_desktop && _shown != Shown::desktop)
        delete _desktop;
    if (_mobile && _shown != Shown::phone)
        delete _mobile;
}

void DocumentShowPage::refresh()
{
    const DocumentShowController &c = *_controller;
    const bool phone = PvBreakpoint::forWidth(window()->width()) == PvBreakpoint::mobile;
    const int pad = phone ? documents_style::pagePaddingPhone : documents_style::pagePaddingWide;
    _bodyLayout->setContentsMargins(pad, pad, pad, si::kBottomInset);
    Shown next;
    if (c.loading() && !c.detail())
        next = Shown::placeholder;
    else if (c.error() || !c.detail())
        next = Shown::error;
    else
        next = phone ? Shown::phone : Shown::desktop;
    const bool changedKind = next != _shown || (_other && (next == Shown::desktop || next == Shown::phone));
    _shown = next;
    if (changedKind || next == Shown::placeholder || next == Shown::error)
        clearBody();
    switch (next) {
    case Shown::placeholder:
        _other = placeholder();
        _bodyLayout->addWidget(_other);
        break;
    case Shown::error:
        _other = errorState();
        _bodyLayout->addWidget(_other);
        break;
    case Shown::desktop:
        // A new document gives a new layout; a reload of the same one rebuilds it in place.
        if (_desktop && _desktopId != c.detail()->id)
            delete _desktop;
        if (!_desktop) {
            _desktop = new DocumentShowDesktop(*_controller, _repos, _go);
            _desktopId = c.detail()->id;
            _bodyLayout->addWidget(_desktop);
        }
        _desktop->rebuild();
        break;
    case Shown::phone:
        if (!_mobile) {
            _mobile = new MobileDocumentView(*_controller, _repos, _go);
            _bodyLayout->addWidget(_mobile);
        }
        _mobile->rebuild();
        break;
    }
}

QWidget *DocumentShowPage::placeholder()
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("documentShowPlaceholder"));
    auto *column = new QVBoxLayout(w);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(show_style::kCardGap);
    column->addWidget(new PvCard(PvSkeleton::lines(12, 2)));
    column->addWidget(new PvCard(PvSkeleton::lines(12, 10)));
    return w;
}

QWidget *DocumentShowPage::errorState()
{
    auto go = _go;
    const QString listPath = QStringLiteral("/documents/") + _controller->type().slug();
    PvEmptyStateOptions options;
    options.message = _controller->error().value_or(QString());
    options.action = PvButton::secondary(QStringLiteral("Retour à la liste"),
                                         [go, listPath] { DocumentsNavigator::go(go, listPath); }, {.icon = si::kBack});
    auto *empty = new PvEmptyState(si::kErrorOutline, QStringLiteral("Document indisponible"), options);
    auto *card = new PvCard(empty);
    card->setObjectName(QStringLiteral("documentShowError"));
    return card;
}

} // namespace pv::documents
