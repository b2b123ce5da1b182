#include "features/documents/show/side_cards.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "core/json/json_helpers.h"
#include "data/models/documents/document_detail.h"
#include "features/common/documents/doc_formats.h"
#include "features/documents/actions/document_action_target.h"
#include "features/documents/actions/document_actions.h"
#include "features/documents/document_type_meta.h"
#include "features/documents/sending/document_peppol_ui.h"
#include "features/documents/sending/peppol_error_sheet.h"
#include "features/documents/show/document_show_hooks.h"
#include "features/documents/show/show_icons.h"
#include "features/documents/show/show_style.h"
#include "ui/components/badge.h"
#include "ui/components/button.h"
#include "ui/components/label.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace pv::documents {

namespace {

QWidget *sideColumn(QVBoxLayout *&layout)
{
    auto *w = new QWidget;
    layout = new QVBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(PvSpace::s2);
    return w;
}

// Awaits an action answering whether it changed the document, then reloads.
QCoro::Task<void> thenReload(QPointer<QWidget> context, QCoro::Task<bool> action, std::function<void()> onChanged)
{
    const bool changed = co_await std::move(action);
    if (changed && context && onChanged)
        onChanged();
}

QWidget *sectionTitle(const PvIconData &icon, const QString &text, const QColor &colour)
{
    auto *w = new QWidget;
    auto *row = new QHBoxLayout(w);
    row->setContentsMargins(0, PvSpace::s1, 0, 0);
    row->setSpacing(PvSpace::s2);
    row->addWidget(new PvIcon(icon, 12, colour));
    row->addWidget(new PvLabel(text.toUpper(), [colour](const PvTheme &) { return PvText::xs(colour, 700); }), 1);
    return w;
}

QWidget *kv(const QString &label, QWidget *value)
{
    auto *w = new QWidget;
    auto *row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    auto *l = new PvLabel(label, [](const PvTheme &t) { return PvText::xs(t.textMuted); });
    l->setFixedWidth(140);
    row->addWidget(l);
    row->addWidget(value, 1, Qt::AlignRight);
    return w;
}

PvLabel *valueText(const QString &text, std::optional<QColor> colour = {}, bool mono = false)
{
    auto *l = new PvLabel(text, [colour, mono](const PvTheme &t) {
        return mono ? PvText::mono(colour.value_or(t.text)) : PvText::xs(colour.value_or(t.text), 500);
    });
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QWidget *chip(const QString &text, const QColor &colour)
{
    QColor fill = colour;
    fill.setAlphaF(0.12f);
    return new PvBadge(text, {.backgroundColor = fill, .textColor = colour});
}

QWidget *stat(const QString &label, const QString &value, std::optional<QColor> fg = {})
{
    auto *tile = new QWidget;
    tile->setObjectName(QStringLiteral("accountingStat"));
    tile->setAttribute(Qt::WA_StyledBackground);
    const PvTheme &theme = PvTheme::of(tile);
    const QColor ink = fg.value_or(theme.text);
    tile->setStyleSheet(QStringLiteral("#accountingStat { background: %1; border-radius: %2px; }")
                            .arg((fg ? show_style::tint(*fg, theme) : theme.surfaceAlt).name(QColor::HexArgb))
                            .arg(show_style::kTileRadius));
    auto *col = new QVBoxLayout(tile);
    col->setContentsMargins(PvSpace::s2, PvSpace::s2, PvSpace::s2, PvSpace::s2);
    col->setSpacing(0);
    col->addWidget(new PvLabel(label.toUpper(), [](const PvTheme &t) { return PvText::upper(t.textMuted, 9); }));
    col->addWidget(new PvLabel(value, [ink](const PvTheme &) { return PvText::sm(ink, 700); }));
    return tile;
}

QString localTimeText(const Json &value) { return fmtDateTime(asDateTime(value)); }

} // namespace

QWidget *makePeppolCard(QWidget *context, const DocumentActionTarget &target, const DocumentDetail &detail,
                        std::function<void()> onChanged, bool collapsible, CardMemory memory)
{
    QVBoxLayout *rows = nullptr;
    QWidget *body = sideColumn(rows);
    const DocumentPeppolUi ui = DocumentPeppolUi::of(target);
    const std::optional<QString> lock = DocumentActions::networkLockReason(target);
    QString errorTitle;
    if (target.peppolRetry && target.peppolRetry->error)
        errorTitle = target.peppolRetry->error->title.value_or(QString()).trimmed();
    auto *badges = new QHBoxLayout;
    badges->setSpacing(PvSpace::s2);
    QString label;
    PvBadgeVariant variant = PvBadgeVariant::neutral;
    PvIconData icon = si::kPlane;
    switch (ui.kind) {
    case DocumentPeppolKind::sent:
        label = detail.peppol.state && !detail.peppol.state->isEmpty() ? *detail.peppol.state
                                                                        : pv::tr(QString::fromUtf8("Envoyé via Peppol"));
        variant = PvBadgeVariant::indigo;
        icon = si::kCircleCheck;
        break;
    case DocumentPeppolKind::sendable:
        label = pv::tr(QString::fromUtf8("Prêt à envoyer"));
        variant = PvBadgeVariant::success;
        break;
    case DocumentPeppolKind::error:
        label = pv::tr(ui.label);
        variant = PvBadgeVariant::danger;
        icon = si::kTriangle;
        break;
    default:
        label = pv::tr(ui.label);
        break;
    }
    auto *state = new PvBadge(label, {.variant = variant, .icon = icon});
    state->setObjectName(QStringLiteral("peppolState"));
    badges->addWidget(state);
    if (detail.peppol.networkStatus && !detail.peppol.networkStatus->isEmpty())
        badges->addWidget(new PvBadge(*detail.peppol.networkStatus, {.variant = PvBadgeVariant::outline}));
    badges->addStretch(1);
    rows->addLayout(badges);
    if (detail.peppol.certifiedCompany && !detail.peppol.certifiedCompany->isEmpty())
        rows->addWidget(makeInfoField(QString::fromUtf8("Destinataire certifié"), *detail.peppol.certifiedCompany));
    QPointer<QWidget> alive(context);
    if (ui.kind == DocumentPeppolKind::error) {
        if (!errorTitle.isEmpty())
            rows->addWidget(new PvLabel(errorTitle, [](const PvTheme &t) { return PvText::sm(t.text, 600); }, 0));
        const bool resend = target.peppolCanSend;
        auto *button = new PvButton(resend ? QStringLiteral("Voir l'erreur et renvoyer") : QStringLiteral("Voir l'erreur"),
                                    [alive, target, onChanged] {
                                        if (alive)
                                            detach(thenReload(alive,
                                                              showPeppolErrorSheet(alive, target.id, target.peppolCanSend,
                                                                                   target.number, target.peppolRetry),
                                                              onChanged),
                                                   QStringLiteral("peppol error"));
                                    },
                                    {.variant = PvButtonVariant::danger, .icon = si::kTriangle, .fullWidth = true,
                                     .tooltip = lock.value_or(QString())});
        button->setObjectName(QStringLiteral("peppol-card-error-button"));
        button->setEnabled(!lock);
        rows->addWidget(button);
    } else if (ui.kind != DocumentPeppolKind::sent) {
        const bool blocked = ui.kind == DocumentPeppolKind::ibanBlocked;
        const QString tip = lock ? *lock : ui.kind != DocumentPeppolKind::sendable ? ui.label : QString();
        auto *button = new PvButton(QStringLiteral("Envoyer via Peppol"), [alive, target, onChanged] {
            if (alive)
                detach(thenReload(alive, DocumentActions::sendPeppol(alive, target), onChanged),
                       QStringLiteral("peppol send"));
        }, {.variant = blocked ? PvButtonVariant::secondary : PvButtonVariant::primary, .icon = si::kPlane,
            .fullWidth = true, .tooltip = tip});
        button->setObjectName(QStringLiteral("peppolSend"));
        button->setEnabled((ui.kind == DocumentPeppolKind::sendable || blocked) && !lock);
        rows->addWidget(button);
    }
    ShowCardOptions options;
    options.title = QStringLiteral("Peppol");
    options.icon = si::kNetwork;
    options.collapsible = collapsible;
    options.openStates = std::move(memory);
    auto *card = new ShowCard(body, options);
    card->setObjectName(QStringLiteral("peppolCard"));
    return card;
}

QColor accountingStatusColour(const QString &status, const QColor &hint)
{
    if (status == u"ok")
        return QColor::fromRgba(0xFF3B82F6);
    if (status == u"differs")
        return show_style::due();
    if (status == u"unmapped")
        return show_style::late();
    if (status == u"applied")
        return show_style::settled();
    return hint;
}

QWidget *makeAccountingCard(QWidget *context, const DocumentDetail &detail, const DocumentTypeMeta &type,
                            std::function<void()> onChanged, bool collapsible, CardMemory memory)
{
    const Json &raw = detail.raw.get();
    const Json accounting = asMap(field(raw, "accounting"));
    const Json winauditor = asMap(field(accounting, "winauditor"));
    const std::optional<Json> link = asMapOrNull(field(winauditor, "link"));
    const Json tarvimo = asMap(field(accounting, "tarvimo"));
    const Json bank = asMap(field(accounting, "bank"));
    const PvTheme &theme = PvTheme::of(context);
    const QColor hint = theme.textFaint;
    const QColor red = show_style::late();

    QVBoxLayout *rows = nullptr;
    QWidget *body = sideColumn(rows);
    rows->addWidget(sectionTitle(si::kBookOpen, QStringLiteral("WinAuditor Connect"), QColor::fromRgba(0xFF3B82F6)));
    if (!asBool(field(winauditor, "connected"))) {
        rows->addWidget(new PvLabel(pv::tr(QString::fromUtf8("Compte WinAuditor non connecté.")),
                                    [](const PvTheme &t) { return PvText::xs(t.textMuted); }, 0));
    } else if (!link) {
        rows->addWidget(new PvLabel(pv::tr(QString::fromUtf8("Pas encore reconnu dans le dossier du comptable.")),
                                    [](const PvTheme &t) { return PvText::xs(t.textMuted); }, 0));
    } else {
        const Json &l = *link;
        auto *chips = new QWidget;
        auto *chipRow = new QHBoxLayout(chips);
        chipRow->setContentsMargins(0, 0, 0, 0);
        chipRow->setSpacing(PvSpace::s1);
        chipRow->addWidget(chip((asText(field(l, "journal")) + QLatin1Char(' ') + asText(field(l, "number"))).trimmed(),
                                theme.textSecondary));
        chipRow->addWidget(chip(asText(field(l, "status_label")), accountingStatusColour(asText(field(l, "status")), hint)));
        rows->addWidget(kv(pv::tr(QString::fromUtf8("Pièce comptable")), chips));
        if (!field(l, "supplier_number").is_null())
            rows->addWidget(kv(pv::tr(QString::fromUtf8("N° chez le comptable")),
                               valueText(asText(field(l, "supplier_number")), std::nullopt, true)));
        const Json &amount = field(l, "amount");
        rows->addWidget(kv(pv::tr(QStringLiteral("Chez le comptable")),
                           valueText(asText(field(l, "date")) + QString::fromUtf8(" · ") + fmtMoney(asDouble(amount)))));
        const bool hasAccount = !field(l, "account").is_null();
        rows->addWidget(kv(pv::tr(QStringLiteral("Compte du comptable")),
                           hasAccount ? valueText(asText(field(l, "account")) + QLatin1Char(' ') + asText(field(l, "account_label")))
                                      : valueText(pv::tr(QString::fromUtf8("à lire")), hint)));
        const bool hasCode = !field(l, "pv_code").is_null();
        rows->addWidget(kv(pv::tr(QStringLiteral("Compte Pelvaro")),
                           hasCode ? valueText(asText(field(l, "pv_code")) + QLatin1Char(' ') + asText(field(l, "pv_label")))
                                   : valueText(hasAccount ? pv::tr(QString::fromUtf8("aucun équivalent")) : QStringLiteral("-"), red)));
        if (!field(winauditor, "synced_at").is_null())
            rows->addWidget(kv(pv::tr(QString::fromUtf8("Imputation appliquée")),
                               valueText(localTimeText(field(winauditor, "synced_at")), show_style::settled())));
    }
    rows->addWidget(sectionTitle(si::kCircleCheck, QStringLiteral("TarVimo"), QColor::fromRgba(0xFF6366F1)));
    if (field(tarvimo, "booked_at").is_null()) {
        rows->addWidget(new PvLabel(pv::tr(QString::fromUtf8("Pas encore comptabilisé dans TarVimo.")),
                                    [](const PvTheme &t) { return PvText::xs(t.textMuted); }, 0));
    } else {
        auto *booked = new QHBoxLayout;
        booked->setSpacing(PvSpace::s2);
        booked->addWidget(chip(pv::tr(QString::fromUtf8("Comptabilisé")), show_style::settled()));
        QString when = localTimeText(field(tarvimo, "booked_at"));
        if (tarvimo.contains("booked_ref"))
            when += QString::fromUtf8(" · ") + asText(field(tarvimo, "booked_ref"));
        booked->addWidget(new PvLabel(when, [](const PvTheme &t) { return PvText::xs(t.textSecondary); }), 1);
        rows->addLayout(booked);
        if (asBool(field(tarvimo, "locked")))
            rows->addWidget(new PvLabel(pv::tr(QString::fromUtf8("Verrouillé par le comptable")),
                                        [](const PvTheme &) { return PvText::xs(show_style::due(), 600); }));
    }
    rows->addWidget(sectionTitle(si::kPlane, pv::tr(QString::fromUtf8("Envois au comptable")), QColor::fromRgba(0xFF0EA5E9)));
    const Json sends = asMapList(field(accounting, "sends"));
    if (sends.empty()) {
        rows->addWidget(new PvLabel(pv::tr(QString::fromUtf8("Aucun envoi enregistré.")),
                                    [](const PvTheme &t) { return PvText::xs(t.textMuted); }));
    }
    int shown = 0;
    for (const Json &send : sends) {
        if (shown++ == 3)
            break;
        auto *line = new PvLabel(asText(field(send, "integration")) + QString::fromUtf8(" → ") + asText(field(send, "to"))
                                     + QString::fromUtf8(" · ") + localTimeText(field(send, "at")),
                                 [](const PvTheme &t) { return PvText::xs(t.textSecondary); }, 0);
        line->setObjectName(QStringLiteral("accountingSend"));
        rows->addWidget(line);
    }
    rows->addWidget(sectionTitle(si::kBuildingColumns, pv::tr(QStringLiteral("Rapprochement bancaire")), show_style::settled()));
    auto *tiles = new QHBoxLayout;
    tiles->setSpacing(PvSpace::s2);
    const bool paid = asBool(field(bank, "is_paid"));
    tiles->addWidget(stat(pv::tr(QStringLiteral("Paiements")), QString::number(asInt(field(bank, "transactions")))), 1);
    tiles->addWidget(stat(pv::tr(QString::fromUtf8("Payé")), fmtMoney(asDouble(field(bank, "paid")))), 1);
    tiles->addWidget(paid ? stat(pv::tr(QString::fromUtf8("Soldé")), fmtMoney(asDouble(field(bank, "total"))), show_style::settled())
                          : stat(pv::tr(QStringLiteral("Reste")), fmtMoney(asDouble(field(bank, "remaining"))), show_style::due()),
                     1);
    rows->addLayout(tiles);

    auto *trailing = new QWidget;
    auto *tr = new QHBoxLayout(trailing);
    tr->setContentsMargins(0, 0, 0, 0);
    tr->setSpacing(PvSpace::s2);
    const bool verified = asBool(field(accounting, "verified"));
    auto *check = chip(pv::tr(verified ? QString::fromUtf8("Vérifié comptable") : QString::fromUtf8("Non vérifié")),
                       verified ? show_style::settled() : hint);
    check->setObjectName(QStringLiteral("accountingVerified"));
    tr->addWidget(check);
    if (!collapsible && type.id() == 7) {
        QPointer<QWidget> alive(context);
        const qint64 id = detail.id;
        auto *quick = new PvButton(QString::fromUtf8("Édition rapide"), [alive, id, onChanged] {
            if (alive && DocumentShowHooks::openReviewDrawer)
                detach(thenReload(alive, DocumentShowHooks::openReviewDrawer(id, alive), onChanged),
                       QStringLiteral("quick edit"));
        }, {.size = PvButtonSize::sm, .icon = si::kPen});
        quick->setObjectName(QStringLiteral("accountingQuickEdit"));
        tr->addWidget(quick);
    }
    ShowCardOptions options;
    options.title = QStringLiteral("Comptabilité & synchronisation");
    options.icon = si::kBook;
    options.trailing = trailing;
    options.collapsible = collapsible;
    options.initiallyOpen = false;
    options.openStates = std::move(memory);
    auto *card = new ShowCard(body, options);
    card->setObjectName(QStringLiteral("accountingCard"));
    return card;
}

QWidget *makeAccountantTraceBanner(const DocumentDetail &detail)
{
    const Json &trace = field(detail.raw.get(), "accountant_trace");
    if (!trace.is_array() || trace.empty())
        return nullptr;
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("accountantTrace"));
    box->setAttribute(Qt::WA_StyledBackground);
    const PvTheme &theme = PvTheme::of(box);
    box->setStyleSheet(QStringLiteral("#accountantTrace { background: %1; border-radius: %2px; }")
                           .arg(theme.accentSoft.name(QColor::HexArgb))
                           .arg(show_style::kTileRadius));
    auto *col = new QVBoxLayout(box);
    col->setContentsMargins(PvSpace::s3, PvSpace::s2, PvSpace::s3, PvSpace::s2);
    col->setSpacing(PvSpace::s1);
    int lines = 0;
    for (const Json &entry : trace) {
        if (!entry.is_object())
            continue;
        auto *row = new QHBoxLayout;
        row->setSpacing(PvSpace::s2);
        row->addWidget(new PvIcon(si::kUserCheck, 12, theme.accentInk), 0, Qt::AlignTop);
        const Json &text = field(entry, "text");
        row->addWidget(new PvLabel(text.is_string() ? asText(text) : text.is_null() ? QString() : QString::fromStdString(text.dump()),
                                   [](const PvTheme &t) { return PvText::xs(t.text); }, 0),
                       1);
        col->addLayout(row);
        ++lines;
    }
    if (lines == 0) {
        delete box;
        return nullptr;
    }
    return box;
}

} // namespace pv::documents
