#include "features/common/party/import/party_import_body.h"
#include "features/common/party/import/party_import_style.h"

#include "core/i18n/pv_i18n.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_radius.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/badge.h"
#include "ui/components/button.h"
#include "ui/components/label.h"
#include "ui/components/paint_utils.h"
#include "ui/components/toggles.h"
#include "ui/views/layout/flow_layout.h"
#include "ui/views/layout/hairline.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pv::party {

namespace party_import_preview {

constexpr int kMaxPreviewRows = 300;
constexpr int kRowsBoxMaxHeight = 320;
constexpr int kLineColumnWidth = 56;
constexpr int kCounterWidth = 112;

// A bordered box in the surface colour.
class Boxed : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &t = PvTheme::of(this);
        importPaintBox(this, t.surface, t.border, PvRadius::rBase);
    }
};

// One counter: the number in large bold type over its label.
class Counter : public Boxed
{
public:
    Counter(const QString &label, std::optional<QColor> tone)
    {
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(PvSpace::s2, PvSpace::s3, PvSpace::s2, PvSpace::s3);
        v->setSpacing(PvSpace::s0_5);
        setFixedWidth(kCounterWidth);
        _value = new PvLabel(QStringLiteral("0"), [tone](const PvTheme &t) { return PvText::xl(tone.value_or(t.textMuted)); });
        _value->setAlignment(Qt::AlignHCenter);
        v->addWidget(_value);
        auto *caption = PvLabel::translated(label, [](const PvTheme &t) { return PvText::xs(t.textMuted); });
        caption->setAlignment(Qt::AlignHCenter);
        v->addWidget(caption);
    }
    void setValue(int value) { _value->setText(QString::number(value)); }

private:
    PvLabel *_value;
};

QWidget *rowView(const ImportRow &row)
{
    auto *w = new QWidget;
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(PvSpace::s3, PvSpace::s2, PvSpace::s3, PvSpace::s2);
    h->setSpacing(PvSpace::s2);
    auto *line = new PvLabel(pv::tr(QStringLiteral("Ligne {line}"), {{QStringLiteral("line"), row.line}}),
                             [](const PvTheme &t) { return PvText::xs(t.textMuted); });
    line->setFixedWidth(kLineColumnWidth);
    h->addWidget(line, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(PvSpace::s0_5);
    texts->addWidget(new PvLabel(row.displayName(), [](const PvTheme &t) { return PvText::s13(t.text, 600); }, 1));
    QStringList messages;
    if ((row.action == ImportAction::update || row.action == ImportAction::unchanged) && row.matchName)
        messages.append(pv::tr(QStringLiteral("Fiche existante ({matchReason}) : {matchName}"),
                               {{QStringLiteral("matchReason"), row.matchReason.value_or(QString())},
                                {QStringLiteral("matchName"), *row.matchName}}));
    messages += row.errors;
    messages += row.warnings;
    const bool failed = row.action == ImportAction::error;
    for (const QString &message : messages) {
        auto *label = new PvLabel(message, [failed](const PvTheme &t) {
            return PvText::xs(failed ? PvFixed::color(PvFixed::red600) : t.textMuted);
        }, 0);
        label->setWordWrap(true);
        texts->addWidget(label);
    }
    h->addLayout(texts, 1);
    h->addWidget(importActionBadge(row.action), 0, Qt::AlignTop);
    return w;
}

class PreviewStep : public ImportStepView
{
public:
    explicit PreviewStep(PartyImportBody &body)
        : _body(body)
    {
        setObjectName(QStringLiteral("pv-import-preview"));
        const ImportPlan &plan = *body.run().plan();
        const QColor accent = importAccent(body.kind());
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(PvSpace::s4);

        auto *head = new QHBoxLayout;
        head->setSpacing(PvSpace::s2);
        head->addWidget(new PvIcon(importIcon("file-excel"), 16, accent));
        head->addWidget(new PvLabel(pv::tr(QStringLiteral("{p1} · {rowsCount} ligne(s)"),
                                           {{QStringLiteral("p1"), body.run().fileName().value_or(QString())},
                                            {QStringLiteral("rowsCount"), qint64(plan.rows.size())}}),
                                    [](const PvTheme &t) { return PvText::sm(t.text, 600); }),
                        1);
        v->addLayout(head);

        auto *countersBox = new QWidget;
        auto *counters = new PvFlowLayout(countersBox, PvSpace::s2, PvSpace::s2);
        counters->setContentsMargins(0, 0, 0, 0);
        const struct
        {
            ImportAction action;
            const char *label;
            std::optional<QRgb> tone;
        } kinds[] = {
            {ImportAction::create, PV_TR_NOOP("à créer"), PvFixed::green600},
            {ImportAction::update, PV_TR_NOOP("à mettre à jour"), PvFixed::blue600},
            {ImportAction::unchanged, PV_TR_NOOP("inchangé(s)"), std::nullopt},
            {ImportAction::skip, PV_TR_NOOP("ignoré(s)"), PvFixed::amber600},
            {ImportAction::error, PV_TR_NOOP("en erreur"), PvFixed::red600},
        };
        for (const auto &k : kinds) {
            auto *counter = new Counter(QString::fromUtf8(k.label), k.tone ? std::optional<QColor>(PvFixed::color(*k.tone)) : std::nullopt);
            _counters.push_back({k.action, counter});
            counters->addWidget(counter);
        }
        v->addWidget(countersBox);

        v->addWidget(PvLabel::translated(PV_TR_NOOP(QStringLiteral("Colonnes reconnues")), [](const PvTheme &t) { return PvText::sm(t.text, 600); }));
        auto *columns = new QWidget;
        auto *flow = new PvFlowLayout(columns, PvSpace::s1_5, PvSpace::s1_5);
        flow->setContentsMargins(0, 0, 0, 0);
        for (size_t i = 0; i < plan.fields.size() && i < size_t(plan.headings.size()); ++i) {
            if (!plan.fields[i])
                continue;
            PvBadgeOptions outline;
            outline.variant = PvBadgeVariant::outline;
            flow->addWidget(new PvBadge(plan.headings[qsizetype(i)] + QStringLiteral(" → ") + importFieldLabel(*plan.fields[i]), outline));
        }
        v->addWidget(columns);
        if (!plan.unrecognisedHeadings.isEmpty())
            v->addWidget(new ImportNotice(ImportNoticeTone::warning,
                                          pv::tr(QStringLiteral("Colonnes non reconnues (ignorées) : {join}"),
                                                 {{QStringLiteral("join"), plan.unrecognisedHeadings.join(QStringLiteral(", "))}})));
        if (!plan.unsupportedHeadings.isEmpty())
            v->addWidget(new ImportNotice(ImportNoticeTone::warning,
                                          pv::tr(QStringLiteral("Colonnes non prises en charge par l'application (ignorées) : {join}"),
                                                 {{QStringLiteral("join"), plan.unsupportedHeadings.join(QStringLiteral(", "))}})));

        PvCheckboxOptions check;
        check.label = PV_TR_NOOP(QStringLiteral("Mettre à jour les fiches existantes"));
        PartyImportBody *target = &body;
        _update = new PvCheckbox(body.run().updateExisting(), [target](std::optional<bool> value) {
            target->run().setUpdateExisting(value.value_or(true));
        }, check);
        _update->setObjectName(QStringLiteral("pv-import-update-existing"));
        auto *choice = new QVBoxLayout;
        choice->setSpacing(PvSpace::s0_5);
        choice->addWidget(_update, 0, Qt::AlignLeft);
        // The explanation wraps under the box (the box's own description
        // stays on one line).
        auto *explain = PvLabel::translated(body.kind() == PartyKind::customer
                                                ? PV_TR_NOOP(QStringLiteral("Un client déjà présent (même ID, numéro de TVA, e-mail ou code client) est complété : seuls ses champs vides sont remplis. Décochez pour ignorer ces doublons."))
                                                : PV_TR_NOOP(QStringLiteral("Un fournisseur déjà présent (même ID, numéro de TVA, e-mail ou nom) est mis à jour avec les valeurs du fichier. Décochez pour ignorer ces doublons.")),
                                            [](const PvTheme &t) { return PvText::xs(t.textMuted); }, 0);
        explain->setWordWrap(true);
        explain->setContentsMargins(PvSpace::s6, 0, 0, 0);
        choice->addWidget(explain);
        v->addLayout(choice);

        auto *frame = new Boxed;
        auto *fl = new QVBoxLayout(frame);
        fl->setContentsMargins(1, 1, 1, 1);
        _scroll = new QScrollArea;
        _scroll->setObjectName(QStringLiteral("pv-import-rows"));
        _scroll->setWidgetResizable(true);
        _scroll->setFrameShape(QFrame::NoFrame);
        _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        _scroll->setMaximumHeight(kRowsBoxMaxHeight);
        fl->addWidget(_scroll);
        v->addWidget(frame);
        if (plan.rows.size() > size_t(kMaxPreviewRows)) {
            auto *limited = new PvLabel(pv::tr(QStringLiteral("Aperçu limité aux {maxRows} premières lignes (toutes seront importées)."),
                                               {{QStringLiteral("maxRows"), kMaxPreviewRows}}),
                                        [](const PvTheme &t) { return PvText::xs(t.textMuted); }, 0);
            limited->setObjectName(QStringLiteral("pv-import-limited"));
            v->addWidget(limited);
        }

        PvButtonOptions primary;
        primary.color = accent;
        primary.icon = importIcon("upload");
        _start = new PvButton(QString(), nullptr, primary);
        _start->setObjectName(QStringLiteral("pv-import-start"));
        _startAction = [target] { target->startRun(); };
        v->addWidget(importFooter({PvButton::secondary(PV_TR_NOOP(QStringLiteral("Retour")), [target] { target->run().back(); }), _start}));
    }

    void refresh() override
    {
        const ImportPlan &plan = *_body.run().plan();
        for (const auto &[action, counter] : _counters)
            counter->setValue(plan.count(action));
        _update->setValue(_body.run().updateExisting());
        const int toWrite = plan.count(ImportAction::create) + plan.count(ImportAction::update);
        _start->setLabel(toWrite > 0 ? pv::tr(QStringLiteral("Importer {toWrite} ligne(s)"), {{QStringLiteral("toWrite"), toWrite}})
                                     : PV_TR_NOOP(QStringLiteral("Rien à importer")));
        _start->setOnPressed(toWrite > 0 ? _startAction : std::function<void()>());
        // The rows follow the plan, rebuilt when the update choice changes.
        auto *rows = new QWidget;
        auto *rl = new QVBoxLayout(rows);
        rl->setContentsMargins(0, 0, 0, 0);
        rl->setSpacing(0);
        const size_t shown = std::min(plan.rows.size(), size_t(kMaxPreviewRows));
        for (size_t i = 0; i < shown; ++i) {
            if (i > 0)
                rl->addWidget(new PvHairline);
            rl->addWidget(rowView(plan.rows[i]));
        }
        rl->addStretch(1);
        _scroll->setWidget(rows);
        rows->setAutoFillBackground(false); // setWidget turns it on
        _scroll->viewport()->setAutoFillBackground(false);
        _scroll->setMinimumHeight(std::min(kRowsBoxMaxHeight, rows->sizeHint().height()));
    }

private:
    PartyImportBody &_body;
    std::vector<std::pair<ImportAction, Counter *>> _counters;
    PvCheckbox *_update;
    QScrollArea *_scroll;
    PvButton *_start;
    std::function<void()> _startAction;
};

} // namespace party_import_preview

ImportStepView *buildPreviewStep(PartyImportBody &body) { return new party_import_preview::PreviewStep(body); }

} // namespace pv::party
