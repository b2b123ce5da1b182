#include "features/listings/listing_actions.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "features/listings/listing_formats.h"
#include "features/listings/listings_row.h"
#include "features/listings/listings_api.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/button.h"
#include "ui/components/fa_icons.h"
#include "ui/components/label.h"
#include "ui/components/modal.h"
#include "ui/components/overlay_host.h"
#include "ui/components/text_field.h"
#include "ui/views/layout/flow_layout.h"
#include "ui/views/ops/ops_shared.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace pv::listings {

namespace {

// The picker of year and type; the button closes the modal with "year|type".
class GeneratePicker : public QWidget
{
public:
    GeneratePicker(bool nationalAllowed, const QList<int> &years, int currentYear)
        : _nationalAllowed(nationalAllowed), _years(years), _year(defaultGenerateYear(years, currentYear)),
          _type(nationalAllowed ? ListingType::national : ListingType::intracom)
    {
        new QVBoxLayout(this);
        layout()->setContentsMargins(0, 0, 0, 0);
        rebuild();
    }

private:
    void rebuild()
    {
        QLayout *layout = this->layout();
        while (QLayoutItem *item = layout->takeAt(0)) {
            if (item->widget())
                item->widget()->deleteLater();
            delete item;
        }
        auto *box = static_cast<QVBoxLayout *>(layout);
        box->setSpacing(PvSpace::s2);
        box->addWidget(PvLabel::translated(QStringLiteral("Année"), [](const PvTheme &t) { return PvText::sm(t.textSecondary, 600); }));
        auto *yearsRow = new QWidget;
        auto *flow = new PvFlowLayout(yearsRow, 8, 8);
        for (int year : _years) {
            auto *chip = new PvButton(QString::number(year), [this, year] {
                _year = year;
                QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection);
            }, PvButtonOptions{year == _year ? PvButtonVariant::primary : PvButtonVariant::outline, PvButtonSize::sm});
            flow->addWidget(chip);
        }
        box->addWidget(yearsRow);
        box->addWidget(PvLabel::translated(QStringLiteral("Type"), [](const PvTheme &t) { return PvText::sm(t.textSecondary, 600); }));
        QList<ListingType> types;
        if (_nationalAllowed)
            types.append(ListingType::national);
        types.append(ListingType::intracom);
        for (ListingType type : types) {
            PvButtonOptions look{type == _type ? PvButtonVariant::primary : PvButtonVariant::outline, PvButtonSize::sm};
            look.icon = listingIcon(type == ListingType::intracom ? "earth-europe" : "file-lines");
            look.fullWidth = true;
            box->addWidget(new PvButton(listingTypeLabel(type), [this, type] {
                _type = type;
                QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection);
            }, look));
        }
        auto *hint = new PvLabel(listingTypeHint(_type), [](const PvTheme &t) { return PvText::xs(t.textMuted); }, 2);
        box->addWidget(hint);
        PvButtonOptions go;
        go.icon = listingIcon("wand-magic-sparkles");
        go.fullWidth = true;
        auto *confirm = new PvButton(pv::tr(QStringLiteral("Générer le listing {year}"), {{QStringLiteral("year"), _year}}), [this] {
            PvOverlayEntry::popFrom(this, QString::number(_year) + QLatin1Char('|') + listingTypeWire(_type));
        }, go);
        confirm->setObjectName(QStringLiteral("listing-generate-confirm"));
        box->addWidget(confirm);
    }

    bool _nationalAllowed;
    QList<int> _years;
    int _year;
    ListingType _type;
};

class HistoryView : public QWidget
{
public:
    HistoryView(ListingsApi &api, qint64 id)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new PvLabel(QStringLiteral("…"), [](const PvTheme &t) { return PvText::sm(t.textMuted); }));
        detach(load(api, id), QStringLiteral("listing history"));
    }

private:
    QCoro::Task<void> load(ListingsApi &api, qint64 id)
    {
        QPointer<HistoryView> self(this);
        std::optional<QList<ListingExport>> exports;
        try {
            auto pending = api.history(id);
            exports = co_await std::move(pending);
        } catch (...) {
        }
        if (!self)
            co_return;
        QLayout *layout = this->layout();
        while (QLayoutItem *item = layout->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        const auto muted = [](const PvTheme &t) { return PvText::xs(t.textMuted); };
        if (!exports) {
            layout->addWidget(PvLabel::translated(QStringLiteral("Impossible de charger l'historique."), muted));
            co_return;
        }
        if (exports->isEmpty()) {
            layout->addWidget(PvLabel::translated(QStringLiteral("Aucun export"), [](const PvTheme &t) { return PvText::sm(t.text, 600); }));
            layout->addWidget(PvLabel::translated(QStringLiteral("Les exports XML et PDF de ce listing apparaîtront ici."), muted));
            co_return;
        }
        for (const ListingExport &row : *exports) {
            auto *line = new QWidget;
            auto *h = new QHBoxLayout(line);
            h->setContentsMargins(0, PvSpace::s1, 0, PvSpace::s1);
            auto *texts = new QVBoxLayout;
            texts->addWidget(new PvLabel(exportFormatLabel(row.format), [](const PvTheme &t) { return PvText::sm(t.text, 600); }));
            QStringList parts{row.filename};
            if (row.createdAt)
                parts.append(opsDateSlash(row.createdAt->toLocalTime().date()) + QLatin1Char(' ') + opsTime(row.createdAt->toLocalTime()));
            if (row.userName && !row.userName->isEmpty())
                parts.append(*row.userName);
            auto *meta = new PvLabel(parts.join(QStringLiteral(" · ")), muted, 2);
            meta->setTextFormat(Qt::PlainText);
            texts->addWidget(meta);
            h->addLayout(texts, 1);
            auto *figures = new QVBoxLayout;
            auto *amount = new PvLabel(opsMoney(row.totalHt), [](const PvTheme &t) { return PvText::sm(t.text, 600); });
            amount->setAlignment(Qt::AlignRight);
            figures->addWidget(amount);
            auto *clients = new PvLabel(listingClients(row.customersCount), muted);
            clients->setAlignment(Qt::AlignRight);
            figures->addWidget(clients);
            h->addLayout(figures);
            layout->addWidget(line);
        }
    }
};

} // namespace

int defaultGenerateYear(const QList<int> &years, int currentYear)
{
    if (years.contains(currentYear - 1))
        return currentYear - 1;
    return years.isEmpty() ? currentYear : years.first();
}

QCoro::Task<std::optional<std::pair<int, ListingType>>> showListingGenerateModal(QWidget *context, bool nationalAllowed,
                                                                                  QList<int> years, int currentYear)
{
    PvModalOptions modal;
    modal.title = PV_TR_NOOP(QStringLiteral("Générer un listing"));
    modal.subtitle = PV_TR_NOOP(QStringLiteral("Calculé à partir de vos factures, reçus et notes de crédit de l'année."));
    modal.icon = listingIcon("list-check");
    modal.size = PvModalSize::sm;
    auto waiting = showPvModal(context, new GeneratePicker(nationalAllowed, years, currentYear), modal);
    const std::optional<QVariant> result = co_await std::move(waiting);
    if (!result)
        co_return std::nullopt;
    const QStringList parts = result->toString().split(QLatin1Char('|'));
    if (parts.size() != 2)
        co_return std::nullopt;
    co_return std::make_pair(parts[0].toInt(), listingTypeOf(parts[1]));
}

QCoro::Task<void> showListingHistory(QWidget *context, ListingsApi &api, ListingSummary summary)
{
    if (!summary.id)
        co_return;
    PvModalOptions modal;
    modal.title = PV_TR_NOOP(QStringLiteral("Historique des exports"));
    modal.subtitle = listingTypeLabel(summary.type) + QLatin1Char(' ') + QString::number(summary.year);
    modal.icon = listingIcon("clock-rotate-left");
    modal.size = PvModalSize::md;
    auto waiting = showPvModal(context, new HistoryView(api, *summary.id), modal);
    co_await std::move(waiting);
}

QCoro::Task<std::optional<QString>> askFilingReference(QWidget *context)
{
    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(20);
    PvTextFieldOptions field;
    field.label = PV_TR_NOOP(QStringLiteral("Référence du dépôt (facultatif)"));
    field.hint = PV_TR_NOOP(QStringLiteral("Numéro d'accusé de réception Intervat"));
    auto *reference = new PvTextField(field);
    layout->addWidget(reference);
    PvButtonOptions look;
    look.icon = listingIcon("check");
    look.fullWidth = true;
    layout->addWidget(new PvButton(PV_TR_NOOP(QStringLiteral("Marquer comme déposé")), [body, reference] {
        PvOverlayEntry::popFrom(body, reference->text());
    }, look));
    PvModalOptions modal;
    modal.title = PV_TR_NOOP(QStringLiteral("Marquer comme déposé"));
    modal.subtitle = PV_TR_NOOP(QStringLiteral("Vous avez déposé ce listing sur Intervat ? Gardez-en la trace ici."));
    modal.icon = listingIcon("circle-check");
    modal.size = PvModalSize::sm;
    auto waiting = showPvModal(context, body, modal);
    const std::optional<QVariant> result = co_await std::move(waiting);
    if (!result)
        co_return std::nullopt;
    co_return result->toString();
}

QCoro::Task<void> previewListingPdf(QWidget *context, ListingsApi &api, ListingSummary summary)
{
    if (!summary.id)
        co_return;
    QPointer<QWidget> screen(context);
    try {
        auto pending = api.pdf(*summary.id);
        const std::pair<QString, QString> pdf = co_await std::move(pending);
        if (!screen)
            co_return;
        co_await opsOpenUrl(pdf.first);
    } catch (...) {
        if (screen)
            opsReportError(screen, std::current_exception());
    }
}

} // namespace pv::listings
