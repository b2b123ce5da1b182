#include "features/common/party/party_form/party_avatar_header.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "features/common/party/party_form/party_form_style.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_media.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/avatar.h"
#include "ui/components/label.h"
#include "ui/components/loaders.h"
#include "ui/views/layout/flow_layout.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace pv::party {

namespace {

// Veil and camera badge over the avatar.
class PartyAvatarOverlay : public QWidget
{
public:
    PartyAvatarOverlay(bool busy, bool editable, QWidget *parent) : QWidget(parent), _busy(busy), _editable(editable)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal edge = width() - 6;
        if (_busy) {
            QPainterPath clip;
            clip.addRoundedRect(QRectF(0, 0, edge, edge), 0.28 * edge, 0.28 * edge);
            p.fillPath(clip, QColor(0, 0, 0, 89));
        }
        if (_editable) {
            const QRectF badge(width() - 26 + 2, height() - 26 + 2, 24, 24);
            p.setPen(QPen(PvTheme::of(this).surface, 2));
            p.setBrush(QColor::fromRgba(0xFF3A0F65));
            p.drawEllipse(badge.adjusted(-1, -1, 1, 1));
            pvPaintIcon(p, badge, PartyFormIcons::camera, 13, Qt::white);
        }
    }

private:
    bool _busy;
    bool _editable;
};

} // namespace

PartyAvatarPicture partyAvatarPicture(const PartyAvatarHeaderInputs &in)
{
    if (in.photoBytes)
        return PartyAvatarPicture::bytes;
    if (!in.photoUrl.value_or(QString()).isEmpty())
        return PartyAvatarPicture::photo;
    if (in.mode == PartyAvatarMode::logo && !in.logoUrl.value_or(QString()).isEmpty())
        return PartyAvatarPicture::logo;
    return PartyAvatarPicture::initials;
}

QString partyAvatarTitle(const QString &name)
{
    return name.trimmed().isEmpty() ? pv::tr(QStringLiteral("Nouvelle fiche")) : name.trimmed();
}

PvMenuEntries partyAvatarMenu(const PartyAvatarHeaderInputs &in, std::function<void()> pick)
{
    const bool hasLogo = !in.logoUrl.value_or(QString()).isEmpty();
    const bool shown = in.hasPhoto();
    PvMenuEntries entries;
    PvMenuItem photo{PV_TR_NOOP(QStringLiteral("Photo")), PartyFormIcons::camera, pick};
    photo.hint = PV_TR_NOOP(QStringLiteral("JPG, PNG, WebP · 5 Mo max · converti en WebP"));
    photo.enabled = in.onPhoto && !in.busy;
    entries.push_back(photo);
    auto onMode = in.onMode;
    PvMenuItem logo{PV_TR_NOOP(QStringLiteral("Logo automatique")), PartyFormIcons::sparkles, [onMode] {
                        if (onMode)
                            onMode(PartyAvatarMode::logo);
                    }};
    logo.hint = hasLogo ? PV_TR_NOOP(QStringLiteral("Logo de l'entreprise liée"))
                        : PV_TR_NOOP(QStringLiteral("Aucune entreprise liée avec logo"));
    logo.selected = in.mode == PartyAvatarMode::logo && !shown;
    logo.enabled = hasLogo && onMode && !in.busy;
    entries.push_back(logo);
    PvMenuItem initials{PV_TR_NOOP(QStringLiteral("Initiales")), PartyFormIcons::letters, [onMode] {
                            if (onMode)
                                onMode(PartyAvatarMode::initials);
                        }};
    initials.hint = PV_TR_NOOP(QStringLiteral("Lettres sur fond coloré"));
    initials.selected = in.mode == PartyAvatarMode::initials && !shown;
    initials.enabled = onMode && !in.busy;
    entries.push_back(initials);
    entries.push_back(PvMenuDivider{});
    PvMenuItem remove{PV_TR_NOOP(QStringLiteral("Retirer l'image")), PartyFormIcons::bin, in.onRemove};
    remove.danger = true;
    remove.enabled = shown && in.onRemove && !in.busy;
    entries.push_back(remove);
    return entries;
}

PartyAvatarHeader::PartyAvatarHeader(QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(QMargins());
    row->setSpacing(PvSpace::s3_5);
    _avatarBox = new QWidget(this);
    _avatarBox->installEventFilter(this);
    row->addWidget(_avatarBox, 0, Qt::AlignTop);
    _titleCol = new QVBoxLayout;
    _titleCol->setSpacing(2);
    row->addLayout(_titleCol, 1);
}

void PartyAvatarHeader::setInputs(PartyAvatarHeaderInputs inputs)
{
    _in = std::move(inputs);
    const int box = int(_in.size) + 6;
    _avatarBox->setFixedSize(box, box);
    qDeleteAll(_avatarBox->children());
    PvAvatarOptions avatar;
    avatar.name = _in.name;
    avatar.initials = _in.initials;
    avatar.size = _in.size;
    avatar.square = true;
    const PartyAvatarPicture picture = partyAvatarPicture(_in);
    if (picture == PartyAvatarPicture::photo)
        avatar.imageUrl = PvMedia::resolve(*_in.photoUrl);
    else if (picture == PartyAvatarPicture::logo)
        avatar.imageUrl = PvMedia::resolve(*_in.logoUrl);
    auto *face = new PvAvatar(avatar, _avatarBox);
    if (picture == PartyAvatarPicture::bytes)
        face->setImage(QImage::fromData(*_in.photoBytes));
    face->move(0, 0);
    face->setAttribute(Qt::WA_TransparentForMouseEvents);
    face->show();
    auto *overlay = new PartyAvatarOverlay(_in.busy, _in.editable(), _avatarBox);
    overlay->setGeometry(0, 0, box, box);
    overlay->show();
    if (_in.busy) {
        auto *spinner = new PvSpinner(22, PvSpinnerOptions{.color = QColor(Qt::white)}, _avatarBox);
        spinner->move(int(_in.size / 2 - 11), int(_in.size / 2 - 11));
        spinner->show();
    }
    _avatarBox->setToolTip(_in.editable() ? pv::tr(QStringLiteral("Modifier l'avatar")) : QString());
    _avatarBox->setCursor(_in.editable() ? Qt::PointingHandCursor : Qt::ArrowCursor);

    while (QLayoutItem *item = _titleCol->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    auto *title = new PvLabel(partyAvatarTitle(_in.name), [](const PvTheme &t) {
        PvTextStyle s = PvText::xl(t.text, 700);
        s.family = PvText::poppinsFamily();
        s.size = 18;
        return s;
    }, 2);
    title->setTextFormat(Qt::PlainText);
    title->setWordWrap(true);
    _titleCol->addWidget(title);
    if (_in.subtitle)
        _titleCol->addWidget(_in.subtitle);
    if (!_in.chips.isEmpty()) {
        _titleCol->addSpacing(PvSpace::s1_5);
        auto *chips = new QWidget;
        auto *flow = new PvFlowLayout(chips, PvSpace::s1_5, PvSpace::s1_5);
        for (QWidget *chip : std::as_const(_in.chips))
            flow->addWidget(chip);
        _titleCol->addWidget(chips);
    }
    _titleCol->addStretch(1);
    _in.subtitle = nullptr;
    _in.chips.clear();
}

void PartyAvatarHeader::openMenu()
{
    if (!_in.editable())
        return;
    QPointer<PartyAvatarHeader> self(this);
    detach(PvDropdownMenu::show(_avatarBox, partyAvatarMenu(_in, [self] {
                                    if (self)
                                        detach(self->pick(), QStringLiteral("avatar pick"));
                                }),
                                PvDropdownOptions{.width = 240}),
           QStringLiteral("avatar menu"));
}

QCoro::Task<void> PartyAvatarHeader::pick()
{
    QPointer<PartyAvatarHeader> self(this);
    auto picking = pvPickImages(this, false);
    const QList<PvPickedImage> images = co_await std::move(picking);
    if (!self || images.isEmpty() || !_in.onPhoto)
        co_return;
    _in.onPhoto(images.first());
}

bool PartyAvatarHeader::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _avatarBox && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        openMenu();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace pv::party
