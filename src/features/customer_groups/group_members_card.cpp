#include "features/customer_groups/group_members_card.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "features/customer_groups/customer_group_icons.h"
#include "features/customer_groups/customer_group_form_controller.h"
#include "features/customer_groups/customer_group_style.h"
#include "features/customer_groups/member_search_modal.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/avatar.h"
#include "ui/components/button.h"
#include "ui/components/fa_icons.h"
#include "ui/components/label.h"
#include "ui/components/loaders.h"
#include "ui/views/bars/search_bars.h"
#include "ui/views/cards/card.h"
#include "ui/views/layout/hairline.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pv::customer_groups {

GroupMembersCard::GroupMembersCard(CustomerGroupFormController *controller, CustomerGroupsRepository &repo,
                                   QWidget *parent)
    : QWidget(parent)
    , _controller(controller)
    , _repo(repo)
{
    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(16, 12, 16, 12);
    header->setSpacing(8);
    header->addWidget(new PvIcon(groupGlyph("people-group"), 14, PvTheme::of(this).accent));
    header->addWidget(PvLabel::translated(PV_TR_NOOP(QStringLiteral("Membres du groupe")),
                                          [](const PvTheme &t) { return PvText::sm(t.text, 600); }));
    _count = new PvLabel(QString(), [](const PvTheme &t) { return PvText::xs(t.textMuted); });
    header->addWidget(_count);
    header->addStretch(1);
    PvSearchBarOptions filterOptions;
    filterOptions.hint = PV_TR_NOOP(QStringLiteral("Filtrer…"));
    filterOptions.debounce = std::chrono::milliseconds(0);
    filterOptions.height = 36;
    filterOptions.onInput = [this](const QString &text) { _controller->setMemberFilter(text); };
    _filter = new PvSearchBar(filterOptions);
    _filter->setFixedWidth(160);
    _filter->setToolTip(pv::tr("Filtrer les membres affichés"));
    header->addWidget(_filter);
    PvButtonOptions addOptions;
    addOptions.size = PvButtonSize::sm;
    addOptions.icon = groupGlyph("plus");
    addOptions.tooltip = PV_TR_NOOP(QStringLiteral("Rattacher un client à ce groupe"));
    header->addWidget(new PvButton(PV_TR_NOOP(QStringLiteral("Ajouter un client")), [this] { openMemberSearch(); },
                                   addOptions));
    column->addLayout(header);
    column->addWidget(new PvHairline);
    auto *bodyBox = new QWidget;
    _body = new QVBoxLayout(bodyBox);
    _body->setContentsMargins(8, 8, 8, 8);
    _body->setSpacing(0);
    column->addWidget(bodyBox);
    column->addStretch(1);

    PvCardOptions card;
    card.padding = QMargins();
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new PvCard(inner, card));
    connect(_controller, &CustomerGroupFormController::membersChanged, this, &GroupMembersCard::refresh);
    refresh();
}

QWidget *GroupMembersCard::removeButtonOf(qint64 id) const
{
    const int index = int(_shownIds.indexOf(id));
    return index < 0 ? nullptr : _removeButtons.value(index);
}

void GroupMembersCard::openMemberSearch()
{
    QPointer<CustomerGroupFormController> controller(_controller);
    detach(showCustomerGroupMemberModal(this,
                                        [controller](std::optional<qint64> count) {
                                            if (controller)
                                                controller->memberAdded(count);
                                        },
                                        _repo, _controller->token()),
           QStringLiteral("customer group member search"));
}

void GroupMembersCard::refresh()
{
    _count->setText(QStringLiteral("(%1)").arg(_controller->memberCount()));
    _filter->setVisible(_controller->memberCount() > 4);
    QLayoutItem *old = nullptr;
    while ((old = _body->takeAt(0))) {
        if (old->widget())
            old->widget()->deleteLater();
        delete old;
    }
    _shownIds.clear();
    _removeButtons.clear();
    const auto &members = _controller->members();
    if (_controller->loadingMembers() && (!members || members->isEmpty())) {
        _body->addWidget(new PvSpinner(20), 0, Qt::AlignCenter);
        return;
    }
    if (!members || members->isEmpty()) {
        auto *empty = new QWidget;
        auto *column = new QVBoxLayout(empty);
        column->setContentsMargins(0, 24, 0, 24);
        column->setSpacing(8);
        column->addWidget(new PvIcon(groupGlyph("user-group"), 26, PvTheme::of(this).textFaint), 0, Qt::AlignCenter);
        auto *text = PvLabel::translated(PV_TR_NOOP(QStringLiteral("Aucun membre dans ce groupe")),
                                         [](const PvTheme &t) { return PvText::sm(t.textMuted); });
        text->setAlignment(Qt::AlignCenter);
        column->addWidget(text);
        _body->addWidget(empty);
        return;
    }
    const QList<CustomerGroupMember> shown = _controller->shownMembers();
    auto *list = new QWidget;
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    for (int i = 0; i < shown.size(); ++i) {
        if (i > 0)
            rows->addWidget(new PvHairline);
        _shownIds.append(shown[i].id);
        rows->addWidget(memberRow(i));
    }
    rows->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(list);
    const QWidget *top = window();
    const int limit = std::max(top ? int(top->height() * 0.6) : 0, 240);
    scroll->setMaximumHeight(limit);
    scroll->setMinimumHeight(std::min(limit, int(list->sizeHint().height())));
    _body->addWidget(scroll);
}

QWidget *GroupMembersCard::memberRow(int index)
{
    const CustomerGroupMember member = _controller->shownMembers().value(index);
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(8, 8, 8, 8);
    line->setSpacing(12);
    const QString name = member.name.trimmed().isEmpty() ? QStringLiteral("C") : member.name.trimmed();
    line->addWidget(new PvEntityAvatar(name, 32));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new PvLabel(member.name, [](const PvTheme &t) { return PvText::sm(t.text, 500); }));
    const QString meta = customerGroupMemberMeta(member, true);
    if (!meta.isEmpty())
        texts->addWidget(new PvLabel(meta, [](const PvTheme &t) { return PvText::xs(t.textMuted); }));
    line->addLayout(texts, 1);
    PvIconButtonOptions removeOptions;
    removeOptions.size = 28;
    removeOptions.iconSize = 12;
    removeOptions.tooltip = PV_TR_NOOP(QStringLiteral("Retirer du groupe"));
    removeOptions.hoverColor = GroupStyle::red();
    QPointer<CustomerGroupFormController> controller(_controller);
    const qint64 id = member.id;
    auto *remove = new PvIconButton(groupGlyph("xmark"), [controller, id] {
        if (controller)
            detach(controller->removeMember(id), QStringLiteral("customer group member removal"));
    }, removeOptions);
    line->addWidget(remove);
    _removeButtons.append(remove);
    if (_controller->isRemoving(id)) {
        remove->setEnabled(false);
        auto *fade = new QGraphicsOpacityEffect(row);
        fade->setOpacity(0.4);
        row->setGraphicsEffect(fade);
    }
    return row;
}

} // namespace pv::customer_groups
