#include "features/customer_groups/member_search_modal.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "features/customer_groups/customer_group_icons.h"
#include "features/customer_groups/customer_group_style.h"
#include "features/customer_groups/member_search_controller.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/avatar.h"
#include "ui/components/button.h"
#include "ui/components/fa_icons.h"
#include "ui/components/label.h"
#include "ui/components/loaders.h"
#include "ui/components/modal.h"
#include "ui/views/bars/search_bars.h"
#include "ui/views/layout/hairline.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pv::customer_groups {

namespace {

// The pill of the group a customer is in now: a dot and the group's name in
// its colour on the colour at 10 %.
class OtherGroupChip : public QWidget
{
public:
    OtherGroupChip(const QString &name, const QColor &color)
        : _name(name)
        , _color(color)
    {
        setToolTip(pv::tr("Actuellement dans ce groupe : il en sera retiré"));
        setFixedSize(sizeHint());
    }
    QSize sizeHint() const override
    {
        const QFontMetrics metrics(PvText::xs({}, 500).font());
        return QSize(metrics.horizontalAdvance(_name) + 26, 20);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor fill = _color;
        fill.setAlphaF(0.10);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        p.setBrush(_color);
        p.drawEllipse(QRectF(8, height() / 2.0 - 3, 6, 6));
        p.setPen(_color);
        p.setFont(PvText::xs({}, 500).font());
        p.drawText(QRectF(18, 0, width() - 22, height()), Qt::AlignLeft | Qt::AlignVCenter, _name);
    }

private:
    QString _name;
    QColor _color;
};

} // namespace

MemberSearchPanel::MemberSearchPanel(CustomerGroupsRepository &repo, QString token,
                                     std::function<void(std::optional<qint64>)> onAdded, QWidget *parent)
    : QWidget(parent)
    , _controller(new MemberSearchController(repo, this, std::move(token), std::move(onAdded)))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    PvSearchBarOptions options;
    options.hint = PV_TR_NOOP(QStringLiteral("Rechercher par nom, email, société…"));
    options.debounce = std::chrono::milliseconds(0);
    options.height = 46;
    options.autofocus = true;
    options.onInput = [this](const QString &text) { _controller->onChanged(text); };
    _bar = new PvSearchBar(options);
    column->addWidget(_bar);
    _box = new QWidget;
    _boxLayout = new QVBoxLayout(_box);
    _boxLayout->setContentsMargins(0, 0, 0, 0);
    _box->setMinimumHeight(200);
    column->addWidget(_box, 1);
    connect(_controller, &MemberSearchController::changed, this, &MemberSearchPanel::refresh);
    refresh();
}

void MemberSearchPanel::showEvent(QShowEvent *)
{
    const QWidget *top = window();
    _box->setMaximumHeight(std::max(top ? top->height() / 2 : 0, 200));
}

QWidget *MemberSearchPanel::addButtonOf(qint64 id) const
{
    const int index = int(_ids.indexOf(id));
    return index < 0 ? nullptr : _addButtons.value(index);
}

QWidget *MemberSearchPanel::hint(const QString &text, bool withIcon)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(8);
    column->addStretch(1);
    if (withIcon)
        column->addWidget(new PvIcon(groupGlyph("magnifying-glass"), 22, PvTheme::of(this).textFaint), 0, Qt::AlignCenter);
    auto *label = PvLabel::translated(text, [](const PvTheme &t) { return PvText::sm(t.textMuted); });
    label->setAlignment(Qt::AlignCenter);
    column->addWidget(label);
    column->addStretch(1);
    return box;
}

void MemberSearchPanel::refresh()
{
    QLayoutItem *old = nullptr;
    while ((old = _boxLayout->takeAt(0))) {
        if (old->widget())
            old->widget()->deleteLater();
        delete old;
    }
    _ids.clear();
    _addButtons.clear();
    const auto &results = _controller->results();
    if (_controller->query().size() < 2) {
        _shown = QStringLiteral("hint");
        _boxLayout->addWidget(hint(PV_TR_NOOP(QStringLiteral("Tapez au moins 2 caractères…")), true));
        return;
    }
    if (_controller->loading() && !results) {
        _shown = QStringLiteral("loading");
        _boxLayout->addWidget(new PvSpinner(20), 1, Qt::AlignCenter);
        return;
    }
    if (!results || results->isEmpty()) {
        _shown = QStringLiteral("empty");
        _boxLayout->addWidget(hint(PV_TR_NOOP(QStringLiteral("Aucun client trouvé")), false));
        return;
    }
    _shown = QStringLiteral("results");
    auto *list = new QWidget;
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    for (int i = 0; i < results->size(); ++i) {
        if (i > 0)
            rows->addWidget(new PvHairline);
        _ids.append((*results)[i].id);
        rows->addWidget(resultRow(i));
    }
    rows->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(list);
    _boxLayout->addWidget(scroll);
}

QWidget *MemberSearchPanel::resultRow(int index)
{
    const CustomerGroupMember member = _controller->results()->value(index);
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(4, 10, 4, 10);
    line->setSpacing(12);
    const QString name = member.name.trimmed().isEmpty() ? QStringLiteral("C") : member.name.trimmed();
    line->addWidget(new PvEntityAvatar(name, 32));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *top = new QHBoxLayout;
    top->setSpacing(8);
    top->addWidget(new PvLabel(member.name, [](const PvTheme &t) { return PvText::sm(t.text, 500); }), 0);
    if (member.otherGroupName)
        top->addWidget(new OtherGroupChip(*member.otherGroupName, customerGroupColor(member.otherGroupColor)));
    top->addStretch(1);
    texts->addLayout(top);
    const QString meta = customerGroupMemberMeta(member, false);
    if (!meta.isEmpty())
        texts->addWidget(new PvLabel(meta, [](const PvTheme &t) { return PvText::xxs(t.textMuted); }));
    line->addLayout(texts, 1);
    PvButtonOptions addOptions;
    addOptions.variant = PvButtonVariant::secondary;
    addOptions.size = PvButtonSize::sm;
    addOptions.icon = groupGlyph("plus");
    addOptions.loading = _controller->isAdding(member.id);
    QPointer<MemberSearchController> controller(_controller);
    auto *add = new PvButton(PV_TR_NOOP(QStringLiteral("Ajouter")), [controller, member] {
        if (controller)
            detach(controller->add(member), QStringLiteral("customer group member addition"));
    }, addOptions);
    add->setEnabled(!_controller->isAdding(member.id));
    line->addWidget(add);
    _addButtons.append(add);
    return row;
}

namespace {

PvModalOptions memberModalOptions()
{
    PvModalOptions options;
    options.title = PV_TR_NOOP(QStringLiteral("Ajouter un client"));
    options.icon = groupGlyph("user-plus");
    options.size = PvModalSize::md;
    options.scrollable = false;
    return options;
}

} // namespace

QCoro::Task<void> showCustomerGroupMemberModal(QWidget *context, std::function<void(std::optional<qint64>)> onAdded,
                                               CustomerGroupsRepository &repo, QString token)
{
    QWidget *panel = new MemberSearchPanel(repo, std::move(token), std::move(onAdded));
    co_await showPvModal(context, panel, memberModalOptions());
}

} // namespace pv::customer_groups
