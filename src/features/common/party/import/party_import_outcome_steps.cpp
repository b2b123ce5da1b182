#include "features/common/party/import/party_import_body.h"
#include "features/common/party/import/party_import_style.h"

#include "core/i18n/pv_i18n.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_radius.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/button.h"
#include "ui/components/label.h"
#include "ui/components/paint_utils.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pv::party {

namespace party_import_outcome {

constexpr int kProgressHeight = 8;
constexpr int kFailuresMaxHeight = 220;

// The pill-shaped progress bar in the kind's accent.
class ProgressPill : public QWidget
{
public:
    explicit ProgressPill(QColor accent)
        : _accent(accent)
    {
        setFixedHeight(kProgressHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    void setValue(qreal value)
    {
        _value = std::clamp<qreal>(value, 0, 1);
        update();
    }
    qreal value() const { return _value; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF all(rect());
        p.fillPath(pvRoundedPath(all, all.height() / 2), PvTheme::of(this).hover);
        if (_value > 0)
            p.fillPath(pvRoundedPath(QRectF(all.left(), all.top(), all.width() * _value, all.height()), all.height() / 2), _accent);
    }

private:
    QColor _accent;
    qreal _value = 0;
};

class RunningStep : public ImportStepView
{
public:
    explicit RunningStep(PartyImportBody &body)
        : _body(body)
    {
        setObjectName(QStringLiteral("pv-import-running"));
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(0, PvSpace::s6, 0, PvSpace::s6);
        v->setSpacing(PvSpace::s3);
        _label = new PvLabel(QString(), [](const PvTheme &t) { return PvText::base(t.text, 600); });
        v->addWidget(_label);
        _bar = new ProgressPill(importAccent(body.kind()));
        v->addWidget(_bar);
        v->addWidget(PvLabel::translated(PV_TR_NOOP(QStringLiteral("Ne fermez pas cette fenêtre pendant l'import.")),
                                         [](const PvTheme &t) { return PvText::s13(t.textMuted); }, 0));
        // Centred in the panel, which keeps the preview's height.
        v->insertStretch(0, 1);
        v->addStretch(1);
    }
    void refresh() override
    {
        const PartyImportRun &run = _body.run();
        _label->setText(pv::tr(QStringLiteral("Import en cours… {done} / {total}"),
                               {{QStringLiteral("done"), run.done()}, {QStringLiteral("total"), run.total()}}));
        _bar->setValue(run.total() == 0 ? 1.0 : qreal(run.done()) / qreal(run.total()));
    }

private:
    PartyImportBody &_body;
    PvLabel *_label;
    ProgressPill *_bar;
};

// The light red box of failed lines.
class FailureBox : public QScrollArea
{
public:
    FailureBox()
    {
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setMaximumHeight(kFailuresMaxHeight);
        viewport()->setAutoFillBackground(false);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter p(viewport());
        p.setRenderHint(QPainter::Antialiasing);
        const QColor red = PvFixed::color(PvFixed::red600);
        p.fillPath(pvRoundedPath(QRectF(viewport()->rect()), PvRadius::rBase), pvAlpha(red, 0.08));
        QScrollArea::paintEvent(event);
    }
};

class DoneStep : public ImportStepView
{
public:
    explicit DoneStep(PartyImportBody &body)
    {
        setObjectName(QStringLiteral("pv-import-done"));
        const PartyImportRun &run = body.run();
        const QString errorResult = pv::tr(QStringLiteral("Erreur"));
        const QString skippedResult = pv::tr(QStringLiteral("Ignorée"));
        int failed = 0, skipped = 0;
        for (const auto &line : run.report()) {
            failed += line.result == errorResult ? 1 : 0;
            skipped += line.result == skippedResult ? 1 : 0;
        }
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(PvSpace::s3);
        auto *head = new QHBoxLayout;
        head->setSpacing(PvSpace::s2_5);
        const QColor tone = PvFixed::color(failed > 0 ? PvFixed::amber600 : PvFixed::green600);
        head->addWidget(new PvIcon(importIcon(failed > 0 ? "triangle-exclamation" : "circle-check"), 22, tone));
        auto *summary = new PvLabel(pv::tr(QStringLiteral("{created} {noun}(s) importé(s), {updated} mis à jour."),
                                           {{QStringLiteral("created"), run.created()},
                                            {QStringLiteral("noun"), importNoun(body.kind())},
                                            {QStringLiteral("updated"), run.updated()}}),
                                    [](const PvTheme &t) { return PvText::base(t.text, 600); }, 0);
        summary->setObjectName(QStringLiteral("pv-import-summary"));
        summary->setWordWrap(true);
        head->addWidget(summary, 1);
        v->addLayout(head);
        if (skipped > 0 || failed > 0) {
            // Built from untranslated pieces, as the report's own counts.
            QString text;
            if (skipped > 0)
                text += QString::number(skipped) + QStringLiteral(" ligne(s) ignorée(s)");
            if (skipped > 0 && failed > 0)
                text += QStringLiteral(", ");
            if (failed > 0)
                text += QString::number(failed) + QStringLiteral(" ligne(s) en erreur");
            text += QLatin1Char('.');
            auto *counts = new PvLabel(text, [](const PvTheme &t) { return PvText::s13(t.textMuted); }, 0);
            counts->setObjectName(QStringLiteral("pv-import-counts"));
            v->addWidget(counts);
        }
        if (failed > 0) {
            auto *box = new FailureBox;
            box->setObjectName(QStringLiteral("pv-import-failures"));
            auto *lines = new QWidget;
            lines->setAutoFillBackground(false);
            auto *ll = new QVBoxLayout(lines);
            ll->setContentsMargins(PvSpace::s3, PvSpace::s2_5, PvSpace::s3, PvSpace::s2_5);
            ll->setSpacing(PvSpace::s1);
            const QColor red = PvFixed::color(PvFixed::red600);
            for (const auto &line : run.report()) {
                if (line.result != errorResult)
                    continue;
                auto *label = new PvLabel(pv::tr(QStringLiteral("Ligne {line} ({name}) : {message}"),
                                                 {{QStringLiteral("line"), line.line},
                                                  {QStringLiteral("name"), line.name},
                                                  {QStringLiteral("message"), line.detail}}),
                                          [red](const PvTheme &) { return PvText::s13(red); }, 0);
                label->setWordWrap(true);
                ll->addWidget(label);
            }
            ll->addStretch(1);
            box->setWidget(lines);
            lines->setAutoFillBackground(false); // setWidget turns it on
            box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
            box->setMinimumHeight(std::min(kFailuresMaxHeight, lines->sizeHint().height()));
            v->addWidget(box);
        }
        PartyImportBody *target = &body;
        QList<QWidget *> buttons;
        if (!run.report().empty()) {
            PvButtonOptions secondary;
            secondary.variant = PvButtonVariant::secondary;
            secondary.icon = importIcon("download");
            auto *report = new PvButton(PV_TR_NOOP(QStringLiteral("Télécharger le rapport")), [target] { target->downloadReport(); }, secondary);
            report->setObjectName(QStringLiteral("pv-import-report"));
            buttons.append(report);
        }
        PvButtonOptions primary;
        primary.color = importAccent(body.kind());
        auto *close = new PvButton(PV_TR_NOOP(QStringLiteral("Fermer")), [target] { target->close(); }, primary);
        close->setObjectName(QStringLiteral("pv-import-close"));
        buttons.append(close);
        // The panel keeps the height of the longer steps before: the
        // buttons stay at its foot.
        v->addStretch(1);
        v->addWidget(importFooter(buttons));
    }
};

} // namespace party_import_outcome

ImportStepView *buildRunningStep(PartyImportBody &body) { return new party_import_outcome::RunningStep(body); }

ImportStepView *buildDoneStep(PartyImportBody &body) { return new party_import_outcome::DoneStep(body); }

} // namespace pv::party
