#include "features/api_keys/api_reference_views.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "core/links/url_launcher.h"
#include "features/api_keys/api_column_grid.h"
#include "features/api_keys/api_keys_style.h"
#include "features/api_keys/api_reference.h"
#include "theme/pv_breakpoint.h"
#include "theme/pv_radius.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/button.h"
#include "ui/components/icon.h"
#include "ui/components/label.h"
#include "ui/components/paint_utils.h"
#include "ui/views/layout/flow_layout.h"
#include "ui/views/layout/hairline.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <QEvent>
#include <QVBoxLayout>

namespace pv::api_keys {

namespace {

PvTextStyle apiPillStyle(const QColor &color, qreal size) { return PvText::sans(size, color, {.weight = 700}); }

QLabel *apiSelectableMono(const QString &text, const QColor &color, qreal size)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setFont(PvText::mono({}, size).font());
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    pal.setColor(QPalette::Text, color);
    label->setPalette(pal);
    return label;
}

} // namespace

ApiMethodPill::ApiMethodPill(const QString &method, qreal fontSize, std::optional<int> width, QWidget *parent)
    : QWidget(parent), _method(method), _fontSize(fontSize), _width(width)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(method);
}

QSize ApiMethodPill::sizeHint() const
{
    const PvTextStyle style = apiPillStyle({}, _fontSize);
    const int natural = qCeil(pvTextWidth(style, _method)) + 2 * 5;
    return QSize(_width.value_or(natural), qCeil(style.lineHeightPx()) + 2 * 2);
}

void ApiMethodPill::paintEvent(QPaintEvent *)
{
    const auto [ink, tint] = apiMethodColors(this, _method);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(pvRoundedPath(QRectF(rect()), PvRadius::rSm), tint);
    pvDrawText(p, QRectF(rect()).adjusted(2, 0, -2, 0), apiPillStyle(ink, _fontSize), _method,
               _width ? Qt::AlignCenter : Qt::AlignHCenter | Qt::AlignVCenter);
}

ApiCode::ApiCode(const QString &text, std::optional<QColor> color, std::optional<QColor> fill, QWidget *parent)
    : QWidget(parent), _text(text), _color(color), _fill(fill)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(text);
}

QSize ApiCode::sizeHint() const
{
    const PvTextStyle style = PvText::mono({}, 11);
    return QSize(qCeil(pvTextWidth(style, _text)) + 2 * 5 + 1, qCeil(style.lineHeightPx()) + 2);
}

void ApiCode::paintEvent(QPaintEvent *)
{
    const PvTheme &t = PvTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(pvRoundedPath(QRectF(rect()), PvRadius::rSm), _fill.value_or(t.surfaceAlt));
    pvDrawText(p, QRectF(rect()).adjusted(5, 0, -4, 0), PvText::mono(_color.value_or(t.textSecondary), 11), _text);
}

ApiCodeBlock::ApiCodeBlock(const QString &title, const QString &code, const QColor &color, QWidget *parent)
    : QWidget(parent), _code(code)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(PvSpace::s3, PvSpace::s2, PvSpace::s2, PvSpace::s3);
    column->setSpacing(PvSpace::s0_5);
    auto *head = new QHBoxLayout;
    head->setSpacing(PvSpace::s2);
    head->addWidget(new PvLabel(title.toUpper(),
                                [](const PvTheme &) { return PvText::tiny(ApiStyle::codeMuted(), 600); }),
                    1);
    PvIconButtonOptions copyLook;
    copyLook.size = 24;
    copyLook.iconSize = 11;
    copyLook.tooltip = QStringLiteral(PV_TR_NOOP("Copier"));
    copyLook.color = ApiStyle::codeMuted();
    copyLook.hoverColor = QColor(Qt::white);
    auto *copy = new PvIconButton(PvIconData{0xF0C5, PvIconData::Font::faRegular},
                                  [this] { apiCopy(this, _code); }, copyLook);
    copy->setObjectName(QStringLiteral("copy"));
    _copy = copy;
    head->addWidget(copy);
    column->addLayout(head);
    _text = apiSelectableMono(code, color, 11);
    _text->setObjectName(QStringLiteral("code"));
    _scroll = new QScrollArea;
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    _scroll->setWidgetResizable(false);
    _scroll->setWidget(_text);
    // The code sits on the block's dark box, not on a filled viewport.
    _text->setAutoFillBackground(false);
    _scroll->viewport()->setAutoFillBackground(false);
    _scroll->setAutoFillBackground(false);
    _text->adjustSize();
    _scroll->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    column->addWidget(_scroll);
    // The sideways bar's room depends on the width the scroll area finally gets.
    _scroll->installEventFilter(this);
    fitHeight();
}

void ApiCodeBlock::fitHeight()
{
    // Room for the sideways bar only when the code is wider than the box.
    const bool wide = _text->sizeHint().width() > _scroll->width();
    const int extent = std::max(_scroll->horizontalScrollBar()->sizeHint().height(),
                                _scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, _scroll));
    const int bar = wide ? extent + PvSpace::s0_5 : 0;
    _scroll->setFixedHeight(_text->sizeHint().height() + bar);
}

bool ApiCodeBlock::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _scroll && event->type() == QEvent::Resize)
        fitHeight();
    return QWidget::eventFilter(watched, event);
}

void ApiCodeBlock::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(pvRoundedPath(QRectF(rect()), PvRadius::rBase), ApiStyle::codeBox());
}

ApiMethodTile::ApiMethodTile(const QString &method, QWidget *parent) : QWidget(parent), _method(method)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(PvSpace::s2_5, PvSpace::s2, PvSpace::s2_5, PvSpace::s2);
    column->setSpacing(PvSpace::s2);
    column->addWidget(new ApiMethodPill(method, 10), 0, Qt::AlignLeft);
    const QString m = method;
    column->addWidget(new PvLabel(apiMethodLabel(method),
                                  [this, m](const PvTheme &) { return PvText::xs11(apiMethodColors(this, m).first); }, 2));
}

void ApiMethodTile::paintEvent(QPaintEvent *)
{
    const auto [ink, tint] = apiMethodColors(this, _method);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath path = pvRoundedPath(box, PvRadius::rBase);
    p.fillPath(path, tint);
    p.setPen(QPen(pvAlpha(ink, 0.18), 1));
    p.drawPath(path);
}

QWidget *apiTextLine(const QList<ApiLinePiece> &pieces)
{
    auto *line = new QWidget;
    auto *flow = new PvFlowLayout(line, PvSpace::s1, PvSpace::s1);
    flow->setContentsMargins(QMargins());
    for (const ApiLinePiece &piece : pieces) {
        if (const QString *text = std::get_if<QString>(&piece)) {
            for (const QString &word : text->split(QLatin1Char(' '), Qt::SkipEmptyParts))
                flow->addWidget(apiInlineText(word));
        } else {
            flow->addWidget(std::get<QWidget *>(piece));
        }
    }
    return line;
}

QWidget *apiInlineText(const QString &text)
{
    return new PvLabel(text, [](const PvTheme &t) { return PvText::xs(t.textMuted).withHeight(1.55); }, 1);
}

QWidget *apiParagraph(const QString &text)
{
    return new PvLabel(text, [](const PvTheme &t) { return PvText::xs(t.textMuted).withHeight(1.55); }, 0);
}

ApiInfoCard::ApiInfoCard(QWidget *parent) : QWidget(parent)
{
    const QString prefix = QString::fromLatin1(kApiKeyPrefix);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(PvSpace::s4, PvSpace::s4, PvSpace::s4, PvSpace::s4);
    column->setSpacing(PvSpace::s3);

    auto *top = new QGridLayout;
    top->setHorizontalSpacing(PvSpace::s3);
    top->setVerticalSpacing(PvSpace::s3);
    auto *iconBox = new PvIconBox(PvIconData{0xF121, PvIconData::Font::faSolid}, 40,
                                  {.iconSize = 16, .background = ApiStyle::indigo(), .tint = QColor(Qt::white),
                                   .radius = PvRadius::rMd});
    top->addWidget(iconBox, 0, 0, Qt::AlignTop);

    _texts = new QWidget;
    auto *texts = new QVBoxLayout(_texts);
    texts->setContentsMargins(QMargins());
    texts->setSpacing(PvSpace::s1_5);
    texts->addWidget(new PvLabel(pv::tr(QStringLiteral("Base URL · API Pelvaro v1")),
                                 [](const PvTheme &t) { return PvText::sm(t.text, 600); }));
    auto *urlBox = new QWidget;
    urlBox->setObjectName(QStringLiteral("baseUrl"));
    auto *url = new QHBoxLayout(urlBox);
    url->setContentsMargins(PvSpace::s2_5, PvSpace::s1, PvSpace::s1, PvSpace::s1);
    const QString base = apiBaseUrl() + QLatin1Char('/');
    url->addWidget(apiSelectableMono(base, PvTheme::of().text, 12), 1);
    auto *copy = new PvIconButton(PvIconData{0xF0C5, PvIconData::Font::faRegular},
                                  [this, base] { apiCopy(this, base); },
                                  {.size = 26, .iconSize = 12, .tooltip = QStringLiteral(PV_TR_NOOP("Copier"))});
    copy->setObjectName(QStringLiteral("copy"));
    _copy = copy;
    url->addWidget(copy);
    urlBox->setAutoFillBackground(true);
    QPalette boxPal = urlBox->palette();
    boxPal.setColor(QPalette::Window, PvTheme::of().surface);
    urlBox->setPalette(boxPal);
    texts->addWidget(urlBox);
    texts->addWidget(apiTextLine({pv::tr(QStringLiteral("Envoyez votre clé API dans le header :")),
                                  new ApiCode(QStringLiteral("Authorization: Bearer ") + prefix + QStringLiteral("...")),
                                  pv::tr(QStringLiteral("ou")),
                                  new ApiCode(QStringLiteral("X-API-Key: ") + prefix + QStringLiteral("..."))}));
    top->addWidget(_texts, 0, 1);
    top->setColumnStretch(1, 1);

    PvButtonOptions docsLook;
    docsLook.variant = PvButtonVariant::secondary;
    docsLook.size = PvButtonSize::sm;
    docsLook.trailingIcon = PvIconData{0xF35D, PvIconData::Font::faSolid};
    const QUrl host(apiHostUrl() + QLatin1Char('/'));
    _docs = new PvButton(QStringLiteral(PV_TR_NOOP("Documentation API")),
                         [host] { detach(UrlLauncher::open(host), QStringLiteral("api docs")); }, docsLook);
    _docs->setObjectName(QStringLiteral("docs"));
    top->addWidget(_docs, 0, 2, Qt::AlignTop);
    column->addLayout(top);
    column->addWidget(new PvHairline);
    auto *examples = new QWidget;
    _examples = new ApiColumnGrid(4, PvSpace::s2, examples);
    for (const QString &request : apiExampleRequests()) {
        auto *tile = new ApiCode(request);
        tile->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        tile->setMinimumHeight(26);
        _examples->addWidget(tile);
    }
    column->addWidget(examples);
    arrange();
}

void ApiInfoCard::arrange()
{
    const bool phone = PvBreakpoint::of(this) == PvBreakpoint::mobile;
    if (_arranged && phone == _phone)
        return;
    _arranged = true;
    _phone = phone;
    auto *top = static_cast<QGridLayout *>(static_cast<QVBoxLayout *>(layout())->itemAt(0)->layout());
    top->removeWidget(_docs);
    if (phone)
        top->addWidget(_docs, 1, 1, Qt::AlignLeft | Qt::AlignTop);
    else
        top->addWidget(_docs, 0, 2, Qt::AlignTop);
    _examples->setColumns(phone ? 2 : 4);
}

void ApiInfoCard::resizeEvent(QResizeEvent *) { arrange(); }

void ApiInfoCard::paintEvent(QPaintEvent *)
{
    const PvTheme &t = PvTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath path = pvRoundedPath(box, PvRadius::rLg);
    QLinearGradient g(box.topLeft(), box.bottomRight());
    g.setColorAt(0, t.isDark ? pvAlpha(ApiStyle::indigo(), 0.14) : ApiStyle::of(PvFixed::indigo50));
    g.setColorAt(1, t.isDark ? pvAlpha(ApiStyle::violet(), 0.12) : ApiStyle::of(PvFixed::violet50));
    p.fillPath(path, g);
    p.setPen(QPen(t.isDark ? pvAlpha(ApiStyle::indigo(), 0.3) : ApiStyle::of(PvFixed::indigo100), 1));
    p.drawPath(path);
}

} // namespace pv::api_keys
