#include "features/common/terms/cgv_label.h"

#include "core/i18n/pv_i18n.h"
#include "theme/auth_tone.h"

#include <QMouseEvent>

namespace pv::terms {

namespace {

const QLatin1String kLinkHref("cgv");

} // namespace

QString CgvLabel::sentenceHtml(Variant variant)
{
    const QString link = AuthTone::linkInk().name(QColor::HexRgb);
    const QString linkText = pv::tr(QStringLiteral("Conditions Générales de Vente")).toHtmlEscaped();
    const auto anchor = [&](int weight) {
        return QStringLiteral("<a href=\"%1\" style=\"color:%2;font-weight:%3;text-decoration:underline\">%4</a>")
            .arg(kLinkHref, link, QString::number(weight), linkText);
    };
    if (variant == Variant::questionnaire) {
        return QStringLiteral("<p style=\"line-height:150%;font-size:12.8px;color:%1\"><b>%2</b>%3%4%5</p>")
            .arg(AuthTone::on(0.8).name(QColor::HexArgb), pv::tr(QStringLiteral("J'accepte")).toHtmlEscaped(),
                 pv::tr(QStringLiteral(" les ")).toHtmlEscaped(), anchor(700),
                 pv::tr(QStringLiteral(" et les Conditions Générales d'Utilisation de Pelvaro.")).toHtmlEscaped());
    }
    return QStringLiteral("<p style=\"line-height:160%;font-size:12px;color:%1\">%2%3%4</p>")
        .arg(AuthTone::on(0.7).name(QColor::HexArgb), pv::tr(QStringLiteral("J'accepte les ")).toHtmlEscaped(), anchor(500),
             pv::tr(QStringLiteral(" et les Conditions Générales d'Utilisation.")).toHtmlEscaped());
}

CgvLabel::CgvLabel(std::function<void()> onLink, std::function<void()> onText, Variant variant, QWidget *parent)
    : QLabel(parent)
    , _onLink(std::move(onLink))
    , _onText(std::move(onText))
    , _variant(variant)
{
    setObjectName(QStringLiteral("auth-cgv-label"));
    setTextFormat(Qt::RichText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop); // beside the checkbox's top
    setOpenExternalLinks(false);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    setText(sentenceHtml(_variant));
    connect(&PvI18n::instance(), &PvI18n::changed, this, [this] { setText(sentenceHtml(_variant)); });
    connect(this, &QLabel::linkActivated, this, [this](const QString &href) {
        _linkFired = true;
        if (href == kLinkHref && _onLink)
            _onLink();
    });
}

void CgvLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // The link answers through linkActivated; elsewhere the sentence is the
    // checkbox's label.
    _linkFired = false;
    QLabel::mouseReleaseEvent(event); // a release on the link fires linkActivated here
    if (event->button() == Qt::LeftButton && !_linkFired && rect().contains(event->position().toPoint()) && _onText)
        _onText();
}


} // namespace pv::terms
