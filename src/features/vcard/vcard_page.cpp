#include "features/vcard/vcard_page.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "features/vcard/vcard_controller.h"
#include "features/vcard/vcard_qr.h"
#include "features/vcard/vcard_repository.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/avatar.h"
#include "ui/components/button.h"
#include "ui/components/fa_icons.h"
#include "ui/components/label.h"
#include "ui/components/icon.h"
#include "ui/components/paint_utils.h"
#include "ui/views/cards/dashboard_lists.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_radius.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pv::vcard {

namespace {

constexpr int kLogoSide = 44;
const QColor kMainFallback = QColor::fromRgba(0xFF3A0F65);
const QColor kSecondFallback = QColor::fromRgba(0xFF6366F1);

PvIconData cardIcon(const char *name, const char *style = "solid")
{
    return FaIcons::byName(QLatin1String(name), QLatin1String(style)).value_or(FaIcons::kDefault);
}

PvLabel *centred(const QString &text, PvLabel::StyleFn style, int lines = 1)
{
    auto *label = new PvLabel(text, std::move(style), lines);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    label->setWordWrap(lines > 1);
    return label;
}

// The address line: a tap opens the card.
class AddressLabel : public PvLabel
{
public:
    AddressLabel(const QString &text, std::function<void()> onTap)
        : PvLabel(text, [](const PvTheme &t) { return PvText::mono(t.accent, 13); }), _onTap(std::move(onTap))
    {
        setTextFormat(Qt::PlainText);
        setAlignment(Qt::AlignCenter);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && _onTap)
            _onTap();
    }

private:
    std::function<void()> _onTap;
};

// The building glyph on a 44 square: in the accent colour on its soft fill
// without a logo, muted on white behind a logo that failed.
class ShopGlyph : public QWidget
{
public:
    explicit ShopGlyph(bool overLogo) : _overLogo(overLogo) { setFixedSize(kLogoSide, kLogoSide); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &t = PvTheme::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (!_overLogo)
            p.fillPath(pvRoundedPath(rect(), PvRadius::rMd), t.accentSoft);
        pvPaintIcon(p, QRectF(rect()), cardIcon("building"), 18, _overLogo ? t.textMuted : t.accent);
    }

private:
    bool _overLogo;
};

// The shop's logo fitted in a white rounded square with a border.
class LogoTile : public QWidget
{
public:
    explicit LogoTile(const QString &address)
    {
        setFixedSize(kLogoSide, kLogoSide);
        auto *inset = new QVBoxLayout(this);
        inset->setContentsMargins(4, 4, 4, 4);
        image = new PvRemoteImage(address, kLogoSide - 8, new ShopGlyph(true));
        inset->addWidget(image);
    }
    PvRemoteImage *image = nullptr;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QPainterPath box = pvRoundedPath(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), PvRadius::rMd);
        p.fillPath(box, PvFixed::color(PvFixed::white));
        p.setPen(QPen(PvTheme::of(this).border, 1));
        p.drawPath(box);
    }
};

} // namespace

ShopStrip::ShopStrip(const std::optional<QString> &logoUrl, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pv-vcard-shop"));
    _row = new QHBoxLayout(this);
    _row->setContentsMargins(PvSpace::s3, PvSpace::s3, PvSpace::s3, PvSpace::s3);
    _row->setSpacing(PvSpace::s3);
    if (logoUrl && !logoUrl->trimmed().isEmpty()) {
        auto *tile = new LogoTile(logoUrl->trimmed());
        _logo = tile->image;
        _row->addWidget(tile, 0, Qt::AlignTop);
    } else {
        _row->addWidget(new ShopGlyph(false), 0, Qt::AlignTop);
    }
}

void ShopStrip::paintEvent(QPaintEvent *)
{
    const PvTheme &t = PvTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath box = pvRoundedPath(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 18);
    p.fillPath(box, t.surface);
    p.setPen(QPen(t.border, 1));
    p.drawPath(box);
}

VcardPage::VcardPage(ApiClient &api, QWidget *parent)
    : QWidget(parent), _repo(std::make_unique<VcardRepository>(api))
{
    _controller = new VcardController(*_repo, this, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(PvSpace::s4, PvSpace::s4, PvSpace::s4, PvSpace::s4);
    auto *top = new QHBoxLayout;
    top->addWidget(new PvLabel(pv::tr(QStringLiteral("Ma carte de visite")), [](const PvTheme &t) { return PvText::lg(t.text); }),
                   1);
    PvIconButtonOptions closeLook;
    closeLook.round = true;
    closeLook.tooltip = PV_TR_NOOP(QStringLiteral("Fermer"));
    auto *close = new PvIconButton(cardIcon("xmark"), [this] { emit closed(); }, closeLook);
    close->setObjectName(QStringLiteral("pv-vcard-close"));
    top->addWidget(close);
    outer->addLayout(top);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto *content = new QWidget;
    auto *centre = new QHBoxLayout(content);
    centre->setContentsMargins(0, 0, 0, 0);
    auto *column = new QWidget;
    column->setMaximumWidth(480);
    _body = new QVBoxLayout(column);
    _body->setContentsMargins(0, PvSpace::s4, 0, PvSpace::s4);
    _body->setSpacing(PvSpace::s3);
    centre->addWidget(column);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);
    connect(_controller, &VcardController::changed, this, &VcardPage::_refresh);
    _controller->raiseBrightness();
    _refresh();
    detach(_controller->load(), QStringLiteral("business card load"));
}

VcardPage::~VcardPage() = default;

void VcardPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (VcardQr::sideFor(width()) != _shownSide && _controller->card())
        _refresh();
}

void VcardPage::paintEvent(QPaintEvent *)
{
    const PvTheme &t = PvTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), t.isDark ? QColor::fromRgba(0xFF110F1A) : QColor::fromRgba(0xFFF5F4F9));
    const auto &card = _controller->card();
    const QColor main = vcardHex(card ? card->primary : QString(), kMainFallback);
    const QColor second = vcardHex(card ? card->secondary : QString(), kSecondFallback);
    QLinearGradient band(0, 0, width(), 0);
    band.setColorAt(0, pvAlpha(main, t.isDark ? 0.55 : 0.18));
    band.setColorAt(1, pvAlpha(second, t.isDark ? 0.35 : 0.12));
    p.fillPath(pvRoundedPath(QRectF(-60, -120, width() + 120, 360), 180), band);
}

void VcardPage::_refresh()
{
    while (QLayoutItem *item = _body->takeAt(0)) {
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    _qr = nullptr;
    const auto muted = [](const PvTheme &t) { return PvText::sm(t.textSecondary); };
    if (_controller->loading()) {
        _body->addWidget(centred(QStringLiteral("…"), muted));
        _body->addStretch(1);
        return;
    }
    if (_controller->error() || !_controller->card()) {
        _body->addStretch(1);
        _body->addWidget(centred(_controller->error().value_or(QString()), muted, 3));
        auto *retry = PvButton::secondary(PV_TR_NOOP(QStringLiteral("Réessayer")), [this] { detach(_controller->load(), QStringLiteral("business card retry")); });
        _body->addWidget(retry, 0, Qt::AlignHCenter);
        _body->addStretch(2);
        return;
    }
    const UserVcard &card = *_controller->card();
    const QColor main = vcardHex(card.primary, kMainFallback);
    PvAvatarOptions face;
    face.name = card.fullName;
    face.initials = card.fullName.isEmpty() ? card.initials : QString();
    // The picture loads without the session's credentials.
    face.imageUrl = card.photoUrl.value_or(QString());
    face.size = 84;
    face.ring = true;
    face.ringColor = QColor(Qt::white);
    auto *avatar = new PvAvatar(face);
    _body->addWidget(avatar, 0, Qt::AlignHCenter);
    _body->addWidget(centred(card.fullName.isEmpty() ? pv::tr(QStringLiteral("Contact")) : card.fullName,
                             [](const PvTheme &t) { return PvText::xl(t.text, 800); }));
    const QString shopName = card.shop ? card.shop->name : QString();
    const QString subtitle = card.headline.isEmpty() ? shopName : card.headline;
    if (!subtitle.isEmpty())
        _body->addWidget(centred(subtitle, muted));
    if (!card.headline.isEmpty() && !shopName.isEmpty())
        _body->addWidget(centred(shopName, [](const PvTheme &t) { return PvText::xs(t.textMuted); }));

    _shownSide = VcardQr::sideFor(width());
    _qr = new VcardQr(card.qrData, main);
    _qr->setFixedSize(_shownSide, _shownSide);
    _body->addWidget(_qr, 0, Qt::AlignHCenter);
    _body->addWidget(centred(pv::tr(QStringLiteral("Faites scanner ce code par votre client : il ouvre votre carte de visite en ligne.")), muted, 2));
    _body->addWidget(new AddressLabel(withoutScheme(card.cardUrl), [this] { _controller->openCard(); }));

    PvButtonOptions shareLook{PvButtonVariant::primary, PvButtonSize::lg};
    shareLook.fullWidth = true;
    shareLook.color = main;
    shareLook.icon = cardIcon("share-nodes");
    _body->addWidget(new PvButton(PV_TR_NOOP(QStringLiteral("Partager le lien")), [this] { _controller->share(); }, shareLook));
    PvButtonOptions contactLook{PvButtonVariant::secondary, PvButtonSize::lg};
    contactLook.fullWidth = true;
    contactLook.icon = cardIcon("user-plus");
    contactLook.loading = _controller->addingContact();
    _body->addWidget(new PvButton(PV_TR_NOOP(QStringLiteral("Ajouter aux contacts")),
                                  [this] { detach(_controller->addToContacts(), QStringLiteral("business card contact")); }, contactLook));
    auto *row = new QHBoxLayout;
    PvButtonOptions outline{PvButtonVariant::outline, PvButtonSize::md};
    outline.fullWidth = true;
    outline.icon = cardIcon("copy", "regular");
    row->addWidget(new PvButton(PV_TR_NOOP(QStringLiteral("Copier")), [this] { _controller->copy(); }, outline));
    if (card.hasWallet()) {
        outline.icon = cardIcon("wallet");
        outline.loading = _controller->addingWallet();
        row->addWidget(new PvButton(PV_TR_NOOP(QStringLiteral("Ajouter au Wallet")),
                                    [this] { detach(_controller->addToWallet(), QStringLiteral("business card wallet")); }, outline));
    }
    _body->addLayout(row);
    if (card.shop) {
        QStringList lines;
        if (card.shop->addressFull)
            lines.append(*card.shop->addressFull);
        if (card.shop->vatNumber)
            lines.append(pv::tr(QStringLiteral("TVA")) + QLatin1Char(' ') + *card.shop->vatNumber);
        if (card.shop->website)
            lines.append(withoutScheme(*card.shop->website));
        auto *strip = new ShopStrip(card.shop->logoUrl);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(PvSpace::s0_5);
        strip->row()->addLayout(texts, 1);
        auto *name = new PvLabel(card.shop->name, [](const PvTheme &t) { return PvText::sm(t.text, 700); });
        name->setTextFormat(Qt::PlainText);
        texts->addWidget(name);
        for (const QString &line : lines) {
            auto *small = new PvLabel(line, [](const PvTheme &t) { return PvText::xs(t.textMuted); });
            small->setTextFormat(Qt::PlainText);
            texts->addWidget(small);
        }
        _body->addWidget(strip);
    }
    _body->addStretch(1);
    update();
}

} // namespace pv::vcard
