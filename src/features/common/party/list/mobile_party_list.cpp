#include "features/common/party/list/mobile_party_list.h"

#include "features/common/party/layout_reset.h"
#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "features/common/party/list/party_cells.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_radius.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/avatar.h"
#include "ui/components/button.h"
#include "ui/components/empty_state.h"
#include "ui/components/hover.h"
#include "ui/components/label.h"
#include "ui/views/phone/mobile_bars.h"
#include "ui/views/selection/selection_bars.h"

#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace pv::party {

namespace mobile_party_list {

// One party: avatar (check mark while selected), name, location, chevron.
class PartyLine : public QWidget
{
public:
    PartyLine(const PartyRow &row, bool selected, MobilePartyListState *state, QWidget *parent = nullptr)
        : QWidget(parent), _hover(new PvHover(this))
    {
        QPointer<MobilePartyListState> s(state);
        _hover->setOnTap([s, row] {
            if (s)
                s->tap(row);
        });
        _hover->setOnLongPress([s, row] {
            if (s)
                s->longPress(row);
        });
        setAccessibleName(row.name);
        auto *line = new QHBoxLayout(this);
        line->setContentsMargins(PvSpace::s4, PvSpace::s2_5, PvSpace::s3, PvSpace::s2_5);
        line->setSpacing(PvSpace::s3);
        const QString flag = partyFlagCode(row.countryCode, row.identification).value_or(QString());
        line->addWidget(new PvSelectionAvatar(selected, 46, new PvEntityAvatar(row.name, 46, flag)));
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(new PvLabel(row.name, [](const PvTheme &t) { return PvText::sans(16, t.text, {.weight = 600}); }));
        const QString second = row.location().isEmpty() ? row.identification.value_or(QString()) : row.location();
        if (!second.isEmpty())
            texts->addWidget(new PvLabel(second, [](const PvTheme &t) { return PvText::s13(t.textSecondary); }));
        line->addLayout(texts, 1);
        line->addWidget(new PvIcon(PvIconData{0xE5CC}, 20, PvTheme::of(this).textFaint));
        setFixedHeight(70);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!_hover->hovered())
            return;
        QPainter p(this);
        p.fillRect(rect(), PvTheme::of(this).hover);
    }

private:
    PvHover *_hover;
};

// The pulsing dot of a running load (drawn still: motion is the theme's business).
class LoadingDot : public QWidget
{
public:
    explicit LoadingDot(int height, QWidget *parent = nullptr) : QWidget(parent) { setFixedHeight(height); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(PvFixed::color(PvFixed::indigo500));
        p.drawEllipse(QPointF(width() / 2.0, height() / 2.0), 5, 5);
    }
};

} // namespace mobile_party_list

using namespace mobile_party_list;

MobilePartyList::MobilePartyList(const QString &title, MobilePartyListState *state, QWidget *parent)
    : QWidget(parent), _title(title), _state(state)
{
    _root = new QVBoxLayout(this);
    _root->setContentsMargins(QMargins());
    _root->setSpacing(0);
    PvMobileListHeaderOptions h;
    h.title = title;
    QPointer<MobilePartyListState> s(state);
    h.actions = {new PvMobileBarButton(PvIconData{0xE80D}, [s] {
                     if (s && !s->rows().isEmpty())
                         detach(s->exportRows(s->rows()), QStringLiteral("party export"));
                 }, PV_TR_NOOP(QStringLiteral("Exporter"))),
                 new PvMobileBarButton(PvIconData{0xE145}, [s] {
                     if (s)
                         s->add();
                 }, PV_TR_NOOP(QStringLiteral("Ajouter")))};
    auto *header = new PvMobileListHeader(h);
    header->setContentsMargins(PvSpace::s4, PvSpace::s2, PvSpace::s4, 0);
    _root->addWidget(header);
    PvMobileSearchBarOptions so;
    so.hint = pv::tr(QStringLiteral("Rechercher")) + QLatin1Char(' ') + title.toLower() + QStringLiteral("…");
    so.onChanged = [s](const QString &text) {
        if (s)
            s->type(text);
    };
    auto *search = new PvMobileSearchBar(so);
    search->setContentsMargins(PvSpace::s4, PvSpace::s2, PvSpace::s4, PvSpace::s2);
    _root->addWidget(search);
    _scroll = new QScrollArea(this);
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    _rows = new QVBoxLayout(content);
    _rows->setContentsMargins(0, 0, 0, 96); // room for the floating bars
    _rows->setSpacing(0);
    _scroll->setWidget(content);
    _root->addWidget(_scroll, 1);
    connect(_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (_state)
            _state->scrolledTo(value + _scroll->viewport()->height(), _scroll->widget()->height());
    });
    connect(state, &MobilePartyListState::changed, this, [this] { redraw(); });
    redraw();
}

QWidget *MobilePartyList::footer()
{
    const QString what = _state->footerState();
    if (what == QLatin1String("loading"))
        return new LoadingDot(_rowCount ? 48 : 160);
    if (what.isEmpty())
        return nullptr;
    PvEmptyStateOptions o;
    const bool suppliers = _state->kind() == QLatin1String("suppliers");
    o.illustration = suppliers ? QStringLiteral("assets/empty/suppliers.svg") : QStringLiteral("assets/empty/customers.svg");
    if (what == QLatin1String("noResult")) {
        o.message = PV_TR_NOOP(QStringLiteral("Aucun contact ne correspond à votre recherche."));
        return new PvEmptyState(PvIconData{0xE8B6}, PV_TR_NOOP(QStringLiteral("Aucun résultat")), o);
    }
    o.message = suppliers ? PV_TR_NOOP(QStringLiteral("Ajoutez votre premier fournisseur pour encoder vos achats."))
                          : PV_TR_NOOP(QStringLiteral("Ajoutez votre premier client pour lui envoyer devis et factures."));
    PvButtonOptions add;
    add.icon = PvIconData{0xE145};
    QPointer<MobilePartyListState> s(_state);
    o.action = new PvButton(suppliers ? PV_TR_NOOP(QStringLiteral("Ajouter un fournisseur")) : PV_TR_NOOP(QStringLiteral("Ajouter un client")),
                            [s] {
                                if (s)
                                    s->add();
                            },
                            add);
    return new PvEmptyState(PvIconData{0xE7EF},
                            suppliers ? PV_TR_NOOP(QStringLiteral("Aucun fournisseur")) : PV_TR_NOOP(QStringLiteral("Aucun client")),
                            o);
}

void MobilePartyList::redraw()
{
    resetLayout(_rows);
    const QList<PartyRow> shown = _state->shownRows();
    _rowCount = int(shown.size());
    for (const PartyRow &row : shown)
        _rows->addWidget(new PartyLine(row, _state->selection().contains(row.id), _state));
    if (QWidget *f = footer())
        _rows->addWidget(f);
    _rows->addStretch(1);

    if (_selectionHeader) {
        _selectionHeader->deleteLater();
        _selectionHeader = nullptr;
    }
    if (_actionBar) {
        _actionBar->deleteLater();
        _actionBar = nullptr;
    }
    if (_state->selecting()) {
        QPointer<MobilePartyListState> s(_state);
        _selectionHeader = new PvSelectionHeader(
            int(_state->selection().size()), [s] { if (s) s->cancelSelection(); },
            _state->selectAllOffered() ? std::function<void()>([s] { if (s) s->selectAllShown(); }) : std::function<void()>(),
            this);
        _selectionHeader->setGeometry(0, 0, width(), _selectionHeader->sizeHint().height());
        _selectionHeader->show();
        _selectionHeader->raise();
        QList<PvSelectionAction> actions = {
            {QStringLiteral("export"), PvIconData{0xE80D}, pv::tr(QStringLiteral("Exporter")),
             [s] { if (s) detach(s->exportRows(s->selectedRows()), QStringLiteral("party export")); }},
            {QStringLiteral("delete"), PvIconData{0xE872}, pv::tr(QStringLiteral("Supprimer")),
             [s] { if (s) detach(s->deleteSelection(), QStringLiteral("party delete")); }, true}};
        _actionBar = new PvSelectionActionBar(actions, this);
        const int h = _actionBar->sizeHint().height();
        _actionBar->setGeometry(PvSpace::s4, height() - h - PvSpace::s6, width() - 2 * PvSpace::s4, h);
        _actionBar->show();
        _actionBar->raise();
    }
}

} // namespace pv::party
