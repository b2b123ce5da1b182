#include "features/documents/show/detail_cards.h"
#include "features/documents/show/show_icons.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "core/links/url_launcher.h"
#include "data/models/documents/document_detail.h"
#include "data/models/parties/customer.h"
#include "data/models/parties/supplier.h"
#include "features/common/documents/doc_formats.h"
#include "features/documents/actions/document_action_target.h"
#include "features/documents/actions/document_actions.h"
#include "features/documents/document_type_meta.h"
#include "features/documents/pdf/document_pdf.h"
#include "features/documents/show/show_card.h"
#include "features/documents/show/show_style.h"
#include "theme/pv_media.h"
#include "features/common/documents/payment_look.h"
#include "ui/components/avatar.h"
#include "ui/components/button.h"
#include "ui/components/label.h"

#include <QFrame>
#include <QGridLayout>
#include <QRegularExpression>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>

namespace pv::documents {

namespace {


QWidget *cardColumn(QVBoxLayout *&layout, int spacing = PvSpace::s2)
{
    auto *w = new QWidget;
    layout = new QVBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return w;
}

// A row that calls `onTap` when clicked anywhere.
class TapRow : public QWidget
{
public:
    explicit TapRow(std::function<void()> onTap) : _onTap(std::move(onTap)) { setCursor(Qt::PointingHandCursor); }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap)
            _onTap();
    }

private:
    std::function<void()> _onTap;
};

QString quantityText(double q)
{
    if (q == std::floor(q))
        return QString::number(qint64(q));
    return QString::number(q, 'g', 12).replace(QLatin1Char('.'), QLatin1Char(','));
}


} // namespace

QWidget *makeAmountsCard(const DocumentDetail &detail, bool collapsible)
{
    QVBoxLayout *rows = nullptr;
    QWidget *body = cardColumn(rows);
    const DocumentTotals &t = detail.totals;
    rows->addWidget(new PvLabel(pv::tr(QStringLiteral("Total TTC")).toUpper(),
                                [](const PvTheme &th) { return PvText::xs(th.textMuted, 600); }));
    auto *big = new PvLabel(fmtMoney(t.total), [](const PvTheme &th) { return PvText::xxl(th.text); });
    big->setObjectName(QStringLiteral("amountsTotal"));
    rows->addWidget(big);
    auto *rule = new QFrame;
    rule->setFrameShape(QFrame::HLine);
    rule->setStyleSheet(QStringLiteral("color: %1;").arg(PvTheme::of(rule).divider.name(QColor::HexArgb)));
    rows->addWidget(rule);
    rows->addWidget(makeKeyValueRow(QStringLiteral("Total HT"), fmtMoney(t.totalHt)));
    rows->addWidget(makeKeyValueRow(QStringLiteral("TVA"), fmtMoney(t.totalTax)));
    rows->addWidget(makeKeyValueRow(QStringLiteral("Total TTC"), fmtMoney(t.total), std::nullopt, true));
    ShowCardOptions options;
    options.title = QStringLiteral("Montants");
    options.icon = si::kEuro;
    options.collapsible = collapsible;
    auto *card = new ShowCard(body, options);
    card->setObjectName(QStringLiteral("amountsCard"));
    return card;
}

namespace {

// The first candidate whose trimmed text is not empty, trimmed.
std::optional<QString> firstFilled(std::initializer_list<std::optional<QString>> candidates)
{
    for (const std::optional<QString> &c : candidates)
        if (c && !c->trimmed().isEmpty())
            return c->trimmed();
    return std::nullopt;
}

} // namespace

PartySummary PartySummary::of(const DocumentDetail &detail, const std::optional<Customer> &customer,
                              const std::optional<Supplier> &supplier)
{
    PartySummary p;
    const std::optional<DocumentParty> &party = detail.customer ? detail.customer : detail.supplier;
    p.supplierSide = !detail.customer && detail.supplier;
    if (!party)
        return p;
    p.hasParty = true;
    auto countryName = [](const auto &record) -> std::optional<QString> {
        if (record && record->country)
            return record->country->name;
        return std::nullopt;
    };
    auto countryCode = [](const auto &record) -> std::optional<QString> {
        if (record && record->country)
            return record->country->code;
        return std::nullopt;
    };
    p.displayName = firstFilled({party->company, party->name});
    if (customer) {
        const QString full = (customer->firstName.value_or(QString()) + QLatin1Char(' ') + customer->lastName.value_or(QString()))
                                 .trimmed();
        if (!full.isEmpty() && full != p.displayName.value_or(QString()))
            p.contactName = full;
    } else if (supplier && supplier->contactPerson && !supplier->contactPerson->trimmed().isEmpty()) {
        p.contactName = supplier->contactPerson->trimmed();
    } else if (party->company && !party->company->isEmpty() && !party->name.isEmpty() && party->name != *party->company) {
        p.contactName = party->name;
    }
    p.email = firstFilled({party->email, customer ? customer->email : std::nullopt, supplier ? supplier->email : std::nullopt});
    p.phone = firstFilled({party->phone, customer ? customer->phone : std::nullopt,
                           customer ? customer->mobile : std::nullopt, supplier ? supplier->phone : std::nullopt});
    p.vatNumber = firstFilled({party->companyIdentification, customer ? customer->vatNumber : std::nullopt,
                               supplier ? supplier->vatNumber : std::nullopt});
    const auto street = firstFilled({party->address, customer ? customer->address : std::nullopt,
                                     supplier ? supplier->address : std::nullopt});
    const auto zip = firstFilled({party->zip, customer ? customer->postalCode : std::nullopt,
                                  supplier ? supplier->postalCode : std::nullopt});
    const auto city = firstFilled({party->city, customer ? customer->city : std::nullopt,
                                   supplier ? supplier->city : std::nullopt});
    const auto country = firstFilled({party->country, countryName(customer), countryName(supplier)});
    QStringList lines;
    if (street)
        lines << *street;
    QString second = QStringList{zip.value_or(QString()), city.value_or(QString())}
                         .filter(QRegularExpression(QStringLiteral("\\S")))
                         .join(QLatin1Char(' '));
    if (country)
        second += QStringLiteral(", ") + *country;
    if (!second.trimmed().isEmpty())
        lines << second.trimmed();
    if (!lines.isEmpty())
        p.address = lines.join(QLatin1Char('\n'));
    if (const auto code = firstFilled({countryCode(customer), countryCode(supplier), country}))
        p.flagCode = flagCodeFor(code);
    p.link = (p.supplierSide ? QStringLiteral("/suppliers/") : QStringLiteral("/customers/")) + QString::number(party->id);
    return p;
}

QWidget *makePartyCard(const DocumentDetail &detail, const std::optional<Customer> &customer,
                       const std::optional<Supplier> &supplier, const std::optional<QDateTime> &since,
                       std::function<void()> onOpen, bool collapsible)
{
    const PartySummary p = PartySummary::of(detail, customer, supplier);
    QVBoxLayout *rows = nullptr;
    QWidget *body = cardColumn(rows);
    if (!p.hasParty) {
        rows->addWidget(PvLabel::translated(p.supplierSide ? QStringLiteral("Aucun fournisseur") : QStringLiteral("Aucun client"),
                                            [](const PvTheme &t) {
                                                PvTextStyle s = PvText::sm(t.textFaint);
                                                s.italic = true;
                                                return s;
                                            }));
    } else {
        auto *identity = new TapRow(onOpen);
        identity->setObjectName(QStringLiteral("partyIdentity"));
        auto *row = new QHBoxLayout(identity);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(PvSpace::s3);
        row->addWidget(new PvEntityAvatar(p.displayName.value_or(QString()), 46));
        auto *texts = new QVBoxLayout;
        texts->setSpacing(0);
        auto *name = new PvLabel(p.displayName.value_or(pv::tr(QStringLiteral("Non renseigné"))),
                                 [](const PvTheme &t) { return PvText::lg(t.text, 600); }, 2);
        name->setObjectName(QStringLiteral("partyName"));
        texts->addWidget(name);
        if (p.contactName)
            texts->addWidget(new PvLabel(*p.contactName, [](const PvTheme &t) { return PvText::sm(t.textSecondary); }));
        if (since) {
            auto *sinceLabel = new PvLabel(pv::tr(p.supplierSide ? QStringLiteral("Fournisseur") : QStringLiteral("Client"))
                                               + QLatin1Char(' ') + pv::tr(QStringLiteral("depuis")) + QLatin1Char(' ')
                                               + fmtMonthYear(since->toLocalTime().date()),
                                           [](const PvTheme &t) { return PvText::xs(t.textMuted); });
            sinceLabel->setObjectName(QStringLiteral("partySince"));
            texts->addWidget(sinceLabel);
        }
        row->addLayout(texts, 1);
        if (p.flagCode)
            row->addWidget(new PvFlag(*p.flagCode, 22), 0, Qt::AlignTop);
        rows->addWidget(identity);
        auto *rule = new QFrame;
        rule->setFrameShape(QFrame::HLine);
        rule->setStyleSheet(QStringLiteral("color: %1;").arg(PvTheme::of(rule).divider.name(QColor::HexArgb)));
        rows->addWidget(rule);
        int contacts = 0;
        auto contact = [&](const QString &label, const std::optional<QString> &value, bool mono) {
            if (!value)
                return;
            ++contacts;
            auto *w = new QWidget;
            auto *line = new QHBoxLayout(w);
            line->setContentsMargins(0, 0, 0, 0);
            auto *l = PvLabel::translated(label, [](const PvTheme &t) { return PvText::xs(t.textMuted); });
            l->setFixedWidth(84);
            line->addWidget(l, 0, Qt::AlignTop);
            auto *v = new PvLabel(*value, [mono](const PvTheme &t) { return mono ? PvText::mono(t.text) : PvText::sm(t.text); }, 0);
            v->setTextInteractionFlags(Qt::TextSelectableByMouse);
            line->addWidget(v, 1);
            rows->addWidget(w);
        };
        contact(QString::fromUtf8("N° TVA"), p.vatNumber, true);
        contact(QStringLiteral("E-mail"), p.email, false);
        contact(QString::fromUtf8("Téléphone"), p.phone, false);
        contact(QStringLiteral("Adresse"), p.address, false);
        if (contacts == 0)
            rows->addWidget(PvLabel::translated(QStringLiteral("Aucune coordonnée"),
                                                [](const PvTheme &t) { return PvText::sm(t.textFaint); }));
    }
    ShowCardOptions options;
    options.title = p.supplierSide ? QStringLiteral("Fournisseur") : QStringLiteral("Client");
    options.icon = p.supplierSide ? si::kBuilding : si::kUser;
    options.collapsible = collapsible;
    if (onOpen && p.hasParty) {
        auto *open = new PvButton(QStringLiteral("Fiche"), onOpen,
                                  {.variant = PvButtonVariant::ghost, .size = PvButtonSize::sm, .icon = si::kOpen});
        open->setObjectName(QStringLiteral("partyOpen"));
        options.trailing = open;
    }
    auto *card = new ShowCard(body, options);
    card->setObjectName(QStringLiteral("partyCard"));
    return card;
}

std::optional<QString> documentFileUrl(const DocumentDetail &d)
{
    if (d.preferredFileUrl && !d.preferredFileUrl->isEmpty())
        return PvMedia::resolveOrNull(d.preferredFileUrl);
    if (d.files.viewUrl && !d.files.viewUrl->isEmpty())
        return PvMedia::resolveOrNull(d.files.viewUrl);
    return PvMedia::resolveOrNull(d.files.originalUrl);
}

bool isOpenableFileUrl(const QString &address)
{
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == u"http" || scheme == u"https");
}

QWidget *makeFilesCard(const DocumentDetail &detail, const DocumentActionTarget &target, bool collapsible,
                       CardMemory memory)
{
    QVBoxLayout *rows = nullptr;
    QWidget *body = cardColumn(rows);
    rows->setSpacing(PvSpace::s3);
    const std::optional<QString> provisional =
        target.isProvisional
            ? std::optional<QString>(QString::fromUtf8("Document provisoire : disponible après validation par le serveur"))
            : std::nullopt;
    const std::optional<QString> original =
        detail.files.hasOriginal && detail.files.originalUrl && !detail.files.originalUrl->isEmpty()
            ? PvMedia::resolveOrNull(detail.files.originalUrl)
            : std::nullopt;
    QWidget *originalRow = nullptr;
    if (original) {
        originalRow = new QWidget;
        originalRow->setObjectName(QStringLiteral("filesOriginal"));
        originalRow->setAttribute(Qt::WA_StyledBackground);
        originalRow->setStyleSheet(QStringLiteral("#filesOriginal { background: %1; border-radius: %2px; }")
                                       .arg(show_style::tint(show_style::settled(), PvTheme::of(originalRow)).name(QColor::HexArgb))
                                       .arg(show_style::kTileRadius));
        auto *line = new QHBoxLayout(originalRow);
        line->setContentsMargins(PvSpace::s2, PvSpace::s2, PvSpace::s2, PvSpace::s2);
        line->setSpacing(PvSpace::s2);
        line->addWidget(new PvIcon(si::kFilePdf, 16, show_style::settled()));
        line->addWidget(new PvLabel(safePdfFileName(detail.documentNumber),
                                    [](const PvTheme &t) { return PvText::sm(t.text, 500); }),
                        1);
        // Only a web address of the server is fetched and handed on.
        const bool usable = !provisional && isOpenableFileUrl(*original);
        auto button = [&](PvIconData icon, const QString &tip, std::function<void()> run, const char *name) {
            auto *b = new PvIconButton(icon, std::move(run), {.size = 30, .tooltip = provisional.value_or(tip)});
            b->setObjectName(QLatin1String(name));
            b->setEnabled(usable);
            line->addWidget(b);
        };
        QPointer<QWidget> alive(originalRow);
        button(si::kEye, QStringLiteral("Ouvrir"), [alive, target] {
            if (alive)
                detach(DocumentActions::downloadPdf(alive, target), QStringLiteral("open document pdf"));
        }, "filesOpen");
        button(si::kDownload, QString::fromUtf8("Télécharger"), [alive, target] {
            if (alive)
                detach(saveDocumentPdf(alive, target), QStringLiteral("save document pdf"));
        }, "filesSave");
    }
    auto group = [&](PvIconData icon, QColor colour, const QString &title, QWidget *item, const QString &empty,
                     const char *name) {
        auto *head = new QHBoxLayout;
        head->setSpacing(PvSpace::s2);
        head->addWidget(new PvIcon(icon, 13, colour));
        auto *label = new PvLabel(pv::tr(title) + QStringLiteral(" (") + QString::number(item ? 1 : 0) + QLatin1Char(')'),
                                  [](const PvTheme &t) { return PvText::sm(t.text, 600); });
        label->setObjectName(QLatin1String(name));
        head->addWidget(label, 1);
        rows->addLayout(head);
        if (item)
            rows->addWidget(item);
        else
            rows->addWidget(PvLabel::translated(empty, [](const PvTheme &t) {
                PvTextStyle s = PvText::xs(t.textFaint);
                s.italic = true;
                return s;
            }, 0));
    };
    group(si::kFilePdf, show_style::late(),
          target.typeId() == si::kPurchases ? QStringLiteral("Facture externe") : QStringLiteral("PDF du document"),
          originalRow, QString::fromUtf8("Aucun PDF original. Le PDF généré sera utilisé."), "filesDocumentGroup");
    group(si::kPlane, QColor::fromRgba(0xFF3B82F6), QStringLiteral("Pièces jointes email"), nullptr,
          QString::fromUtf8("Aucune pièce jointe email."), "filesMailGroup");
    group(si::kFolderOpen, show_style::due(), QStringLiteral("Fichiers annexes"), nullptr,
          QString::fromUtf8("Aucun fichier annexe."), "filesAnnexGroup");
    ShowCardOptions options;
    options.title = QString::fromUtf8("Fichiers liés");
    options.icon = si::kPaperclip;
    options.collapsible = collapsible;
    options.initiallyOpen = false;
    options.openStates = std::move(memory);
    auto *card = new ShowCard(body, options);
    card->setObjectName(QStringLiteral("filesCard"));
    return card;
}

QWidget *makeReviewBanner(bool quickEdit, std::function<void()> onTap)
{
    auto *box = new TapRow(std::move(onTap));
    box->setObjectName(QStringLiteral("reviewBanner"));
    box->setAttribute(Qt::WA_StyledBackground);
    const PvTheme &theme = PvTheme::of(box);
    const QColor fill = quickEdit ? theme.surface : show_style::reviewFill(theme);
    const QColor border = quickEdit ? theme.border : show_style::reviewBorder();
    box->setStyleSheet(QStringLiteral("#reviewBanner { background: %1; border: 1px solid %2; border-radius: %3px; }")
                           .arg(fill.name(QColor::HexArgb), border.name(QColor::HexArgb))
                           .arg(show_style::kTileRadius));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(PvSpace::s3, PvSpace::s3, PvSpace::s3, PvSpace::s3);
    row->setSpacing(PvSpace::s3);
    const QColor ink = quickEdit ? theme.text : show_style::reviewInk();
    row->addWidget(new PvIcon(quickEdit ? si::kEdit : si::kWarning, 18, quickEdit ? theme.textMuted : show_style::reviewInk()));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(PvSpace::s0_5);
    texts->addWidget(PvLabel::translated(quickEdit ? QString::fromUtf8("Édition rapide") : QString::fromUtf8("À réviser"),
                                         [ink](const PvTheme &) { return PvText::sm(ink, 700); }));
    const QColor sub = quickEdit ? theme.textMuted : show_style::reviewInk();
    texts->addWidget(PvLabel::translated(
        quickEdit ? QStringLiteral("Fournisseur, montants, TVA et imputations")
                  : QString::fromUtf8("Importé automatiquement : vérifiez le fournisseur, les montants et la TVA."),
        [sub](const PvTheme &) { return PvText::xs(sub); }, 2));
    row->addLayout(texts, 1);
    row->addWidget(new PvIcon(si::kChevronRight, 14, sub));
    return box;
}

QWidget *makeDocumentSheet(const DocumentDetail &detail, const DocumentTypeMeta &type)
{
    auto *sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("documentSheet"));
    auto *col = new QVBoxLayout(sheet);
    col->setContentsMargins(PvSpace::s6, PvSpace::s6, PvSpace::s6, PvSpace::s6);
    col->setSpacing(PvSpace::s4);
    auto *head = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->addWidget(new PvLabel(type.singular().toUpper(), [](const PvTheme &t) { return PvText::xs(t.textMuted, 600); }));
    left->addWidget(new PvLabel(detail.documentNumber, [](const PvTheme &t) { return PvText::xl(t.text); }));
    head->addLayout(left, 1);
    auto *right = new QVBoxLayout;
    right->addWidget(new PvLabel(pv::tr(QString::fromUtf8("Date d'émission : {date}"), {{QStringLiteral("date"), fmtDate(detail.date)}}),
                                 [](const PvTheme &t) { return PvText::sm(t.textSecondary); }));
    if (detail.dueDate)
        right->addWidget(new PvLabel(pv::tr(QString::fromUtf8("Date d'échéance : {date}"),
                                            {{QStringLiteral("date"), fmtDate(detail.dueDate)}}),
                                     [](const PvTheme &t) { return PvText::sm(t.textSecondary); }));
    head->addLayout(right);
    col->addLayout(head);
    const std::optional<DocumentParty> &party = detail.customer ? detail.customer : detail.supplier;
    if (party) {
        auto *p = new QVBoxLayout;
        p->setSpacing(0);
        p->addWidget(new PvLabel(pv::tr(type.slug() == u"purchases" ? QStringLiteral("Fournisseur") : QStringLiteral("Client"))
                                     .toUpper(),
                                 [](const PvTheme &t) { return PvText::xs(t.textMuted, 600); }));
        p->addWidget(new PvLabel(party->company && !party->company->isEmpty() ? *party->company : party->name,
                                 [](const PvTheme &t) { return PvText::sm(t.text, 600); }));
        if (party->address && !party->address->isEmpty())
            p->addWidget(new PvLabel(*party->address, [](const PvTheme &t) { return PvText::sm(t.text); }));
        p->addWidget(new PvLabel(QStringList{party->zip.value_or(QString()), party->city.value_or(QString())}
                                     .filter(QRegularExpression(QStringLiteral("\\S")))
                                     .join(QLatin1Char(' ')),
                                 [](const PvTheme &t) { return PvText::sm(t.text); }));
        if (party->companyIdentification && !party->companyIdentification->isEmpty())
            p->addWidget(new PvLabel(QStringLiteral("TVA ") + *party->companyIdentification,
                                     [](const PvTheme &t) { return PvText::sm(t.text); }));
        col->addLayout(p);
    }
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(PvSpace::s3);
    const QStringList heads{pv::tr(QStringLiteral("Description")), pv::tr(QString::fromUtf8("Qté")),
                            pv::tr(QStringLiteral("PU HT")), QStringLiteral("TVA"), pv::tr(QStringLiteral("Total HT"))};
    const int stretch[] = {30, 10, 14, 10, 14};
    for (int c = 0; c < heads.size(); ++c) {
        auto *h = new PvLabel(heads[c].toUpper(), [](const PvTheme &t) { return PvText::xs(t.textMuted, 600); });
        h->setAlignment(c == 0 ? Qt::AlignLeft : Qt::AlignRight);
        grid->addWidget(h, 0, c);
        grid->setColumnStretch(c, stretch[c]);
    }
    int r = 1;
    for (const DocumentLine &line : detail.lines) {
        const double q = DocumentLine::round2(line.quantity);
        const double gross = q * line.unitPrice;
        const double discount = std::clamp(line.discount, 0.0, 100.0);
        const double off = discount == 0 ? 0 : DocumentLine::round2(discount * gross / 100.0);
        const QString name = !line.productName.isEmpty() ? line.productName : line.description.value_or(QString());
        const QStringList cells{name, quantityText(line.quantity), fmtMoney(line.unitPrice),
                                quantityText(line.taxRate) + QStringLiteral(" %"), fmtMoney(DocumentLine::round2(gross - off))};
        for (int c = 0; c < cells.size(); ++c) {
            auto *cell = new PvLabel(cells[c], [](const PvTheme &t) { return PvText::sm(t.text); }, c == 0 ? 0 : 1);
            cell->setAlignment(c == 0 ? Qt::AlignLeft : Qt::AlignRight);
            grid->addWidget(cell, r, c);
        }
        ++r;
    }
    col->addLayout(grid);
    auto *totals = new QWidget;
    totals->setFixedWidth(240);
    auto *tcol = new QVBoxLayout(totals);
    tcol->setContentsMargins(0, 0, 0, 0);
    tcol->addWidget(makeKeyValueRow(QStringLiteral("Sous-total HT"), fmtMoney(detail.totals.totalHt)));
    tcol->addWidget(makeKeyValueRow(QStringLiteral("TVA"), fmtMoney(detail.totals.totalTax)));
    tcol->addWidget(makeKeyValueRow(QStringLiteral("Total TTC"), fmtMoney(detail.totals.total), std::nullopt, true));
    col->addWidget(totals, 0, Qt::AlignRight);
    if (detail.notes && !detail.notes->isEmpty()) {
        col->addWidget(new PvLabel(pv::tr(QStringLiteral("Notes")).toUpper(),
                                   [](const PvTheme &t) { return PvText::xs(t.textMuted, 600); }));
        col->addWidget(new PvLabel(*detail.notes, [](const PvTheme &t) { return PvText::sm(t.text); }, 0));
    }
    col->addStretch(1);
    return sheet;
}

} // namespace pv::documents
