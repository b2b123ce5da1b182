#include "features/common/party/form/party_form_blocks.h"

#include "core/i18n/pv_i18n.h"
#include "theme/pv_breakpoint.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_radius.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/badge.h"
#include "ui/components/label.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

namespace pv::party {

ViesLine viesStatusLine(const QString &state, const std::optional<QString> &detail)
{
    if (state == QLatin1String("checking"))
        return {pv::tr(QStringLiteral("Analyse VIES en cours...")), PvIconData{0xE627}, QColor()};
    if (state == QLatin1String("valid")) {
        const QString more = detail && !detail->isEmpty() ? QStringLiteral(" · ") + *detail : QString();
        return {pv::tr(QStringLiteral("Numéro de TVA valide{detail}"), {{QStringLiteral("detail"), more}}), PvIconData{0xE92D},
                PvFixed::color(PvFixed::green600)};
    }
    if (state == QLatin1String("invalid"))
        return {pv::tr(QStringLiteral("Numéro de TVA introuvable sur VIES")), PvIconData{0xE001},
                PvFixed::color(PvFixed::red600)};
    if (state == QLatin1String("error"))
        return {pv::tr(QStringLiteral("VIES indisponible pour le moment")), PvIconData{0xE2C1},
                PvFixed::color(PvFixed::amber600)};
    return {pv::tr(QStringLiteral("Analyse VIES")), PvIconData{0xE88F}, QColor()};
}

ViesStatusLine::ViesStatusLine(const QString &state, const std::optional<QString> &detail, QWidget *parent) : QWidget(parent)
{
    const ViesLine line = viesStatusLine(state, detail);
    const QColor color = line.color.isValid() ? line.color : PvTheme::of(this).textSecondary;
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(QMargins());
    row->setSpacing(PvSpace::s1_5);
    row->addWidget(new PvIcon(line.icon, 14, color));
    // The detail is the name the register gave: plain text.
    row->addWidget(new PvLabel(line.text, [color](const PvTheme &t) { return PvText::xs(t.ink(color), 500); }), 1);
}

QWidget *vatInvalidPill(bool compact)
{
    PvBadgeOptions o;
    o.variant = PvBadgeVariant::warning;
    if (!compact)
        o.icon = PvIconData{0xE002};
    auto *pill = new PvBadge(pv::tr(QStringLiteral("TVA invalide (VIES)")), o);
    pill->setToolTip(pv::tr(QStringLiteral(
        "Numéro de TVA non reconnu par VIES : vérifiez le numéro avant de facturer en intracommunautaire.")));
    return pill;
}

std::optional<QString> retainmentMessage(const std::optional<EnterpriseStatus> &status)
{
    if (!status || !status->retainmentApplicable || !status->retainment || !status->retainment->hasObligation())
        return std::nullopt;
    return pv::tr(QStringLiteral("Ce fournisseur a des dettes sociales ou fiscales : retenue sociale {social} % · fiscale "
                                 "{fiscal} % à verser à l'ONSS / au SPF Finances lors du paiement de ses factures. "
                                 "Vérifiez avant chaque paiement sur {site}."),
                  {{QStringLiteral("social"), QString::number(status->retainment->socialPct.value_or(0))},
                   {QStringLiteral("fiscal"), QString::number(status->retainment->fiscalPct.value_or(0))},
                   {QStringLiteral("site"), QString::fromLatin1(kRetainmentCheckSite)}});
}

QWidget *retainmentNotice(const std::optional<EnterpriseStatus> &status)
{
    const std::optional<QString> message = retainmentMessage(status);
    if (!message)
        return nullptr;
    PvBannerOptions o;
    o.message = *message;
    o.icon = PvIconData{0xE263}; // monetization_on
    return new PvBanner(PV_TR_NOOP(QStringLiteral("Obligation de retenue sur facture (art. 30bis)")), PvBannerVariant::warning, o);
}

PartyFormSection::PartyFormSection(const QString &title, const QString &subtitle, PvIconData icon, QList<QWidget *> children,
                                   bool visible, QWidget *parent)
    : QWidget(parent), _title(title)
{
    if (!visible) {
        // Takes no room at all.
        setVisible(false);
        setFixedSize(0, 0);
        qDeleteAll(children);
        return;
    }
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(PvSpace::s4, PvSpace::s4, PvSpace::s4, PvSpace::s4);
    col->setSpacing(PvSpace::s3);
    auto *head = new QHBoxLayout;
    head->setSpacing(PvSpace::s2_5);
    auto *tile = new QWidget;
    tile->setFixedSize(30, 30);
    tile->setObjectName(QStringLiteral("sectionTile"));
    head->addWidget(tile, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(PvLabel::translated(title, [](const PvTheme &t) { return PvText::base(t.text, 700); }));
    if (!subtitle.isEmpty())
        texts->addWidget(PvLabel::translated(subtitle, [](const PvTheme &t) { return PvText::xxs(t.textSecondary); }));
    head->addLayout(texts, 1);
    col->addLayout(head);
    for (QWidget *child : children)
        col->addWidget(child);
    _iconCode = icon;
}

void PartyFormSection::paintEvent(QPaintEvent *)
{
    const PvTheme &t = PvTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool wide = window() && window()->width() >= PvBreakpoint::tabletMin;
    p.setPen(QPen(wide ? t.border : t.divider, 1));
    p.setBrush(t.surface);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), wide ? 20 : PvRadius::rLg, wide ? 20 : PvRadius::rLg);
    if (const QWidget *tile = findChild<QWidget *>(QStringLiteral("sectionTile"))) {
        const QRectF r = QRectF(tile->geometry());
        QLinearGradient g(r.topLeft(), r.topRight());
        g.setColorAt(0, PvFixed::color(PvFixed::indigo500));
        g.setColorAt(1, PvFixed::color(PvFixed::fuchsia500));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(r, 8, 8);
        pvPaintIcon(p, r, _iconCode, 15, PvFixed::color(PvFixed::white));
    }
}

} // namespace pv::party
