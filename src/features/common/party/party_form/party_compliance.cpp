#include "features/common/party/party_form/party_compliance.h"

#include "core/i18n/pv_i18n.h"
#include "features/common/party/party_form/party_blocks.h"
#include "features/common/party/party_form/party_form_style.h"
#include "features/common/party/form/enterprise_verdicts.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_radius.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/avatar.h"
#include "ui/components/badge.h"
#include "ui/components/button.h"
#include "ui/components/label.h"
#include "ui/views/layout/layout_primitives.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace pv::party {

namespace {

QString complianceDay(const std::optional<QDateTime> &at)
{
    return at && at->isValid() ? at->toLocalTime().date().toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

bool inEuList(const QString &code, const QStringList &eu) { return !code.isEmpty() && eu.contains(code.toUpper()); }

class ComplianceDot : public QWidget
{
public:
    explicit ComplianceDot(QColor color, QWidget *parent = nullptr) : QWidget(parent), _color(color) { setFixedSize(15, 15); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor glow = _color;
        glow.setAlphaF(0.35);
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(QRectF(rect()).center(), 7, 7);
        p.setBrush(_color);
        p.drawEllipse(QRectF(rect()).center(), 4.5, 4.5);
    }

private:
    QColor _color;
};

class HistoryBox : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &t = PvTheme::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(t.border, 1));
        p.setBrush(t.surface);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), PvRadius::rSm, PvRadius::rSm);
    }
};

// A three-state result as a small icon: positive, negative or unknown.
QWidget *resultFlag(std::optional<bool> value, PvIconData icon, const QString &tooltip, QRgb okColor = PvFixed::green600)
{
    QColor color = !value ? PvTheme::of().textFaint : *value ? QColor::fromRgba(okColor) : QColor::fromRgba(PvFixed::red500);
    if (!value)
        color.setAlphaF(0.35);
    auto *mark = new PvIcon(icon, 14, color);
    mark->setToolTip(tooltip);
    return mark;
}

} // namespace

QColor complianceColor(const QString &state)
{
    if (state == QLatin1String("ok"))
        return QColor::fromRgba(0xFF10B981);
    if (state == QLatin1String("ko"))
        return QColor::fromRgba(PvFixed::red500);
    if (state == QLatin1String("warn"))
        return QColor::fromRgba(PvFixed::amber500);
    return PvTheme::of().textFaint;
}

QList<ComplianceRow> complianceRows(const std::optional<EnterpriseStatus> &status, const QString &countryCode,
                                    const QStringList &euCountries)
{
    QList<ComplianceRow> rows;
    const QString code = countryCode.toUpper();
    rows.append(inEuList(code, euCountries)
                    ? ComplianceRow{pv::tr(QStringLiteral("Intracommunautaire (UE)")), QStringLiteral("ok"), std::nullopt}
                    : ComplianceRow{pv::tr(QStringLiteral("Hors UE")), QStringLiteral("muted"), std::nullopt});
    if (!code.isEmpty())
        rows.last().detail = code;

    ComplianceRow vies{pv::tr(QStringLiteral("VIES non vérifié")), QStringLiteral("muted"), std::nullopt};
    if (status && status->viesValid)
        vies = *status->viesValid ? ComplianceRow{pv::tr(QStringLiteral("TVA valide (VIES)")), QStringLiteral("ok"), std::nullopt}
                                  : ComplianceRow{pv::tr(QStringLiteral("TVA invalide (VIES)")), QStringLiteral("ko"), std::nullopt};
    if (status && status->viesCheckedAt)
        vies.detail = formatDateTimeBe(status->viesCheckedAt);
    rows.append(vies);

    ComplianceRow registry{pv::tr(QStringLiteral("Registre non vérifié")), QStringLiteral("muted"), std::nullopt};
    if (status && status->isActive())
        registry = {pv::tr(QStringLiteral("Active au registre")), QStringLiteral("ok"), std::nullopt};
    else if (status && status->isInactive())
        registry = {pv::tr(QStringLiteral("Inactive au registre")), QStringLiteral("ko"), std::nullopt};
    if (status) {
        QStringList parts;
        if (!status->registryStatusLabel.value_or(QString()).isEmpty())
            parts << *status->registryStatusLabel;
        if (status->inactiveSince && status->inactiveSince->isValid())
            parts << pv::tr(QStringLiteral("depuis le {date}"), {{QStringLiteral("date"), complianceDay(status->inactiveSince)}});
        if (!status->officialName.value_or(QString()).isEmpty())
            parts << *status->officialName;
        if (!parts.isEmpty())
            registry.detail = parts.join(QStringLiteral(" · "));
    }
    rows.append(registry);

    ComplianceRow peppol{pv::tr(QStringLiteral("Peppol non vérifié")), QStringLiteral("muted"), std::nullopt};
    if (status && status->peppolRegistered)
        peppol = *status->peppolRegistered
                     ? ComplianceRow{pv::tr(QStringLiteral("Inscrit sur Peppol")), QStringLiteral("ok"), std::nullopt}
                     : ComplianceRow{pv::tr(QStringLiteral("Absent de Peppol")), QStringLiteral("warn"), std::nullopt};
    if (status && status->peppol && !status->peppol->identifier.isEmpty())
        peppol.detail = status->peppol->identifier;
    rows.append(peppol);

    if (!status || !status->retainmentApplicable) {
        rows.append({pv::tr(QStringLiteral("Art. 30bis : hors domaine")), QStringLiteral("muted"), std::nullopt});
    } else if (status->retainment && status->retainment->hasObligation()) {
        rows.append({pv::tr(QStringLiteral("Retenue art. 30bis : obligation")), QStringLiteral("ko"),
                     QStringLiteral("SPF %1 % · ONSS %2 %")
                         .arg(status->retainment->fiscalPct.value_or(0))
                         .arg(status->retainment->socialPct.value_or(0))});
    } else if (status->retainment && status->retainment->isClear()) {
        ComplianceRow clear{pv::tr(QStringLiteral("Retenue art. 30bis : aucune")), QStringLiteral("ok"), std::nullopt};
        if (status->retainment->expiresAt && status->retainment->expiresAt->isValid())
            clear.detail = pv::tr(QStringLiteral("valable jusqu'au {date}"), {{QStringLiteral("date"), complianceDay(status->retainment->expiresAt)}});
        rows.append(clear);
    } else {
        rows.append({pv::tr(QStringLiteral("Art. 30bis non vérifié")), QStringLiteral("muted"), std::nullopt});
    }
    return rows;
}

QWidget *compliancePanel(const CompliancePanelInputs &in)
{
    auto *w = new QWidget;
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(QMargins());
    col->setSpacing(PvSpace::s2_5);
    if (in.verifiable) {
        for (const ComplianceRow &row : complianceRows(in.status, in.countryCode, in.euCountries)) {
            auto *line = new QHBoxLayout;
            line->setSpacing(PvSpace::s2_5);
            line->addWidget(new ComplianceDot(complianceColor(row.state)), 0, Qt::AlignTop);
            auto *texts = new QVBoxLayout;
            texts->setSpacing(0);
            auto *label = new PvLabel(row.label, [](const PvTheme &t) { return PvText::s13(t.text, 500); });
            texts->addWidget(label);
            if (row.detail && !row.detail->isEmpty()) {
                auto *detail = new PvLabel(*row.detail, [](const PvTheme &t) { return PvText::xxs(t.textMuted); }, 2);
                detail->setTextFormat(Qt::PlainText);
                texts->addWidget(detail);
            }
            line->addLayout(texts, 1);
            col->addLayout(line);
        }
    } else {
        auto *note = PvLabel::translated(QStringLiteral("Aucune entreprise liée : saisissez un numéro de TVA."),
                                         [](const PvTheme &t) { return PvText::xs(t.textMuted); }, 2);
        note->setWordWrap(true);
        col->addWidget(note);
    }
    auto *last = new QHBoxLayout;
    last->setSpacing(PvSpace::s1_5);
    last->addWidget(new PvIcon(PartyFormIcons::clock, 14, PvTheme::of().textMuted));
    const bool checked = in.status && in.status->checkedAt && in.status->checkedAt->isValid();
    const QString when = checked ? formatDateTimeBe(in.status->checkedAt) : pv::tr(QStringLiteral("Jamais vérifié"));
    last->addWidget(new PvLabel(pv::tr(QStringLiteral("Dernière vérification")) + QStringLiteral(" : ") + when,
                                [](const PvTheme &t) { return PvText::xxs(t.textSecondary); }, 2),
                    1);
    last->addWidget(new PvButton(PV_TR_NOOP(QStringLiteral("Vérifier maintenant")), in.verifiable ? in.onVerify : std::function<void()>(),
                                 {.variant = PvButtonVariant::secondary, .size = PvButtonSize::sm,
                                  .icon = PartyFormIcons::refresh, .loading = in.verifying}));
    col->addLayout(last);
    return w;
}

QWidget *verificationHistoryList(const QList<VerificationLogEntry> &entries, bool showIntracom,
                                 std::function<void(qint64)> onOpenDocument, int maxItems)
{
    auto *w = new QWidget;
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(QMargins());
    col->setSpacing(PvSpace::s1_5);
    if (entries.isEmpty()) {
        col->addWidget(PvLabel::translated(QStringLiteral("Aucune vérification journalisée pour le moment."),
                                           [](const PvTheme &t) { return PvText::xs(t.textMuted); }, 2));
        return w;
    }
    for (const VerificationLogEntry &entry : entries.mid(0, maxItems)) {
        auto *box = new HistoryBox;
        auto *row = new QHBoxLayout(box);
        row->setContentsMargins(PvSpace::s2_5, PvSpace::s2, PvSpace::s2_5, PvSpace::s2);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(1);
        const QString when = entry.at ? formatDateTimeBe(entry.at) : QStringLiteral("-");
        texts->addWidget(new PvLabel(when, [](const PvTheme &t) { return PvText::xs(t.text, 700); }));
        auto *trigger = new QHBoxLayout;
        trigger->setSpacing(0);
        trigger->addWidget(new PvLabel(entry.triggerLabel(), [](const PvTheme &t) { return PvText::xxs(t.textSecondary); }));
        if (entry.documentNumber && !entry.documentNumber->isEmpty()) {
            trigger->addWidget(new PvLabel(QStringLiteral(" · "), [](const PvTheme &t) { return PvText::xxs(t.textSecondary); }));
            PvLinkOptions link;
            link.size = 11;
            if (entry.documentId && onOpenDocument) {
                const qint64 documentId = *entry.documentId;
                link.onTap = [onOpenDocument, documentId] { onOpenDocument(documentId); };
            }
            auto *number = new PvLink(*entry.documentNumber, link);
            number->setEnabled(entry.documentId.has_value());
            trigger->addWidget(number);
        }
        trigger->addStretch(1);
        texts->addLayout(trigger);
        row->addLayout(texts, 1);
        row->addWidget(resultFlag(entry.viesValid, PartyFormIcons::flag,
                            !entry.viesValid ? pv::tr(QStringLiteral("VIES non vérifié"))
                            : *entry.viesValid ? pv::tr(QStringLiteral("TVA valide (VIES)"))
                                               : pv::tr(QStringLiteral("TVA invalide (VIES)"))));
        row->addWidget(resultFlag(entry.registryActive, PartyFormIcons::building,
                            !entry.registryActive ? pv::tr(QStringLiteral("Registre non vérifié"))
                            : *entry.registryActive ? pv::tr(QStringLiteral("Active au registre"))
                                                    : pv::tr(QStringLiteral("Inactive au registre"))));
        row->addWidget(resultFlag(entry.peppolRegistered, PvIconData{0xF542, PvIconData::Font::faSolid},
                            !entry.peppolRegistered ? pv::tr(QStringLiteral("Peppol non vérifié"))
                            : *entry.peppolRegistered ? pv::tr(QStringLiteral("Inscrit sur Peppol"))
                                                      : pv::tr(QStringLiteral("Absent de Peppol")),
                            PvFixed::indigo600));
        if (entry.retainmentStatus) {
            const bool obligation = *entry.retainmentStatus == QLatin1String("obligation");
            row->addWidget(resultFlag(!obligation, PvIconData{0xF4C0, PvIconData::Font::faSolid},
                                obligation ? pv::tr(QStringLiteral("Retenue art. 30bis : obligation"))
                                           : pv::tr(QStringLiteral("Retenue art. 30bis : aucune"))));
        }
        if (showIntracom && entry.intracomEligible) {
            auto *eu = new PvFlag(QStringLiteral("eu"), 16);
            if (entry.intracomMismatch) {
                eu->setToolTip(pv::tr(QStringLiteral("Intracom appliqué sans éligibilité confirmée")));
            } else if (*entry.intracomEligible) {
                eu->setToolTip(pv::tr(QStringLiteral("Éligible intracom (UE, VIES valide)")));
            } else {
                eu->setToolTip(pv::tr(QStringLiteral("Non éligible intracom")));
                auto *fade = new QGraphicsOpacityEffect(eu);
                fade->setOpacity(0.4);
                eu->setGraphicsEffect(fade);
            }
            row->addWidget(eu);
        }
        col->addWidget(box);
    }
    return w;
}

QList<PartyChip> partyStatusChips(const PartyChipsInputs &in)
{
    QList<PartyChip> chips;
    const bool privateCustomer = in.forCustomer && in.isIndividual;
    if (privateCustomer)
        chips.append({pv::tr(QStringLiteral("Particulier")), QStringLiteral("neutral"), {}});
    if (in.forCustomer && in.isIntracom)
        chips.append({pv::tr(QStringLiteral("Client intracommunautaire")), QStringLiteral("eu"), {}});
    if (!in.countryCode.isEmpty() && !privateCustomer)
        chips.append(inEuList(in.countryCode, in.euCountries)
                         ? PartyChip{pv::tr(QStringLiteral("Intracommunautaire (UE)")), QStringLiteral("info"), {}}
                         : PartyChip{pv::tr(QStringLiteral("Hors UE")), QStringLiteral("neutral"), {}});
    const std::optional<EnterpriseStatus> &s = in.status;
    if (!in.peppolIdentity.value_or(QString()).isEmpty()) {
        const bool absent = s && s->peppolRegistered && !*s->peppolRegistered;
        chips.append({QStringLiteral("Peppol"), absent ? QStringLiteral("warning") : QStringLiteral("success"), *in.peppolIdentity});
    } else if (in.verifiable && s && s->peppolRegistered.value_or(false)) {
        chips.append({pv::tr(QStringLiteral("Inscrit sur Peppol")), QStringLiteral("success"), {}});
    }
    if (in.verifiable && s) {
        if (s->viesValid && *s->viesValid)
            chips.append({pv::tr(QStringLiteral("TVA valide (VIES)")), QStringLiteral("success"), {}});
        if (s->viesValid && !*s->viesValid)
            chips.append({pv::tr(QStringLiteral("TVA invalide (VIES)")), QStringLiteral("danger"), {}});
        if (s->isInactive())
            chips.append({pv::tr(QStringLiteral("Inactive au registre")), QStringLiteral("danger"), {}});
        if (s->retainmentApplicable && s->retainment && s->retainment->hasObligation())
            chips.append({pv::tr(QStringLiteral("Retenue art. 30bis : obligation")), QStringLiteral("danger"), {}});
        if (s->retainmentApplicable && s->retainment && s->retainment->isClear())
            chips.append({pv::tr(QStringLiteral("Retenue art. 30bis : aucune")), QStringLiteral("success"), {}});
    }
    if (in.archived)
        chips.append({pv::tr(QStringLiteral("Archivé")), QStringLiteral("dark"), {}});
    return chips;
}

QList<QWidget *> partyStatusChipWidgets(const PartyChipsInputs &inputs)
{
    QList<QWidget *> out;
    for (const PartyChip &chip : partyStatusChips(inputs)) {
        if (chip.tone == QLatin1String("eu")) {
            out.append(euChip());
            continue;
        }
        PvBadgeOptions o;
        o.variant = chip.tone == QLatin1String("success") ? PvBadgeVariant::success
                    : chip.tone == QLatin1String("warning") ? PvBadgeVariant::warning
                    : chip.tone == QLatin1String("danger")  ? PvBadgeVariant::danger
                    : chip.tone == QLatin1String("info")    ? PvBadgeVariant::info
                    : chip.tone == QLatin1String("dark")    ? PvBadgeVariant::dark
                                                            : PvBadgeVariant::neutral;
        o.dot = chip.label == QLatin1String("Peppol") || chip.label == pv::tr(QStringLiteral("Inscrit sur Peppol"));
        auto *badge = new PvBadge(chip.label, o);
        if (!chip.tooltip.isEmpty())
            badge->setToolTip(chip.tooltip);
        out.append(badge);
    }
    return out;
}

} // namespace pv::party
