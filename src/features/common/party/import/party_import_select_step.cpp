#include "features/common/party/import/party_import_body.h"
#include "features/common/party/import/party_import_style.h"

#include "core/i18n/pv_i18n.h"
#include "theme/pv_radius.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/button.h"
#include "ui/components/hover.h"
#include "ui/components/label.h"
#include "ui/components/motion.h"
#include "ui/components/paint_utils.h"
#include "ui/views/layout/flow_layout.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QMimeData>
#include <QPainter>
#include <QStackedLayout>
#include <QUrl>
#include <QVBoxLayout>

namespace pv::party {

namespace party_import_select {

constexpr int kHoverMs = 150;

PvLabel::StyleFn textStyle(PvTextStyle (*make)(const QColor &, int), int weight, QColor PvTheme::*colour)
{
    return [make, weight, colour](const PvTheme &t) { return make(t.*colour, weight); };
}

// The zone that takes the file: a click opens the picker, a dropped file is
// taken as a picked one.
class FileZone : public QWidget
{
public:
    FileZone(PartyImportBody &body)
        : _body(body)
        , _hover(new PvHover(this))
    {
        setObjectName(QStringLiteral("pv-import-file-zone"));
        setAcceptDrops(true);
        const QColor accent = importAccent(body.kind());
        _hover->setOnTap([this] {
            if (!_body.run().busy())
                _body.pick();
        });
        // The border and tint ease to the accent over 150 ms.
        _glow = new PvAnimation(kHoverMs, this);
        connect(_glow, &PvAnimation::valueChanged, this, qOverload<>(&QWidget::update));
        _hover->setOnHoverChanged([this](bool hovered) {
            if (hovered && !_body.run().busy())
                _glow->forward();
            else
                _glow->reverse();
        });
        auto *stack = new QStackedLayout(this);

        auto *empty = new QWidget;
        auto *ev = new QVBoxLayout(empty);
        ev->setContentsMargins(PvSpace::s6, PvSpace::s8, PvSpace::s6, PvSpace::s8);
        ev->setSpacing(PvSpace::s1_5);
        ev->addWidget(new PvIcon(importIcon("cloud-arrow-up"), 34, std::nullopt), 0, Qt::AlignHCenter);
        _emptyIcon = static_cast<PvIcon *>(ev->itemAt(0)->widget());
        ev->addSpacing(PvSpace::s1);
        ev->addWidget(PvLabel::translated(PV_TR_NOOP(QStringLiteral("Glissez un fichier ici")), textStyle(PvText::base, 600, &PvTheme::text)), 0,
                      Qt::AlignHCenter);
        ev->addWidget(PvLabel::translated(PV_TR_NOOP(QStringLiteral("ou cliquez pour sélectionner")), textStyle(PvText::s13, 400, &PvTheme::textMuted)), 0,
                      Qt::AlignHCenter);
        ev->addWidget(PvLabel::translated(PV_TR_NOOP(QStringLiteral("Formats acceptés : .xlsx, .csv")), textStyle(PvText::xs, 400, &PvTheme::textFaint)), 0,
                      Qt::AlignHCenter);
        stack->addWidget(empty);

        auto *chosen = new QWidget;
        auto *cr = new QHBoxLayout(chosen);
        cr->setContentsMargins(PvSpace::s5, PvSpace::s5, PvSpace::s4, PvSpace::s5);
        cr->setSpacing(PvSpace::s3);
        cr->addWidget(new PvIcon(importIcon("file-excel"), 30, accent));
        auto *texts = new QVBoxLayout;
        texts->setSpacing(PvSpace::s0_5);
        _name = new PvLabel(QString(), textStyle(PvText::base, 600, &PvTheme::text), 1);
        _size = new PvLabel(QString(), textStyle(PvText::s13, 400, &PvTheme::textMuted), 1);
        texts->addStretch(1);
        texts->addWidget(_name);
        texts->addWidget(_size);
        texts->addStretch(1);
        cr->addLayout(texts, 1);
        PvIconButtonOptions remove;
        remove.tooltip = PV_TR_NOOP(QStringLiteral("Retirer le fichier"));
        _remove = new PvIconButton(importIcon("xmark"), [this] { _body.run().clearFile(); }, remove);
        cr->addWidget(_remove, 0, Qt::AlignVCenter);
        stack->addWidget(chosen);
        _stack = stack;
    }

    void refresh()
    {
        const auto &name = _body.run().fileName();
        _stack->setCurrentIndex(name ? 1 : 0);
        if (name) {
            _name->setText(*name);
            _size->setText(importFileSize(_body.run().fileSize()));
        }
        _remove->setEnabled(!_body.run().busy());
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &theme = PvTheme::of(this);
        const QColor accent = importAccent(_body.kind());
        const qreal t = _body.run().busy() ? 0.0 : _glow->value();
        const auto mix = [t](const QColor &a, const QColor &b) { return pvMix(a, b, t); };
        _emptyIcon->setColor(mix(theme.textFaint, accent));
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QPainterPath box = pvRoundedPath(QRectF(rect()).adjusted(1, 1, -1, -1), PvRadius::rMd);
        if (t > 0)
            p.fillPath(box, pvAlpha(accent, 0.05 * t));
        QPen pen(mix(theme.border, accent), 2);
        if (!_body.run().fileName())
            pen.setStyle(Qt::DashLine);
        p.setPen(pen);
        p.drawPath(box);
    }
    void dragEnterEvent(QDragEnterEvent *event) override
    {
        if (!_body.run().busy() && event->mimeData()->hasUrls())
            event->acceptProposedAction();
    }
    void dropEvent(QDropEvent *event) override
    {
        const QList<QUrl> urls = event->mimeData()->urls();
        if (urls.isEmpty() || !urls.first().isLocalFile() || _body.run().busy())
            return;
        event->acceptProposedAction();
        _body.run().takeFile(urls.first().toLocalFile());
    }

private:
    PartyImportBody &_body;
    PvHover *_hover;
    PvAnimation *_glow = nullptr;
    QStackedLayout *_stack = nullptr;
    PvIcon *_emptyIcon = nullptr;
    PvLabel *_name = nullptr;
    PvLabel *_size = nullptr;
    PvIconButton *_remove = nullptr;
};

// The help box: the expected columns in the kind's light tone.
class FormatHelp : public QWidget
{
public:
    explicit FormatHelp(PartyImportBody &body)
        : _accent(importAccent(body.kind()))
    {
        const bool customers = body.kind() == PartyKind::customer;
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(PvSpace::s4, PvSpace::s3_5, PvSpace::s4, PvSpace::s3_5);
        v->setSpacing(PvSpace::s1);
        v->addWidget(PvLabel::translated(PV_TR_NOOP(QStringLiteral("Format du fichier")), textStyle(PvText::sm, 600, &PvTheme::text)));
        static const char *const customerLines[][2] = {
            {"id", PV_TR_NOOP("ID du client (optionnel, pour mise à jour)")},
            {"first_name / prenom", PV_TR_NOOP("Prénom")},
            {"last_name / nom", PV_TR_NOOP("Nom")},
            {"company / entreprise", PV_TR_NOOP("Société")},
            {"email", PV_TR_NOOP("Adresse email")},
            {"company_identification / tva", PV_TR_NOOP("Numéro de TVA")},
        };
        static const char *const supplierLines[][2] = {
            {"id", PV_TR_NOOP("ID du fournisseur (optionnel, pour mise à jour)")},
            {"company / entreprise", PV_TR_NOOP("Société (obligatoire)")},
            {"contact_person", PV_TR_NOOP("Personne de contact")},
            {"vat_number / tva", PV_TR_NOOP("Numéro de TVA")},
            {"email", PV_TR_NOOP("Adresse email")},
            {"iban / bic", PV_TR_NOOP("Coordonnées bancaires")},
        };
        const auto addLine = [v](const char *column, const char *meaning) {
            auto *line = new QWidget;
            auto *h = new QHBoxLayout(line);
            h->setContentsMargins(0, 0, 0, 0);
            h->setSpacing(0);
            h->addWidget(new PvLabel(QStringLiteral("• ") + QString::fromUtf8(column), textStyle(PvText::s13, 600, &PvTheme::text)));
            auto *text = new PvLabel(QStringLiteral(" : ") + pv::tr(QString::fromUtf8(meaning)), textStyle(PvText::s13, 400, &PvTheme::textSecondary), 0);
            text->setWordWrap(true);
            h->addWidget(text, 1);
            v->addWidget(line);
        };
        if (customers)
            for (const auto &l : customerLines)
                addLine(l[0], l[1]);
        else
            for (const auto &l : supplierLines)
                addLine(l[0], l[1]);
        const QColor accent = _accent;
        auto *rule = new PvLabel(pv::tr(QStringLiteral("Si l'ID, le numéro de TVA ou l'e-mail existe, le {noun} sera mis à jour. Sinon, un nouveau sera créé."),
                                        {{QStringLiteral("noun"), importNoun(body.kind())}}),
                                 [accent](const PvTheme &) {
                                     PvTextStyle s = PvText::s13(accent);
                                     s.italic = true;
                                     return s;
                                 },
                                 0);
        rule->setWordWrap(true);
        v->addSpacing(PvSpace::s1);
        v->addWidget(rule);
        auto *linksBox = new QWidget;
        auto *links = new PvFlowLayout(linksBox, PvSpace::s4, PvSpace::s1);
        links->setContentsMargins(0, 0, 0, 0);
        PvButtonOptions link;
        link.variant = PvButtonVariant::link;
        link.size = PvButtonSize::sm;
        link.icon = importIcon("download");
        link.color = accent;
        PartyImportBody *target = &body;
        links->addWidget(new PvButton(PV_TR_NOOP(QStringLiteral("Télécharger le modèle Excel")), [target] { target->downloadTemplate(QStringLiteral("xlsx")); }, link));
        links->addWidget(new PvButton(PV_TR_NOOP(QStringLiteral("Télécharger le modèle CSV")), [target] { target->downloadTemplate(QStringLiteral("csv")); }, link));
        v->addWidget(linksBox);
    }

protected:
    void paintEvent(QPaintEvent *) override { importPaintBox(this, pvAlpha(_accent, 0.07), pvAlpha(_accent, 0.25), PvRadius::rMd); }

private:
    QColor _accent;
};

class SelectStep : public ImportStepView
{
public:
    explicit SelectStep(PartyImportBody &body)
        : _body(body)
    {
        setObjectName(QStringLiteral("pv-import-select"));
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(PvSpace::s4);
        if (body.kind() == PartyKind::supplier) {
            auto *intro = PvLabel::translated(PV_TR_NOOP(QStringLiteral("Importez vos fournisseurs depuis un fichier Excel ou CSV. Téléchargez le modèle pour connaître le format attendu.")),
                textStyle(PvText::s13, 400, &PvTheme::textSecondary), 0);
            intro->setWordWrap(true);
            v->addWidget(intro);
        }
        _zone = new FileZone(body);
        v->addWidget(_zone);
        _error = new ImportNotice(ImportNoticeTone::danger, QString());
        _error->setObjectName(QStringLiteral("pv-import-error"));
        v->addWidget(_error);
        v->addWidget(new FormatHelp(body));
        PartyImportBody *target = &body;
        PvButtonOptions primary;
        primary.color = importAccent(body.kind());
        primary.icon = importIcon("upload");
        _import = new PvButton(PV_TR_NOOP(QStringLiteral("Importer")), nullptr, primary);
        _import->setObjectName(QStringLiteral("pv-import-analyze"));
        _analyze = [target] { target->analyze(); };
        v->addStretch(1);
        v->addWidget(importFooter({PvButton::secondary(PV_TR_NOOP(QStringLiteral("Annuler")), [target] { target->close(); }), _import}));
    }

    void refresh() override
    {
        const PartyImportRun &run = _body.run();
        _zone->refresh();
        _error->setVisible(run.error().has_value());
        _error->setText(run.error().value_or(QString()));
        _import->setLoading(run.busy());
        _import->setOnPressed(run.fileName() && !run.busy() ? _analyze : std::function<void()>());
    }

private:
    PartyImportBody &_body;
    FileZone *_zone;
    ImportNotice *_error;
    PvButton *_import;
    std::function<void()> _analyze;
};

} // namespace party_import_select

ImportStepView *buildSelectStep(PartyImportBody &body) { return new party_import_select::SelectStep(body); }

} // namespace pv::party
