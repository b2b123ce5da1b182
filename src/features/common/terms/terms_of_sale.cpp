#include "features/common/terms/terms_of_sale.h"

#include "core/async/detach.h"
#include "core/clock.h"
#include "core/i18n/pv_i18n.h"
#include "core/json.h"
#include "core/json/json_bounds.h"
#include "core/links/url_launcher.h"
#include "core/links/web_addresses.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/button.h"
#include "ui/components/label.h"
#include "ui/components/modal.h"
#include "ui/components/overlay_host.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>
#include <qcoro/qcoronetworkreply.h>
#include <stdexcept>

namespace pv::terms {

namespace {

using namespace std::chrono_literals;

QNetworkAccessManager &termsNetwork()
{
    static QNetworkAccessManager *manager = [] {
        auto *m = new QNetworkAccessManager;
        m->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
        return m;
    }();
    return *manager;
}

} // namespace

QString htmlToPlainText(const QString &html)
{
    static const QRegularExpression br(QStringLiteral("<\\s*br\\s*/?>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression blockEnd(QStringLiteral("</\\s*(p|div|h[1-6]|li|tr)\\s*>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression item(QStringLiteral("<li[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]+>"));
    static const QRegularExpression entity(QStringLiteral("&(nbsp|amp|lt|gt|quot|#39|rsquo|eacute);"));
    static const QRegularExpression manyBreaks(QStringLiteral("\\n{3,}"));
    QString text = html;
    text.replace(br, QStringLiteral("\n"));
    text.replace(blockEnd, QStringLiteral("\n\n"));
    text.replace(item, QStringLiteral("• "));
    text.remove(tag);
    // One pass: an escaped ampersand stays an ampersand ("&amp;lt;" reads "&lt;").
    QString decoded;
    qsizetype last = 0;
    auto it = entity.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        decoded += QStringView(text).mid(last, m.capturedStart() - last);
        last = m.capturedEnd();
        const QString name = m.captured(1);
        if (name == QLatin1String("nbsp"))
            decoded += QLatin1Char(' ');
        else if (name == QLatin1String("amp"))
            decoded += QLatin1Char('&');
        else if (name == QLatin1String("lt"))
            decoded += QLatin1Char('<');
        else if (name == QLatin1String("gt"))
            decoded += QLatin1Char('>');
        else if (name == QLatin1String("quot"))
            decoded += QLatin1Char('"');
        else if (name == QLatin1String("#39"))
            decoded += QLatin1Char('\'');
        else if (name == QLatin1String("rsquo"))
            decoded += QChar(0x2019);
        else
            decoded += QChar(0xE9);
    }
    decoded += QStringView(text).mid(last);
    decoded.replace(manyBreaks, QStringLiteral("\n\n"));
    return decoded.trimmed();
}

QUrl termsOfSaleEndpoint()
{
    QUrl url = WebAddresses::join(WebAddresses::webBase(), QStringLiteral("/api/legal/terms_of_sale"));
    url.setQuery(QStringLiteral("locale=fr"));
    return url;
}

QUrl termsOfSalePage() { return WebAddresses::join(WebAddresses::publicSiteBase(), QStringLiteral("/fr/conditions-generales-vente")); }

QCoro::Task<QString> fetchTermsOfSale()
{
    const QUrl url = termsOfSaleEndpoint();
    if (!url.isValid() || url.host().isEmpty())
        throw std::runtime_error("no web address");
    QNetworkRequest request(url);
    request.setRawHeader("Accept", "application/json");
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QPointer<QNetworkReply> reply = termsNetwork().get(request);
    // The whole exchange gets 20 s on the application clock.
    std::unique_ptr<Timer> deadline = Clock::instance().createTimer();
    deadline->setSingleShot(true);
    QObject::connect(deadline.get(), &Timer::timeout, reply, [reply] {
        if (reply)
            reply->abort();
    });
    deadline->start(20s);
    co_await qCoro(reply.data()).waitForFinished();
    deadline->stop();
    if (!reply)
        throw std::runtime_error("no answer");
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 400)
        throw std::runtime_error(("HTTP " + QString::number(status)).toStdString());
    if (reply->error() != QNetworkReply::NoError || status >= 300 || status == 0)
        throw std::runtime_error(reply->errorString().toStdString());
    const std::optional<Json> json = parseOutsideJson(reply->readAll().toStdString());
    if (!json)
        throw std::runtime_error("malformed answer");
    QString html;
    if (json->is_object()) {
        const Json *content = nullptr;
        if (json->contains("legal") && (*json)["legal"].is_object()) {
            if ((*json)["legal"].contains("content"))
                content = &(*json)["legal"]["content"];
        } else if (json->contains("content")) {
            content = &(*json)["content"];
        }
        if (content && content->is_string())
            html = QString::fromStdString(content->get<std::string>());
        else if (content && !content->is_null())
            html = QString::fromStdString(content->dump());
    }
    co_return htmlToPlainText(html);
}

namespace {

// The dialog's body: loading, the text, or the error line with its link.
class CgvBody : public QWidget
{
public:
    explicit CgvBody(QColor accent, QWidget *parent = nullptr)
        : QWidget(parent)
    {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(24, 20, 24, 20);
        _state = new PvLabel(pv::tr(QStringLiteral("Chargement...")), [](const PvTheme &) {
            return PvText::sans(14, PvFixed::color(PvFixed::gray500));
        }, 0, this);
        column->addWidget(_state);
        _scroll = new QScrollArea(this);
        _scroll->setWidgetResizable(true);
        _scroll->setFrameShape(QFrame::NoFrame);
        _text = new PvLabel(QString(), [](const PvTheme &) { return PvText::sans(13.6, PvFixed::color(PvFixed::gray700), {.height = 1.7}); },
                            0);
        _text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        _scroll->setWidget(_text);
        _scroll->hide();
        column->addWidget(_scroll, 1);
        _online = new PvButton(QStringLiteral("Voir en ligne"), [] { detach(UrlLauncher::open(termsOfSalePage()), QStringLiteral("terms page")); },
                               {.variant = PvButtonVariant::link, .size = PvButtonSize::sm, .color = accent});
        _online->hide();
        column->addWidget(_online, 0, Qt::AlignLeft);
        column->addStretch();
        setMinimumHeight(320);
        detach(load(), QStringLiteral("terms of sale"));
    }

private:
    QCoro::Task<void> load()
    {
        QPointer<CgvBody> self(this);
        QString text;
        bool failed = false;
        try {
            text = co_await fetchTermsOfSale();
        } catch (...) {
            failed = true;
        }
        if (!self)
            co_return;
        if (failed || text.isEmpty()) {
            _state->setText(pv::tr(QStringLiteral("Impossible de charger les conditions.")) + QLatin1Char(' '));
            _online->show();
            co_return;
        }
        _state->hide();
        _text->setText(text);
        _scroll->show();
    }

    PvLabel *_state;
    QScrollArea *_scroll;
    PvLabel *_text;
    PvButton *_online;
};

} // namespace

QCoro::Task<bool> showCgvModal(QWidget *context, bool green)
{
    const QColor accent = PvFixed::color(green ? PvFixed::emerald600 : PvFixed::indigo600);
    auto *body = new CgvBody(accent);
    auto *footer = new QWidget;
    auto *row = new QHBoxLayout(footer);
    row->setContentsMargins(16, 10, 16, 10);
    row->addWidget(new PvButton(QStringLiteral("Ouvrir en pleine page"),
                                [] { detach(UrlLauncher::open(termsOfSalePage()), QStringLiteral("terms page")); },
                                {.variant = PvButtonVariant::link, .size = PvButtonSize::sm, .color = accent}));
    row->addStretch(1);
    QPointer<QWidget> guard(body);
    row->addWidget(new PvButton(QStringLiteral("Fermer"), [guard] { if (guard) PvOverlayEntry::popFrom(guard, QVariant(false)); },
                                {.variant = PvButtonVariant::ghost, .size = PvButtonSize::sm}));
    row->addWidget(new PvButton(QStringLiteral("J'accepte"), [guard] { if (guard) PvOverlayEntry::popFrom(guard, QVariant(true)); },
                                {.size = PvButtonSize::sm, .color = accent}));
    PvModalOptions options;
    options.title = QStringLiteral("Conditions Générales de Vente");
    options.icon = PvIconData{0xF290, PvIconData::Font::faSolid};
    options.footer = footer;
    options.size = PvModalSize::lg;
    options.padding = {0, 0, 0, 0};
    options.scrollable = false;
    options.maxHeightFactor = 0.85;
    options.radius = green ? 24 : 16;
    options.forceDialog = true;
    std::optional<QVariant> result;
    try {
        result = co_await showPvModal(context, body, options);
    } catch (...) {
        co_return false;
    }
    co_return result && result->toBool();
}

} // namespace pv::terms
