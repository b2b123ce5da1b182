#include "features/common/party/form/duplicate_notice.h"

#include "features/common/party/layout_reset.h"
#include "core/i18n/pv_i18n.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_radius.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/button.h"
#include "ui/components/icon.h"
#include "ui/components/label.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace pv::party {

namespace duplicate_notice {

QColor inkFor(bool info, const PvTheme &t)
{
    const QColor base = info ? PvFixed::color(PvFixed::blue700) : PvFixed::color(PvFixed::amber700);
    return t.isDark ? t.ink(base) : base;
}

} // namespace duplicate_notice

DuplicateNotice::DuplicateNotice(DuplicateCheckController *controller,
                                 std::function<void(const DuplicateMatch &)> onUseExisting, QString confirmLabel,
                                 std::function<void(const QString &)> onOpen, QWidget *parent)
    : QWidget(parent), _controller(controller), _onUseExisting(std::move(onUseExisting)),
      _confirmLabel(std::move(confirmLabel)), _onOpen(std::move(onOpen)), _col(new QVBoxLayout(this))
{
    _col->setContentsMargins(PvSpace::s3, PvSpace::s2_5, PvSpace::s3, PvSpace::s2_5);
    _col->setSpacing(PvSpace::s1_5);
    if (controller)
        connect(controller, &DuplicateCheckController::changed, this, [this] { rebuild(); });
    rebuild();
}

QStringList DuplicateNotice::lines() const { return _lines; }
QStringList DuplicateNotice::buttons() const { return _buttons; }

void DuplicateNotice::rebuild()
{
    resetLayout(_col);
    _lines.clear();
    _buttons.clear();
    const std::optional<DuplicateMatch> primary = _controller ? _controller->result().primary() : std::nullopt;
    setVisible(primary.has_value());
    if (!primary)
        return;
    const DuplicateCheck &result = _controller->result();
    const bool blocks = result.blocks();
    _info = primary->severity == DuplicateSeverity::info;
    const QColor ink = duplicate_notice::inkFor(_info, PvTheme::of(this));
    auto text = [&](const QString &line, int weight) {
        _lines << line;
        return new PvLabel(line, [ink, weight](const PvTheme &) { return PvText::xs(ink, weight); }, 0);
    };
    auto *top = new QHBoxLayout;
    top->setSpacing(PvSpace::s2);
    const char32_t glyph = blocks ? 0xE002 : (_info ? 0xE88E : 0xE000); // warning, info, error
    top->addWidget(new PvIcon(PvIconData{glyph}, 13, ink), 0, Qt::AlignTop);
    top->addWidget(text(primary->message(), 600), 1);
    _col->addLayout(top);
    QStringList others;
    for (const DuplicateMatch &m : result.matches())
        if (!(m.kind == primary->kind && m.id == primary->id && m.reason == primary->reason))
            others << m.message();
    if (!others.isEmpty())
        _col->addWidget(text(others.join(QStringLiteral(" · ")), 400));
    if (blocks)
        _col->addWidget(text(pv::tr(QStringLiteral(
                                 "Impossible de créer un doublon : ouvrez la fiche existante ou modifiez le numéro de TVA.")),
                             400));
    if (_controller->confirmed() && !blocks)
        _col->addWidget(text(pv::tr(QStringLiteral("Création confirmée malgré la similitude.")), 400));

    auto *row = new QHBoxLayout;
    row->setSpacing(PvSpace::s2);
    if (const auto path = primary->path()) {
        PvButtonOptions o;
        o.variant = PvButtonVariant::secondary;
        o.size = PvButtonSize::sm;
        o.icon = PvIconData{0xE89E}; // open_in_new
        const QString target = *path;
        row->addWidget(new PvButton(PV_TR_NOOP(QStringLiteral("Ouvrir la fiche")), [this, target] {
            if (_onOpen)
                _onOpen(target);
        }, o));
        _buttons << QStringLiteral("Ouvrir la fiche");
    }
    if (_onUseExisting && primary->id) {
        PvButtonOptions o;
        o.size = PvButtonSize::sm;
        o.icon = PvIconData{0xE5CA};
        const QString label = primary->kind == PartyKind::customer ? PV_TR_NOOP(QStringLiteral("Utiliser ce client"))
                                                                   : PV_TR_NOOP(QStringLiteral("Utiliser ce fournisseur"));
        const DuplicateMatch chosen = *primary;
        row->addWidget(new PvButton(label, [this, chosen] { _onUseExisting(chosen); }, o));
        _buttons << label;
    }
    if (!blocks && !_info && !_controller->confirmed()) {
        PvButtonOptions o;
        o.variant = PvButtonVariant::ghost;
        o.size = PvButtonSize::sm;
        o.icon = PvIconData{0xE145};
        QPointer<DuplicateCheckController> c(_controller);
        row->addWidget(new PvButton(_confirmLabel, [c] {
            if (c)
                c->confirm();
        }, o));
        _buttons << _confirmLabel;
    }
    if (!_buttons.isEmpty()) {
        row->addStretch(1);
        _col->addLayout(row);
    }
    update();
}

void DuplicateNotice::paintEvent(QPaintEvent *)
{
    const PvTheme &t = PvTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill, border;
    if (_info) {
        fill = t.isDark ? PvFixed::withOpacity(PvFixed::blue600, 0.14) : PvFixed::color(PvFixed::blue50);
        border = t.isDark ? PvFixed::withOpacity(PvFixed::blue600, 0.35) : PvFixed::color(PvFixed::blue100);
    } else {
        fill = t.isDark ? PvFixed::withOpacity(PvFixed::amber500, 0.12) : PvFixed::color(PvFixed::amber50);
        border = PvFixed::withOpacity(PvFixed::amber400, 0.6);
    }
    p.setPen(QPen(border, 1));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), PvRadius::rMd, PvRadius::rMd);
}

} // namespace pv::party
