#include "ui/views/table/column_options.h"

#include "core/i18n/pv_i18n.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/button.h"
#include "ui/components/label.h"
#include "ui/components/modal.h"
#include "ui/components/overlay_host.h"
#include "ui/components/toggles.h"
#include "ui/views/layout/view_parts.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

namespace pv {

namespace {

constexpr int kRowHeight = 44;

// A row of the list: drag handle, checkbox (or the locked main column), up, down.
class ColumnOptionRow : public QWidget
{
public:
    ColumnOptionRow(bool last, QWidget *parent) : QWidget(parent), _last(last) { setFixedHeight(kRowHeight); }
    bool dragged = false;

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &t = PvTheme::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (dragged) {
            QPainterPath path;
            path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
            p.fillPath(path, t.surface);
            p.setPen(QPen(pvAlphaOf(t.accent, 0.5), 1));
            p.drawPath(path);
        } else if (!_last) {
            p.fillRect(QRectF(0, height() - 1, width(), 1), t.divider);
        }
    }

private:
    static QColor pvAlphaOf(QColor c, qreal a)
    {
        c.setAlphaF(a);
        return c;
    }
    bool _last;
};

} // namespace

QList<PvColumnOption> pvColumnOptions(const QList<PvColumn> &columns)
{
    QList<PvColumnOption> out;
    for (const PvColumn &c : columns)
        out << PvColumnOption{c.presetId(), c.label, c.hideable, c.visibleByDefault};
    return out;
}

QString pvColumnOptionLabel(const PvColumnOption &option)
{
    return option.label.trimmed().isEmpty() ? pv::tr(QStringLiteral("Statut")) : pv::tr(option.label);
}

qreal pvColumnOptionsListHeight(int count, qreal windowHeight)
{
    const qreal cap = std::clamp<qreal>(windowHeight * 0.9 - 220, 160, 560);
    return std::clamp<qreal>(count * kRowHeight, kRowHeight, cap);
}

PvColumnOptionsBody::PvColumnOptionsBody(const std::vector<std::pair<PvColumnOption, bool>> &ordered, QWidget *parent)
    : QWidget(parent)
{
    for (const auto &[option, visible] : ordered) {
        _items << option;
        _visible.insert(option.id, visible);
    }
    auto *lay = pvColumnLayout(this);
    _count = new PvLabel(QString(), [](const PvTheme &t) { return PvText::xs(t.textMuted); });
    lay->addWidget(_count);
    lay->addSpacing(PvSpace::s1_5);

    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _listContent = new QWidget;
    _listContent->setAutoFillBackground(false);
    pvColumnLayout(_listContent);
    scroll->setWidget(_listContent);
    scroll->viewport()->setAutoFillBackground(false);
    _list = scroll;
    lay->addWidget(scroll);

    lay->addSpacing(PvSpace::s3);
    auto *divider = new QWidget(this);
    divider->setFixedHeight(1);
    divider->setAttribute(Qt::WA_StyledBackground, false);
    divider->installEventFilter(this);
    divider->setObjectName(QStringLiteral("divider"));
    lay->addWidget(divider);
    lay->addSpacing(PvSpace::s3);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(PvSpace::s2);
    PvButtonOptions ghost;
    ghost.variant = PvButtonVariant::ghost;
    ghost.size = PvButtonSize::sm;
    ghost.icon = PvIconData{0xF053}; // restart_alt
    buttons->addWidget(new PvButton(PV_TR_NOOP(QStringLiteral("Réinitialiser")), [this] {
        if (onAnswer)
            onAnswer(PvColumnOptionsResult{true, std::nullopt});
    }, ghost));
    buttons->addStretch();
    PvButtonOptions secondary;
    secondary.variant = PvButtonVariant::secondary;
    secondary.size = PvButtonSize::sm;
    buttons->addWidget(new PvButton(PV_TR_NOOP(QStringLiteral("Annuler")), [this] {
        if (onAnswer)
            onAnswer(std::nullopt);
    }, secondary));
    PvButtonOptions primary;
    primary.size = PvButtonSize::sm;
    buttons->addWidget(new PvButton(PV_TR_NOOP(QStringLiteral("Enregistrer")), [this] {
        if (onAnswer)
            onAnswer(PvColumnOptionsResult{false, preset()});
    }, primary));
    lay->addLayout(buttons);
    rebuildRows();
}

void PvColumnOptionsBody::setVisible(const QString &id, bool visible)
{
    _visible.insert(id, visible);
    _count->setText(countText());
}

void PvColumnOptionsBody::move(int from, int to)
{
    if (from < 0 || from >= _items.size() || to < 0 || to >= _items.size() || from == to)
        return;
    _items.move(from, to);
    if (_dragging == from)
        _dragging = to;
    rebuildRows();
}

QString PvColumnOptionsBody::countText() const
{
    int shown = 0;
    for (const auto &o : _items)
        if (!o.hideable || _visible.value(o.id, false))
            ++shown;
    return pv::tr(QStringLiteral("{n} colonnes affichées sur {total}"), {{"n", shown}, {"total", int(_items.size())}});
}

PvColumnPreset PvColumnOptionsBody::preset() const
{
    PvColumnPreset out;
    for (const auto &o : _items)
        out.columns << PvColumnPrefItem{o.id, !o.hideable || _visible.value(o.id, false)};
    return out;
}

void PvColumnOptionsBody::rebuildRows()
{
    auto *lay = static_cast<QVBoxLayout *>(_listContent->layout());
    for (QWidget *w : _rowWidgets)
        w->deleteLater();
    for (QWidget *w : _rowWidgets)
        w->hide();
    _rowWidgets.clear();
    while (lay->count() > 0)
        delete lay->takeAt(0);
    for (int i = 0; i < _items.size(); ++i) {
        const PvColumnOption &o = _items.at(i);
        auto *row = new ColumnOptionRow(i == _items.size() - 1, _listContent);
        row->dragged = i == _dragging;
        row->setObjectName(o.id);
        auto *h = new QHBoxLayout(row);
        h->setContentsMargins(QMargins());
        h->setSpacing(PvSpace::none);
        auto *handle = new PvIcon(PvIconData{0xE945}, 18); // drag_indicator
        handle->setFixedSize(28, kRowHeight);
        handle->setCursor(Qt::OpenHandCursor);
        handle->setProperty("pvRow", i);
        handle->setObjectName(QStringLiteral("handle"));
        handle->installEventFilter(this);
        handle->setColor(PvTheme::of(this).textFaint);
        h->addWidget(handle);
        h->addSpacing(PvSpace::s1);
        const QString label = pvColumnOptionLabel(o);
        PvCheckboxOptions co;
        co.label = label;
        if (o.hideable) {
            const QString id = o.id;
            auto *box = new PvCheckbox(_visible.value(o.id, false), [this, id](std::optional<bool> v) {
                setVisible(id, v.value_or(false));
                rebuildRows();
            }, co);
            box->setObjectName(QStringLiteral("check"));
            h->addWidget(box);
        } else {
            auto *box = new PvCheckbox(true, nullptr, co);
            box->setObjectName(QStringLiteral("check"));
            const QString tip = pv::tr(QStringLiteral("Colonne principale : toujours affichée"));
            box->setToolTip(tip);
            h->addWidget(box);
            h->addSpacing(PvSpace::s1_5);
            auto *lock = new PvIcon(PvIconData{0xE897}, 13, PvTheme::of(this).textFaint); // lock
            lock->setToolTip(tip);
            h->addWidget(lock);
        }
        h->addStretch();
        PvIconButtonOptions up;
        up.size = 30;
        up.iconSize = 18;
        up.tooltip = PV_TR_NOOP(QStringLiteral("Monter"));
        up.color = PvTheme::of(this).textMuted;
        auto *upButton = new PvIconButton(PvIconData{0xE5D8}, i > 0 ? std::function<void()>([this, i] { move(i, i - 1); })
                                                                     : std::function<void()>(),
                                          up);
        upButton->setObjectName(QStringLiteral("up"));
        h->addWidget(upButton);
        PvIconButtonOptions down = up;
        down.tooltip = PV_TR_NOOP(QStringLiteral("Descendre"));
        auto *downButton = new PvIconButton(
            PvIconData{0xE5DB},
            i < _items.size() - 1 ? std::function<void()>([this, i] { move(i, i + 1); }) : std::function<void()>(), down);
        downButton->setObjectName(QStringLiteral("down"));
        h->addWidget(downButton);
        lay->addWidget(row);
        _rowWidgets << row;
    }
    lay->addStretch();
    const qreal windowHeight = window() && window() != this ? window()->height() : 900;
    _list->setFixedHeight(int(pvColumnOptionsListHeight(int(_items.size()), windowHeight)));
    _count->setText(countText());
}

bool PvColumnOptionsBody::eventFilter(QObject *watched, QEvent *event)
{
    if (watched->objectName() == QLatin1String("divider") && event->type() == QEvent::Paint) {
        auto *w = static_cast<QWidget *>(watched);
        QPainter p(w);
        p.fillRect(w->rect(), PvTheme::of(this).divider);
        return true;
    }
    if (watched->objectName() != QLatin1String("handle"))
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        // The body follows the drag itself: the rows are rebuilt under it.
        _dragging = watched->property("pvRow").toInt();
        grabMouse(Qt::ClosedHandCursor);
        rebuildRows();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void PvColumnOptionsBody::mouseMoveEvent(QMouseEvent *event)
{
    if (_dragging < 0)
        return;
    const QPoint inList = _listContent->mapFromGlobal(event->globalPosition().toPoint());
    const int target = std::clamp(inList.y() / kRowHeight, 0, int(_items.size()) - 1);
    if (target != _dragging)
        move(_dragging, target);
}

void PvColumnOptionsBody::mouseReleaseEvent(QMouseEvent *)
{
    if (_dragging < 0)
        return;
    _dragging = -1;
    releaseMouse();
    rebuildRows();
}

QCoro::Task<std::optional<PvColumnOptionsResult>> showPvColumnOptions(QWidget *context, QList<PvColumnOption> options,
                                                                      std::optional<PvColumnPreset> preset)
{
    const auto ordered = pvOrderColumns(
        options, preset, [](const PvColumnOption &o) { return o.id; }, [](const PvColumnOption &o) { return o.hideable; },
        [](const PvColumnOption &o) { return o.visibleByDefault; });
    auto *body = new PvColumnOptionsBody(ordered);
    QPointer<PvColumnOptionsBody> guard(body);
    body->onAnswer = [guard](std::optional<PvColumnOptionsResult> result) {
        if (!guard)
            return;
        PvOverlayEntry::popFrom(guard, result ? std::optional<QVariant>(QVariant::fromValue(*result))
                                              : std::optional<QVariant>(QVariant()));
    };
    PvModalOptions o;
    o.title = PV_TR_NOOP(QStringLiteral("Colonnes du tableau"));
    o.subtitle = PV_TR_NOOP(QStringLiteral("Choisissez les colonnes affichées et leur ordre."));
    o.icon = PvIconData{0xE8EC}; // view_column
    o.size = PvModalSize::sm;
    o.scrollable = false;
    o.forceDialog = true;
    o.padding = QMargins(PvSpace::s5, PvSpace::s3, PvSpace::s5, PvSpace::s3);
    auto modal = showPvModal(context, body, o);
    const std::optional<QVariant> answer = co_await std::move(modal);
    if (!answer || !answer->canConvert<PvColumnOptionsResult>())
        co_return std::nullopt;
    co_return answer->value<PvColumnOptionsResult>();
}

} // namespace pv
