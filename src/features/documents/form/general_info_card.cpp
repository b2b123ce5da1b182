#include "features/documents/form/general_info_card.h"

#include "core/i18n/pv_i18n.h"
#include "features/documents/document_type_meta.h"
#include "features/documents/documents_style.h"
#include "features/documents/form/document_form_controller.h"
#include "ui/components/label.h"
#include "ui/components/select.h"
#include "ui/components/text_field.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPointer>

namespace pv::documents {

namespace {

std::vector<PvSelectItem> partyItems(const DocumentFormController &form)
{
    std::vector<PvSelectItem> items;
    for (const PartyOption &p : form.refs.parties) {
        PvSelectItem item;
        item.id = p.id;
        item.name = p.name.value_or(QStringLiteral("#%1").arg(p.id));
        item.subtitle = p.city.value_or(QString());
        item.searchText = item.name + QLatin1Char(' ') + p.vatNumber.value_or(QString());
        items.push_back(item);
    }
    return items;
}

} // namespace

GeneralInfoCard::GeneralInfoCard(DocumentFormController &form, QWidget *parent) : QWidget(parent), _form(form)
{
    setObjectName(QStringLiteral("generalInfoCard"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(12);
    grid->addWidget(PvLabel::translated(QStringLiteral("Informations générales"),
                                        [](const PvTheme &t) { return PvText::base(t.text, 600); }, 1, this),
                    0, 0, 1, 2);
    QPointer<DocumentFormController> guard(&form);
    PvSelectOptions partyLook;
    partyLook.label = form.type.id() == 7 ? QStringLiteral("Fournisseur") : QStringLiteral("Client");
    partyLook.required = true;
    partyLook.searchable = true;
    _party = new PvSelect(partyItems(form), form.partyId ? std::optional<QVariant>(*form.partyId) : std::nullopt,
                          [guard](std::optional<QVariant> value) {
                              if (guard && value)
                                  guard->setParty(value->toLongLong());
                          },
                          partyLook, this);
    _party->setObjectName(QStringLiteral("partySelect"));
    grid->addWidget(_party, 1, 0, 1, 2);

    auto field = [&](FormTextField &text, const QString &label, const QString &name) {
        PvTextFieldOptions o;
        o.label = label;
        o.initialValue = text.text();
        FormTextField *target = &text;
        o.onChanged = [guard, target](const QString &value) {
            if (!guard || value == target->text())
                return;
            target->setText(value);
            guard->touch();
        };
        auto *f = new PvTextField(std::move(o), this);
        f->input()->setCursorPosition(0); // a narrow field shows the start of its text
        f->setObjectName(name);
        connect(&text, &FormTextField::changed, f, [f, target] {
            if (f->input()->text() != target->text())
                f->setText(target->text());
        });
        return f;
    };
    _number = field(form.number, QStringLiteral("Numéro"), QStringLiteral("numberField"));
    _object = field(form.object, QStringLiteral("Objet"), QStringLiteral("objectField"));
    _grid = grid;
    arrange(true);
    connect(&form, &DocumentFormController::changed, this, &GeneralInfoCard::refresh);
    refresh();
}

// Number and object side by side, or one under the other on a narrow card.
void GeneralInfoCard::arrange(bool wide)
{
    _grid->removeWidget(_number);
    _grid->removeWidget(_object);
    if (wide) {
        _grid->addWidget(_number, 2, 0);
        _grid->addWidget(_object, 2, 1);
        _grid->setColumnStretch(0, 1);
        _grid->setColumnStretch(1, 2);
    } else {
        _grid->addWidget(_number, 2, 0, 1, 2);
        _grid->addWidget(_object, 3, 0, 1, 2);
    }
    _wide = wide;
}

void GeneralInfoCard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const bool wide = width() >= kSideBySideFrom;
    if (wide != _wide)
        arrange(wide);
}

void GeneralInfoCard::refresh()
{
    if (_partyCount != int(_form.refs.parties.size())) {
        _partyCount = int(_form.refs.parties.size());
        _party->setItems(partyItems(_form));
    }
    _party->setValue(_form.partyId ? std::optional<QVariant>(*_form.partyId) : std::nullopt);
}

} // namespace pv::documents
