#include "features/listings/listing_formats.h"

#include "core/i18n/pv_i18n.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/paint_utils.h"
#include "ui/components/toast.h"
#include "ui/files/save_files.h"
#include "ui/views/ops/ops_shared.h"

#include <QPainter>
#include <QPointer>
#include <QRegularExpression>

namespace pv::listings {

QString listingDeadline(int year)
{
    return pv::tr(QStringLiteral("À déposer avant le 31/03/{year}"), {{QStringLiteral("year"), year + 1}});
}

QString listingDeadlineShort(int year) { return pv::tr(QStringLiteral("Avant le 31/03/{year}"), {{QStringLiteral("year"), year + 1}}); }

QString listingMoney(const std::optional<double> &amount) { return amount ? opsMoney(amount) : QStringLiteral("–"); }

QString listingTypeLabel(ListingType type)
{
    return type == ListingType::intracom ? pv::tr(QStringLiteral("Relevé intracommunautaire")) : pv::tr(QStringLiteral("Listing clients TVA"));
}

QString listingTypeHint(ListingType type)
{
    return type == ListingType::intracom ? pv::tr(QStringLiteral("Clients assujettis de l'Union européenne"))
                                         : pv::tr(QStringLiteral("Clients belges assujettis, plus de 250 € HT sur l'année"));
}

QString listingDate(const std::optional<QDateTime> &when)
{
    return when ? opsDateSlash(when->toLocalTime().date()) : QString();
}

QString listingClients(qint64 count)
{
    return count == 1 ? pv::tr(QStringLiteral("1 client")) : pv::tr(QStringLiteral("{n} clients"), {{QStringLiteral("n"), count}});
}

QString listingStatusLabel(ListingStatus status)
{
    switch (status) {
    case ListingStatus::generated:
        return pv::tr(QStringLiteral("Généré"));
    case ListingStatus::exported:
        return pv::tr(QStringLiteral("Exporté"));
    case ListingStatus::filed:
        return pv::tr(QStringLiteral("Déposé"));
    case ListingStatus::draft:
        break;
    }
    return pv::tr(QStringLiteral("Brouillon"));
}

QString listingVat(const QString &typed)
{
    QString compact = typed;
    compact.remove(QRegularExpression(QStringLiteral("[\\s.\\-]")));
    compact = compact.toUpper();
    if (compact.isEmpty())
        return {};
    static const QRegularExpression prefixed(QStringLiteral("^[A-Z]{2}"));
    if (!prefixed.match(compact).hasMatch())
        return compact;
    const QString prefix = compact.left(2);
    const QString rest = compact.mid(2);
    if (prefix == QLatin1String("BE") && rest.size() == 10)
        return QStringLiteral("BE ") + rest.left(4) + QLatin1Char('.') + rest.mid(4, 3) + QLatin1Char('.') + rest.mid(7, 3);
    return prefix + QLatin1Char(' ') + rest;
}

QString exportFormatLabel(const QString &code)
{
    if (code == QLatin1String("xml"))
        return pv::tr(QStringLiteral("XML Intervat"));
    if (code == QLatin1String("intracom_xml"))
        return pv::tr(QStringLiteral("XML intracom"));
    if (code == QLatin1String("xlsx"))
        return pv::tr(QStringLiteral("Excel"));
    if (code == QLatin1String("pdf"))
        return pv::tr(QStringLiteral("PDF"));
    if (code == QLatin1String("csv"))
        return pv::tr(QStringLiteral("CSV"));
    return code.toUpper();
}

QString listingXmlFileName(int year, ListingType type)
{
    return (type == ListingType::intracom ? QStringLiteral("releve-intracom-") : QStringLiteral("listing-clients-tva-"))
           + QString::number(year) + QStringLiteral(".xml");
}

QCoro::Task<void> saveListingFile(QWidget *context, QByteArray bytes, QString fileName)
{
    QPointer<QWidget> screen(context);
    auto saving = saveBytesFileImpl(std::move(bytes), fileName, QStringLiteral("application/xml"));
    const QString path = co_await std::move(saving);
    if (path.isEmpty() || !screen)
        co_return;
    PvToastOptions o;
    o.type = PvToastType::success;
    PvToast::show(screen, pv::tr(QStringLiteral("Fichier enregistré : {file}"), {{QStringLiteral("file"), fileName}}), o);
}

ListingTonePill::ListingTonePill(const QString &label, QColor tone, bool muted, QWidget *parent)
    : QWidget(parent), _label(label), _tone(tone), _muted(muted)
{
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    setAccessibleName(label);
}

QSize ListingTonePill::sizeHint() const
{
    const PvTheme &t = PvTheme::of(this);
    return QSize(qCeil(9 + 6 + 6 + pvTextWidth(PvText::xs(t.text, 600), _label) + 9) + 1, 22);
}

QSize ListingTonePill::minimumSizeHint() const { return QSize(40, 22); }

void ListingTonePill::paintEvent(QPaintEvent *)
{
    const PvTheme &t = PvTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect());
    p.fillPath(pvRoundedPath(box, box.height() / 2), pvAlpha(_tone, t.isDark ? 0.16 : 0.12));
    const QColor ink = _muted ? t.textMuted : pvMix(_tone, t.isDark ? QColor(Qt::white) : QColor(Qt::black), 0.35);
    p.setPen(Qt::NoPen);
    p.setBrush(_tone);
    p.drawEllipse(QRectF(9, box.center().y() - 3, 6, 6));
    pvDrawText(p, QRectF(21, 0, width() - 30, height()), PvText::xs(ink, 600), _label);
}

ListingTonePill *listingStatusPill(ListingStatus status)
{
    switch (status) {
    case ListingStatus::generated:
        return new ListingTonePill(listingStatusLabel(status), tones::indigo);
    case ListingStatus::exported:
        return new ListingTonePill(listingStatusLabel(status), tones::amber);
    case ListingStatus::filed:
        return new ListingTonePill(listingStatusLabel(status), tones::green);
    case ListingStatus::draft:
        break;
    }
    return new ListingTonePill(listingStatusLabel(status), tones::grey, true);
}

} // namespace pv::listings
