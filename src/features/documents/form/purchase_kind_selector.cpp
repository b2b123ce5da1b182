#include "features/documents/form/purchase_kind_selector.h"

#include "core/i18n/pv_i18n.h"
#include "features/documents/document_type_meta.h"
#include "features/documents/documents_style.h"
#include "features/documents/form/document_form_controller.h"
#include "theme/pv_text.h"
#include "ui/components/button.h"
#include "ui/components/icon.h"
#include "ui/components/tabs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace pv::documents {

namespace {

// The bordered box of the credit-note hint.
class HintBox : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PvBannerTone tone = style::notice(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(tone.iconBox, 1));
        p.setBrush(tone.background);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), style::kCardRadius - 4,
                          style::kCardRadius - 4);
    }
};

} // namespace

PurchaseKindSelector::PurchaseKindSelector(DocumentFormController &form, int maxWidth, QWidget *parent)
    : QWidget(parent), _form(form)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (form.type.id() != 7) {
        setFixedHeight(0);
        return;
    }
    setMaximumWidth(maxWidth);
    layout->setSpacing(8);
    const PvTheme &t = style::theme(this);
    QPointer<DocumentFormController> owner(&form);
    _segments = new PvTabs({PvTab{PV_TR_NOOP(QStringLiteral("Facture d'achat")), PvIconData{0xF570, PvIconData::Font::faSolid}, {}},
                            PvTab{PV_TR_NOOP(QStringLiteral("Note de crédit")), PvIconData{0xF2EA, PvIconData::Font::faSolid}, {}}},
                           form.creditNote ? 1 : 0,
                           [owner](int index) {
                               if (owner)
                                   owner->setCreditNote(index == 1);
                           },
                           PvTabsOptions{.stretch = true});
    _segments->setAccessibleName(pv::tr(QStringLiteral("Nature du document")));
    layout->addWidget(_segments);

    _help = plainLabel(pv::tr(QStringLiteral("Saisissez les montants en positif : la note de crédit est enregistrée "
                                             "en négatif (TVA déductible en moins, remboursement attendu du "
                                             "fournisseur).")),
                       PvText::xs(t.textMuted));
    _help->setWordWrap(true);
    layout->addWidget(_help);

    _hint = new HintBox(this);
    const PvBannerTone tone = style::notice(this);
    auto *hint = new QHBoxLayout(_hint);
    hint->setContentsMargins(12, 8, 8, 8);
    hint->setSpacing(8);
    hint->addWidget(new PvIcon(PvIconData{0xF0EB, PvIconData::Font::faSolid}, 14, tone.icon));
    auto *text = plainLabel(pv::tr(QStringLiteral("Ce document ressemble à une note de crédit.")),
                            PvText::xs(tone.message));
    text->setWordWrap(true);
    hint->addWidget(text, 1);
    hint->addWidget(new PvButton(
        PV_TR_NOOP(QStringLiteral("Note de crédit")),
        [owner] {
            if (owner)
                owner->setCreditNote(true);
        },
        PvButtonOptions{.variant = PvButtonVariant::outline, .size = PvButtonSize::sm}));
    layout->addWidget(_hint);

    connect(&form, &DocumentFormController::changed, this, &PurchaseKindSelector::refresh);
    connect(&form.object, &FormTextField::changed, this, &PurchaseKindSelector::refresh);
    connect(&form.number, &FormTextField::changed, this, &PurchaseKindSelector::refresh);
    refresh();
}

QSize PurchaseKindSelector::sizeHint() const
{
    // As wide as it may be: the two segments share that width.
    const QSize natural = QWidget::sizeHint();
    return _segments ? QSize(std::max(natural.width(), maximumWidth()), natural.height()) : natural;
}

bool PurchaseKindSelector::showsHelp() const { return _help && !_help->isHidden(); }
bool PurchaseKindSelector::showsHint() const { return _hint && !_hint->isHidden(); }

void PurchaseKindSelector::refresh()
{
    if (!_segments || _form.disposed)
        return;
    _segments->setSelected(_form.creditNote ? 1 : 0);
    _help->setVisible(_form.creditNote);
    _hint->setVisible(!_form.creditNote && _form.looksLikeCreditNote());
}

} // namespace pv::documents
