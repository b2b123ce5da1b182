#include "features/documents/lists/documents_phone_chrome.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "features/documents/document_type_meta.h"
#include "features/documents/lists/documents_list_state.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/fa_icons.h"
#include "ui/views/phone/mobile_bars.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>

namespace pv::documents {

namespace {

constexpr int kMaxSelectAll = 50;

// One type pill: the current type filled, the others a faint tint.
class TypePill : public QWidget
{
public:
    TypePill(const QString &label, bool current, std::function<void()> onTap, QWidget *parent = nullptr)
        : QWidget(parent), _label(label), _current(current), _onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("typePill"));
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(label);
        const QFontMetricsF fm(PvText::sans(14, {}, {.weight = 600}).font());
        setFixedSize(int(std::ceil(fm.horizontalAdvance(label))) + 32, 36);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &t = PvTheme::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor fill;
        if (_current)
            fill = QColor::fromRgba(t.isDark ? 0xFF818CF8 : 0xFF5902A9);
        else
            fill = t.isDark ? QColor(255, 255, 255, 20) : QColor(0, 0, 0, 13);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 18, 18);
        p.fillPath(path, fill);
        p.setFont(PvText::sans(14, {}, {.weight = 600}).font());
        p.setPen(_current ? QColor(Qt::white) : t.text);
        p.drawText(rect(), Qt::AlignCenter, _label);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (!_current && _onTap && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            _onTap();
    }

private:
    QString _label;
    bool _current;
    std::function<void()> _onTap;
};

} // namespace

bool documentsCanSelectMore(const DocumentsListState &state)
{
    const qsizetype shown = state._pageRows().size();
    return state._selected.size() < shown && state._selected.size() < kMaxSelectAll;
}

QList<PvSelectionAction> documentsSelectionActions(DocumentsListState &state, bool offline)
{
    QPointer<DocumentsListState> s(&state);
    const QString hint = pv::tr(QStringLiteral("Indisponible hors ligne"));
    const auto run = [s](QCoro::Task<void> (DocumentsListState::*action)()) -> std::function<void()> {
        return [s, action] {
            if (s)
                detach(((*s).*action)(), QStringLiteral("documents phone action"));
        };
    };
    const auto online = [offline](std::function<void()> f) { return offline ? std::function<void()>() : f; };
    const auto fa = [](const char *name) {
        return FaIcons::byName(QString::fromLatin1(name)).value_or(FaIcons::kDefault);
    };
    QList<PvSelectionAction> out;
    out << PvSelectionAction{QStringLiteral("print"), fa("print"), pv::tr(QStringLiteral("Imprimer")),
                             online(run(&DocumentsListState::_bulkPrint)), false, hint};
    out << PvSelectionAction{QStringLiteral("export"), fa("file-export"), pv::tr(QStringLiteral("Exporter")),
                             run(&DocumentsListState::_bulkExportMenu), false, hint};
    if (state.type().id() != 7)
        out << PvSelectionAction{QStringLiteral("email"), fa("envelope"), pv::tr(QStringLiteral("E-mail")),
                                 online(run(&DocumentsListState::_bulkSendEmail)), false, hint};
    if (state._canBulkPay())
        out << PvSelectionAction{QStringLiteral("paid"), fa("circle-check"), pv::tr(QStringLiteral("Payé")),
                                 online(run(&DocumentsListState::_bulkMarkPaid)), false, hint};
    out << PvSelectionAction{QStringLiteral("download"), fa("download"), pv::tr(QStringLiteral("Télécharger")),
                             offline && state._trash ? std::function<void()>() : run(&DocumentsListState::_bulkDownload),
                             false, hint};
    out << PvSelectionAction{QStringLiteral("delete"), fa("trash-can"), pv::tr(QStringLiteral("Supprimer")),
                             online(run(&DocumentsListState::_bulkDelete)), true, hint};
    return out;
}

QWidget *documentsPhoneHeader(DocumentsListState &state, std::function<void(QString)> go, std::function<void()> openFilters)
{
    const DocumentTypeMeta &type = state.type();
    PvMobileListHeaderOptions o;
    o.title = type.title();
    const std::optional<int> count =
        !state._trash && state._filters.activeCount() > 0 ? std::optional<int>(state._filters.activeCount()) : std::nullopt;
    auto *filters = new PvMobileBarButton(FaIcons::byName(QStringLiteral("sliders")).value_or(FaIcons::kDefault),
                                          std::move(openFilters), PV_TR_NOOP(QStringLiteral("Filtres")), count, 20);
    filters->setObjectName(QStringLiteral("phoneFilters"));
    o.actions << filters;
    if (type.canCreate()) {
        const QString path = type.createPath();
        auto *create = new PvMobileBarButton(PvIconData{0xE145}, [go, path] {
            if (go)
                go(path);
        }, PV_TR_NOOP(QStringLiteral("Créer")), std::nullopt, 24);
        create->setObjectName(QStringLiteral("phoneCreate"));
        o.actions << create;
    }
    return new PvMobileListHeader(o);
}

DocumentsTypeBar::DocumentsTypeBar(const DocumentTypeMeta &current, std::function<void(QString)> go, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("documentsTypeBar"));
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    auto *strip = new QWidget;
    strip->setAutoFillBackground(false);
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 2, 0, 2);
    row->setSpacing(8);
    for (const DocumentTypeMeta *type : DocumentTypeMeta::all()) {
        const QString path = type->listPath();
        auto *pill = new TypePill(type->title(), *type == current, [go, path] {
            if (go)
                go(path);
        });
        pill->setProperty("slug", type->slug());
        row->addWidget(pill);
    }
    row->addStretch(1);
    scroll->setWidget(strip);
    scroll->setFixedHeight(40);
    outer->addWidget(scroll);
    setFixedHeight(40);
}

QStringList DocumentsTypeBar::slugs() const
{
    QStringList out;
    for (const QWidget *pill : findChildren<QWidget *>(QStringLiteral("typePill")))
        out << pill->property("slug").toString();
    return out;
}

} // namespace pv::documents
