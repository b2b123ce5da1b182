#include "features/common/party/party_form/party_contacts.h"

#include "core/i18n/pv_i18n.h"
#include "features/common/party/form/party_phone.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_space.h"
#include "theme/pv_theme.h"
#include "ui/components/avatar.h"
#include "ui/components/button.h"
#include "ui/components/text_field.h"
#include "ui/components/toggles.h"
#include "ui/views/layout/layout_primitives.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace pv::party {

namespace {

constexpr PvIconData kContactStarFilled{0xE838};
constexpr PvIconData kContactStarOutline{0xE83A};

QString lowerCountryOr(const std::optional<QString> &code, const QString &fallback)
{
    const QString lower = code.value_or(QString()).trimmed().toLower();
    return lower.isEmpty() ? fallback : lower;
}

void ensureContactDefault(PartyContactList &entries)
{
    for (const PartyContactEntry &entry : entries)
        if (entry.isDefault)
            return;
    if (!entries.isEmpty())
        entries.first().isDefault = true;
}

// The kept rows and, for each, its "is_default" as sent.
QList<std::pair<const PartyContactEntry *, bool>> keptContactRows(const PartyContactList &entries)
{
    QList<const PartyContactEntry *> kept;
    for (const PartyContactEntry &entry : entries)
        if (!entry.text.trimmed().isEmpty())
            kept.append(&entry);
    bool anyDefault = false;
    for (const PartyContactEntry *entry : kept)
        anyDefault = anyDefault || entry->isDefault;
    QList<std::pair<const PartyContactEntry *, bool>> out;
    for (qsizetype i = 0; i < kept.size(); ++i)
        out.append({kept[i], anyDefault ? kept[i]->isDefault : i == 0});
    return out;
}

} // namespace

PartyContactEntry PartyContactEntry::make(const QString &text, bool isDefault, bool receives,
                                          const std::optional<QString> &country)
{
    PartyContactEntry entry;
    entry.text = text;
    entry.isDefault = isDefault;
    entry.receives = receives;
    entry.country = country ? *country : phoneCountry(text);
    return entry;
}

namespace PartyContacts {

PartyContactList fromPhones(const QList<CustomerPhoneEntry> &phones, const std::optional<QString> &countryCode,
                            const std::optional<QString> &legacyPhone)
{
    const QString fallback = lowerCountryOr(countryCode, QStringLiteral("be"));
    PartyContactList out;
    for (const CustomerPhoneEntry &phone : phones) {
        const auto detected = detectPhonePrefix(phone.phone);
        out.append(PartyContactEntry::make(phone.phone, phone.isDefault, phone.receivesSms,
                                           detected ? detected->country : fallback));
    }
    const QString legacy = legacyPhone.value_or(QString());
    if (out.isEmpty() && !legacy.isEmpty())
        out.append(PartyContactEntry::make(legacy, true, false, phoneCountry(legacy, countryCode)));
    if (out.isEmpty())
        out.append(PartyContactEntry::make(QString(), true, false, fallback));
    ensureContactDefault(out);
    return out;
}

PartyContactList fromEmails(const QList<CustomerEmailEntry> &emails, const std::optional<QString> &legacyEmail)
{
    PartyContactList out;
    for (const CustomerEmailEntry &email : emails)
        out.append(PartyContactEntry::make(email.email, email.isDefault, email.receivesEmail, QStringLiteral("be")));
    const QString legacy = legacyEmail.value_or(QString());
    if (out.isEmpty() && !legacy.isEmpty())
        out.append(PartyContactEntry::make(legacy, true, true, QStringLiteral("be")));
    if (out.isEmpty())
        out.append(PartyContactEntry::make(QString(), true, true, QStringLiteral("be")));
    ensureContactDefault(out);
    return out;
}

Json phonesPayload(const PartyContactList &entries)
{
    static const QRegularExpression separators(QStringLiteral("[\\s./-]"));
    Json out = Json::array();
    for (const auto &[entry, isDefault] : keptContactRows(entries)) {
        const QString trimmed = entry->text.trimmed();
        const QString phone = trimmed.startsWith(QLatin1Char('+')) ? QString(trimmed).remove(separators)
                                                                   : composeE164(entry->country, trimmed);
        Json row = Json::object();
        row["phone"] = phone.toStdString();
        row["is_default"] = isDefault;
        row["receives_sms"] = entry->receives;
        out.push_back(std::move(row));
    }
    return out;
}

Json emailsPayload(const PartyContactList &entries)
{
    Json out = Json::array();
    for (const auto &[entry, isDefault] : keptContactRows(entries)) {
        Json row = Json::object();
        row["email"] = entry->text.trimmed().toStdString();
        row["is_default"] = isDefault;
        row["receives_email"] = entry->receives;
        out.push_back(std::move(row));
    }
    return out;
}

void add(PartyContactList &entries, bool isPhone)
{
    const QString country = entries.isEmpty() ? QStringLiteral("be") : entries.last().country;
    entries.append(PartyContactEntry::make(QString(), false, !isPhone, country));
}

void remove(PartyContactList &entries, int index)
{
    if (index < 0 || index >= entries.size())
        return;
    if (entries.size() == 1) {
        entries.first().text.clear();
        return;
    }
    entries.removeAt(index);
    ensureContactDefault(entries);
}

void setDefault(PartyContactList &entries, int index, bool isPhone)
{
    if (index < 0 || index >= entries.size())
        return;
    for (int i = 0; i < entries.size(); ++i)
        entries[i].isDefault = i == index;
    if (!isPhone)
        entries[index].receives = true;
}

} // namespace PartyContacts

QMap<int, QString> contactRowErrors(const Json &fieldErrors, const QString &listKey)
{
    QMap<int, QString> out;
    if (!fieldErrors.is_object())
        return out;
    const QRegularExpression pattern(QStringLiteral("^") + QRegularExpression::escape(listKey)
                                     + QStringLiteral("\\.(\\d+)\\.value$"));
    for (auto it = fieldErrors.begin(); it != fieldErrors.end(); ++it) {
        const auto match = pattern.match(QString::fromStdString(it.key()));
        if (!match.hasMatch())
            continue;
        const Json &value = it.value();
        QString message;
        if (value.is_array() && !value.empty())
            message = value.front().is_string() ? QString::fromStdString(value.front().get<std::string>())
                                                : QString::fromStdString(value.front().dump());
        else if (value.is_string())
            message = QString::fromStdString(value.get<std::string>());
        else
            message = QString::fromStdString(value.dump());
        out.insert(match.captured(1).toInt(), message);
    }
    return out;
}

// ---- Editor ------------------------------------------------------------------

PartyContactsEditor::PartyContactsEditor(PartyContactList *entries, bool isPhone, std::function<void()> onChanged,
                                         QWidget *parent)
    : QWidget(parent), _entries(entries), _isPhone(isPhone), _onChanged(std::move(onChanged))
{
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(QMargins());
    col->setSpacing(PvSpace::s2_5);
    _rows = new QVBoxLayout;
    _rows->setContentsMargins(QMargins());
    _rows->setSpacing(PvSpace::s2_5);
    col->addLayout(_rows);
    PvLinkOptions link;
    link.icon = PvIcons::add;
    link.onTap = [this] {
        PartyContacts::add(*_entries, _isPhone);
        rebuild();
        changed();
    };
    auto *add = new PvLink(pv::tr(_isPhone ? QStringLiteral("Ajouter un téléphone") : QStringLiteral("Ajouter un e-mail")), link);
    auto *addRow = new QHBoxLayout;
    addRow->addWidget(add);
    addRow->addStretch(1);
    col->addLayout(addRow);
    rebuild();
}

int PartyContactsEditor::rowCount() const { return int(_rowWidgets.size()); }

void PartyContactsEditor::changed()
{
    _shown = *_entries;
    if (_onChanged)
        _onChanged();
}

void PartyContactsEditor::setErrors(const QMap<int, QString> &errors)
{
    if (errors == _errors)
        return;
    _errors = errors;
    rebuild();
}

void PartyContactsEditor::sync()
{
    if (*_entries == _shown)
        return;
    bool sameShape = _entries->size() == _shown.size();
    for (int i = 0; sameShape && i < _entries->size(); ++i)
        sameShape = (*_entries)[i].isDefault == _shown[i].isDefault && (*_entries)[i].receives == _shown[i].receives;
    if (!sameShape) {
        rebuild();
        return;
    }
    for (int i = 0; i < _entries->size(); ++i) {
        if (auto *field = _rowWidgets.value(i) ? _rowWidgets[i]->findChild<PvTextField *>() : nullptr)
            if (field->text() != (*_entries)[i].text)
                field->setText((*_entries)[i].text);
    }
    _shown = *_entries;
}

void PartyContactsEditor::rebuild()
{
    for (const QPointer<QWidget> &row : std::as_const(_rowWidgets))
        if (row) {
            row->hide();
            row->deleteLater();
        }
    _rowWidgets.clear();
    _shown = *_entries;
    for (int i = 0; i < _entries->size(); ++i) {
        const PartyContactEntry &entry = (*_entries)[i];
        auto *row = new QWidget(this);
        auto *rowCol = new QVBoxLayout(row);
        rowCol->setContentsMargins(QMargins());
        rowCol->setSpacing(PvSpace::s1);
        auto *line = new QHBoxLayout;
        line->setSpacing(PvSpace::s2);
        PvIconButtonOptions star;
        star.size = 32;
        star.color = entry.isDefault ? QColor(PvFixed::color(PvFixed::amber400)) : PvTheme::of(this).textMuted;
        star.tooltip = entry.isDefault ? PV_TR_NOOP(QStringLiteral("Par défaut")) : PV_TR_NOOP(QStringLiteral("Définir par défaut"));
        std::function<void()> makeDefault;
        if (!entry.isDefault)
            makeDefault = [this, i] {
                PartyContacts::setDefault(*_entries, i, _isPhone);
                rebuild();
                changed();
            };
        line->addWidget(new PvIconButton(entry.isDefault ? kContactStarFilled : kContactStarOutline, makeDefault, star), 0, Qt::AlignTop);

        PvTextFieldOptions field;
        field.initialValue = entry.text;
        field.hint = _isPhone ? PV_TR_NOOP(QStringLiteral("Numéro de téléphone")) : QStringLiteral("contact@entreprise.be");
        field.dense = true;
        if (!_isPhone)
            field.error = _errors.value(i);
        if (_isPhone)
            field.prefix = new PvFlag(entry.country, 18);
        field.onChanged = [this, i](const QString &text) {
            if (i >= _entries->size())
                return;
            PartyContactEntry &edited = (*_entries)[i];
            edited.text = text;
            if (_isPhone)
                if (const auto detected = detectPhonePrefix(text); detected && detected->country != edited.country)
                    edited.country = detected->country;
            changed();
        };
        auto *input = new PvTextField(field);
        if (!_isPhone)
            input->input()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
        line->addWidget(input, 1);
        PvIconButtonOptions remove;
        remove.size = 32;
        remove.tooltip = PV_TR_NOOP(QStringLiteral("Retirer"));
        remove.hoverColor = QColor(PvFixed::color(PvFixed::red600));
        line->addWidget(new PvIconButton(PvIcons::close, [this, i] {
            PartyContacts::remove(*_entries, i);
            rebuild();
            changed();
        }, remove), 0, Qt::AlignTop);
        rowCol->addLayout(line);

        auto *tick = new PvCheckbox(entry.receives, [this, i](std::optional<bool> value) {
            if (i >= _entries->size())
                return;
            (*_entries)[i].receives = value.value_or(false);
            changed();
        }, PvCheckboxOptions{.label = _isPhone ? PV_TR_NOOP(QStringLiteral("Reçoit les SMS")) : PV_TR_NOOP(QStringLiteral("Reçoit factures et relances"))});
        auto *tickRow = new QHBoxLayout;
        tickRow->setContentsMargins(32 + PvSpace::s2, 0, 0, 0);
        tickRow->addWidget(tick);
        tickRow->addStretch(1);
        rowCol->addLayout(tickRow);
        _rows->addWidget(row);
        _rowWidgets.append(row);
    }
}

} // namespace pv::party
