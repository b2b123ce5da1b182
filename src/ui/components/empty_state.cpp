#include "ui/components/empty_state.h"

#include "ui/components/button.h"

#include "core/i18n/pv_i18n.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_space.h"
#include "theme/pv_theme.h"
#include "ui/components/label.h"
#include "ui/components/motion.h"

#include <QFile>
#include <QGraphicsOpacityEffect>
#include <QPointer>
#include <QPainter>
#include <QSvgRenderer>
#include <QVBoxLayout>
#include <QtMath>
#include <vector>

namespace pv {

namespace {

using Fa = PvIconData::Font;

struct TitleEntry
{
    const char *asset;
    std::vector<const char *> keywords;
};

const std::vector<TitleEntry> &titleEntries()
{
    static const std::vector<TitleEntry> entries = {
        {"prestations", {"prestation", "pointage", "badgeuse", "timesheet", "feuille de temps", "clock-in", "prikklok", "zeiterfassung", "heures prestées"}},
        {"payroll", {"fiche de paie", "fiches de paie", "payslip", "loonfiche", "lohnabrechnung", " paie ", "payroll", "salaire"}},
        {"hr", {"employé", "employee", "werknemer", "mitarbeiter", " rh ", " hr ", "module rh"}},
        {"quotes", {"demande de devis", "demandes de devis", "quote request", "offerteaanvra", "angebotsanfrage", "solicitud de presupuesto", "richiest"}},
        {"agenda", {"événement", " event", "gebeurtenis", "ereignis", " termin", "rendez-vous", " agenda", "afspraak", " créneau", "réservation", "booking", "reservering"}},
        {"sav", {" sav", "après-vente", "aftersales", "after-sales", "équipement", "equipment", "apparatuur", "intervention", "dépannage", " garde", "froid", "contrat d'entretien"}},
        {"garage", {"véhicule", "vehicle", "voertuig", "fahrzeug", "ordre de réparation", "repair order", "garage"}},
        {"store", {" store", "boutique", "vente en ligne", "ventes en ligne", "commande", " order", "bestelling", "bestellung", "webshop"}},
        {"studio", {" site", "website", "page web", "vadave", "webpagina"}},
        {"integrations", {"intégration", "integration", "integratie", "connecteur", "connector", "konnektor", "logiciel comptable"}},
        {"suppliers", {"fournisseur", "supplier", "leverancier", "lieferant"}},
        {"customers", {"client", "contact", "customer", "klant", "kunde", "bénéficiaire", "beneficiar", "begunstigde", "begünstigt", " membre", " member", " lid ", " leden", "mitglied", "employé", "employee", "werknemer", "mitarbeiter"}},
        {"catalog", {"catégor", "categor", "categorie", "kategor", "catalog", "katalog", " tag", "tags", "intégration", "integration", "integratie", "connecteur", "connector", "konnektor", "clé api", "clés api", "api key", "api-sleutel", "api-schlüssel"}},
        {"products", {"produit", "product", "produkt", "article", "artikel", "stock", "voorraad", "lager", "entrepôt", "warehouse", "magazijn", "véhicule", "vehicle", "voertuig", "fahrzeug", "terminal"}},
        {"messages", {"message", "bericht", "nachricht", "conversation", "gesprek", "unterhaltung", "notification", "melding", "benachrichtigung", "rappel", "reminder", "herinnering", "erinnerung", "tâche", " task", "taak", "aufgabe", "to-do", "todo"}},
        {"documents", {"événement", " event", "gebeurtenis", "ereignis", " termin", "document", "dokument", "facture", "invoice", "factuur", "rechnung", "devis", "quote", "offerte", "angebot", "pièce", "justificatif", "receipt", "reçu", "bewijs", "beleg", "quittung", "archive", "archief", "archiv", "corbeille", "trash", "prullenbak", "papierkorb", "transaction", "transactie", "transaktion", "mouvement", "peppol", "fichier", " file", "bestand", "datei", "déplacement", "trajet", " trip", " ritten", "fahrt", "paiement", "payment", "betaling", "zahlung", "échéance", "résultat", "result", "resultaat", "ergebnis"}},
    };
    return entries;
}

struct IconEntry
{
    const char *asset;
    std::vector<PvIconData> icons;
};

constexpr PvIconData fs(char32_t c) { return {c, Fa::faSolid}; }
constexpr PvIconData fr(char32_t c) { return {c, Fa::faRegular}; }
constexpr PvIconData md(char32_t c) { return {c, Fa::material}; }

const std::vector<IconEntry> &iconEntries()
{
    static const std::vector<IconEntry> entries = {
        {"prestations", {fs(0xF2F2), fs(0xF4FD), fs(0xF64A), fr(0xF017)}},
        {"payroll", {fs(0xF571), fs(0xF53C), fs(0xF53D)}},
        {"hr", {fs(0xF509), fr(0xF2C1), fs(0xF508), fs(0xE533)}},
        {"agenda", {fr(0xF133), fr(0xF073), fr(0xF273), fr(0xF274)}},
        {"garage", {fs(0xF1B9), fs(0xF5E4), fs(0xF0AD)}},
        {"sav", {fs(0xF76B), fr(0xF2DC), fs(0xF7D9), fs(0xF552)}},
        {"store", {fs(0xF54E), fs(0xF290), fs(0xF07A), fs(0xF54F)}},
        {"studio", {fs(0xF0AC), fr(0xF2D0)}},
        {"integrations", {fs(0xF1E6), fs(0xF12E)}},
        {"quotes", {fs(0xF658)}},
        {"suppliers", {fr(0xF0D1), fs(0xF48B)}},
        // person_search (outlined) and people_outline of the Material font.
        {"customers", {fr(0xF2B9), fs(0xF500), fs(0xF0C0), fr(0xF007), fs(0xF505), md(0xF1C8), md(0xE7FC)}},
        {"products", {fs(0xF49E), fs(0xF468), fs(0xF466), fs(0xF494), fs(0xF788)}},
        {"catalog", {fs(0xF02C), fs(0xF02B), fs(0xF5FD), fs(0xF084)}},
        {"messages", {fr(0xF086), fr(0xF075), fr(0xF0F3), fs(0xF0AE)}},
        // inbox (outlined) and search_off of the Material font.
        {"documents", {fr(0xF15C), fr(0xF07C), fs(0xF543), fs(0xF187), fr(0xF2ED), fs(0xF362), fs(0xE528), fs(0xF570),
                       fs(0xF01C), fs(0xF002), md(0xE156), md(0xEA76)}},
    };
    return entries;
}

QString assetOf(const char *name) { return QStringLiteral("assets/empty/") + QLatin1String(name) + QStringLiteral(".svg"); }

} // namespace

std::optional<QString> pvEmptyIllustrationFor(const QString &title, const PvIconData &icon, bool compact,
                                              const std::optional<QString> &illustration, bool autoIllustration)
{
    if (!autoIllustration)
        return std::nullopt;
    if (illustration)
        return illustration;
    if (compact)
        return std::nullopt;
    // Error, locked, retry and pick-an-item states keep their plain icon.
    static const PvIconData plain[] = {md(0xE001), md(0xE899), md(0xE5D5), fr(0xF25A)};
    for (const PvIconData &p : plain)
        if (p == icon)
            return std::nullopt;
    const QString padded = QLatin1Char(' ') + title.toLower() + QLatin1Char(' ');
    for (const TitleEntry &e : titleEntries())
        for (const char *k : e.keywords)
            if (padded.contains(QString::fromUtf8(k)))
                return assetOf(e.asset);
    for (const IconEntry &e : iconEntries())
        for (const PvIconData &i : e.icons)
            if (i == icon)
                return assetOf(e.asset);
    return std::nullopt;
}

namespace {

// The whole block fades in with its picture's entrance; the effect goes once
// the block is opaque, so that the floating loop repaints only the picture.
void fadeWithArt(QWidget *block, PvFloatingArt *art)
{
    if (!art->isValid() || PvMotion::reduced())
        return;
    art->setFadesItself(false);
    auto *effect = new QGraphicsOpacityEffect;
    effect->setOpacity(art->entrance());
    block->setGraphicsEffect(effect);
    QPointer<QWidget> guard(block);
    QObject::connect(art, &PvFloatingArt::entranceChanged, block, [guard](qreal v) {
        auto *fx = guard ? qobject_cast<QGraphicsOpacityEffect *>(guard->graphicsEffect()) : nullptr;
        if (!fx)
            return;
        fx->setOpacity(v);
        // Removed later: this may run while the block is being shown.
        if (v >= 1)
            QMetaObject::invokeMethod(guard, [guard] {
                if (guard)
                    guard->setGraphicsEffect(nullptr);
            }, Qt::QueuedConnection);
    });
}

} // namespace

PvEmptyState::PvEmptyState(PvIconData icon, const QString &title, PvEmptyStateOptions options, QWidget *parent)
    : QWidget(parent)
{
    // The title is matched as the caller passed it, usually already translated.
    _illustration = pvEmptyIllustrationFor(pv::tr(title), icon, options.compact, options.illustration,
                                           options.autoIllustration);
    const bool compact = options.compact;
    _compact = compact;
    auto *outer = new QVBoxLayout(this);
    outer->addStretch(1);
    auto *column = new QVBoxLayout;
    column->setSpacing(PvSpace::none);
    if (_illustration) {
        auto *art = new PvFloatingArt(*_illustration, compact ? 120 : 170);
        if (art->isValid()) {
            _art = art;
            column->addWidget(art, 0, Qt::AlignHCenter);
            column->addSpacing(compact ? PvSpace::s3 : PvSpace::s4_5);
        } else {
            delete art;
        }
    }
    if (!_art) {
        const qreal side = compact ? 56 : 80;
        PvIconBoxOptions box;
        box.radius = side * 0.25;
        box.iconSize = side * 0.4;
        box.background = options.iconBackground;
        box.tint = options.iconColor.value_or(PvTheme::of(parent).isDark ? PvFixed::color(PvFixed::indigo300)
                                                                         : PvFixed::color(PvFixed::indigo500));
        column->addWidget(new PvIconBox(icon, side, box), 0, Qt::AlignHCenter);
        column->addSpacing(compact ? PvSpace::s3 : PvSpace::s5);
    }
    const bool art = _art != nullptr;
    auto *titleLabel = PvLabel::translated(title, [compact, art](const PvTheme &t) {
        if (art)
            return PvText::poppins({.color = t.text, .size = compact ? 16.0 : 20.0, .weight = 700});
        return PvText::sans(compact ? 14 : 16, t.text, {.weight = compact ? 600 : 700});
    }, 0);
    titleLabel->setAlignment(Qt::AlignHCenter);
    column->addWidget(titleLabel);
    if (!options.message.isEmpty()) {
        column->addSpacing(PvSpace::s1_5);
        auto *message = PvLabel::translated(options.message, [compact, art](const PvTheme &t) {
            return art ? PvText::sans(compact ? 13 : 14, t.textSecondary) : PvText::s13(t.textMuted);
        }, 0);
        message->setAlignment(Qt::AlignHCenter);
        column->addWidget(message);
    }
    if (options.action) {
        column->addSpacing(PvSpace::s4);
        column->addWidget(options.action, 0, Qt::AlignHCenter);
    }
    auto *holder = new QWidget;
    holder->setLayout(column);
    holder->setMaximumWidth(art ? 440 : 360);
    if (_art)
        fadeWithArt(holder, static_cast<PvFloatingArt *>(_art));
    outer->addWidget(holder, 0, Qt::AlignHCenter);
    outer->addStretch(1);
}

void PvEmptyState::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (auto *art = static_cast<PvFloatingArt *>(_art)) {
        const qreal side = PvEmptyIllustration::artSizeFor(width(), height(), _compact);
        if (qAbs(side - art->width()) >= 1)
            art->setSide(side);
    }
}

QString PvFloatingArt::assetPath(const QString &asset) { return QStringLiteral(":/") + asset; }

PvFloatingArt::PvFloatingArt(const QString &asset, qreal size, QWidget *parent)
    : QWidget(parent), _size(size), _svg(nullptr), _in(new PvAnimation(700, this)), _float(new PvLoop(3200, this))
{
    setFixedSize(sizeHint());
    setAccessibleName(QString());
    if (QFile::exists(assetPath(asset))) {
        _svg = new QSvgRenderer(assetPath(asset), this);
        if (!_svg->isValid()) {
            delete _svg;
            _svg = nullptr;
        }
    }
    connect(_in, &PvAnimation::valueChanged, this, [this](qreal v) {
        update();
        emit entranceChanged(v);
    });
    connect(_float, &PvLoop::ticked, this, qOverload<>(&QWidget::update));
    connect(&PvMotion::notifier(), &PvMotion::changed, this, [this] { syncMotion(); });
}

bool PvFloatingArt::isValid() const { return _svg != nullptr; }

void PvFloatingArt::setSide(qreal size)
{
    _size = size;
    setFixedSize(sizeHint());
    update();
}

qreal PvFloatingArt::entrance() const { return _in->value(); }
qreal PvFloatingArt::floatPhase() const { return _float->value(); }
bool PvFloatingArt::isFloating() const { return _float->isRunning(); }

void PvFloatingArt::syncMotion()
{
    const bool reduced = PvMotion::reduced();
    if (_seenReduced == reduced)
        return;
    _seenReduced = reduced;
    if (reduced) {
        // Shown at once at full size, standing still.
        _in->setValue(1);
        emit entranceChanged(1);
        _float->stop();
    } else {
        if (_in->value() < 1)
            _in->forward();
        if (isVisible())
            _float->start();
    }
    update();
}

void PvFloatingArt::showEvent(QShowEvent *event)
{
    syncMotion();
    if (!PvMotion::reduced())
        _float->start();
    QWidget::showEvent(event);
}

void PvFloatingArt::hideEvent(QHideEvent *event)
{
    _float->stop();
    QWidget::hideEvent(event);
}

QTransform PvFloatingArt::frameTransform() const
{
    const qreal a = 2 * M_PI * _float->value();
    const qreal s = 0.7 + 0.3 * PvEase::outBack(_in->value());
    QTransform t;
    t.translate(width() / 2.0, height() / 2.0 + std::sin(a) * 6 * (_size / 170));
    t.rotateRadians(std::sin(a + 0.8) * 0.025);
    t.scale(s, s);
    return t;
}

void PvFloatingArt::paintEvent(QPaintEvent *)
{
    if (!_svg)
        return;
    const qreal dpr = devicePixelRatioF();
    const QSize pixels(qCeil(_size * dpr), qCeil(_size * dpr));
    if (_picture.size() != pixels) {
        // Drawn once per size; the frames below only transform it.
        _picture = QPixmap(pixels);
        _picture.fill(Qt::transparent);
        QPainter art(&_picture);
        art.setRenderHint(QPainter::Antialiasing);
        _svg->render(&art, QRectF(QPointF(0, 0), QSizeF(pixels)));
        art.end();
        _picture.setDevicePixelRatio(dpr);
        ++_renders;
    }
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (_fadesItself)
        p.setOpacity(_in->value());
    p.setTransform(frameTransform());
    p.drawPixmap(QRectF(-_size / 2, -_size / 2, _size, _size), _picture, QRectF(_picture.rect()));
}

qreal PvEmptyIllustration::artSizeFor(qreal width, qreal height, bool compact, std::optional<qreal> artSize)
{
    if (artSize)
        return *artSize;
    qreal size = width >= 0 ? width * (compact ? 0.34 : 0.44) : (compact ? 120 : 170);
    size = compact ? std::clamp<qreal>(size, 84, 150) : std::clamp<qreal>(size, 110, 210);
    if (height >= 0)
        size = std::min(size, std::max<qreal>(height * 0.42, 64));
    return size;
}

PvEmptyIllustration::PvEmptyIllustration(const QString &asset, const QString &title, PvEmptyIllustrationOptions options,
                                         QWidget *parent)
    : QWidget(parent), _options(std::move(options))
{
    const bool compact = _options.compact;
    _outer = new QVBoxLayout(this);
    // The block scales down in low areas instead of forcing its natural height.
    _outer->setSizeConstraint(QLayout::SetNoConstraint);
    _outer->setContentsMargins(compact ? QMargins(PvSpace::s4, PvSpace::s4, PvSpace::s4, PvSpace::s4) : QMargins(PvSpace::s6, PvSpace::s10, PvSpace::s6, PvSpace::s6));
    _outer->addStretch(1);
    auto *holder = new QWidget;
    holder->setMaximumWidth(440);
    _column = new QVBoxLayout(holder);
    _column->setContentsMargins(QMargins());
    _column->setSpacing(PvSpace::none);
    _art = new PvFloatingArt(asset, artSizeFor(-1, -1, compact, _options.artSize));
    _column->addWidget(_art, 0, Qt::AlignHCenter);
    if (_art->isValid())
        addGap(compact ? 12 : 18);
    else
        _art->hide(); // a picture missing from the assets leaves no hole
    // Callers hand in translated texts: shown as given, as plain text.
    auto *titleLabel = new PvLabel(title, [this, compact](const PvTheme &t) {
        return PvText::poppins({.color = t.text, .size = (compact ? 16.0 : 20.0) * _scale, .weight = 700});
    }, 0);
    titleLabel->setAlignment(Qt::AlignHCenter);
    _column->addWidget(titleLabel);
    _labels.push_back(titleLabel);
    if (!_options.message.isEmpty()) {
        addGap(6);
        auto *message = new PvLabel(_options.message, [this, compact](const PvTheme &t) {
            return PvText::sans((compact ? 13 : 14) * _scale, t.textSecondary);
        }, 0);
        message->setAlignment(Qt::AlignHCenter);
        _column->addWidget(message);
        _labels.push_back(message);
    }
    if (_options.onAction) {
        addGap(compact ? 14 : 20);
        PvButtonOptions pill;
        pill.size = compact ? PvButtonSize::md : PvButtonSize::lg;
        pill.pill = true;
        pill.icon = PvIcons::add;
        auto *button = new PvButton(QString(), _options.onAction, pill);
        // The label is the caller's text, already translated.
        button->setLabel(_options.actionLabel);
        button->setObjectName(QStringLiteral("pvEmptyAction"));
        _column->addWidget(button, 0, Qt::AlignHCenter);
    }
    if (_options.action) {
        addGap(compact ? 14 : 18);
        _column->addWidget(_options.action, 0, Qt::AlignHCenter);
    }
    fadeWithArt(holder, _art);
    _outer->addWidget(holder, 0, Qt::AlignHCenter);
    _outer->addStretch(1);
}

void PvEmptyIllustration::addGap(int base)
{
    auto *gap = new QSpacerItem(0, base, QSizePolicy::Minimum, QSizePolicy::Fixed);
    _column->addItem(gap);
    _gaps.push_back({gap, base});
}

QSize PvEmptyIllustration::minimumSizeHint() const
{
    return QSize(QWidget::minimumSizeHint().width(), 0);
}

void PvEmptyIllustration::applyScale(qreal scale, qreal side)
{
    const bool scaleChanged = !qFuzzyCompare(scale, _scale);
    _scale = scale;
    if (qAbs(side * scale - _art->width()) >= 1)
        _art->setSide(side * scale);
    if (!scaleChanged)
        return;
    const QMargins base = _options.compact ? QMargins(PvSpace::s4, PvSpace::s4, PvSpace::s4, PvSpace::s4) : QMargins(PvSpace::s6, PvSpace::s10, PvSpace::s6, PvSpace::s6);
    _outer->setContentsMargins(qRound(base.left() * scale), qRound(base.top() * scale), qRound(base.right() * scale),
                               qRound(base.bottom() * scale));
    for (const Gap &gap : _gaps)
        gap.item->changeSize(0, qRound(gap.base * scale), QSizePolicy::Minimum, QSizePolicy::Fixed);
    for (PvLabel *label : _labels)
        label->setStyleFn(label->styleFn()); // re-reads the scale
    _column->invalidate();
    _outer->invalidate();
}

int PvEmptyIllustration::blockHeightFor(int width) const
{
    _outer->activate();
    return _outer->hasHeightForWidth() ? _outer->totalHeightForWidth(width) : _outer->totalSizeHint().height();
}

void PvEmptyIllustration::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int w = width();
    const int h = height();
    if (h >= 420 || w <= 0 || h <= 0) {
        applyScale(1, artSizeFor(w, h, _options.compact, _options.artSize));
        return;
    }
    // A low area: the block is laid out for the width alone, then shrunk
    // (never grown) to the height. Buttons keep their size, so the factor is
    // refined until the block fits.
    const qreal side = artSizeFor(w, -1, _options.compact, _options.artSize);
    applyScale(1, side);
    qreal scale = 1;
    for (int round = 0; round < 4; ++round) {
        const int natural = blockHeightFor(w);
        if (natural <= h)
            break;
        scale = std::max<qreal>(0.2, scale * h / natural);
        applyScale(scale, side);
    }
}

} // namespace pv
