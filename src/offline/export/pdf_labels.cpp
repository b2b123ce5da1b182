#include "offline/export/pdf_labels.h"

#include <QHash>
#include <QRegularExpression>
#include <array>

namespace pv::localpdf {

namespace {

// Columns in the order of labelLanguages().
using LabelRow = std::array<const char16_t *, 4>;

const QHash<QString, LabelRow> &labelTable()
{
    static const QHash<QString, LabelRow> table = [] {
        QHash<QString, LabelRow> t;
        const std::pair<const char16_t *, LabelRow> rows[] = {
        {u"BillTo", {u"Facturé à", u"Billed to", u"Gefactureerd aan", u"Rechnung an"}},
        {u"VAT", {u"TVA", u"VAT", u"Btw", u"MwSt."}},
        {u"Date", {u"Date", u"Date", u"Datum", u"Datum"}},
        {u"DueDate", {u"Date d'échéance", u"Due date", u"Vervaldatum", u"Fälligkeitsdatum"}},
        {u"customer_code", {u"Code client", u"Customer code", u"Klantnummer", u"Kundennummer"}},
        {u"wallet", {u"Portefeuille", u"Wallet", u"Wallet", u"Wallet"}},
        {u"Reference", {u"Référence", u"Reference", u"Referentie", u"Referenz"}},
        {u"RefJson", {u"Référence", u"Reference", u"Referentie", u"Referenz"}},
        {u"Description", {u"Description", u"Description", u"Omschrijving", u"Beschreibung"}},
        {u"Qty", {u"Quantité", u"Quantity", u"Aantal", u"Menge"}},
        {u"Price", {u"Prix", u"Price", u"Prijs", u"Preis"}},
        {u"Tax", {u"TVA", u"VAT", u"Btw", u"Steuer"}},
        {u"Discount", {u"Remise", u"Discount", u"Korting", u"Rabatt"}},
        {u"SubTotal", {u"Sous-total", u"Subtotal", u"Subtotaal", u"Zwischensumme"}},
        {u"PaymentInfo", {u"Informations de Paiement", u"Payment information", u"Betalingsinformatie", u"Zahlungsinformationen"}},
        {u"Reason", {u"Raison", u"Reason", u"Reden", u"Grund"}},
        {u"Paid", {u"Payé", u"Paid", u"Betaald", u"Bezahlt"}},
        {u"TotalBeforeTax", {u"Total HT avant remise", u"Total excl. tax before discount", u"Totaal excl. btw voor korting", u"Gesamt netto vor Rabatt"}},
        {u"TotalDiscount", {u"Remises", u"Discounts", u"Kortingen", u"Rabatte"}},
        {u"TotalAfterDiscountWithoutTax", {u"Total HT après remise", u"Total excl. tax after discount", u"Totaal excl. btw na korting", u"Gesamt netto nach Rabatt"}},
        {u"TaxOnDiscountedTotal", {u"TVA", u"VAT", u"Btw", u"MwSt."}},
        {u"TotalDueWithTax", {u"Total TTC", u"Total incl. tax", u"Totaal incl. btw", u"Gesamt brutto"}},
        {u"AmountDue", {u"À Payer :", u"Amount due:", u"Te betalen bedrag:", u"Zu zahlender Betrag:"}},
        {u"PayWithBancontact", {u"Payer par Bancontact", u"Pay with Bancontact", u"Betalen via Bancontact", u"Mit Bancontact bezahlen"}},
        {u"SepaCommunication", {u"Communication SEPA", u"SEPA communication", u"Gestructureerde mededeling", u"Strukturierte Mitteilung"}},
        {u"IBAN", {u"IBAN", u"IBAN", u"IBAN", u"IBAN"}},
        {u"BIC", {u"BIC", u"BIC", u"BIC", u"BIC"}},
        {u"Bank", {u"Banque", u"Bank", u"Bank", u"Bank"}},
        {u"Notes", {u"Notes", u"Notes", u"Opmerkingen", u"Anmerkungen"}},
        {u"OriginalAmount", {u"Montant original", u"Original amount", u"Oorspronkelijk bedrag", u"Ursprünglicher Betrag"}},
        {u"EcbRate", {u"Taux de change BCE", u"ECB exchange rate", u"ECB-wisselkoers", u"EZB-Wechselkurs"}},
        {u"Generated", {u"Généré sur l'appareil - données du {date}", u"Generated on the device - data as of {date}", u"Gegenereerd op het toestel - gegevens van {date}", u"Auf dem Gerät erstellt - Daten vom {date}"}},
        {u"ProvisionalBanner", {u"PROVISOIRE - non synchronisé", u"PROVISIONAL - not synchronised", u"VOORLOPIG - niet gesynchroniseerd", u"VORLÄUFIG - nicht synchronisiert"}},
        {u"Watermark", {u"PROVISOIRE", u"PROVISIONAL", u"VOORLOPIG", u"VORLÄUFIG"}},
        {u"Page", {u"Page", u"Page", u"Pagina", u"Seite"}},
        {u"Receipt", {u"Reçu", u"Receipt", u"Bon", u"Beleg"}},
        {u"Invoice", {u"Facture", u"Invoice", u"Factuur", u"Rechnung"}},
        {u"Proforma Invoice", {u"Proforma", u"Proforma Invoice", u"Proforma", u"Proformarechnung"}},
        {u"Order", {u"Bon de Commande", u"Purchase order", u"Bestelling", u"Bestellung"}},
        {u"Credit Note", {u"Note de Crédit", u"Credit Note", u"Creditnota", u"Gutschrift"}},
        {u"Estimate", {u"Devis", u"Estimate", u"Offerte", u"Angebot"}},
        {u"Purchase", {u"Achats", u"Purchases", u"Aankoop", u"Einkauf"}},
        {u"Entry Note", {u"Entry Note", u"Entry Note", u"Entry Note", u"Entry Note"}},
        {u"Exit Note", {u"Exit Note", u"Exit Note", u"Exit Note", u"Exit Note"}},
        {u"Inventory", {u"Stocks", u"Stock", u"Voorraad", u"Lager"}},
        {u"Consultation", {u"Consultation", u"Consultation", u"Consultation", u"Consultation"}},
        {u"Delivery Note", {u"Bon de livraison", u"Delivery note", u"Leveringsbon", u"Lieferschein"}},
        };
        for (const auto &[key, row] : rows)
            t.insert(QString::fromUtf16(key), row);
        return t;
    }();
    return table;
}

int languageColumn(const QString &lang)
{
    static const std::array<const char *, 4> langs{"fr", "en", "nl", "de"};
    for (int i = 0; i < 4; ++i)
        if (lang == QLatin1String(langs[size_t(i)]))
            return i;
    return -1;
}

} // namespace

QString labelLanguage(const QString &locale)
{
    QString first = locale.toLower();
    const int cut = first.indexOf(QRegularExpression(QStringLiteral("[-_]")));
    if (cut >= 0)
        first = first.left(cut);
    return languageColumn(first) >= 0 ? first : QStringLiteral("fr");
}

QString pdfLabel(const QString &lang, const QString &key)
{
    const auto it = labelTable().constFind(key);
    if (it == labelTable().constEnd())
        return key;
    const int col = languageColumn(lang);
    return QString::fromUtf16((*it)[size_t(col >= 0 ? col : 0)]);
}

QString printable(const QString &text, bool builtinFaces)
{
    QString s = text;
    s.replace(QChar(0x202F), QLatin1Char(' '));
    s.remove(QChar(0x200B));
    if (!builtinFaces)
        return s;
    s.replace(QChar(0x20AC), QStringLiteral("EUR"));
    for (char16_t c : {u'\u2018', u'\u2019', u'\u201A'})
        s.replace(QChar(c), QLatin1Char('\''));
    for (char16_t c : {u'\u201C', u'\u201D', u'\u201E'})
        s.replace(QChar(c), QLatin1Char('"'));
    for (char16_t c : {u'\u2013', u'\u2014', u'\u2212'})
        s.replace(QChar(c), QLatin1Char('-'));
    s.replace(QChar(0x2026), QStringLiteral("..."));
    s.replace(QChar(0x2022), QChar(0x00B7));
    s.replace(QChar(0x0153), QStringLiteral("oe"));
    s.replace(QChar(0x0152), QStringLiteral("OE"));
    QString out;
    out.reserve(s.size());
    for (const uint cp : s.toUcs4())
        out += cp > 255 ? QChar(u'?') : QChar(char16_t(cp));
    return out;
}

} // namespace pv::localpdf
