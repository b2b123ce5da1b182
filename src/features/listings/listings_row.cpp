#include "features/listings/listings_row.h"

#include "core/i18n/pv_i18n.h"
#include "features/listings/listing_formats.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/fa_icons.h"
#include "ui/components/icon.h"
#include "ui/components/label.h"
#include "ui/components/paint_utils.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace pv::listings {

namespace {

class IconTile : public QWidget
{
public:
    IconTile(PvIconData icon, int size) : _icon(icon), _size(size) { setFixedSize(size, size); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &t = PvTheme::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(pvRoundedPath(QRectF(rect()), _size * 0.3), t.isDark ? pvAlpha(QColor(Qt::white), 0.06) : QColor::fromRgba(0xFFF3F4F6));
        const qreal glyph = _size * 0.4;
        pvPaintIcon(p, QRectF((_size - glyph) / 2, (_size - glyph) / 2, glyph, glyph), _icon, glyph, t.textMuted);
    }

private:
    PvIconData _icon;
    int _size;
};

PvLabel *figure(const QString &caption, const QString &value)
{
    auto *label = new PvLabel(caption + QLatin1Char('\n') + value, [](const PvTheme &t) { return PvText::sm(t.text, 600); }, 2);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setTextFormat(Qt::PlainText);
    label->setMinimumWidth(96);
    return label;
}

} // namespace

PvIconData listingIcon(const char *name) { return FaIcons::byName(QLatin1String(name)).value_or(FaIcons::kDefault); }

QWidget *listingIconTile(ListingType type, int size)
{
    const char *name = type == ListingType::intracom ? "earth-europe" : "file-lines";
    return new IconTile(FaIcons::byName(QLatin1String(name)).value_or(FaIcons::kDefault), size);
}

QWidget *listingGroupLabel(const QString &title, const QString &subtitle)
{
    auto *row = new QWidget;
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(4, 0, 4, 8);
    h->setSpacing(10);
    h->addWidget(new PvLabel(title, [](const PvTheme &t) { return PvText::sans(15, t.text, {700}); }), 0, Qt::AlignBottom);
    if (!subtitle.isEmpty())
        h->addWidget(new PvLabel(subtitle, [](const PvTheme &t) { return PvText::xs(t.textMuted); }), 0, Qt::AlignBottom);
    h->addStretch(1);
    return row;
}

ListingRow::ListingRow(const ListingSummary &summary, bool busy, std::function<void()> onTap, bool compact, QWidget *parent)
    : TapRow(std::move(onTap), parent)
{
    setAttribute(Qt::WA_Hover);
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(14, 12, 14, 12);
    h->setSpacing(PvSpace::s3);
    h->addWidget(listingIconTile(summary.type, 40));
    const bool generated = summary.id && summary.totalHt;
    if (compact) {
        auto *texts = new QVBoxLayout;
        texts->setSpacing(3);
        texts->addWidget(new PvLabel(listingTypeLabel(summary.type), [](const PvTheme &t) { return PvText::sm(t.text, 600); }));
        const QString line = generated ? listingClients(summary.customersCount.value_or(0)) + QStringLiteral(" · ")
                                             + listingMoney(summary.totalHt) + QLatin1Char(' ') + pv::tr(QStringLiteral("HT"))
                                       : pv::tr(QStringLiteral("Pas encore généré"));
        texts->addWidget(new PvLabel(line, [](const PvTheme &t) { return PvText::xs(t.textSecondary); }));
        auto *pills = new QHBoxLayout;
        pills->setSpacing(PvSpace::s2);
        if (busy)
            pills->addWidget(PvLabel::translated(QStringLiteral("Génération…"), [](const PvTheme &t) { return PvText::xs(t.textMuted, 600); }));
        else
            pills->addWidget(listingStatusPill(summary.status));
        if (summary.invalidVatCount.value_or(0) > 0) {
            const qint64 n = *summary.invalidVatCount;
            pills->addWidget(new ListingTonePill(n == 1 ? pv::tr(QStringLiteral("1 n° de TVA à vérifier"))
                                                        : pv::tr(QStringLiteral("{n} n° de TVA à vérifier"), {{QStringLiteral("n"), n}}),
                                                 tones::amber));
        }
        pills->addStretch(1);
        texts->addLayout(pills);
        h->addLayout(texts, 1);
        h->addWidget(new PvLabel(QStringLiteral("›"), [](const PvTheme &t) { return PvText::base(t.textFaint); }));
        return;
    }
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *first = new QHBoxLayout;
    first->setSpacing(PvSpace::s2);
    first->addWidget(new PvLabel(listingTypeLabel(summary.type), [](const PvTheme &t) { return PvText::sm(t.text, 600); }));
    if (summary.invalidVatCount.value_or(0) > 0) {
        const qint64 n = *summary.invalidVatCount;
        first->addWidget(new ListingTonePill(n == 1 ? pv::tr(QStringLiteral("1 n° de TVA à vérifier"))
                                                    : pv::tr(QStringLiteral("{n} n° de TVA à vérifier"), {{QStringLiteral("n"), n}}),
                                             tones::amber));
    }
    first->addStretch(1);
    texts->addLayout(first);
    texts->addWidget(new PvLabel(generated ? listingTypeHint(summary.type)
                                           : pv::tr(QStringLiteral("Pas encore généré : touchez pour le calculer à partir de vos factures.")),
                                 [](const PvTheme &t) { return PvText::xs(t.textMuted); }));
    h->addLayout(texts, 1);
    h->addWidget(figure(pv::tr(QStringLiteral("Clients")), summary.customersCount ? QString::number(*summary.customersCount) : QStringLiteral("–")));
    h->addWidget(figure(pv::tr(QStringLiteral("Total HT")), listingMoney(summary.totalHt)));
    h->addWidget(figure(pv::tr(QStringLiteral("TVA")), summary.type == ListingType::national ? listingMoney(summary.totalVat) : QString()));
    QString step;
    if (summary.filedAt)
        step = pv::tr(QStringLiteral("Déposé le {date}"), {{QStringLiteral("date"), listingDate(summary.filedAt)}});
    else if (summary.exportedAt)
        step = pv::tr(QStringLiteral("Exporté le {date}"), {{QStringLiteral("date"), listingDate(summary.exportedAt)}});
    else if (summary.generatedAt)
        step = pv::tr(QStringLiteral("Généré le {date}"), {{QStringLiteral("date"), listingDate(summary.generatedAt)}});
    auto *stepLabel = new PvLabel(step, [](const PvTheme &t) { return PvText::xs(t.textMuted); });
    stepLabel->setMinimumWidth(120);
    stepLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    h->addWidget(stepLabel);
    if (busy)
        h->addWidget(PvLabel::translated(QStringLiteral("Génération…"), [](const PvTheme &t) { return PvText::xs(t.textMuted, 600); }));
    else
        h->addWidget(listingStatusPill(summary.status));
    h->addWidget(new PvLabel(QStringLiteral("›"), [](const PvTheme &t) { return PvText::base(t.textFaint); }));
}

void ListingRow::paintEvent(QPaintEvent *)
{
    if (!tappable() || !underMouse())
        return;
    QPainter p(this);
    p.fillRect(rect(), PvTheme::of(this).hover);
}

} // namespace pv::listings
