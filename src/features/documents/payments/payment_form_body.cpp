#include "features/documents/payments/payment_form_body.h"

#include "core/async/detach.h"
#include "core/clock.h"
#include "core/i18n/pv_i18n.h"
#include "core/json/json_helpers.h"
#include "data/models/api_ack.h"
#include "data/repositories/documents_repository.h"
#include "data/repositories/reference_repository.h"
#include "data/repositories/repositories.h"
#include "data/repositories/settings_repository.h"
#include "features/common/documents/doc_context.h"
#include "features/common/documents/doc_formats.h"
#include "features/common/documents/payment_look.h"
#include "features/documents/payments/bank_line_picker.h"
#include "features/documents/payments/payment_removal.h"
#include "features/documents/payments/payment_widgets.h"
#include "features/documents/payments/payments_style.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "ui/components/bank/bank_visuals.h"
#include "ui/components/button.h"
#include "ui/components/icon.h"
#include "ui/components/label.h"
#include "ui/components/loaders.h"
#include "ui/components/modal.h"
#include "ui/components/overlay_host.h"
#include "ui/components/text_field.h"
#include "ui/components/toast.h"

#include <QCalendarWidget>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace pv::documents {

namespace {


constexpr PvIconData kFormHistory{0xF1DA, PvIconData::Font::faSolid};
constexpr PvIconData kFormChevronUp{0xF077, PvIconData::Font::faSolid};
constexpr PvIconData kFormChevronDown{0xF078, PvIconData::Font::faSolid};
constexpr PvIconData kFormBank{0xF19C, PvIconData::Font::faSolid};
constexpr PvIconData kFormBolt{0xF0E7, PvIconData::Font::faSolid};
constexpr PvIconData kFormEuro{0xF153, PvIconData::Font::faSolid};
constexpr PvIconData kFormCalendar{0xF133, PvIconData::Font::faRegular};
constexpr PvIconData kFormClock{0xF017, PvIconData::Font::faRegular};
constexpr PvIconData kFormHash{0xF292, PvIconData::Font::faSolid};
constexpr PvIconData kFormNote{0xF249, PvIconData::Font::faRegular};
constexpr PvIconData kFormPlus{0xF067, PvIconData::Font::faSolid};
constexpr PvIconData kFormCheck{0xF00C, PvIconData::Font::faSolid};
constexpr PvIconData kFormHandshake{0xF2B5, PvIconData::Font::faRegular};
constexpr PvIconData kFormCard{0xF09D, PvIconData::Font::faSolid};

PvIconData payGlyphOf(const QString &slug)
{
    const PvIconGlyph g = paymentTypeIcon(slug);
    const auto font = g.style == PvIconGlyph::Style::Regular  ? PvIconData::Font::faRegular
                      : g.style == PvIconGlyph::Style::Brands ? PvIconData::Font::faBrands
                                                              : PvIconData::Font::faSolid;
    return PvIconData{g.codePoint, font};
}

PvLabel *payLabel(const QString &text, qreal size, std::function<QColor(const PvTheme &)> color, int weight = 400,
               int lines = 1)
{
    return new PvLabel(text, [=](const PvTheme &t) { return PvText::sans(size, color(t), {.weight = weight}); }, lines);
}

QString payHhmm(const QDateTime &at) { return at.toString(QStringLiteral("HH:mm")); }

void payClearLayout(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        } else if (QLayout *inner = item->layout()) {
            payClearLayout(inner);
        }
        delete item;
    }
}

QDateTime payInitialDate(const std::optional<QDate> &documentDate)
{
    const QDateTime now = Clock::instance().now().toLocalTime();
    const QTime minute(now.time().hour(), now.time().minute());
    return localDateTime(documentDate.value_or(now.date()), minute);
}

QString payExistingCount(qsizetype n) { return QString::number(n); }

} // namespace

PaymentFormBody::PaymentFormBody(Repositories &repos, PaymentDocument doc, bool phone, QWidget *parent)
    : QWidget(parent), _repos(repos), _doc(std::move(doc)), _phone(phone)
{
    setObjectName(QStringLiteral("paymentFormBody"));
    _total = _doc.total;
    _paid = _doc.paid;
    _remaining = _doc.remaining;
    _date = payInitialDate(_doc.documentDate);
    build();
    detach(load(), QStringLiteral("payment dialog load"));
}

PaymentFormBody::~PaymentFormBody() { *_alive = false; }

QString PaymentFormBody::amountText() const { return _amount ? _amount->text() : QString(); }

bool PaymentFormBody::wantsAccount() const
{
    if (_accounts.isEmpty() || !_typeId)
        return false;
    for (const PaymentType &t : _types)
        if (t.id == *_typeId)
            return paymentTypeWantsAccount(t);
    return false;
}

void PaymentFormBody::toast(int type, const QString &message, int ms)
{
    PvToast::show(this, message, {.type = PvToastType(type), .durationMs = ms});
}

// ---- Building -------------------------------------------------------------

QWidget *PaymentFormBody::summaryTiles()
{
    auto *row = new QWidget;
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(PvSpace::s2);
    struct Tile
    {
        const char *label;
        std::function<QColor(const PvTheme &)> color;
    };
    const bool phone = _phone;
    const std::vector<Tile> tiles = phone
        ? std::vector<Tile>{{PV_TR_NOOP("Total"), [](const PvTheme &t) { return t.text; }},
                            {PV_TR_NOOP("Payé"), [](const PvTheme &t) { return payments_style::paid(t); }},
                            {PV_TR_NOOP("Reste dû"), [this](const PvTheme &t) { return _remaining > kPaymentCent ? payments_style::due(t) : payments_style::paid(t); }}}
        : std::vector<Tile>{{PV_TR_NOOP("Montant total"), [](const PvTheme &t) { return payments_style::neutral(t); }},
                            {PV_TR_NOOP("Total payé"), [](const PvTheme &t) { return payments_style::paid(t); }},
                            {PV_TR_NOOP("Montant dû"), [](const PvTheme &t) { return payments_style::due(t); }}};
    for (const Tile &tile : tiles) {
        auto *box = new PayBox([](const PvTheme &t, bool) {
            return PayBox::Look{.fill = t.isDark ? t.surface : t.surfaceAlt, .border = t.border, .borderWidth = 1,
                                .radius = 12};
        });
        auto *col = new QVBoxLayout(box);
        const int side = phone ? PvSpace::s2 : PvSpace::s3;
        col->setContentsMargins(side, PvSpace::s2, side, PvSpace::s2);
        col->setSpacing(2);
        const QString text = pv::tr(QString::fromUtf8(tile.label));
        col->addWidget(payLabel(phone ? text : text.toUpper(), 11, tile.color, 600));
        auto *value = payLabel(QString(), phone ? 13 : 17, tile.color, 700);
        value->setObjectName(QStringLiteral("paymentTile"));
        col->addWidget(value);
        _tileValues.append(value);
        h->addWidget(box, 1);
    }
    return row;
}

QWidget *PaymentFormBody::stepLabel(int step, const QString &text, QWidget *trailing)
{
    auto *row = new QWidget;
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(PvSpace::s2);
    auto *badge = new PayBox([](const PvTheme &t, bool) {
        return PayBox::Look{.fill = t.accent, .border = QColor(), .borderWidth = 0, .radius = 8};
    });
    badge->setFixedSize(16, 16);
    auto *bl = new QHBoxLayout(badge);
    bl->setContentsMargins(0, 0, 0, 0);
    auto *n = payLabel(QString::number(step), 10, [](const PvTheme &) { return PvTheme::light().surface; }, 700);
    n->setAlignment(Qt::AlignCenter);
    bl->addWidget(n);
    h->addWidget(badge);
    h->addWidget(payLabel(pv::tr(text), 13, [](const PvTheme &t) { return t.text; }, 600), 1);
    if (trailing)
        h->addWidget(trailing);
    return row;
}

QWidget *PaymentFormBody::sectionLabel(const QString &text)
{
    return payLabel(pv::tr(text).toUpper(), 11, [](const PvTheme &t) { return t.textMuted; }, 700);
}

void PaymentFormBody::build()
{
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(PvSpace::s4);
    _column->addWidget(summaryTiles());

    // Existing payments come first on the desktop, last on the phone.
    _existing = new QWidget;
    auto *existingLayout = new QVBoxLayout(_existing);
    existingLayout->setContentsMargins(0, 0, 0, 0);
    existingLayout->setSpacing(PvSpace::s2);
    if (!_phone)
        _column->addWidget(_existing);

    _spinnerBox = new QWidget;
    auto *sl = new QHBoxLayout(_spinnerBox);
    sl->addStretch();
    sl->addWidget(new PvSpinner(24));
    sl->addStretch();
    _column->addWidget(_spinnerBox);

    _content = new QWidget;
    auto *col = new QVBoxLayout(_content);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(_phone ? PvSpace::s3 : PvSpace::s4);

    // Bank line picker.
    QWidget *header = nullptr;
    if (_phone) {
        header = sectionLabel(PV_TR_NOOP(QStringLiteral("Lier une transaction bancaire (optionnel)")));
    } else {
        header = new QWidget;
        auto *hh = new QHBoxLayout(header);
        hh->setContentsMargins(0, 0, 0, 0);
        hh->setSpacing(PvSpace::s2);
        hh->addWidget(new PvIcon(kFormBank, 13, std::nullopt));
        hh->addWidget(payLabel(pv::tr(QStringLiteral("Lier une transaction bancaire")), 13, [](const PvTheme &t) { return t.text; }, 600));
        hh->addWidget(payLabel(pv::tr(QStringLiteral("(optionnel)")), 12, [](const PvTheme &t) { return t.textMuted; }));
        hh->addStretch();
    }
    PaymentBankLinkPicker::Inputs in;
    in.documentId = _doc.documentId;
    in.direction = _doc.direction();
    in.amount = _remaining;
    in.roomy = _phone;
    in.header = header;
    in.footerSpace = _phone ? PvSpace::s2 : 20;
    _picker = new PaymentBankLinkPicker(_repos.api, in, [this](std::optional<Json> line) { selectBankLine(std::move(line)); });
    col->addWidget(_picker);

    // Amount.
    PvTextFieldOptions a;
    a.hint = PV_TR_NOOP(QStringLiteral("0,00"));
    a.prefixIcon = _phone ? std::nullopt : std::optional<PvIconData>(kFormEuro);
    if (_phone) {
        a.suffixText = QStringLiteral("€");
        a.textAlign = Qt::AlignCenter;
    }
    a.helper = _phone ? PV_TR_NOOP(QStringLiteral("Montant négatif autorisé pour un remboursement"))
                      : PV_TR_NOOP(QStringLiteral("Montant négatif autorisé pour remboursements"));
    if (_remaining > kPaymentCent)
        a.initialValue = numToField(_remaining);
    _amount = new PvTextField(a);
    _amount->setObjectName(QStringLiteral("paymentAmount"));
    _amount->input()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    auto *fillAll = new PvButton(PV_TR_NOOP(QStringLiteral("Tout régler")), [this] { setAmountText(numToField(_remaining)); },
                                 {.variant = PvButtonVariant::outline, .size = PvButtonSize::sm, .icon = kFormBolt, .pill = true});
    fillAll->setObjectName(QStringLiteral("paymentFillAll"));
    _fillAll = fillAll;
    auto *amountBlock = new QWidget;
    auto *ab = new QVBoxLayout(amountBlock);
    ab->setContentsMargins(0, 0, 0, 0);
    ab->setSpacing(PvSpace::s2);
    if (_phone) {
        auto *top = new QHBoxLayout;
        top->addWidget(sectionLabel(PV_TR_NOOP(QStringLiteral("Montant"))), 1);
        top->addWidget(fillAll);
        ab->addLayout(top);
    } else {
        ab->addWidget(stepLabel(1, PV_TR_NOOP(QStringLiteral("Montant")), fillAll));
    }
    ab->addWidget(_amount);

    // Date.
    _dateBlock = new QWidget;
    auto *db = new QVBoxLayout(_dateBlock);
    db->setContentsMargins(0, 0, 0, 0);
    db->setSpacing(PvSpace::s2);
    if (_phone) {
        db->addWidget(sectionLabel(PV_TR_NOOP(QStringLiteral("Date"))));
    } else {
        db->addWidget(stepLabel(2, PV_TR_NOOP(QStringLiteral("Date et heure"))));
        auto *boxes = new QHBoxLayout;
        boxes->setSpacing(PvSpace::s2);
        auto boxLook = [](const PvTheme &t, bool) {
            return PayBox::Look{.fill = t.inputFill, .border = t.inputBorder, .borderWidth = 1, .radius = 10, .hoverFill = t.hover};
        };
        auto *dayBox = new PayBox(boxLook);
        dayBox->setObjectName(QStringLiteral("paymentDateBox"));
        dayBox->setFixedHeight(42);
        auto *dl = new QHBoxLayout(dayBox);
        dl->setContentsMargins(PvSpace::s3, 0, PvSpace::s3, 0);
        dl->addWidget(new PvIcon(kFormCalendar, 14, std::nullopt));
        _dateText = payLabel(QString(), 13.5, [](const PvTheme &t) { return t.text; }, 500);
        dl->addWidget(_dateText, 1);
        dayBox->setOnTap([this] { pickDate(); });
        boxes->addWidget(dayBox, 1);
        auto *timeBox = new PayBox(boxLook);
        timeBox->setObjectName(QStringLiteral("paymentTimeBox"));
        timeBox->setFixedSize(92, 42);
        auto *tl = new QHBoxLayout(timeBox);
        tl->setContentsMargins(PvSpace::s3, 0, PvSpace::s3, 0);
        tl->addWidget(new PvIcon(kFormClock, 13, std::nullopt));
        _timeText = payLabel(QString(), 13.5, [](const PvTheme &t) { return t.text; }, 500);
        tl->addWidget(_timeText, 1);
        timeBox->setOnTap([this] { pickTime(); });
        boxes->addWidget(timeBox);
        db->addLayout(boxes);
    }
    _chips = new QWidget;
    auto *cl = new QHBoxLayout(_chips);
    cl->setContentsMargins(0, 0, 0, 0);
    cl->setSpacing(PvSpace::s2);
    db->addWidget(_chips);

    if (_phone) {
        col->addWidget(amountBlock);
        col->addWidget(_dateBlock);
    } else {
        // Two columns, one below 560 px: the grid is rebuilt by width in resizeEvent-free
        // form through a box that wraps.
        auto *grid = new QWidget;
        auto *g = new QGridLayout(grid);
        g->setContentsMargins(0, 0, 0, 0);
        g->setHorizontalSpacing(16);
        g->setVerticalSpacing(16);
        g->addWidget(amountBlock, 0, 0, Qt::AlignTop);
        g->addWidget(_dateBlock, 0, 1, Qt::AlignTop);
        g->setColumnStretch(0, 1);
        g->setColumnStretch(1, 1);
        col->addWidget(grid);
    }

    // Payment types.
    _typesBlock = new QWidget;
    auto *tb = new QVBoxLayout(_typesBlock);
    tb->setContentsMargins(0, 0, 0, 0);
    tb->setSpacing(PvSpace::s2);
    tb->addWidget(_phone ? sectionLabel(PV_TR_NOOP(QStringLiteral("Mode de paiement"))) : stepLabel(3, PV_TR_NOOP(QStringLiteral("Mode de paiement"))));
    const bool phone = _phone;
    _typesGrid = new TileGrid([phone](int w) { return phone ? (w >= 420 ? 4 : 3) : (w >= 720 ? 5 : w >= 520 ? 4 : 3); },
                              phone ? payments_style::kSheetTileGap : payments_style::kTileGap, phone ? 88 : 72);
    _typesGrid->setObjectName(QStringLiteral("paymentTypesGrid"));
    tb->addWidget(_typesGrid);
    col->addWidget(_typesBlock);
    _typeErrorLabel = payLabel(QString(), 12.5, [](const PvTheme &t) { return payments_style::danger(t); }, 500);
    _typeErrorLabel->setObjectName(QStringLiteral("paymentTypeError"));
    col->addWidget(_typeErrorLabel);

    // Accounts (phone only).
    _accountsBlock = new QWidget;
    auto *acb = new QVBoxLayout(_accountsBlock);
    acb->setContentsMargins(0, 0, 0, 0);
    acb->setSpacing(PvSpace::s2);
    acb->addWidget(sectionLabel(PV_TR_NOOP(QStringLiteral("Compte bancaire"))));
    _accountsRow = new QWidget;
    auto *ar = new QHBoxLayout(_accountsRow);
    ar->setContentsMargins(0, 0, 0, 0);
    ar->setSpacing(PvSpace::s2);
    auto *accountsScroll = new QScrollArea;
    accountsScroll->setFrameShape(QFrame::NoFrame);
    accountsScroll->setWidgetResizable(true);
    accountsScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    accountsScroll->setWidget(_accountsRow);
    accountsScroll->setFixedHeight(52);
    acb->addWidget(accountsScroll);
    col->addWidget(_accountsBlock);

    // Reference and notes.
    _refBlock = new QWidget;
    PvTextFieldOptions r;
    r.prefixIcon = kFormHash;
    PvTextFieldOptions n;
    n.prefixIcon = kFormNote;
    if (_phone) {
        r.hint = PV_TR_NOOP(QStringLiteral("Référence bancaire, n° de transaction… (optionnel)"));
        n.hint = PV_TR_NOOP(QStringLiteral("Note (optionnel)"));
        n.onSubmitted = [this](const QString &) { save(); };
        auto *rl = new QVBoxLayout(_refBlock);
        rl->setContentsMargins(0, 0, 0, 0);
        rl->setSpacing(PvSpace::s2);
        rl->addWidget(sectionLabel(PV_TR_NOOP(QStringLiteral("Référence et note"))));
        _reference = new PvTextField(r);
        _notes = new PvTextField(n);
        rl->addWidget(_reference);
        rl->addWidget(_notes);
    } else {
        r.label = PV_TR_NOOP(QStringLiteral("Référence (optionnel)"));
        r.hint = PV_TR_NOOP(QStringLiteral("Numéro de transaction, référence bancaire..."));
        n.label = PV_TR_NOOP(QStringLiteral("Notes (optionnel)"));
        n.hint = PV_TR_NOOP(QStringLiteral("Informations complémentaires"));
        auto *g = new QGridLayout(_refBlock);
        g->setContentsMargins(0, 0, 0, 0);
        g->setHorizontalSpacing(16);
        _reference = new PvTextField(r);
        _notes = new PvTextField(n);
        g->addWidget(_reference, 0, 0);
        g->addWidget(_notes, 0, 1);
    }
    _reference->setObjectName(QStringLiteral("paymentReference"));
    _notes->setObjectName(QStringLiteral("paymentNotes"));
    col->addWidget(_refBlock);
    if (_phone)
        col->addWidget(_existing);
    _column->addWidget(_content);

    // Buttons.
    _footer = new QWidget;
    auto *f = new QHBoxLayout(_footer);
    f->setContentsMargins(_phone ? PvSpace::s4 : 0, _phone ? PvSpace::s3 : PvSpace::s2, _phone ? PvSpace::s4 : 0,
                          _phone ? PvSpace::s3 : 0);
    f->setSpacing(PvSpace::s2);
    _cancel = PvButton::secondary(PV_TR_NOOP(QStringLiteral("Annuler")), [this] { close(_changed); },
                                  {.size = _phone ? PvButtonSize::lg : PvButtonSize::md, .fullWidth = _phone});
    _cancel->setObjectName(QStringLiteral("paymentCancel"));
    _saveButton = new PvButton(_phone ? PV_TR_NOOP(QStringLiteral("Enregistrer")) : PV_TR_NOOP(QStringLiteral("Enregistrer le paiement")),
                               [this] { save(false); },
                               {.size = _phone ? PvButtonSize::lg : PvButtonSize::md, .icon = kFormCheck, .fullWidth = _phone});
    _saveButton->setObjectName(QStringLiteral("paymentSave"));
    if (_phone) {
        f->addWidget(_cancel, 1);
        f->addWidget(_saveButton, 2);
    } else {
        f->addStretch();
        f->addWidget(_cancel);
        _saveMore = new PvButton(PV_TR_NOOP(QStringLiteral("Enregistrer et ajouter un autre")), [this] { save(true); },
                                 {.variant = PvButtonVariant::outline, .icon = kFormPlus});
        _saveMore->setObjectName(QStringLiteral("paymentSaveMore"));
        f->addWidget(_saveMore);
        f->addWidget(_saveButton);
    }
    refresh();
}

QWidget *PaymentFormBody::paymentRow(const Transaction &payment)
{
    auto *row = new PayBox([](const PvTheme &t, bool) {
        return PayBox::Look{.fill = t.surface, .border = t.border, .borderWidth = 1, .radius = 10};
    });
    row->setObjectName(QStringLiteral("paymentRow"));
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(PvSpace::s2, PvSpace::s1, PvSpace::s1, PvSpace::s1);
    h->setSpacing(PvSpace::s3);
    const QString slug = payment.paymentType ? payment.paymentType->slug : QString();
    auto *glyph = new PayBox([slug](const PvTheme &t, bool) {
        QColor tint = paymentTypeColor(slug);
        tint.setAlphaF(t.isDark ? 0.22f : 0.12f);
        return PayBox::Look{.fill = tint, .border = QColor(), .borderWidth = 0, .radius = 8};
    });
    glyph->setFixedSize(32, 32);
    auto *gl = new QHBoxLayout(glyph);
    gl->setContentsMargins(0, 0, 0, 0);
    gl->addWidget(new PvIcon(payGlyphOf(slug), 13, paymentTypeColor(slug)), 0, Qt::AlignCenter);
    h->addWidget(glyph);
    QString name = payment.paymentType ? payment.paymentType->name : QString();
    if (name.isEmpty())
        name = payment.bankName.value_or(QString());
    if (name.isEmpty())
        name = pv::tr(QStringLiteral("Non renseigné"));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(payLabel(name, 13, [](const PvTheme &t) { return t.text; }, 600));
    QString when = fmtDateTime(payment.date);
    if (payment.reason && !payment.reason->isEmpty())
        when += QStringLiteral(" • ") + *payment.reason;
    texts->addWidget(payLabel(when, 11.5, [](const PvTheme &t) { return t.textMuted; }));
    h->addLayout(texts, 1);
    h->addWidget(payLabel(fmtMoney(payment.amount), 13.5, [](const PvTheme &t) { return payments_style::paid(t); }, 700));
    if (!payment.isProvisional() && payment.id > 0) {
        const bool busy = _removingId == payment.id;
        h->addWidget(new PaymentRemoveButton(payment, busy, [this, payment] { removePayment(payment); }));
    }
    return row;
}

QWidget *PaymentFormBody::offsetRow(const Json &offset)
{
    auto *row = new PayBox([](const PvTheme &t, bool) {
        QColor tint = payments_style::offset(t);
        tint.setAlphaF(0.08f);
        return PayBox::Look{.fill = tint, .border = t.border, .borderWidth = 1, .radius = 10};
    });
    row->setObjectName(QStringLiteral("offsetRow"));
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(PvSpace::s2, PvSpace::s2, PvSpace::s3, PvSpace::s2);
    h->setSpacing(PvSpace::s3);
    auto *icon = new PayBox([](const PvTheme &t, bool) {
        QColor tint = payments_style::offset(t);
        tint.setAlphaF(0.16f);
        return PayBox::Look{.fill = tint, .border = QColor(), .borderWidth = 0, .radius = 8};
    });
    icon->setFixedSize(32, 32);
    auto *il = new QHBoxLayout(icon);
    il->setContentsMargins(0, 0, 0, 0);
    il->addWidget(new PvIcon(kFormHandshake, 13, payments_style::offset(PvTheme::of(this))), 0, Qt::AlignCenter);
    h->addWidget(icon);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *first = new QHBoxLayout;
    first->setSpacing(6);
    first->addWidget(payLabel(pv::tr(asText(field(offset, "label"))), 13, [](const PvTheme &t) { return t.text; }, 600));
    auto *badge = new PayBox([](const PvTheme &t, bool) {
        QColor tint = payments_style::offset(t);
        tint.setAlphaF(0.14f);
        return PayBox::Look{.fill = tint, .border = QColor(), .borderWidth = 0, .radius = 6};
    });
    auto *bl = new QHBoxLayout(badge);
    bl->setContentsMargins(6, 1, 6, 1);
    bl->addWidget(payLabel(asText(field(offset, "document_number")), 11, [](const PvTheme &t) { return payments_style::offset(t); }, 700));
    first->addWidget(badge);
    first->addStretch();
    texts->addLayout(first);
    const auto day = asDateTime(field(offset, "date"));
    const QString second = (day ? fmtDate(day->date()) : QString()) + QStringLiteral(" • ") +
                           pv::tr(QStringLiteral("Compensation automatique, sans mouvement d'argent"));
    texts->addWidget(payLabel(second, 11.5, [](const PvTheme &t) { return t.textMuted; }));
    h->addLayout(texts, 1);
    h->addWidget(payLabel(fmtMoney(asDouble(field(offset, "amount_paid"))), 13.5,
                       [](const PvTheme &t) { return payments_style::offset(t); }, 700));
    return row;
}

// ---- Refreshing in place ----------------------------------------------------

void PaymentFormBody::refresh()
{
    const double figures[3] = {_total, _paid, _remaining};
    for (int i = 0; i < _tileValues.size() && i < 3; ++i)
        _tileValues[i]->setText(fmtMoney(figures[i]));
    _spinnerBox->setVisible(_loading);
    _content->setVisible(!_loading);
    const bool locked = _bankLine.has_value();
    setLockedLook(_dateBlock, locked);
    setLockedLook(_typesBlock, locked);
    _refBlock->setVisible(!locked);
    _accountsBlock->setVisible(_phone && !locked && wantsAccount());
    _typeErrorLabel->setText(_typeError);
    _typeErrorLabel->setVisible(!_typeError.isEmpty());
    if (_phone)
        _fillAll->setVisible(_remaining > kPaymentCent);
    _picker->setSelected(_bankLine);
    _picker->setPickEnabled(!_saving);
    _cancel->setLabel(_changed ? PV_TR_NOOP(QStringLiteral("Fermer")) : PV_TR_NOOP(QStringLiteral("Annuler")));
    _cancel->setEnabled(!(_phone && _saving));
    _saveButton->setLoading(_saving);
    _saveButton->setEnabled(!_saving && !(_phone && _loading));
    if (_saveMore) {
        _saveMore->setLoading(_saving);
        _saveMore->setEnabled(!_saving);
        _cancel->setEnabled(!_saving);
    }
    refreshDate();
    refreshExisting();
    refreshTypes();
    refreshAccounts();
    fitOverlay();
}

void PaymentFormBody::fitOverlay()
{
    // The dialog takes the height of what it now shows, once the layouts have settled.
    const std::shared_ptr<bool> alive = _alive;
    QMetaObject::invokeMethod(this, [this, alive] {
        if (!*alive)
            return;
        PvOverlayEntry *entry = PvOverlayEntry::of(this);
        if (!entry)
            return;
        // The scroll area around the body keeps its old size hint until told.
        for (QWidget *w = this; w && w != entry; w = w->parentWidget()) {
            w->updateGeometry();
            if (QLayout *l = w->layout())
                l->invalidate();
        }
        entry->relayout(entry->size());
    }, Qt::QueuedConnection);
}

void PaymentFormBody::refreshDate()
{
    if (_dateText)
        _dateText->setText(fmtDateSlash(_date.date()));
    if (_timeText)
        _timeText->setText(payHhmm(_date));
    payClearLayout(_chips->layout());
    auto *cl = static_cast<QHBoxLayout *>(_chips->layout());
    const QDate today = Clock::instance().now().toLocalTime().date();
    auto chip = [this, cl](const QString &text, bool active, std::function<void()> tap, bool stretch = false,
                           std::optional<PvIconData> icon = std::nullopt) {
        auto *box = new PayBox([active](const PvTheme &t, bool) {
            return PayBox::Look{.fill = active ? t.accent : t.surfaceAlt, .border = active ? t.accent : t.border,
                                .borderWidth = 1, .radius = 999, .hoverFill = active ? t.accent : t.hover};
        });
        box->setObjectName(QStringLiteral("paymentDateChip"));
        box->setAccessibleName(text);
        auto *l = new QHBoxLayout(box);
        l->setContentsMargins(_phone ? 10 : PvSpace::s3, _phone ? 7 : 4, _phone ? 10 : PvSpace::s3, _phone ? 7 : 4);
        l->setSpacing(6);
        if (icon)
            l->addWidget(new PvIcon(*icon, 12, active ? PvTheme::light().surface : PvTheme::of(this).textSecondary));
        l->addWidget(payLabel(text, 12, [active](const PvTheme &t) { return active ? PvTheme::light().surface : t.textSecondary; }, 600));
        box->setOnTap(std::move(tap));
        cl->addWidget(box, stretch ? 1 : 0);
    };
    const bool onToday = _date.date() == today;
    if (_phone) {
        const bool onDoc = _doc.documentDate && _date.date() == *_doc.documentDate && !onToday;
        chip(pv::tr(QStringLiteral("Aujourd'hui")), onToday, [this] {
            const QDateTime now = Clock::instance().now().toLocalTime();
            _date = localDateTime(now.date(), QTime(now.time().hour(), now.time().minute()));
            refresh();
        });
        if (_doc.documentDate)
            chip(pv::tr(QStringLiteral("Date du doc")), onDoc, [this] { setDay(*_doc.documentDate); });
        chip(fmtDateSlash(_date.date()), !onToday && !onDoc, [this] { pickDate(); }, true, kFormCalendar);
    } else {
        chip(pv::tr(QStringLiteral("Aujourd'hui")), false, [this] { setToday(); });
        if (_doc.documentDate)
            chip(pv::tr(QStringLiteral("Date du doc · {date}"), {{"date", fmtDateSlash(*_doc.documentDate)}}), false,
                 [this] { setDay(*_doc.documentDate); });
        cl->addStretch();
    }
}

void PaymentFormBody::refreshExisting()
{
    auto *layout = _existing->layout();
    payClearLayout(layout);
    const qsizetype count = _payments.size() + (_phone ? 0 : _offsets.size());
    if (_phone && _payments.isEmpty()) {
        _existing->hide();
        return;
    }
    _existing->show();
    auto *header = new PayBox([](const PvTheme &t, bool) {
        return PayBox::Look{.fill = t.surfaceAlt, .border = t.border, .borderWidth = 1, .radius = 10, .hoverFill = t.hover};
    });
    header->setObjectName(QStringLiteral("paymentExistingHeader"));
    auto *h = new QHBoxLayout(header);
    h->setContentsMargins(PvSpace::s3, PvSpace::s2, PvSpace::s3, PvSpace::s2);
    h->setSpacing(PvSpace::s2);
    h->addWidget(new PvIcon(kFormHistory, 13, std::nullopt));
    h->addWidget(payLabel(pv::tr(QStringLiteral("Paiements existants")), 13, [](const PvTheme &t) { return t.text; }, 600));
    auto *badge = new PayBox([](const PvTheme &t, bool) {
        return PayBox::Look{.fill = t.accentSoft, .border = QColor(), .borderWidth = 0, .radius = 9};
    });
    badge->setMinimumSize(18, 18);
    auto *bl = new QHBoxLayout(badge);
    bl->setContentsMargins(5, 0, 5, 0);
    auto *n = payLabel(payExistingCount(count), 11, [](const PvTheme &t) { return t.accent; }, 700);
    n->setObjectName(QStringLiteral("paymentExistingCount"));
    bl->addWidget(n, 0, Qt::AlignCenter);
    h->addWidget(badge);
    h->addStretch();
    h->addWidget(new PvIcon(_showExisting ? kFormChevronUp : kFormChevronDown, 12, std::nullopt));
    header->setOnTap([this] { toggleExisting(); });
    layout->addWidget(header);
    if (!_showExisting)
        return;
    if (!_phone && _payments.isEmpty() && _offsets.isEmpty()) {
        auto *none = new PvLabel(pv::tr(QStringLiteral("Aucun paiement enregistré")), [](const PvTheme &t) {
            auto s = PvText::sans(12.5, t.textMuted);
            s.italic = true;
            return s;
        });
        layout->addWidget(none);
        return;
    }
    auto *list = new QWidget;
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(6);
    if (!_phone)
        for (const Json &o : _offsets)
            rows->addWidget(offsetRow(o));
    for (const Transaction &p : _payments)
        rows->addWidget(paymentRow(p));
    if (_phone) {
        layout->addWidget(list);
        return;
    }
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(list);
    list->adjustSize();
    scroll->setFixedHeight(std::min(list->sizeHint().height(), 260));
    layout->addWidget(scroll);
}

void PaymentFormBody::refreshTypes()
{
    auto *grid = static_cast<TileGrid *>(_typesGrid);
    grid->clearTiles();
    if (_phone && _types.isEmpty() && !_loading) {
        auto *empty = new PayBox([](const PvTheme &t, bool) {
            return PayBox::Look{.fill = t.surfaceAlt, .border = t.border, .borderWidth = 1, .radius = 12};
        });
        auto *el = new QHBoxLayout(empty);
        el->addWidget(new PvIcon(kFormCard, 14, std::nullopt));
        el->addWidget(payLabel(pv::tr(QStringLiteral("Aucun mode de paiement actif")), 12.5, [](const PvTheme &t) { return t.textMuted; }), 1);
        grid->addTile(empty);
        return;
    }
    for (const PaymentType &type : _types) {
        const bool selected = _typeId == type.id;
        const QColor own = paymentTypeColor(type.slug);
        const bool phone = _phone;
        auto *tile = new PayBox([selected, own, phone](const PvTheme &t, bool) {
            if (!selected) {
                QColor hoverBorder = t.accent;
                hoverBorder.setAlphaF(0.5f);
                return PayBox::Look{.fill = t.surface, .border = t.border, .borderWidth = 1, .radius = 12, .hoverFill = t.hover};
            }
            QColor edge = phone ? own : t.accent;
            QColor fill = phone ? own : t.surface;
            if (phone)
                fill.setAlphaF(t.isDark ? 0.22f : 0.10f);
            return PayBox::Look{.fill = fill, .border = edge, .borderWidth = 2, .radius = 12};
        });
        tile->setObjectName(QStringLiteral("paymentTypeTile"));
        tile->setProperty("paymentTypeId", type.id);
        tile->setAccessibleName(type.name);
        auto *col = new QVBoxLayout(tile);
        col->setContentsMargins(6, 8, 6, 6);
        col->setSpacing(4);
        col->addWidget(new PvIcon(payGlyphOf(type.slug), phone ? 22 : 20, own), 0, Qt::AlignHCenter);
        auto *name = payLabel(type.name, 12, [selected](const PvTheme &t) { return t.text; }, selected ? 700 : 500, 2);
        name->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        col->addWidget(name, 1);
        if (selected) {
            auto *check = new PayBox([own, phone](const PvTheme &t, bool) {
                return PayBox::Look{.fill = phone ? own : t.accent, .border = QColor(), .borderWidth = 0, .radius = 8};
            }, tile);
            check->setFixedSize(16, 16);
            auto *cl = new QHBoxLayout(check);
            cl->setContentsMargins(0, 0, 0, 0);
            cl->addWidget(new PvIcon(kFormCheck, 9, PvTheme::light().surface), 0, Qt::AlignCenter);
            check->setAttribute(Qt::WA_TransparentForMouseEvents);
            tile->setCorner(check);
        }
        const qint64 id = type.id;
        tile->setOnTap([this, id] { selectType(id); });
        grid->addTile(tile);
    }
}

void PaymentFormBody::refreshAccounts()
{
    auto *layout = static_cast<QHBoxLayout *>(_accountsRow->layout());
    payClearLayout(layout);
    if (!_phone)
        return;
    for (const ShopBankAccount &account : _accounts) {
        const bool selected = _accountId == account.id;
        auto *chip = new PayBox([selected](const PvTheme &t, bool) {
            return PayBox::Look{.fill = selected ? t.accent : t.surfaceAlt, .border = selected ? t.accent : t.border,
                                .borderWidth = 1, .radius = 12, .hoverFill = selected ? t.accent : t.hover};
        });
        chip->setObjectName(QStringLiteral("paymentAccountChip"));
        chip->setProperty("accountId", account.id);
        auto *h = new QHBoxLayout(chip);
        h->setContentsMargins(6, 4, PvSpace::s3, 4);
        h->setSpacing(6);
        h->addWidget(PvBankTile::account(account, 24));
        auto *texts = new QVBoxLayout;
        texts->setSpacing(0);
        QString name = account.label.value_or(QString()).trimmed();
        if (name.isEmpty())
            name = account.bankName.value_or(QString());
        if (name.isEmpty())
            name = pv::tr(QStringLiteral("Compte"));
        auto ink = [selected](const PvTheme &t) { return selected ? PvTheme::light().surface : t.text; };
        texts->addWidget(payLabel(name, 12, ink, 600));
        const QString iban = shortIban(account.iban);
        if (!iban.isEmpty())
            texts->addWidget(payLabel(iban, 10.5, [selected](const PvTheme &t) { return selected ? PvTheme::light().surface : t.textMuted; }));
        h->addLayout(texts);
        const qint64 id = account.id;
        chip->setOnTap([this, id] { selectAccount(id); });
        layout->addWidget(chip);
    }
    layout->addStretch();
}

// ---- Gestures ---------------------------------------------------------------

void PaymentFormBody::setAmountText(const QString &text) { _amount->setText(text); }

void PaymentFormBody::selectType(qint64 id)
{
    _typeId = id;
    _typeError.clear();
    refresh();
}

void PaymentFormBody::selectAccount(qint64 id)
{
    _accountId = _accountId == id ? std::nullopt : std::optional<qint64>(id);
    refresh();
}

void PaymentFormBody::selectBankLine(std::optional<Json> line)
{
    _bankLine = std::move(line);
    if (_bankLine) {
        setAmountText(numToField(bankLineSuggestedAmount(*_bankLine, _remaining, _doc.total)));
        if (const auto day = asDateTime(field(*_bankLine, "date")))
            _date = localDateTime(day->toLocalTime().date(), _date.time());
        if (const auto transfer = transferPaymentTypeId(_types))
            _typeId = transfer;
        _typeError.clear();
    }
    refresh();
}

void PaymentFormBody::setDay(const QDate &day)
{
    _date = localDateTime(day, _date.time());
    refresh();
}

void PaymentFormBody::setTime(const QTime &time)
{
    _date = localDateTime(_date.date(), QTime(time.hour(), time.minute()));
    refresh();
}

void PaymentFormBody::setToday() { setDay(Clock::instance().now().toLocalTime().date()); }

void PaymentFormBody::toggleExisting()
{
    _showExisting = !_showExisting;
    refreshExisting();
    fitOverlay();
}

void PaymentFormBody::close(bool answer) { PvOverlayEntry::popFrom(this, QVariant(answer)); }

void PaymentFormBody::pickDate()
{
    auto *calendar = new QCalendarWidget;
    calendar->setMinimumDate(QDate(2000, 1, 1));
    calendar->setMaximumDate(QDate(2100, 1, 1));
    calendar->setSelectedDate(_date.date());
    calendar->setGridVisible(false);
    const std::shared_ptr<bool> alive = _alive;
    QPointer<QCalendarWidget> guard(calendar);
    QObject::connect(calendar, &QCalendarWidget::activated, calendar,
                     [calendar](const QDate &) { PvOverlayEntry::popFrom(calendar, QVariant(true)); });
    PvModalOptions o;
    o.title = PV_TR_NOOP(QStringLiteral("Date du paiement"));
    o.size = PvModalSize::sm;
    auto *ok = new PvButton(PV_TR_NOOP(QStringLiteral("Valider")), [calendar] { PvOverlayEntry::popFrom(calendar, QVariant(true)); });
    o.actions = {ok};
    auto run = [](QPointer<PaymentFormBody> self, QPointer<QCalendarWidget> cal, QCoro::Task<std::optional<QVariant>> asking)
        -> QCoro::Task<void> {
        const std::optional<QVariant> answer = co_await std::move(asking);
        if (self && answer && answer->toBool() && cal)
            self->setDay(cal->selectedDate());
    };
    detach(run(this, guard, showPvModal(this, calendar, o)), QStringLiteral("payment date picker"));
}

void PaymentFormBody::pickTime()
{
    auto *edit = new QTimeEdit(_date.time());
    edit->setDisplayFormat(QStringLiteral("HH:mm"));
    QPointer<QTimeEdit> guard(edit);
    PvModalOptions o;
    o.title = PV_TR_NOOP(QStringLiteral("Heure du paiement"));
    o.size = PvModalSize::sm;
    auto *ok = new PvButton(PV_TR_NOOP(QStringLiteral("Valider")), [edit] { PvOverlayEntry::popFrom(edit, QVariant(true)); });
    o.actions = {ok};
    auto run = [](QPointer<PaymentFormBody> self, QPointer<QTimeEdit> field, QCoro::Task<std::optional<QVariant>> asking)
        -> QCoro::Task<void> {
        const std::optional<QVariant> answer = co_await std::move(asking);
        if (self && answer && answer->toBool() && field)
            self->setTime(field->time());
    };
    detach(run(this, guard, showPvModal(this, edit, o)), QStringLiteral("payment time picker"));
}

// ---- Server work --------------------------------------------------------------

namespace {

// The document's payments and credit offsets; a failed read shows an empty
// list (the phone sheet shows no offsets).
QCoro::Task<QList<Transaction>> paymentFormPayments(Repositories *r, qint64 id)
{
    try {
        co_return co_await r->documents->transactions(id);
    } catch (...) {
        co_return {};
    }
}

QCoro::Task<QList<Json>> paymentFormOffsets(Repositories *r, qint64 id, bool skip)
{
    if (skip)
        co_return {};
    try {
        co_return co_await r->documents->creditOffsets(id);
    } catch (...) {
        co_return {};
    }
}

} // namespace

QCoro::Task<void> PaymentFormBody::load()
{
    const std::shared_ptr<bool> alive = _alive;
    auto typesTask = _repos.reference->paymentTypes();
    auto paymentsTask = paymentFormPayments(&_repos, _doc.documentId);
    auto offsetsTask = paymentFormOffsets(&_repos, _doc.documentId, _phone);
    auto accountsTask = [](Repositories *r, bool skip) -> QCoro::Task<QList<ShopBankAccount>> {
        if (skip)
            co_return {};
        try {
            co_return co_await r->settings->bankAccounts();
        } catch (...) {
            co_return {};
        }
    }(&_repos, !_phone);
    std::exception_ptr failure;
    QList<PaymentType> types;
    try {
        types = co_await std::move(typesTask);
    } catch (...) {
        failure = std::current_exception();
    }
    QList<Transaction> payments = co_await std::move(paymentsTask);
    QList<Json> offsets = co_await std::move(offsetsTask);
    QList<ShopBankAccount> accounts = co_await std::move(accountsTask);
    if (!*alive)
        co_return;
    _loading = false;
    if (failure) {
        refresh();
        _picker->start();
        reportError(this, failure);
        co_return;
    }
    _types = activePaymentTypes(types);
    _payments = payments;
    _offsets = offsets;
    for (const ShopBankAccount &a : accounts)
        if (a.isActive)
            _accounts.append(a);
    if (_phone) {
        _typeId = sheetDefaultPaymentType(_types, _doc.preselectSlug);
        _accountId = sheetDefaultAccount(_accounts);
    } else {
        _typeId = preselectedPaymentType(_types, _doc.preselectSlug);
        _showExisting = !_offsets.isEmpty();
    }
    refresh();
    _picker->start();
}

void PaymentFormBody::save(bool keepOpen)
{
    if (_saving)
        return;
    detach(runSave(keepOpen), QStringLiteral("payment save"));
}

QCoro::Task<void> PaymentFormBody::runSave(bool keepOpen)
{
    const std::shared_ptr<bool> alive = _alive;
    const double amount = tryParseDecimal(_amount->text()).value_or(0);
    if (amount == 0) {
        toast(int(PvToastType::warning), pv::tr(QStringLiteral("Veuillez saisir un montant.")));
        if (_phone)
            _amount->input()->setFocus();
        co_return;
    }
    if (!_typeId && !_bankLine) {
        _typeError = pv::tr(QStringLiteral("Veuillez sélectionner un mode de paiement"));
        refresh();
        co_return;
    }
    if (QWidget *f = focusWidget(); _phone && f)
        f->clearFocus();
    _saving = true;
    _typeError.clear();
    refresh();
    const bool withBank = _bankLine.has_value();
    ApiAck answer;
    try {
        if (withBank) {
            auto linking = savePaymentFromBankLine(_repos, _doc.documentId, *_bankLine, amount);
            answer = co_await std::move(linking);
        } else {
            Json extra = Json::object();
            const QString reference = _reference->text().trimmed();
            if (!reference.isEmpty())
                extra["reference"] = reference.toStdString();
            extra["time"] = payHhmm(_date).toStdString();
            if (_phone && wantsAccount() && _accountId)
                extra["bank_account_id"] = *_accountId;
            const QString notes = _notes->text().trimmed();
            auto adding = _repos.documents->addPayment(_doc.documentId, _date.date(), *_typeId, amount,
                                                       notes.isEmpty() ? std::nullopt : std::optional<QString>(notes),
                                                       extra);
            answer = co_await std::move(adding);
        }
    } catch (...) {
        if (!*alive)
            co_return;
        _saving = false;
        refresh();
        reportError(this, std::current_exception());
        co_return;
    }
    if (!*alive)
        co_return;
    if (!answer.success) {
        _saving = false;
        refresh();
        toast(int(PvToastType::error),
              answer.message.isEmpty() ? pv::tr(QStringLiteral("Le paiement n'a pas pu être enregistré.")) : answer.message);
        co_return;
    }
    if (answer.isOffline())
        toast(int(PvToastType::info),
              answer.message.isEmpty()
                  ? pv::tr(QStringLiteral("Paiement enregistré hors ligne : sera envoyé à la reconnexion."))
                  : answer.message,
              5000);
    else
        toast(int(PvToastType::success), withBank ? pv::tr(QStringLiteral("Paiement lié à la transaction bancaire"))
                                                  : pv::tr(QStringLiteral("Paiement enregistré")));
    _changed = true;
    double applied = amount;
    if (withBank) {
        const Json &rest = field(answer.raw, "remaining");
        applied = rest.is_number() ? _remaining - rest.get<double>() : std::abs(amount);
    }
    if (!keepOpen || _phone) {
        close(true);
        co_return;
    }
    _saving = false;
    _remaining = std::max(0.0, _remaining - applied);
    _paid += applied;
    setAmountText(_remaining > kPaymentCent ? numToField(_remaining) : QString());
    _reference->setText(QString());
    _notes->setText(QString());
    _bankLine.reset();
    refresh();
    if (_remaining <= kPaymentCent)
        close(true);
}

void PaymentFormBody::removePayment(const Transaction &payment)
{
    if (_removingId)
        return;
    detach(runRemove(payment), QStringLiteral("payment removal"));
}

QCoro::Task<void> PaymentFormBody::runRemove(Transaction payment)
{
    const std::shared_ptr<bool> alive = _alive;
    _removingId = payment.id; // a second removal waits for this one
    auto removing = confirmAndRemovePayment(this, payment);
    const std::optional<ApiAck> answer = co_await std::move(removing);
    if (!*alive)
        co_return;
    if (!answer) {
        _removingId.reset();
        refresh();
        co_return;
    }
    _changed = true;
    if (const auto totals = PaymentTotals::fromAck(*answer)) {
        _total = totals->total;
        _paid = totals->paid;
        _remaining = std::max(0.0, totals->remaining);
        setAmountText(_remaining > kPaymentCent ? numToField(_remaining) : QString());
        if (onTotalsChanged)
            onTotalsChanged();
    }
    refresh();
    auto reloading = reloadLists();
    co_await std::move(reloading);
    if (!*alive)
        co_return;
    _removingId.reset();
    refresh();
}

QCoro::Task<void> PaymentFormBody::reloadLists()
{
    const std::shared_ptr<bool> alive = _alive;
    auto paymentsTask = paymentFormPayments(&_repos, _doc.documentId);
    auto offsetsTask = paymentFormOffsets(&_repos, _doc.documentId, _phone);
    QList<Transaction> payments = co_await std::move(paymentsTask);
    QList<Json> offsets = co_await std::move(offsetsTask);
    if (!*alive)
        co_return;
    _payments = payments;
    _offsets = offsets;
}

} // namespace pv::documents
