#include "features/common/party/import/party_import_style.h"

#include "core/i18n/pv_i18n.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_radius.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "theme/pv_tones.h"
#include "ui/components/badge.h"
#include "ui/components/fa_icons.h"
#include "ui/components/label.h"
#include "ui/components/paint_utils.h"

#include <QHBoxLayout>
#include <QHash>
#include <QPainter>

namespace pv::party {

QColor importAccent(PartyKind kind)
{
    return PvFixed::color(kind == PartyKind::customer ? PvFixed::green600 : PvFixed::orange600);
}

QString importNoun(PartyKind kind)
{
    return kind == PartyKind::customer ? pv::tr(QStringLiteral("client")) : pv::tr(QStringLiteral("fournisseur"));
}

QString importFileSize(qint64 bytes)
{
    if (bytes < 1024)
        return QString::number(bytes) + QStringLiteral(" o");
    if (bytes < 1024 * 1024)
        return pv::tr(QStringLiteral("{b} Ko"), {{QStringLiteral("b"), QString::number(double(bytes) / 1024.0, 'f', 1)}});
    return pv::tr(QStringLiteral("{b} Mo"), {{QStringLiteral("b"), QString::number(double(bytes) / 1024.0 / 1024.0, 'f', 1)}});
}

QString importFieldLabel(const QString &field)
{
    static const QHash<QString, QString> labels = {
        {"id", "ID"}, {"customer_code", "Code client"}, {"first_name", "Prénom"}, {"last_name", "Nom"}, {"company", "Entreprise"},
        {"company_identification", "N° TVA"}, {"vat_number", "N° TVA"}, {"contact_person", "Personne de contact"}, {"email", "Email"},
        {"phone", "Téléphone"}, {"mobile", "Mobile"}, {"fax", "Fax"}, {"website", "Site web"}, {"address", "Adresse"},
        {"house_number", "Numéro"}, {"postal_code", "Code postal"}, {"city", "Ville"}, {"country", "Pays"},
        {"birthdate", "Date de naissance"}, {"vat_reason", "Régime TVA"}, {"iban", "IBAN"}, {"bic", "BIC"},
        {"category", "Catégorie"}, {"is_active", "Statut"}};
    return labels.value(field, field);
}

QString importActionLabel(ImportAction action)
{
    switch (action) {
    case ImportAction::create: return pv::tr(QStringLiteral("Nouveau"));
    case ImportAction::update: return pv::tr(QStringLiteral("Mise à jour"));
    case ImportAction::unchanged: return pv::tr(QStringLiteral("Inchangé"));
    case ImportAction::skip: return pv::tr(QStringLiteral("Ignoré"));
    case ImportAction::error: return pv::tr(QStringLiteral("Erreur"));
    }
    return {};
}

QWidget *importActionBadge(ImportAction action)
{
    PvBadgeOptions options;
    switch (action) {
    case ImportAction::create: options.variant = PvBadgeVariant::success; break;
    case ImportAction::update: options.variant = PvBadgeVariant::info; break;
    case ImportAction::unchanged: options.variant = PvBadgeVariant::neutral; break;
    case ImportAction::skip: options.variant = PvBadgeVariant::warning; break;
    case ImportAction::error: options.variant = PvBadgeVariant::danger; break;
    }
    return new PvBadge(importActionLabel(action), options);
}

PvIconData importIcon(const char *name)
{
    return FaIcons::byName(QString::fromLatin1(name)).value_or(FaIcons::kDefault);
}

QColor importNoticeColor(ImportNoticeTone tone)
{
    switch (tone) {
    case ImportNoticeTone::danger: return PvFixed::color(PvFixed::red600);
    case ImportNoticeTone::warning: return PvFixed::color(PvFixed::amber600);
    case ImportNoticeTone::info: break;
    }
    return PvFixed::color(PvFixed::blue600);
}

ImportNotice::ImportNotice(ImportNoticeTone tone, const QString &text, QWidget *parent)
    : QWidget(parent)
    , _tone(tone)
{
    const QColor ink = importNoticeColor(tone);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(PvSpace::s3, PvSpace::s2_5, PvSpace::s3, PvSpace::s2_5);
    row->setSpacing(PvSpace::s2);
    const char *icon = tone == ImportNoticeTone::danger ? "circle-exclamation"
                       : tone == ImportNoticeTone::warning ? "triangle-exclamation"
                                                          : "circle-info";
    row->addWidget(new PvIcon(importIcon(icon), 14, ink), 0, Qt::AlignTop);
    _label = new PvLabel(text, [ink](const PvTheme &) { return PvText::s13(ink); }, 0);
    _label->setWordWrap(true);
    row->addWidget(_label, 1);
}

void ImportNotice::setText(const QString &text) { _label->setText(text); }

QString ImportNotice::text() const { return _label->text(); }

void ImportNotice::paintEvent(QPaintEvent *)
{
    const QColor ink = importNoticeColor(_tone);
    importPaintBox(this, pvAlpha(ink, 0.10), pvAlpha(ink, 0.30), PvRadius::rBase);
}

void importPaintBox(QWidget *widget, const QColor &fill, const QColor &border, qreal radius)
{
    QPainter p(widget);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath box = pvRoundedPath(QRectF(widget->rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius);
    p.fillPath(box, fill);
    p.setPen(QPen(border, 1));
    p.drawPath(box);
}

QWidget *importFooter(const QList<QWidget *> &buttons)
{
    auto *footer = new QWidget;
    auto *row = new QHBoxLayout(footer);
    row->setContentsMargins(0, PvSpace::s2, 0, 0);
    row->setSpacing(PvSpace::s3);
    row->addStretch(1);
    for (QWidget *button : buttons)
        row->addWidget(button);
    return footer;
}

} // namespace pv::party
