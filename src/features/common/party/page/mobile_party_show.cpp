#include "features/common/party/page/mobile_party_show.h"

#include "core/i18n/pv_i18n.h"
#include "features/common/party/contacts_format.h"
#include "features/common/party/page/party_communications.h"
#include "features/common/party/list/party_cells.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_radius.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/charts/series_chart.h"
#include "ui/components/avatar.h"
#include "ui/components/button.h"
#include "ui/components/hover.h"
#include "ui/components/label.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <charconv>
#include <cmath>

namespace pv::party {

namespace mobile_party_show {

// A rounded card on the surface colour.
class Card : public QWidget
{
public:
    explicit Card(QWidget *parent = nullptr) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &t = PvTheme::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(t.border, 1));
        p.setBrush(t.surface);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), PvRadius::rLg, PvRadius::rLg);
    }
};

QWidget *actionTile(PvIconData icon, const QString &label, bool enabled)
{
    auto *box = new QWidget;
    auto *col = new QVBoxLayout(box);
    col->setContentsMargins(QMargins());
    col->setSpacing(PvSpace::s1_5);
    auto *tile = new PvIcon(icon, 22, PvFixed::color(PvFixed::indigo500));
    col->addWidget(tile, 0, Qt::AlignHCenter);
    col->addWidget(PvLabel::translated(label, [](const PvTheme &t) { return PvText::xs(t.textSecondary, 500); }), 0,
                   Qt::AlignHCenter);
    box->setEnabled(enabled);
    if (!enabled) {
        // Drawn at 35 %: the action has nothing to work on.
        auto *fade = new QGraphicsOpacityEffect(box);
        fade->setOpacity(0.35);
        box->setGraphicsEffect(fade);
    }
    return box;
}

} // namespace mobile_party_show

using namespace mobile_party_show;

QList<MonthAmount> mobilePartySeries(const QMap<QString, double> &spending, int months, const QDate &today)
{
    QList<MonthAmount> out;
    const QDate first(today.year(), today.month(), 1);
    for (int i = months - 1; i >= 0; --i) {
        const QDate month = first.addMonths(-i); // calendar months, never 30-day steps
        const QString key = QStringLiteral("%1-%2").arg(month.year()).arg(month.month(), 2, 10, QLatin1Char('0'));
        out.append({key, spending.value(key, 0.0)});
    }
    return out;
}

QString mobileMonthLabel(const QString &key)
{
    static const char *const names[] = {"jan", "fév", "mar", "avr", "mai", "juin", "juil", "aoû", "sep", "oct", "nov", "déc"};
    const QStringList parts = key.split(QLatin1Char('-'));
    if (parts.size() < 2)
        return {};
    bool ok = false;
    const int m = parts[1].toInt(&ok);
    return ok && m >= 1 && m <= 12 ? QString::fromUtf8(names[m - 1]) : QString();
}

QString mobilePartyMoney(double amount)
{
    if (!std::isfinite(amount))
        amount = 0;
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, amount, std::chars_format::fixed, 2);
    const QString text = ec == std::errc() ? QString::fromLatin1(buffer, end - buffer) : QStringLiteral("0.00");
    return QString(text).replace(QLatin1Char('.'), QLatin1Char(',')) + QStringLiteral(" €");
}

QByteArray partyVcard(const PartyContactCard &c)
{
    QString v = QStringLiteral("BEGIN:VCARD\nVERSION:3.0\nFN:") + c.name + QStringLiteral("\nORG:") + c.name + u'\n';
    if (c.phone && !c.phone->isEmpty())
        v += QStringLiteral("TEL;TYPE=WORK:") + *c.phone + u'\n';
    if (c.email && !c.email->isEmpty())
        v += QStringLiteral("EMAIL;TYPE=WORK:") + *c.email + u'\n';
    if (c.address && !c.address->isEmpty())
        v += QStringLiteral("ADR;TYPE=WORK:;;") + QString(*c.address).replace(QLatin1Char(','), QLatin1Char(';')) +
             QStringLiteral(";;;;\n");
    if (c.companyNumber && !c.companyNumber->isEmpty())
        v += QStringLiteral("NOTE:TVA ") + *c.companyNumber + u'\n';
    v += QStringLiteral("END:VCARD\n");
    return v.toUtf8();
}

QString partyVcardFileName(const QString &name)
{
    QString base;
    for (const QChar c : name)
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
            (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_') || c == QLatin1Char(' '))
            base += c;
    // A name of accents or symbols only would give ".vcf", a hidden file without a name.
    if (base.trimmed().isEmpty())
        base = QStringLiteral("contact");
    return base + QStringLiteral(".vcf");
}

MobilePartyShow::MobilePartyShow(MobilePartyShowOptions options, QWidget *parent) : QWidget(parent), _o(std::move(options))
{
    if (!_o.today.isValid())
        _o.today = QDate::currentDate();
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(QMargins());
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    auto *col = new QVBoxLayout(content);
    col->setContentsMargins(PvSpace::s4, PvSpace::s4, PvSpace::s4, 96);
    col->setSpacing(PvSpace::s4);
    outer->addWidget(scroll);
    scroll->setWidget(content);

    auto *topBar = new QHBoxLayout;
    PvIconButtonOptions round;
    round.round = true;
    round.size = 40;
    round.tooltip = PV_TR_NOOP(QStringLiteral("Retour"));
    topBar->addWidget(new PvIconButton(PvIconData{0xE5C4}, _o.onBack ? _o.onBack : [] {}, round));
    topBar->addStretch(1);
    round.tooltip = PV_TR_NOOP(QStringLiteral("Modifier"));
    topBar->addWidget(new PvIconButton(PvIconData{0xE3C9}, _o.onEdit ? _o.onEdit : [] {}, round));
    col->addLayout(topBar);

    const QString flag = partyFlagCode(_o.countryCode, _o.companyNumber).value_or(QString());
    col->addWidget(new PvEntityAvatar(_o.name, 84, flag), 0, Qt::AlignHCenter);
    auto *name = new PvLabel(_o.name, [](const PvTheme &t) { return PvText::xxl(t.text, 700); });
    name->setAlignment(Qt::AlignHCenter);
    col->addWidget(name);
    if (_o.companyNumber && !_o.companyNumber->isEmpty()) {
        auto *number = new PvLabel(*_o.companyNumber, [](const PvTheme &t) { return PvText::sm(t.textSecondary); });
        number->setAlignment(Qt::AlignHCenter);
        col->addWidget(number);
    }

    auto *actions = new QHBoxLayout;
    actions->addWidget(actionTile(PvIconData{0xE0B0}, PV_TR_NOOP(QStringLiteral("Appeler")), false)); // "tel:" is not opened here
    actions->addWidget(actionTile(PvIconData{0xE0BE}, PV_TR_NOOP(QStringLiteral("E-mail")), _o.email && !_o.email->isEmpty()));
    actions->addWidget(actionTile(PvIconData{0xE55B}, PV_TR_NOOP(QStringLiteral("Plans")), _o.address && !_o.address->isEmpty()));
    actions->addWidget(actionTile(PvIconData{0xE7FD}, PV_TR_NOOP(QStringLiteral("Contacts")), true));
    col->addLayout(actions);

    auto figure = [](const QString &label, const QString &value, std::optional<QColor> color) {
        auto *card = new Card;
        auto *c = new QVBoxLayout(card);
        c->setContentsMargins(PvSpace::s4, PvSpace::s3, PvSpace::s4, PvSpace::s3);
        c->addWidget(PvLabel::translated(label, [](const PvTheme &t) { return PvText::xs(t.textSecondary, 500); }));
        c->addWidget(new PvLabel(value, [color](const PvTheme &t) { return PvText::xl(color.value_or(t.text), 700); }));
        return card;
    };
    const qint64 docs = _o.detail.stats.purchasesCount >= 1 ? _o.detail.stats.purchasesCount : _o.detail.documents.size();
    auto *figures = new QHBoxLayout;
    figures->setSpacing(PvSpace::s3);
    figures->addWidget(figure(QStringLiteral("Documents"), QString::number(docs), std::nullopt));
    figures->addWidget(figure(QStringLiteral("Impayé"), mobilePartyMoney(_o.detail.stats.totalUnpaid),
                              _o.detail.stats.totalUnpaid > 0 ? std::optional<QColor>(PvFixed::color(PvFixed::rose500))
                                                              : std::nullopt));
    col->addLayout(figures);

    auto *chartCard = new Card;
    auto *cc = new QVBoxLayout(chartCard);
    cc->setContentsMargins(PvSpace::s4, PvSpace::s3, PvSpace::s4, PvSpace::s3);
    auto *head = new QHBoxLayout;
    auto *texts = new QVBoxLayout;
    texts->addWidget(PvLabel::translated(_o.isSupplier ? PV_TR_NOOP(QStringLiteral("Achats")) : PV_TR_NOOP(QStringLiteral("Ventes")),
                                         [](const PvTheme &t) { return PvText::xs(t.textSecondary, 500); }));
    _total = new PvLabel(QString(), [](const PvTheme &t) { return PvText::xl(t.text, 700); });
    texts->addWidget(_total);
    head->addLayout(texts, 1);
    PvIconButtonOptions flip;
    flip.size = 36;
    flip.color = PvFixed::color(PvFixed::indigo600);
    flip.tooltip = PV_TR_NOOP(QStringLiteral("Changer de graphique"));
    head->addWidget(new PvIconButton(PvIconData{0xE26B}, [this] { setBars(!_bars); }, flip));
    cc->addLayout(head);
    auto *chips = new QHBoxLayout;
    for (const auto &[months, label] : {std::pair{3, PV_TR_NOOP(QStringLiteral("3 mois"))}, std::pair{6, PV_TR_NOOP(QStringLiteral("6 mois"))},
                                        std::pair{12, PV_TR_NOOP(QStringLiteral("12 mois"))}, std::pair{24, PV_TR_NOOP(QStringLiteral("2 ans"))}}) {
        PvButtonOptions o;
        o.size = PvButtonSize::sm;
        o.pill = true;
        o.variant = months == _months ? PvButtonVariant::primary : PvButtonVariant::secondary;
        const int m = months;
        chips->addWidget(new PvButton(label, [this, m] { setMonths(m); }, o));
    }
    chips->addStretch(1);
    cc->addLayout(chips);
    _chart = new PvSeriesChart;
    _chart->setMinimumHeight(160);
    _chart->setValueText([](double v) { return formatIntBe(v); });
    cc->addWidget(_chart);
    col->addWidget(chartCard);
    fillChart();

    if (!_o.detail.documents.isEmpty()) {
        col->addWidget(PvLabel::translated(QStringLiteral("Documents récents"), [](const PvTheme &t) { return PvText::base(t.text, 700); }));
        auto *list = new Card;
        auto *lc = new QVBoxLayout(list);
        lc->setContentsMargins(PvSpace::s4, PvSpace::s2, PvSpace::s4, PvSpace::s2);
        for (qsizetype i = 0; i < std::min<qsizetype>(5, _o.detail.documents.size()); ++i) {
            const PartyDocument &d = _o.detail.documents[i];
            auto *row = new QHBoxLayout;
            auto *left = new QVBoxLayout;
            left->addWidget(new PvLabel(d.documentNumber, [](const PvTheme &t) { return PvText::sm(t.text, 600); }));
            left->addWidget(new PvLabel(formatDateBe(d.date ? std::optional<QDate>(d.date->date()) : std::nullopt),
                                        [](const PvTheme &t) { return PvText::xs(t.textSecondary); }));
            row->addLayout(left, 1);
            row->addWidget(new PvLabel(mobilePartyMoney(d.total), [](const PvTheme &t) { return PvText::sm(t.text, 600); }));
            lc->addLayout(row);
        }
        col->addWidget(list);
    }
    if (!_o.detail.communications.isEmpty()) {
        col->addWidget(PvLabel::translated(QStringLiteral("Communications"), [](const PvTheme &t) { return PvText::base(t.text, 700); }));
        auto *list = new Card;
        auto *lc = new QVBoxLayout(list);
        lc->setContentsMargins(PvSpace::s4, PvSpace::s2, PvSpace::s4, PvSpace::s2);
        for (const PartyCommunication &c : _o.detail.communications) {
            auto *row = new QHBoxLayout;
            row->addWidget(new PvIcon(PvIconData{0xE0BE}, 18, partyCommColor(c)));
            auto *texts2 = new QVBoxLayout;
            texts2->addWidget(new PvLabel(c.title.isEmpty() ? c.kindLabel() : c.title,
                                          [](const PvTheme &t) { return PvText::sm(t.text, 600); }));
            texts2->addWidget(new PvLabel(c.kindLabel() + (c.to ? QStringLiteral(" · ") + *c.to : QString()),
                                          [](const PvTheme &t) { return PvText::xs(t.textSecondary); }));
            row->addLayout(texts2, 1);
            const QColor statusColor = partyCommStatusColor(c.status);
            row->addWidget(new PvLabel(partyCommStatusLabel(c.status, QString()),
                                       [statusColor](const PvTheme &) { return PvText::xs(statusColor, 600); }));
            lc->addLayout(row);
        }
        col->addWidget(list);
    }
    for (const auto &[title, section] : _o.extraSections) {
        col->addWidget(PvLabel::translated(title, [](const PvTheme &t) { return PvText::base(t.text, 700); }));
        col->addWidget(section);
    }
    col->addStretch(1);
}

double MobilePartyShow::chartTotal() const
{
    QMap<QString, double> spending;
    for (const auto &[key, value] : _o.detail.spendingSeries)
        spending.insert(key, value);
    double total = 0;
    for (const MonthAmount &m : mobilePartySeries(spending, _months, _o.today))
        total += m.amount;
    return total;
}

void MobilePartyShow::setMonths(int months)
{
    _months = months;
    fillChart();
}

void MobilePartyShow::setBars(bool bars)
{
    _bars = bars;
    fillChart();
}

void MobilePartyShow::fillChart()
{
    QMap<QString, double> spending;
    for (const auto &[key, value] : _o.detail.spendingSeries)
        spending.insert(key, value);
    QList<QString> labels;
    QList<double> values;
    for (const MonthAmount &m : mobilePartySeries(spending, _months, _o.today)) {
        labels << mobileMonthLabel(m.key);
        values << m.amount;
    }
    _chart->setKind(_bars ? PvSeriesChart::Kind::bars : PvSeriesChart::Kind::area);
    _chart->setSeries(labels, values);
    _total->setText(mobilePartyMoney(chartTotal()));
}

} // namespace pv::party
