#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace pv::documents {

// The seven commercial document types. The table is constant; its texts are
// French keys translated at every read, so a language change needs no rebuild.
class DocumentTypeMeta
{
public:
    enum class IconStyle { Solid, Regular };

    static const DocumentTypeMeta &invoices();
    static const DocumentTypeMeta &purchases();
    static const DocumentTypeMeta &estimates();
    static const DocumentTypeMeta &creditNotes();
    static const DocumentTypeMeta &receipts();
    static const DocumentTypeMeta &orders();
    static const DocumentTypeMeta &deliveryNotes();

    // In this order: invoices, purchases, estimates, credit notes, receipts,
    // orders, delivery notes.
    static const QList<const DocumentTypeMeta *> &all();
    // A route or user text; never fails (unknown text gives invoices).
    static const DocumentTypeMeta &of(const QString &text);
    // A server record's slug (lower-cased only) wins over its type id.
    static const DocumentTypeMeta *bySlugOrId(const std::optional<QString> &slug, std::optional<qint64> id);
    static const DocumentTypeMeta *byId(std::optional<qint64> id);

    QString title() const;
    QString singular() const;
    QString numberHeader() const;
    QString createTitle() const;
    QString editTitle() const;
    QString revenueLabel() const;
    QString partyHeader() const;

    QString slug() const { return QString::fromLatin1(_slug); }
    qint64 id() const { return _id; }
    QString flow() const { return QString::fromLatin1(_flow); }
    IconStyle iconStyle() const { return _iconStyle; }
    int iconCodePoint() const { return _icon; }
    bool feminine() const { return _feminine; }

    QString listPath() const;
    QString createPath() const;
    QString showPath(qint64 documentId) const;
    QString editPath(qint64 documentId) const;

    bool canCreate() const { return _id != 12; }
    bool hasPayments() const { return _id != 12; }
    bool supportsSignature() const { return _id == 6 || _id == 4; }
    bool expectsCustomer() const { return _id != 7; }

    bool operator==(const DocumentTypeMeta &other) const { return _id == other._id; }

    struct Texts
    {
        const char *title;
        const char *singular;
        const char *numberHeader;
        const char *createTitle;
        const char *editTitle;
        const char *revenueLabel;
    };
    constexpr DocumentTypeMeta(const char *slug, qint64 id, const char *flow, IconStyle style, int icon,
                               bool feminine, Texts texts)
        : _slug(slug), _id(id), _flow(flow), _iconStyle(style), _icon(icon), _feminine(feminine), _texts(texts)
    {
    }

private:
    const char *_slug;
    qint64 _id;
    const char *_flow;
    IconStyle _iconStyle;
    int _icon;
    bool _feminine;
    Texts _texts;
};

} // namespace pv::documents
