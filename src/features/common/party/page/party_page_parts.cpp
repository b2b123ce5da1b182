#include "features/common/party/page/party_page_parts.h"

#include "features/common/party/layout_reset.h"
#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "core/json/json_helpers.h"
#include "core/links/url_launcher.h"
#include "features/common/party/contacts_format.h"
#include "features/common/party/form/enterprise_verdicts.h"
#include "features/common/party/list/party_cells.h"
#include "theme/pv_breakpoint.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_radius.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/charts/chart_geometry.h"
#include "ui/components/avatar.h"
#include "ui/components/badge.h"
#include "ui/components/button.h"
#include "ui/components/empty_state.h"
#include "ui/components/label.h"
#include "ui/views/layout/flow_layout.h"
#include "ui/views/table/data_table.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>

namespace pv::party {

namespace party_page_parts {

QString text(const Json &row, const char *key)
{
    if (!row.is_object() || !row.contains(key) || row[key].is_null())
        return {};
    return asText(row[key]);
}

std::optional<QDate> day(const Json &row, const char *key)
{
    const QDate d = QDate::fromString(text(row, key).left(10), Qt::ISODate);
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

QColor alertRed(const PvTheme &t) { return t.ink(PvFixed::color(PvFixed::red600)); }

PartyDocumentRow docOf(const QVariant &v) { return v.value<PartyDocumentRow>(); }

constexpr qreal kChartHeight = 120 + 4 + 24; // bars, floor, month names

} // namespace party_page_parts

using namespace party_page_parts;

// ---- Documents -----------------------------------------------------------------

PartyDocumentRow PartyDocumentRow::fromJson(const Json &row)
{
    PartyDocumentRow d;
    d.id = row.is_object() && row.contains("id") ? asInt(row["id"]) : 0;
    d.number = text(row, "document_number");
    d.date = day(row, "date");
    d.dueDate = day(row, "due_date");
    d.total = row.is_object() && row.contains("total") ? asDouble(row["total"]) : 0;
    d.remaining = row.is_object() && row.contains("remaining") ? asDouble(row["remaining"]) : 0;
    d.status = text(row, "status_slug");
    if (d.status.isEmpty())
        d.status = text(row, "status");
    d.typeName = text(row, "type_name");
    d.typeSlug = text(row, "type_slug");
    if (row.is_object() && row.contains("type_id") && !row["type_id"].is_null())
        d.typeId = asInt(row["type_id"]);
    d.url = text(row, "share_url");
    if (d.url.isEmpty())
        d.url = text(row, "download_url");
    return d;
}

QString partyDocumentTypeLabel(const QString &typeName)
{
    const QString n = typeName.toLower();
    if (n == QLatin1String("invoice"))
        return pv::tr(QStringLiteral("Facture"));
    if (n == QLatin1String("quote") || n == QLatin1String("estimate"))
        return pv::tr(QStringLiteral("Devis"));
    if (n == QLatin1String("credit note") || n == QLatin1String("credit_note"))
        return pv::tr(QStringLiteral("Note de crédit"));
    if (n == QLatin1String("purchase"))
        return pv::tr(QStringLiteral("Achat"));
    if (n == QLatin1String("order"))
        return pv::tr(QStringLiteral("Commande"));
    return typeName;
}

QWidget *partyDocumentsTable(PartyDocumentsTableOptions o)
{
    PvDataTableOptions t;
    auto column = [](const QString &label, std::function<QString(const PartyDocumentRow &)> textOf,
                     std::function<QColor(const PartyDocumentRow &, const PvTheme &)> colorOf, bool right, int weight) {
        PvColumn c;
        c.label = label;
        c.alignment = (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        c.numeric = right;
        c.paint = [textOf, colorOf, right, weight](QPainter &p, const QRectF &box, const QVariant &row,
                                                    const PvCellContext &ctx) {
            const PartyDocumentRow d = docOf(row);
            const PvTheme &theme = *ctx.theme;
            p.setFont(PvText::s13({}, weight).font());
            p.setPen(colorOf ? colorOf(d, theme) : theme.text);
            const QString s = QFontMetricsF(p.font()).elidedText(textOf(d), Qt::ElideRight, box.width());
            p.drawText(box, (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, s);
        };
        c.text = [textOf](const QVariant &row) { return textOf(docOf(row)); };
        return c;
    };
    auto overdue = [](const PartyDocumentRow &d) { return d.remaining > 0 && d.status.toLower() == QLatin1String("overdue"); };
    t.columns = {
        column(PV_TR_NOOP(QStringLiteral("N°")), [](const PartyDocumentRow &d) { return d.number; }, {}, false, 600),
        column(PV_TR_NOOP(QStringLiteral("Type")), [](const PartyDocumentRow &d) { return partyDocumentTypeLabel(d.typeName); },
               {}, false, 400),
        column(PV_TR_NOOP(QStringLiteral("Date")), [](const PartyDocumentRow &d) { return formatDateBe(d.date); }, {}, false, 400),
        column(PV_TR_NOOP(QStringLiteral("Échéance")), [](const PartyDocumentRow &d) { return formatDateBe(d.dueDate); },
               [overdue](const PartyDocumentRow &d, const PvTheme &th) { return overdue(d) ? alertRed(th) : th.text; }, false,
               400),
        column(PV_TR_NOOP(QStringLiteral("Total")), [](const PartyDocumentRow &d) { return formatMoneyBe(d.total); }, {}, true,
               600),
        column(PV_TR_NOOP(QStringLiteral("Restant")), [](const PartyDocumentRow &d) { return formatMoneyBe(d.remaining); },
               [](const PartyDocumentRow &d, const PvTheme &th) { return d.remaining > 0 ? alertRed(th) : th.textMuted; },
               true, 400),
    };
    PvColumn status;
    status.label = PV_TR_NOOP(QStringLiteral("Statut"));
    status.widget = [](const QVariant &row) -> QWidget * {
        const QString word = docOf(row).status.toUpper();
        PvBadgeOptions b;
        b.variant = word == QLatin1String("PAID")      ? PvBadgeVariant::success
                    : word == QLatin1String("OVERDUE") ? PvBadgeVariant::danger
                                                        : PvBadgeVariant::neutral;
        return new PvBadge(word, b);
    };
    status.text = [](const QVariant &row) { return docOf(row).status.toUpper(); };
    t.columns << status;
    QVariantList rows;
    for (const PartyDocumentRow &d : o.documents)
        rows << QVariant::fromValue(d);
    t.rows = rows;
    t.rowKey = [](const QVariant &row) { return QVariant(docOf(row).id); };
    t.actionsAlwaysVisible = true;
    t.actionsWidth = 120;
    const auto onOpen = o.onOpen;
    const auto onPdf = o.onPdf;
    const auto quickPay = o.quickPay;
    t.rowActions = [onOpen, onPdf, quickPay](const QVariant &row) {
        const PartyDocumentRow d = docOf(row);
        QList<QWidget *> out;
        if (quickPay)
            if (QWidget *w = quickPay(d))
                out << w;
        PvIconButtonOptions b;
        b.size = 28;
        if (!d.url.isEmpty()) {
            b.tooltip = PV_TR_NOOP(QStringLiteral("PDF"));
            out << new PvIconButton(PvIconData{0xE415}, [onPdf, d] { if (onPdf) onPdf(d); }, b);
        }
        b.tooltip = PV_TR_NOOP(QStringLiteral("Voir"));
        out << new PvIconButton(PvIconData{0xE8F4}, [onOpen, d] { if (onOpen) onOpen(d); }, b);
        return out;
    };
    t.onRowTap = [onOpen](const QVariant &row) {
        if (onOpen)
            onOpen(docOf(row));
    };
    t.empty = [] {
        PvEmptyStateOptions e;
        e.message = PV_TR_NOOP(QStringLiteral("Aucun document lié pour le moment."));
        e.compact = true;
        return new PvEmptyState(PvIconData{0xE873}, PV_TR_NOOP(QStringLiteral("Aucun document")), e);
    };
    return new PvDataTable(t);
}

// ---- Series ----------------------------------------------------------------------

qreal partySeriesBarHeight(double amount, double max)
{
    if (!(max > 0) || !std::isfinite(amount))
        return 4;
    return std::max<qreal>(0, amount / max * 120.0 + 4);
}

PartySeriesCard::PartySeriesCard(QMap<QString, double> series, const QString &title, QWidget *parent)
    : QWidget(parent), _series(std::move(series)), _keys(_series.keys())
{
    std::sort(_keys.begin(), _keys.end());
    for (const double v : _series)
        if (std::isfinite(v))
            _max = std::max(_max, v);
    setMouseTracking(true);
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(PvSpace::s5, PvSpace::s4, PvSpace::s5, PvSpace::s4);
    col->setSpacing(PvSpace::s3);
    auto *head = new QHBoxLayout;
    head->setSpacing(PvSpace::s2);
    head->addWidget(new PvIcon(PvIconData{0xE24B}, 18, PvFixed::color(PvFixed::indigo500)));
    head->addWidget(PvLabel::translated(title, [](const PvTheme &t) { return PvText::base(t.text, 600); }), 1);
    col->addLayout(head);
    if (_keys.isEmpty()) {
        col->addWidget(PvLabel::translated(QStringLiteral("Aucune donnée disponible."),
                                           [](const PvTheme &t) { return PvText::sm(t.textMuted); }));
        return;
    }
    _chart = new QWidget(this);
    _chart->setFixedHeight(int(kChartHeight));
    _chart->setAttribute(Qt::WA_TransparentForMouseEvents);
    col->addWidget(_chart);
    for (auto it = _keys.crbegin(); it != _keys.crend(); ++it) {
        auto *row = new QHBoxLayout;
        row->addWidget(new PvLabel(formatMonthKey(*it), [](const PvTheme &t) { return PvText::sm(t.textSecondary); }), 1);
        row->addWidget(new PvLabel(formatMoneyBe(_series.value(*it)), [](const PvTheme &t) { return PvText::sm(t.text, 600); }));
        col->addLayout(row);
    }
}

QRectF PartySeriesCard::chartRect() const { return _chart ? QRectF(_chart->geometry()) : QRectF(); }

int PartySeriesCard::monthAt(qreal x) const
{
    return pvSlotAt(chartRect(), int(_keys.size()), x);
}

QString PartySeriesCard::tipOf(int index) const
{
    if (index < 0 || index >= _keys.size())
        return {};
    return formatMonthKey(_keys[index]) + QStringLiteral(" : ") + formatMoneyBe(_series.value(_keys[index]));
}

void PartySeriesCard::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF at = event->position();
    if (chartRect().contains(at)) {
        const int i = monthAt(at.x());
        if (i >= 0)
            QToolTip::showText(event->globalPosition().toPoint(), tipOf(i), this);
    }
    QWidget::mouseMoveEvent(event);
}

void PartySeriesCard::paintEvent(QPaintEvent *)
{
    const PvTheme &t = PvTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(t.border, 1));
    p.setBrush(t.surface);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), PvRadius::rXl, PvRadius::rXl);
    if (!_chart)
        return;
    const QRectF area = chartRect();
    const qreal base = area.top() + 124;
    const qreal slot = area.width() / qreal(_keys.size());
    const qreal barWidth = std::clamp(slot * 0.6, 4.0, 36.0);
    p.setFont(PvText::xs11().font());
    const QFontMetricsF fm(p.font());
    for (int i = 0; i < _keys.size(); ++i) {
        const qreal h = partySeriesBarHeight(_series.value(_keys[i]), _max);
        const qreal cx = area.left() + slot * (i + 0.5);
        QLinearGradient g(0, base - h, 0, base);
        g.setColorAt(0, PvFixed::color(PvFixed::indigo500));
        g.setColorAt(1, PvFixed::color(PvFixed::violet500));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(QRectF(cx - barWidth / 2, base - h, barWidth, h), 3, 3);
        p.setPen(t.textMuted);
        const QString name = fm.elidedText(formatMonthKey(_keys[i]), Qt::ElideRight, slot - 2);
        p.drawText(QRectF(cx - slot / 2, base + 4, slot, 18), Qt::AlignHCenter | Qt::AlignTop, name);
    }
    p.setPen(QPen(t.divider, 1));
    p.drawLine(QPointF(area.left(), base), QPointF(area.right(), base));
}

// ---- Header ----------------------------------------------------------------------

std::optional<QString> partyContactLink(const QString &scheme, const std::optional<QString> &value)
{
    const QString v = value.value_or(QString()).trimmed();
    if (v.isEmpty())
        return std::nullopt;
    if (scheme == QLatin1String("mailto")) {
        // One plain address: nothing that could add headers or recipients.
        if (v.contains(QLatin1Char('?')) || v.contains(QLatin1Char('&')) || v.contains(QLatin1Char(',')) ||
            v.contains(QLatin1Char(' ')) || v.count(QLatin1Char('@')) != 1)
            return std::nullopt;
        return QStringLiteral("mailto:") + v;
    }
    QString digits;
    for (const QChar c : v)
        if (c.isDigit() || (c == QLatin1Char('+') && digits.isEmpty()))
            digits += c;
    if (digits.isEmpty() || digits == QLatin1String("+"))
        return std::nullopt;
    return QStringLiteral("tel:") + digits;
}

PartyShowHeader::PartyShowHeader(PartyShowHeaderOptions options, QWidget *parent) : QWidget(parent), _o(std::move(options))
{
    _shown = _o.status;
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(PvSpace::s5, PvSpace::s4, PvSpace::s5, PvSpace::s4);
    col->setSpacing(PvSpace::s3);
    auto *top = new QHBoxLayout;
    top->setSpacing(PvSpace::s3);
    PvIconButtonOptions back;
    back.size = 36;
    back.tooltip = PV_TR_NOOP(QStringLiteral("Retour"));
    top->addWidget(new PvIconButton(PvIconData{0xE5C4}, _o.onBack ? _o.onBack : [] {}, back), 0, Qt::AlignTop);
    top->addWidget(new PvEntityAvatar(_o.name, 52, partyFlagCode(_o.countryCode, _o.companyNumber).value_or(QString())), 0,
                   Qt::AlignTop);
    auto *identity = new QVBoxLayout;
    identity->setSpacing(PvSpace::s2);
    identity->addWidget(new PvLabel(_o.name, [](const PvTheme &t) { return PvText::xl(t.text, 700); }));
    auto *badges = new QWidget;
    auto *flow = new PvFlowLayout(badges, PvSpace::s1_5, PvSpace::s1_5);
    flow->setContentsMargins(QMargins());
    auto badge = [&](const QString &label, PvBadgeVariant variant, std::optional<PvIconData> icon) {
        PvBadgeOptions b;
        b.variant = variant;
        b.icon = icon;
        flow->addWidget(new PvBadge(label, b));
        _badges << label;
    };
    if (const QString code = _o.code.value_or(QString()).trimmed(); !code.isEmpty())
        badge(code, PvBadgeVariant::outline, std::nullopt);
    if (_o.archived)
        badge(pv::tr(QStringLiteral("Archivé")), PvBadgeVariant::neutral, PvIconData{0xE149});
    else
        badge(pv::tr(QStringLiteral("Actif")), PvBadgeVariant::success, PvIconData{0xE86C});
    for (QWidget *extra : _o.extraBadges)
        flow->addWidget(extra);
    if (!_o.peppolIdentity.isEmpty())
        badge(QStringLiteral("Peppol ") + _o.peppolIdentity, PvBadgeVariant::indigo, PvIconData{0xE163});
    if (const QString number = _o.companyNumber.value_or(QString()).trimmed(); !number.isEmpty())
        badge(number, PvBadgeVariant::outline, std::nullopt);
    if (_o.status || _o.verify) {
        _chip = new QWidget;
        // The chip's parts wrap on narrow windows instead of widening the page.
        new PvFlowLayout(_chip, PvSpace::s1_5, 2);
        _chip->layout()->setContentsMargins(PvSpace::s2_5, 2, PvSpace::s2_5, 2);
        _chip->layout()->setSpacing(PvSpace::s1_5);
        fillChip();
        flow->addWidget(_chip);
    }
    if (const QString country = _o.countryCode.value_or(QString()).trimmed(); !country.isEmpty()) {
        auto *place = new QWidget;
        auto *row = new QHBoxLayout(place);
        row->setContentsMargins(QMargins());
        row->setSpacing(PvSpace::s1_5);
        row->addWidget(new PvFlag(country, 18, std::nullopt, 3));
        if (_o.countryName && !_o.countryName->isEmpty())
            row->addWidget(new PvLabel(*_o.countryName, [](const PvTheme &t) { return PvText::xs(t.textSecondary); }));
        flow->addWidget(place);
    }
    identity->addWidget(badges);
    auto *contacts = new QWidget;
    auto *links = new PvFlowLayout(contacts, PvSpace::s4, PvSpace::s1_5);
    links->setContentsMargins(QMargins());
    for (const auto &[scheme, value, icon] :
         {std::tuple{QStringLiteral("mailto"), _o.email, char32_t(0xE0BE)}, std::tuple{QStringLiteral("tel"), _o.phone, char32_t(0xE0B0)}}) {
        const auto link = partyContactLink(scheme, value);
        if (!link)
            continue;
        _links << *link;
        PvButtonOptions b;
        b.variant = PvButtonVariant::link;
        b.size = PvButtonSize::sm;
        b.icon = PvIconData{icon};
        if (scheme == QLatin1String("tel")) {
            // The launcher opens http, https and mailto only: the number is shown, not dialled.
            auto *phone = new QWidget;
            auto *row = new QHBoxLayout(phone);
            row->setContentsMargins(QMargins());
            row->setSpacing(PvSpace::s1_5);
            row->addWidget(new PvIcon(PvIconData{icon}, 16, PvTheme::of(this).textSecondary));
            auto *number = new PvLabel(value->trimmed(), [](const PvTheme &t) { return PvText::sm(t.text); });
            number->setTextInteractionFlags(Qt::TextSelectableByMouse);
            row->addWidget(number);
            links->addWidget(phone);
            continue;
        }
        const QString target = *link;
        links->addWidget(new PvButton(value->trimmed(), [target] {
            detach(UrlLauncher::open(QUrl(target)), QStringLiteral("mailto link"));
        }, b));
    }
    if (!_links.isEmpty())
        identity->addWidget(contacts);
    else
        delete contacts;
    top->addLayout(identity, 1);
    col->addLayout(top);
    _top = top;
    if (!_o.actions.isEmpty()) {
        _actions = new QWidget;
        auto *row = new PvFlowLayout(_actions, PvSpace::s2, PvSpace::s2);
        row->setContentsMargins(QMargins());
        for (QWidget *a : _o.actions)
            row->addWidget(a);
        placeActions();
    }
}

void PartyShowHeader::placeActions()
{
    if (!_actions)
        return;
    // Beside the identity on wide windows, under it on phones.
    const bool phone = window() && window()->width() < PvBreakpoint::tabletMin;
    if (_actionsBelow == phone && _actions->parentWidget())
        return;
    _actionsBelow = phone;
    if (auto *lay = qobject_cast<QBoxLayout *>(layout()))
        lay->removeWidget(_actions);
    _top->removeWidget(_actions);
    if (phone)
        static_cast<QBoxLayout *>(layout())->addWidget(_actions);
    else
        _top->addWidget(_actions, 0, Qt::AlignTop);
}

void PartyShowHeader::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeActions();
}

void PartyShowHeader::fillChip()
{
    QLayout *row = _chip->layout();
    resetLayout(row);
    const std::optional<EnterpriseStatus> &s = _shown;
    const QColor activity = s && s->isActive()     ? PvFixed::color(PvFixed::emerald500)
                            : s && s->isInactive() ? PvFixed::color(PvFixed::red500)
                                                    : PvTheme::of(this).textFaint;
    auto *mark = new PvIcon(PvIconData{s && s->isActive() ? char32_t(0xE86C) : char32_t(0xE8FD)}, 16, activity);
    mark->setToolTip(EnterpriseVerdictTexts::activity(s));
    row->addWidget(mark);
    auto *vies = new PvLabel(QStringLiteral("VIES"), [s](const PvTheme &t) {
        return PvText::xs11(s && s->viesValid == true ? PvFixed::color(PvFixed::blue600) : t.textFaint, 700);
    });
    vies->setToolTip(EnterpriseVerdictTexts::vies(s));
    row->addWidget(vies);
    auto *peppol = new PvLabel(QStringLiteral("Peppol"), [s](const PvTheme &t) {
        return PvText::xs11(s && s->peppolRegistered == true ? PvFixed::color(PvFixed::indigo600) : t.textFaint, 700);
    });
    peppol->setToolTip(EnterpriseVerdictTexts::peppol(s));
    row->addWidget(peppol);
    if (s && s->checkedAt)
        row->addWidget(new PvLabel(EnterpriseVerdictTexts::checkedLabel(s->checkedAt),
                                   [](const PvTheme &t) { return PvText::xxs(t.textSecondary); }));
    if (_o.verify) {
        PvButtonOptions b;
        b.variant = PvButtonVariant::link;
        b.size = PvButtonSize::sm;
        b.icon = PvIconData{0xE5D5};
        QPointer<PartyShowHeader> self(this);
        row->addWidget(new PvButton(_busy ? PV_TR_NOOP(QStringLiteral("Vérification…")) : PV_TR_NOOP(QStringLiteral("Vérifier")),
                                    _busy ? std::function<void()>() : std::function<void()>([self] {
                                        if (self)
                                            detach(self->refresh(), QStringLiteral("party verdict refresh"));
                                    }),
                                    b));
    }
    update();
}

QCoro::Task<void> PartyShowHeader::refresh()
{
    if (!_o.verify || _busy)
        co_return;
    QPointer<PartyShowHeader> self(this);
    _busy = true;
    fillChip();
    std::optional<EnterpriseStatus> answer;
    try {
        answer = co_await _o.verify(true);
    } catch (...) {
        // The chip shows no error; the status stays as it was.
    }
    if (!self)
        co_return;
    if (answer) {
        _shown = answer;
        ++_version;
    }
    _busy = false;
    fillChip();
}

void PartyShowHeader::paintEvent(QPaintEvent *)
{
    const PvTheme &t = PvTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(t.border, 1));
    p.setBrush(t.surface);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), PvRadius::rXl, PvRadius::rXl);
    if (_chip) {
        const QRectF chip = QRectF(_chip->geometry()).translated(_chip->parentWidget()->mapTo(this, QPoint()));
        p.setPen(QPen(t.border, 1));
        p.setBrush(t.surfaceAlt);
        p.drawRoundedRect(chip.adjusted(0.5, 0.5, -0.5, -0.5), chip.height() / 2, chip.height() / 2);
    }
}

} // namespace pv::party
