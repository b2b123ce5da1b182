#pragma once

#include "core/json.h"
#include "features/documents/form/form_text_field.h"

#include <QDate>
#include <QObject>
#include <QString>

#include <optional>

namespace pv {
struct DocumentLine;
}

namespace pv::documents {

enum class LineKind { product, section, text, pageBreak };
enum class LinePriceMode { ht, ttc };

// Commercial rounding shared by the editor and the cash journal.
double round2(double value);
double round4(double value);

struct LineAmounts
{
    double discount = 0;
    double gross = 0;
    double net = 0;
};
LineAmounts lineAmounts(double quantity, double unitPrice, double discountPercent);

// Construction values of a line; every member has the line's default.
struct LineDraftInit
{
    LineKind kind = LineKind::product;
    std::optional<qint64> lineId;
    std::optional<qint64> productId;
    std::optional<QString> productReference;
    std::optional<QString> productCode;
    QString title;
    QString descriptionHtml;
    QString textHtml;
    double quantity = 1;
    double unitPrice = 0;
    double discount = 0;
    QString accountingCode;
    std::optional<qint64> accountingCodeId;
    std::optional<QString> accountingCodeLabel;
    std::optional<double> costPrice;
    QString note;
    double taxRate = 21;
    std::optional<qint64> attributeId;
    std::optional<qint64> vatReasonId;
    std::optional<qint64> vatExemptionArticleId;
    std::optional<QString> vatExemptionMention;
    std::optional<qint64> purchaseCategoryId;
    bool hideOnPdf = false;
    std::optional<LinePriceMode> priceModeOverride;
    std::optional<QDate> periodStart;
    std::optional<QDate> periodEnd;
    bool discountInEur = false;
};

// One editable line of a document. Its typed values live in text fields that
// the views edit in place; numbers are read from them on demand. The amount
// members are virtual: the cash journal's takings line overrides them.
class LineDraft : public QObject
{
    Q_OBJECT
public:
    explicit LineDraft(const LineDraftInit &init = {}, QObject *parent = nullptr);
    ~LineDraft() override;

    const qint64 uid;
    LineKind kind;
    std::optional<qint64> lineId;
    std::optional<qint64> productId;
    std::optional<QString> productReference;
    std::optional<QString> productCode;
    FormTextField title;
    FormTextField description; // HTML
    FormTextField text;        // HTML
    FormTextField quantity;
    FormTextField unitPrice;
    FormTextField discount;    // always a percentage
    FormTextField accountingCode;
    std::optional<qint64> accountingCodeId;
    std::optional<QString> accountingCodeLabel;
    FormTextField costPrice;
    FormTextField note;
    double taxRate;
    std::optional<qint64> attributeId;
    std::optional<qint64> vatReasonId;
    std::optional<qint64> vatExemptionArticleId;
    std::optional<QString> vatExemptionMention;
    std::optional<qint64> purchaseCategoryId;
    bool hideOnPdf;
    std::optional<LinePriceMode> priceModeOverride;
    std::optional<QDate> periodStart;
    std::optional<QDate> periodEnd;
    bool expanded = false;
    std::optional<double> _typedUnitTtc;
    std::optional<double> _typedUnitHt;
    std::optional<double> _rateBeforeExemption;

    // ---- Reads ---------------------------------------------------------------
    double qty() const;
    virtual double price() const;
    virtual double disc() const; // 0..100
    std::optional<double> cost() const;
    QString titleText() const { return title.text().trimmed(); }
    virtual bool discountInEur() const { return _discountInEur; }
    virtual void setDiscountInEur(bool on);
    virtual bool isBlank() const;
    virtual double grossHt() const;
    virtual double discountAmount() const;
    virtual double totalHt() const;
    double totalVat() const;
    virtual double totalTtc() const;
    virtual double unitTtc() const;
    std::optional<double> margin() const;
    std::optional<double> marginPercent() const;
    bool hasAdvancedData() const;
    double totalShown(LinePriceMode mode) const;
    virtual double grossShown(LinePriceMode mode) const;

    // A number field whose text is not empty and does not read as a finite
    // number: the form reports it instead of sending 0.
    static bool unreadable(const FormTextField &field);

    // ---- Writes --------------------------------------------------------------
    void setUnitHt(double value);
    void setUnitFromTtc(double value);
    virtual void setTotalShown(LinePriceMode mode, double total);
    bool setDiscountPercent(double percent);
    virtual bool setDiscountFromAmount(LinePriceMode mode, double amount);
    virtual void dispose();
    bool disposed() const { return _disposed; }

    // ---- Formats ---------------------------------------------------------------
    Json toJson() const;
    Json toDraft() const;
    LineDraft *duplicate(QObject *parent = nullptr) const;
    static LineDraft *fromDraft(const Json &map, QObject *parent = nullptr);
    static LineDraft *fromApi(const DocumentLine &line, bool keepIds, QObject *parent = nullptr);
    static QString sectionHtml(const QString &title);

signals:
    // Any field of the line changed.
    void changed();

protected:
    LineAmounts _amounts() const;

private:
    bool _discountInEur;
    bool _disposed = false;
};

} // namespace pv::documents
