#include "features/documents/form/mobile_document_form.h"

#include "core/i18n/pv_i18n.h"
#include "features/common/demo/demo_target_registry.h"
#include "features/common/documents/doc_formats.h"
#include "features/documents/document_type_meta.h"
#include "features/documents/documents_style.h"
#include "features/documents/form/document_form_controller.h"
#include "features/documents/form/form_field_blocks.h"
#include "features/documents/form/form_text_field.h"
#include "features/documents/form/general_info_card.h"
#include "features/documents/form/line_draft.h"
#include "features/documents/form/mobile_line_card.h"
#include "features/documents/form/purchase_kind_selector.h"
#include "theme/pv_text.h"
#include "ui/components/badge.h"
#include "ui/components/button.h"
#include "ui/components/icon.h"
#include "ui/components/popover.h"
#include "ui/components/text_field.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace pv::documents {

namespace {

constexpr int kSectionRadius = 20;

// The number of a section on the accent gradient.
class SectionNumber : public QWidget
{
public:
    SectionNumber(int number, QWidget *parent) : QWidget(parent), _number(number) { setFixedSize(30, 30); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &t = style::theme(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(0, 0, width(), height());
        g.setColorAt(0, t.accent);
        g.setColorAt(1, t.brandInk);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(rect(), 9, 9);
        p.setPen(style::onAccent(this));
        p.setFont(PvText::sm(style::onAccent(this), 700).font());
        p.drawText(rect(), Qt::AlignCenter, QString::number(_number));
    }

private:
    int _number;
};

QLabel *totalLabel(const QString &caption, QLabel **value, bool large, QWidget *parent, QVBoxLayout **box)
{
    const PvTheme &t = style::theme(parent);
    auto *col = new QVBoxLayout;
    col->setSpacing(2);
    auto *cap = plainLabel(caption.toUpper(), PvText::xxs(t.textMuted, 700), parent);
    col->addWidget(cap);
    *value = plainLabel(QString(), large ? PvText::lg(t.text, 800) : PvText::sm(t.text, 600), parent);
    col->addWidget(*value);
    *box = col;
    return cap;
}

} // namespace

// ---- MobileSectionCard ---------------------------------------------------------

MobileSectionCard::MobileSectionCard(int number, const QString &title, QWidget *body, bool collapsible, bool open,
                                     QWidget *trailing, QWidget *parent)
    : QWidget(parent), _body(body), _collapsible(collapsible), _open(open)
{
    setObjectName(QStringLiteral("mobileSection%1").arg(number));
    const PvTheme &t = style::theme(this);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(14, 14, 14, 14);
    v->setSpacing(14);
    _header = new QWidget(this);
    auto *head = new QHBoxLayout(_header);
    head->setContentsMargins(0, 0, 0, 0);
    head->setSpacing(10);
    head->addWidget(new SectionNumber(number, _header));
    head->addWidget(plainLabel(pv::tr(title), PvText::base(t.text, 700), _header), 1);
    if (trailing)
        head->addWidget(trailing);
    if (collapsible) {
        _chevron = plainLabel(QString(), PvText::sm(t.textSecondary, 700), _header);
        head->addWidget(_chevron);
        _header->setCursor(Qt::PointingHandCursor);
        _header->installEventFilter(this);
    }
    v->addWidget(_header);
    body->setParent(this);
    v->addWidget(body);
    setOpen(open);
}

void MobileSectionCard::setOpen(bool open)
{
    _open = open;
    _body->setVisible(!_collapsible || open);
    if (_chevron)
        _chevron->setText(open ? QStringLiteral("⌃") : QStringLiteral("⌄"));
}

bool MobileSectionCard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _header && _collapsible && event->type() == QEvent::MouseButtonRelease) {
        setOpen(!_open);
        emit toggled(_open);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void MobileSectionCard::paintEvent(QPaintEvent *)
{
    const PvTheme &t = style::theme(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(t.border, 1));
    p.setBrush(t.surface);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kSectionRadius, kSectionRadius);
}

// ---- MobileDocumentForm -------------------------------------------------------

MobileDocumentForm::MobileDocumentForm(DocumentFormController &form, MobileDocumentFormOptions options, QWidget *parent)
    : QWidget(parent), _form(form), _options(std::move(options))
{
    setObjectName(QStringLiteral("mobileDocumentForm"));
    const PvTheme &t = style::theme(this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    QPointer<MobileDocumentForm> self(this);

    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(12, 8, 12, 120);
    column->setSpacing(12);

    if (!_options.embedded) {
        auto *top = new QHBoxLayout;
        top->setSpacing(10);
        auto *back = new PvIconButton(PvIconData{0xF060, PvIconData::Font::faSolid}, [self] {
            if (self && self->_options.onBack)
                self->_options.onBack();
        }, PvIconButtonOptions{.size = 44, .outlined = true, .round = true}, content);
        back->setObjectName(QStringLiteral("mobileBack"));
        top->addWidget(back);
        auto *titles = new QVBoxLayout;
        titles->setSpacing(0);
        _title = plainLabel(title(), PvText::lg(t.text, 700), content);
        _title->setMinimumWidth(0);
        _subtitle = plainLabel(QString(), PvText::xs(t.textMuted), content);
        titles->addWidget(_title);
        titles->addWidget(_subtitle);
        top->addLayout(titles, 1);
        column->addLayout(top);
    }
    if (_options.banners) {
        auto *banners = new FormLambdaBlock(
            form,
            [self]() -> QString {
                if (!self)
                    return {};
                QStringList key{QString::number(self->_form.draftRestored), QString::number(self->_form.readOnly),
                                self->_form.partyId ? QString::number(*self->_form.partyId) : QString()};
                for (const PartySuggestion &s : self->_form.partySuggestions)
                    key << QString::number(s.id);
                return key.join(QLatin1Char('|'));
            },
            [self](QWidget *host) -> QWidget * {
                if (!self)
                    return nullptr;
                auto *box = new QWidget(host);
                auto *v = new QVBoxLayout(box);
                v->setContentsMargins(0, 0, 0, 0);
                v->setSpacing(12);
                if (self->_form.readOnly) {
                    PvBannerOptions o;
                    o.message = self->_form.readOnlyReason;
                    o.icon = PvIconData{0xF023, PvIconData::Font::faSolid};
                    v->addWidget(new PvBanner(PV_TR_NOOP(QStringLiteral("Modification verrouillée")),
                                              PvBannerVariant::warning, o, box));
                }
                if (QWidget *page = self->_options.banners(box))
                    v->addWidget(page);
                if (v->count() == 0) {
                    box->deleteLater();
                    return nullptr;
                }
                return box;
            },
            content);
        column->addWidget(banners);
    }

    // Everything below the banners is what a locked document dims.
    _dimmed = new QWidget(content);
    auto *sections = new QVBoxLayout(_dimmed);
    sections->setContentsMargins(0, 0, 0, 0);
    sections->setSpacing(12);
    const bool purchase = form.type.id() == 7;
    if (purchase)
        sections->addWidget(new PurchaseKindSelector(form, 10000, _dimmed));

    auto *party = new GeneralInfoCard(form, GeneralInfoParts::phoneParty);
    _sections << new MobileSectionCard(1, purchase ? PV_TR_NOOP(QStringLiteral("Fournisseur")) : PV_TR_NOOP(QStringLiteral("Client")), party,
                                       false, true, nullptr, _dimmed);
    _lines = new FormLambdaBlock(
        form,
        [self]() -> QString {
            if (!self)
                return {};
            const DocumentFormController &f = self->_form;
            QStringList key{QString::number(f.advancedMode), QString::number(f.showIssues),
                            f.showIssues ? f.issueFor(QStringLiteral("lines")).value_or(QString()) : QString()};
            for (const LineDraft *line : f.lines)
                key << QStringLiteral("%1:%2:%3:%4").arg(line->uid).arg(int(line->kind)).arg(line->expanded).arg(
                    line->productReference.value_or(QString()));
            return key.join(QLatin1Char('|'));
        },
        [self](QWidget *host) -> QWidget * { return self ? self->buildLines(host) : nullptr; });
    _sections << new MobileSectionCard(2, PV_TR_NOOP(QStringLiteral("Lignes")), _lines, false, true, nullptr, _dimmed);
    auto *details = new QWidget;
    auto *detailsBox = new QVBoxLayout(details);
    detailsBox->setContentsMargins(0, 0, 0, 0);
    detailsBox->setSpacing(16);
    detailsBox->addWidget(new GeneralInfoCard(form, GeneralInfoParts::phoneDetails, details));
    detailsBox->addWidget(new NotesCard(form, details));
    _sections << new MobileSectionCard(3, PV_TR_NOOP(QStringLiteral("Détails")), details, true, false, nullptr, _dimmed);
    for (MobileSectionCard *s : std::as_const(_sections))
        sections->addWidget(s);
    demo::DemoTargetRegistry::registerTarget(QStringLiteral("documents.form.lines"), _sections.at(1));
    column->addWidget(_dimmed);
    column->addStretch(1);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);

    // The fixed bar: totals, then the save button.
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("mobileBottomBar"));
    bar->setAttribute(Qt::WA_StyledBackground, true);
    bar->setStyleSheet(QStringLiteral("#mobileBottomBar{background:%1;border-top:1px solid %2;}")
                           .arg(t.surface.name(), t.border.name()));
    auto *barBox = new QVBoxLayout(bar);
    barBox->setContentsMargins(14, 10, 14, 12);
    barBox->setSpacing(10);
    auto *totals = new QHBoxLayout;
    totals->setSpacing(16);
    QVBoxLayout *col = nullptr;
    totalLabel(pv::tr(QStringLiteral("HTVA")), &_net, false, bar, &col);
    totals->addLayout(col);
    totalLabel(pv::tr(QStringLiteral("TVA")), &_vat, false, bar, &col);
    totals->addLayout(col);
    totals->addStretch(1);
    totalLabel(pv::tr(QStringLiteral("Total TVAC")), &_total, true, bar, &col);
    col->setAlignment(Qt::AlignRight);
    totals->addLayout(col);
    barBox->addLayout(totals);
    PvButtonOptions look;
    look.fullWidth = true;
    look.icon = PvIconData{0xF0C7, PvIconData::Font::faSolid};
    _save = new PvButton(form.documentId ? PV_TR_NOOP(QStringLiteral("Enregistrer"))
                                         : PV_TR_NOOP(QStringLiteral("Créer le document")),
                         [self] {
                             if (self && self->_options.onSave)
                                 self->_options.onSave();
                         },
                         look, bar);
    _save->setObjectName(QStringLiteral("mobileSave"));
    demo::DemoTargetRegistry::registerTarget(QStringLiteral("documents.form.save"), _save);
    barBox->addWidget(_save);
    outer->addWidget(bar);

    connect(&form, &DocumentFormController::changed, this, &MobileDocumentForm::refresh);
    refresh();
}

MobileSectionCard *MobileDocumentForm::section(int number) const
{
    return number >= 1 && number <= _sections.size() ? _sections.at(number - 1) : nullptr;
}

QString MobileDocumentForm::title() const
{
    return _form.documentId ? pv::tr(QStringLiteral("Modifier")) : _form.type.createTitle();
}

QString MobileDocumentForm::totalsText() const
{
    return QStringList{_net->text(), _vat->text(), _total->text()}.join(QStringLiteral(" | "));
}

void MobileDocumentForm::addProductLine()
{
    LineDraft *line = _form.addLine(LineKind::product);
    if (!line)
        return;
    // The card is made on this change; the cursor goes in once it exists.
    const qint64 uid = line->uid;
    QPointer<MobileDocumentForm> self(this);
    QTimer::singleShot(0, this, [self, uid] {
        if (!self || !self->_lines->body())
            return;
        for (MobileLineCard *card : self->_lines->body()->findChildren<MobileLineCard *>())
            if (card->line() && card->line()->uid == uid && card->titleField())
                card->titleField()->input()->setFocus(Qt::OtherFocusReason);
    });
}

QWidget *MobileDocumentForm::buildLines(QWidget *host)
{
    auto *box = new QWidget(host);
    auto *v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(10);
    if (_form.showIssues)
        if (const auto issue = _form.issueFor(QStringLiteral("lines"))) {
            auto *message = plainLabel(*issue, PvText::xs(style::negative(this)), box);
            message->setWordWrap(true);
            v->addWidget(message);
        }
    for (int i = 0; i < _form.lines.size(); ++i)
        v->addWidget(new MobileLineCard(_form, *_form.lines.at(i), i, box));

    QPointer<MobileDocumentForm> self(this);
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    auto *add = new PvButton(PV_TR_NOOP(QStringLiteral("Ajouter une ligne")), [self] {
        if (self)
            self->addProductLine();
    }, PvButtonOptions{.variant = PvButtonVariant::secondary, .icon = PvIconData{0x2B, PvIconData::Font::faSolid},
                       .fullWidth = true},
                             box);
    add->setObjectName(QStringLiteral("mobileAddLine"));
    row->addWidget(add, 1);
    auto *more = new PvIconButton(PvIconData{0xF142, PvIconData::Font::faSolid}, {}, PvIconButtonOptions{
        .size = 40, .tooltip = PV_TR_NOOP(QStringLiteral("Autres lignes")), .outlined = true}, box);
    QPointer<PvIconButton> anchor(more);
    QObject::connect(more, &QAbstractButton::clicked, box, [self, anchor] {
        if (!self || !anchor)
            return;
        QPointer<DocumentFormController> owner(&self->_form);
        PvMenuEntries entries;
        const auto kind = [&](const QString &label, LineKind k) {
            PvMenuItem item;
            item.label = label;
            item.onTap = [owner, k] {
                if (owner)
                    owner->addLine(k);
            };
            entries.push_back(item);
        };
        kind(PV_TR_NOOP(QStringLiteral("Titre de section")), LineKind::section);
        kind(PV_TR_NOOP(QStringLiteral("Texte libre")), LineKind::text);
        kind(PV_TR_NOOP(QStringLiteral("Saut de page")), LineKind::pageBreak);
        entries.push_back(PvMenuDivider{});
        PvMenuItem mode;
        const bool advanced = self->_form.advancedMode;
        mode.label = advanced ? PV_TR_NOOP(QStringLiteral("Mode simple"))
                              : PV_TR_NOOP(QStringLiteral("Mode avancé (unités, remise globale, PCMN)"));
        mode.onTap = [owner, advanced] {
            if (owner)
                owner->setAdvancedMode(!advanced);
        };
        entries.push_back(mode);
        (void)PvDropdownMenu::show(anchor, std::move(entries), PvDropdownOptions{.width = 240});
    });
    row->addWidget(more);
    v->addLayout(row);
    return box;
}

void MobileDocumentForm::refresh()
{
    if (_title) {
        _title->setText(title());
        const QString number = _form.number.text().trimmed();
        _subtitle->setText(number);
        _subtitle->setVisible(!number.isEmpty());
    }
    const FormTotals totals = _form.totals();
    _net->setText(fmtMoney(totals.net));
    _vat->setText(fmtMoney(totals.vat));
    _total->setText(fmtMoney(totals.total));
    _save->setEnabled(!_form.readOnly && !_form.saving);
    _save->setLoading(_form.saving);
    // A locked document is shown, not edited.
    if (_form.readOnly && !_dimmed->graphicsEffect()) {
        auto *fade = new QGraphicsOpacityEffect(_dimmed);
        fade->setOpacity(0.6);
        _dimmed->setGraphicsEffect(fade);
        _dimmed->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    }
}

} // namespace pv::documents
