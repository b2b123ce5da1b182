#include "features/common/party/page/party_communications.h"

#include "features/common/party/layout_reset.h"
#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "core/links/url_launcher.h"
#include "features/common/party/page/html_blocks.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_radius.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/button.h"
#include "ui/components/hover.h"
#include "ui/components/label.h"
#include "ui/components/modal.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace pv::party {

namespace party_communications {

struct StatusRow
{
    const char *words[2];
    const char *label;
    QRgb color;
};

const StatusRow kStatuses[] = {
    {{"opened", "clicked"}, "Ouvert", 0xFF10B981},     {{"delivered", nullptr}, "Remis", 0xFF3B82F6},
    {{"sent", "sended"}, "Envoyé", 0xFF6B7280},        {{"queued", "pending"}, "En file d'attente", 0xFFF59E0B},
    {{"failed", "error"}, "Échec", 0xFFF43F5E},        {{"bounced", nullptr}, "Échec", 0xFFF43F5E},
    {{"accepted", nullptr}, "Accepté", 0xFF10B981},    {{"registered", nullptr}, "Enregistré", 0xFF10B981},
    {{"refused", nullptr}, "Refusé", 0xFFF43F5E},      {{"paid", "allegedly_paid"}, "Payé", 0xFF10B981},
    {{"new", nullptr}, "Nouveau", 0xFF6B7280},         {{"closed", nullptr}, "Clôturé", 0xFF6B7280},
    {{"cancelled", nullptr}, "Annulé", 0xFF6B7280},
};

const StatusRow *statusRow(const QString &status)
{
    for (const StatusRow &r : kStatuses)
        for (const char *w : r.words)
            if (w && status == QLatin1String(w))
                return &r;
    return nullptr;
}

// Marks the labels of the status table for translation.
[[maybe_unused]] const char *const kStatusKeys[] = {
    PV_TR_NOOP("Ouvert"),  PV_TR_NOOP("Remis"),      PV_TR_NOOP("Envoyé"), PV_TR_NOOP("En file d'attente"),
    PV_TR_NOOP("Échec"),   PV_TR_NOOP("Accepté"),    PV_TR_NOOP("Enregistré"), PV_TR_NOOP("Refusé"),
    PV_TR_NOOP("Payé"),    PV_TR_NOOP("Nouveau"),    PV_TR_NOOP("Clôturé"), PV_TR_NOOP("Annulé")};

QWidget *sectionTitle(const QString &french)
{
    return PvLabel::translated(french, [](const PvTheme &t) { return PvText::sm(t.text, 700); });
}

} // namespace party_communications

using namespace party_communications;

QString partyCommStatusLabel(const QString &status, const QString &fallback)
{
    if (const StatusRow *r = statusRow(status))
        return pv::tr(QString::fromUtf8(r->label));
    return fallback;
}

QColor partyCommStatusColor(const QString &status)
{
    const StatusRow *r = statusRow(status);
    return QColor::fromRgba(r ? r->color : 0xFF6B7280);
}

bool partyCommFailed(const PartyCommunication &c)
{
    return c.status == QLatin1String("failed") || c.status == QLatin1String("error") || c.status == QLatin1String("refused");
}

QColor partyCommColor(const PartyCommunication &c)
{
    const bool failed = partyCommFailed(c);
    const bool in = c.direction == QLatin1String("in");
    QRgb rgb = 0xFF6366F1;
    if (c.kind == QLatin1String("reminder"))
        rgb = failed ? 0xFFF43F5E : 0xFFF59E0B;
    else if (c.kind == QLatin1String("sms"))
        rgb = failed ? 0xFFF43F5E : 0xFF10B981;
    else if (c.kind == QLatin1String("peppol"))
        rgb = failed ? 0xFFF43F5E : (in ? 0xFF14B8A6 : 0xFF3B82F6);
    else if (c.kind == QLatin1String("note"))
        rgb = 0xFF8B5CF6;
    else if (c.kind == QLatin1String("call"))
        rgb = 0xFF10B981;
    else if (failed)
        rgb = 0xFFF43F5E;
    else if (in)
        rgb = 0xFF14B8A6;
    return QColor::fromRgba(rgb);
}

QString partyCommTime(const std::optional<QDateTime> &at, bool withYear)
{
    if (!at || !at->isValid())
        return {};
    return at->toString(withYear ? QStringLiteral("dd/MM/yyyy HH:mm") : QStringLiteral("dd/MM HH:mm"));
}

PartyCommunicationSheetBody::PartyCommunicationSheetBody(PartyCommunication communication, PartyCommLoader loader,
                                                         std::function<void(qint64)> openDocument, QWidget *parent)
    : QWidget(parent), _c(std::move(communication)), _loader(std::move(loader)), _openDocument(std::move(openDocument)),
      _col(new QVBoxLayout(this))
{
    _col->setContentsMargins(QMargins());
    _col->setSpacing(PvSpace::s3);
    if (_c.hasDetail && _loader)
        detach(load(), QStringLiteral("communication detail"));
    else
        rebuild();
}

QCoro::Task<void> PartyCommunicationSheetBody::load()
{
    QPointer<PartyCommunicationSheetBody> alive(this);
    const quint64 mine = ++_generation;
    _loading = true;
    _error.reset();
    rebuild();
    std::optional<PartyCommunicationDetail> detail;
    QString failure;
    try {
        detail = co_await _loader(_c.kind, _c.id);
    } catch (...) {
        failure = pv::tr(QStringLiteral("Impossible de charger le détail"));
    }
    if (!alive || mine != _generation)
        co_return;
    _loading = false;
    if (detail)
        _detail = std::move(detail);
    else
        _error = failure;
    rebuild();
}

void PartyCommunicationSheetBody::rebuild()
{
    resetLayout(_col);
    _facts.clear();
    _attachments.clear();
    _content.clear();
    const PvTheme &theme = PvTheme::of(this);
    if (_loading) {
        _col->addWidget(PvLabel::translated(QStringLiteral("Chargement…"), [](const PvTheme &t) { return PvText::sm(t.textMuted); }),
                        0, Qt::AlignHCenter);
        return;
    }
    if (_error) {
        auto *box = new QWidget;
        box->setObjectName(QStringLiteral("commError"));
        box->setAttribute(Qt::WA_StyledBackground, true);
        box->setStyleSheet(QStringLiteral("#commError { background: %1; border-radius: 12px; }")
                               .arg(PvFixed::withOpacity(PvFixed::red500, 0.1).name(QColor::HexArgb)));
        auto *row = new QHBoxLayout(box);
        row->addWidget(new PvIcon(PvIconData{0xE000}, 18, PvFixed::color(PvFixed::red600)));
        row->addWidget(new PvLabel(*_error, [](const PvTheme &t) { return PvText::sm(t.ink(PvFixed::color(PvFixed::red600)), 600); }), 1);
        PvButtonOptions o;
        o.variant = PvButtonVariant::link;
        o.size = PvButtonSize::sm;
        QPointer<PartyCommunicationSheetBody> self(this);
        row->addWidget(new PvButton(PV_TR_NOOP(QStringLiteral("Réessayer")), [self] {
            if (self)
                detach(self->load(), QStringLiteral("communication detail"));
        }, o));
        _col->addWidget(box);
    }
    const PartyCommunicationDetail d = _detail.value_or(PartyCommunicationDetail());
    const bool in = _c.direction == QLatin1String("in");
    const QString status = d.status.isEmpty() ? _c.status : d.status;
    auto fact = [&](PvIconData icon, const QString &label, const QString &value, const QColor &color,
                    const QString &note = {}) {
        if (value.trimmed().isEmpty())
            return;
        _facts.append({label, value});
        auto *row = new QHBoxLayout;
        row->setSpacing(PvSpace::s3);
        row->addWidget(new PvIcon(icon, 16, theme.textSecondary), 0, Qt::AlignTop);
        auto *l = new PvLabel(label, [](const PvTheme &t) { return PvText::sm(t.textSecondary); });
        l->setFixedWidth(96);
        row->addWidget(l, 0, Qt::AlignTop);
        auto *values = new QVBoxLayout;
        values->setSpacing(2);
        // Server text stays plain text.
        values->addWidget(new PvLabel(value, [color](const PvTheme &) { return PvText::sm(color, 500); }, 0));
        if (!note.isEmpty())
            values->addWidget(new PvLabel(note, [](const PvTheme &t) { return PvText::xs(t.textSecondary); }, 0));
        row->addLayout(values, 1);
        auto *holder = new QWidget;
        holder->setLayout(row);
        _col->addWidget(holder);
    };
    const QString fallback = d.statusLabel.value_or(status);
    fact(PvIconData{0xE153}, pv::tr(QStringLiteral("Statut")), partyCommStatusLabel(status, fallback),
         partyCommStatusColor(status), d.error.value_or(QString()));
    const QString who = _c.kind == QLatin1String("peppol") && in ? pv::tr(QStringLiteral("Expéditeur"))
                        : _c.kind == QLatin1String("note")       ? pv::tr(QStringLiteral("Auteur"))
                                                                 : pv::tr(QStringLiteral("Destinataire"));
    fact(PvIconData{0xE7FD}, who, d.to.value_or(_c.to.value_or(QString())), theme.text);
    if (_c.isEmail())
        fact(PvIconData{0xE262}, pv::tr(QStringLiteral("Objet")), d.subject.value_or(_c.title), theme.text);
    fact(PvIconData{0xE163}, in ? pv::tr(QStringLiteral("Reçu le")) : pv::tr(QStringLiteral("Envoyé le")),
         partyCommTime(d.sentAt ? d.sentAt : _c.sentAt), theme.text);
    fact(PvIconData{0xE151}, _c.kind == QLatin1String("peppol") ? pv::tr(QStringLiteral("Accepté le")) : pv::tr(QStringLiteral("Remis le")),
         partyCommTime(d.deliveredAt ? d.deliveredAt : _c.deliveredAt), theme.text);
    if (_c.isEmail()) {
        const auto opened = d.openedAt ? d.openedAt : _c.openedAt;
        const auto quality = PartyCommunication::openQualityLabel(d.openQuality ? d.openQuality : _c.openQuality);
        if (opened)
            fact(PvIconData{0xE8F4}, pv::tr(QStringLiteral("Ouvert le")), partyCommTime(opened),
                 PvFixed::color(PvFixed::emerald500), quality.value_or(QString()));
        else
            fact(PvIconData{0xE8F4}, pv::tr(QStringLiteral("Ouvert le")), pv::tr(QStringLiteral("Pas encore ouvert")),
                 theme.textSecondary, quality.value_or(QString()));
    }
    fact(PvIconData{0xE873}, pv::tr(QStringLiteral("Document")), d.documentNumber.value_or(_c.documentNumber.value_or(QString())),
         theme.text);

    if (!d.attachments.isEmpty()) {
        _col->addWidget(sectionTitle(QStringLiteral("Pièces jointes")));
        for (const PartyAttachment &a : d.attachments) {
            _attachments << a.name;
            PvButtonOptions o;
            o.variant = PvButtonVariant::secondary;
            o.size = PvButtonSize::sm;
            o.icon = PvIconData{a.mime.value_or(QString()).contains(QLatin1String("pdf")) ? char32_t(0xE415) : char32_t(0xE226)};
            const std::optional<QString> url = a.url;
            auto *b = new PvButton(a.name, url ? std::function<void()>([url] {
                detach(UrlLauncher::open(QUrl(*url)), QStringLiteral("attachment"));
            }) : std::function<void()>(), o);
            _col->addWidget(b, 0, Qt::AlignLeft);
        }
    }
    QString plain = d.bodyText.value_or(QString());
    if (plain.trimmed().isEmpty() && (_c.kind == QLatin1String("sms") || _c.kind == QLatin1String("note")))
        plain = _c.preview.value_or(QString());
    if (!plain.trimmed().isEmpty()) {
        _col->addWidget(sectionTitle(QStringLiteral("Contenu")));
        auto *text = new PvLabel(plain.trimmed(), [](const PvTheme &t) { return PvText::sm(t.text); }, 0);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        _col->addWidget(text);
        _content = plain.trimmed();
    } else if (const QString html = d.bodyHtml.value_or(QString()); !html.trimmed().isEmpty() && !htmlToBlocks(html).isEmpty()) {
        _col->addWidget(sectionTitle(QStringLiteral("Contenu")));
        auto *view = new HtmlBlocksView(htmlToBlocks(html));
        _content = view->toPlainText();
        _col->addWidget(view);
    } else if (_detail && _c.isEmail()) {
        _col->addWidget(sectionTitle(QStringLiteral("Contenu")));
        _col->addWidget(PvLabel::translated(QStringLiteral("Aucun contenu enregistré pour cet envoi"),
                                            [](const PvTheme &t) { return PvText::sm(t.textSecondary); }));
    }
    _col->addStretch(1);
}

QCoro::Task<void> showPartyCommunicationSheet(QWidget *context, PartyCommunication communication, PartyCommLoader loader,
                                              std::function<void(qint64)> openDocument)
{
    PvBottomSheetOptions o;
    o.title = communication.title.isEmpty() ? communication.kindLabel() : communication.title;
    o.subtitle = communication.kindLabel();
    o.icon = PvIconData{0xE0BE};
    auto *body = new PartyCommunicationSheetBody(std::move(communication), std::move(loader), std::move(openDocument));
    // The sheet opens tall (the detail arrives after it is shown).
    if (context && context->window())
        body->setMinimumHeight(int(context->window()->height() * 0.7));
    co_await showPvBottomSheet(context, body, o);
}

} // namespace pv::party
