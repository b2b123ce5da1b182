#include "features/demo/demo_entry_page.h"

#include "core/async/detach.h"
#include "core/clock.h"
#include "core/i18n/pv_i18n.h"
#include "core/session/app_session.h"
#include "features/demo/demo_controller.h"
#include "features/demo/demo_launcher.h"
#include "features/demo/demo_launcher_parts.h"
#include "theme/pv_fixed_colors.h"
#include "ui/components/icon.h"
#include "ui/components/paint_utils.h"
#include "theme/auth_tone.h"
#include "theme/pv_theme.h"
#include "ui/components/button.h"
#include "ui/components/count_up.h"
#include "ui/components/motion.h"
#include "ui/components/modal.h"
#include "ui/components/toast.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace pv::demo {

namespace {

using IconFont = PvIconData::Font;
constexpr PvIconData kWandIcon{0xE65F}; // auto-fix: a wand with sparkles
constexpr PvIconData kUserIcon{0xF007, IconFont::faSolid};
constexpr PvIconData kClockIcon{0xF017, IconFont::faRegular};
constexpr PvIconData kStepsIcon{0xF54B, IconFont::faSolid}; // footprints
constexpr PvIconData kBroomIcon{0xF51A, IconFont::faSolid};
constexpr PvIconData kEyeIcon{0xF06E, IconFont::faRegular};
constexpr PvIconData kShieldIcon{0xF3ED, IconFont::faSolid};

QLabel *text(const QString &value, const QString &css, QWidget *parent)
{
    auto *label = new QLabel(value, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setStyleSheet(css);
    return label;
}

// The violet backdrop of the gate cards.
class GateBackdrop : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QLinearGradient fill(0, 0, width(), height());
        fill.setColorAt(0, AuthTone::base());
        fill.setColorAt(1, AuthTone::mid());
        painter.fillRect(rect(), fill);
    }
};

QString cardCss(const PvTheme &theme)
{
    return QStringLiteral("#demoCard{background:%1;border:1px solid %2;border-radius:14px;}")
        .arg(theme.surface.name(), theme.border.name());
}

} // namespace

DemoEntryPage::DemoEntryPage(DemoController &demo, std::optional<QString> tour, QWidget *parent)
    : QWidget(parent)
    , _demo(demo)
    , _stack(new QStackedLayout(this))
    , _gate(new GateBackdrop(this))
    , _launcher(new QScrollArea(this))
{
    setObjectName(QStringLiteral("demo-entry"));
    if (tour && !tour->isEmpty())
        _demo.pendingTour = tour;
    if (!_demo.rootContext())
        _demo.setRootContext(this);
    new QVBoxLayout(_gate);
    _stack->addWidget(_gate);
    _stack->addWidget(_launcher);
    connect(&_demo, &DemoController::changed, this, &DemoEntryPage::_rebuild);
    if (AppSession *session = _demo.session())
        connect(session, &AppSession::changed, this, &DemoEntryPage::_rebuild);
    _rebuild();
    QPointer<DemoEntryPage> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->_maybeAutoEnter();
    });
}

DemoEntryPage::Shows DemoEntryPage::_decide() const
{
    const AppSession *session = _demo.session();
    const bool signedOut = !session || session->state() == SessionState::signedOut;
    if (_demo.isDemoAccount() && _demo.active())
        return Shows::launcher;
    if (_demo.entering() || (signedOut && !_demo.entryError()))
        return Shows::preparing;
    if (_demo.signedInElsewhere())
        return Shows::switchAccount;
    return Shows::unavailable;
}

void DemoEntryPage::_rebuild()
{
    _shows = _decide();
    if (_shows == Shows::launcher) {
        _buildLauncher();
        _stack->setCurrentWidget(_launcher);
        if (!_pendingScheduled) {
            _pendingScheduled = true;
            QPointer<DemoEntryPage> self(this);
            QTimer::singleShot(0, this, [self] {
                if (self)
                    self->_maybeStartPending();
            });
        }
        return;
    }
    _buildGate();
    _stack->setCurrentWidget(_gate);
    const AppSession *session = _demo.session();
    if (session && session->state() == SessionState::signedOut && !_demo.entering() && !_demo.entryError()) {
        QPointer<DemoEntryPage> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self)
                self->_maybeAutoEnter();
        });
    }
}

void DemoEntryPage::_buildGate()
{
    const QString key = QStringLiteral("gate%1|%2").arg(int(_shows)).arg(_demo.entryError().value_or(QString()));
    if (key == _builtKey)
        return;
    _builtKey = key;
    QLayout *outer = _gate->layout();
    while (QLayoutItem *item = outer->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    auto *card = new QFrame(_gate);
    card->setObjectName(QStringLiteral("demoGate"));
    card->setMaximumWidth(480);
    card->setStyleSheet(QStringLiteral("#demoGate{background:rgba(255,255,255,20);border:1px solid rgba(255,255,255,40);"
                                       "border-radius:24px;}"));
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(32, 32, 32, 32);
    layout->setSpacing(14);
    QString title;
    QString message;
    const QString white = QStringLiteral("color:white;font-size:20px;font-weight:600;");
    const QString soft = QStringLiteral("color:rgba(255,255,255,217);font-size:13px;");
    DemoController *demo = &_demo;
    switch (_shows) {
    case Shows::preparing:
        title = pv::tr(QStringLiteral("Préparation de la démo"));
        message = pv::tr(QStringLiteral("Connexion au compte de démonstration…"));
        break;
    case Shows::switchAccount: {
        const AppSession *session = _demo.session();
        title = pv::tr(QStringLiteral("Passer en mode démo ?"));
        message = pv::tr(QStringLiteral("Vous êtes connecté en tant que {displayName}. Le mode démo vous déconnecte et ouvre "
                                        "le compte de démonstration (données fictives)."),
                         {{QStringLiteral("displayName"), session ? session->displayName() : QString()}});
        break;
    }
    case Shows::unavailable:
        title = pv::tr(QStringLiteral("Démo indisponible"));
        message = _demo.entryError().value_or(pv::tr(QStringLiteral("Connexion au compte de démonstration impossible.")));
        break;
    case Shows::launcher:
        break;
    }
    QLabel *heading = text(title, white, card);
    heading->setAlignment(Qt::AlignCenter);
    layout->addWidget(heading);
    QLabel *body = text(message, soft, card);
    body->setAlignment(Qt::AlignCenter);
    layout->addWidget(body);
    if (_shows == Shows::switchAccount) {
        PvButtonOptions stay;
        stay.variant = PvButtonVariant::secondary;
        QPointer<DemoEntryPage> self(this);
        layout->addWidget(new PvButton(PV_TR_NOOP(QStringLiteral("Rester connecté")), [self] {
            if (self && self->window() != self && self->parentWidget())
                self->close();
        }, stay, card));
        PvButtonOptions go;
        go.variant = PvButtonVariant::gradient;
        go.pill = true;
        layout->addWidget(new PvButton(PV_TR_NOOP(QStringLiteral("Passer en mode démo")),
                                       [demo] { detach(demo->enterDemo(), QStringLiteral("demo entry")); }, go, card));
    } else if (_shows == Shows::unavailable) {
        layout->addWidget(new PvButton(PV_TR_NOOP(QStringLiteral("Réessayer")),
                                       [demo] { detach(demo->enterDemo(), QStringLiteral("demo entry")); }, {}, card));
    }
    auto *centre = static_cast<QVBoxLayout *>(outer);
    centre->setContentsMargins(24, 24, 24, 24);
    centre->addStretch();
    centre->addWidget(card, 0, Qt::AlignHCenter);
    centre->addStretch();
}

void DemoEntryPage::setQuery(const QString &query)
{
    _query = query;
    _builtKey.clear();
    _buildLauncher();
}

void DemoEntryPage::_buildLauncher()
{
    const PvTheme &theme = PvTheme::of(this);
    const QList<DemoTour> tours = availableTours();
    int done = 0;
    for (const DemoTour &tour : tours) {
        if (_demo.isSeen(tour.id))
            ++done;
    }
    const QString running = _demo.tour() ? _demo.tour()->id : QString();
    const QString key = QStringLiteral("launcher|%1|%2|%3|%4|%5")
                            .arg(_query, running)
                            .arg(done)
                            .arg(_demo.created().size())
                            .arg(tours.size());
    if (key == _builtKey)
        return;
    _builtKey = key;
    // The blocks enter one after the other on the first build only (each
    // 260 ms, sliding 8 px); later rebuilds (typing a search) show at once.
    const bool entering = !_launcherRevealed && !PvMotion::reduced();
    _launcherRevealed = true;
    const auto reveal = [entering](QWidget *block, int delayMs) -> QWidget * {
        return entering ? new PvReveal(block, delayMs) : block;
    };
    auto *scroll = static_cast<QScrollArea *>(_launcher);
    scroll->setWidgetResizable(true);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("demo-launcher"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    // Hero.
    auto *hero = new QFrame(content);
    hero->setObjectName(QStringLiteral("demoHero"));
    hero->setStyleSheet(QStringLiteral("#demoHero{border-radius:18px;background:qlineargradient(x1:0,y1:0,x2:1,y2:1,"
                                       "stop:0 #6366F1,stop:1 #8B5CF6);}"));
    auto *heroLayout = new QVBoxLayout(hero);
    heroLayout->setContentsMargins(28, 24, 28, 24);
    auto *chips = new QHBoxLayout;
    chips->setSpacing(8);
    QColor chipFill(Qt::white);
    chipFill.setAlphaF(0.18f);
    chips->addWidget(demoChip(pv::tr(QStringLiteral("MODE DÉMO")), kWandIcon, Qt::white, chipFill, hero));
    chips->addWidget(demoChip(_demo.demoEmail(), kUserIcon, Qt::white, chipFill, hero));
    chips->addStretch(1);
    heroLayout->addLayout(chips);
    heroLayout->addWidget(text(pv::tr(QStringLiteral("Découvrez Pelvaro")),
                               QStringLiteral("color:white;font-size:30px;font-weight:700;"), hero));
    heroLayout->addWidget(text(pv::tr(QStringLiteral("{total} visites guidées pas à pas sur un compte de démonstration : ventes, "
                                                     "achats, banque et trésorerie, TVA et fiscalité, gestion, paramètres. "
                                                     "Cherchez un sujet, lancez une visite, suivez la bulle, ou cliquez vous-même."),
                                      {{QStringLiteral("total"), int(tours.size())}}),
                               QStringLiteral("color:white;font-size:13px;"), hero));
    QString progress = pv::tr(QStringLiteral("{done} / {total} visites vues"),
                              {{QStringLiteral("done"), done}, {QStringLiteral("total"), int(tours.size())}});
    const int created = int(_demo.created().size());
    if (created == 1)
        progress += QLatin1Char(' ') + pv::tr(QStringLiteral("· 1 élément de démo à nettoyer"));
    else if (created > 1)
        progress += QLatin1Char(' ') + pv::tr(QStringLiteral("· {created} éléments de démo à nettoyer"),
                                              {{QStringLiteral("created"), created}});
    heroLayout->addWidget(demoHeroProgress(tours.isEmpty() ? 0 : qreal(done) / tours.size(), hero));
    heroLayout->addWidget(text(progress, QStringLiteral("color:white;font-size:12px;"), hero));
    column->addWidget(hero);
    // Search.
    const QString query = _query;
    _search = new QLineEdit(content);
    _search->setObjectName(QStringLiteral("demo-launcher-search"));
    _search->setPlaceholderText(pv::tr(QStringLiteral("Rechercher une visite (facture, TVA, banque…)")));
    _search->setText(query);
    _search->setMaximumWidth(380);
    _search->setMinimumHeight(38);
    QPointer<DemoEntryPage> self(this);
    connect(_search, &QLineEdit::textEdited, this, [self](const QString &typed) {
        if (self)
            QTimer::singleShot(0, self, [self, typed] {
                if (self)
                    self->setQuery(typed);
            });
    });
    column->addWidget(reveal(_search, 40));
    // Sections.
    QList<QPair<QString, QList<DemoTour>>> sections;
    for (const QString &group : demoTourGroups())
        sections.append({group, {}});
    for (const DemoTour &tour : tours) {
        if (!demoTourMatches(tour, query))
            continue;
        const QString group = demoTourGroupOf(tour);
        auto it = std::find_if(sections.begin(), sections.end(), [&group](const auto &s) { return s.first == group; });
        if (it == sections.end())
            sections.append({group, {tour}});
        else
            it->second.append(tour);
    }
    bool any = false;
    int section = -1;
    DemoController *demo = &_demo;
    for (const auto &[group, list] : std::as_const(sections)) {
        if (list.isEmpty())
            continue;
        any = true;
        ++section;
        // The group's icon, its name and a pill with its number of tours.
        auto *header = new QWidget(content);
        header->setObjectName(QStringLiteral("demo-group-") + group);
        auto *headerRow = new QHBoxLayout(header);
        headerRow->setContentsMargins(0, 0, 0, 0);
        headerRow->setSpacing(10);
        headerRow->addWidget(demoIconBox(demoGroupIcon(group), theme.accent, 30, header));
        headerRow->addWidget(text(pv::tr(group), QStringLiteral("color:%1;font-size:15px;font-weight:700;").arg(theme.text.name()),
                                  header));
        headerRow->addWidget(demoChip(QString::number(list.size()), PvIconData{}, theme.textSecondary, theme.surfaceAlt, header));
        headerRow->addStretch(1);
        column->addWidget(reveal(header, 80 + 40 * section));
        auto *grid = new QGridLayout;
        grid->setSpacing(16);
        const int columns = width() >= 1000 ? 3 : (width() >= 640 ? 2 : 1);
        for (int c = 0; c < columns; ++c)
            grid->setColumnStretch(c, 1);
        int i = 0;
        for (const DemoTour &tour : list) {
            auto *card = new QFrame(content);
            card->setObjectName(QStringLiteral("demoCard"));
            card->setStyleSheet(cardCss(theme));
            card->setAccessibleName(QStringLiteral("demo-tour-") + tour.id);
            auto *cardLayout = new QVBoxLayout(card);
            cardLayout->setContentsMargins(16, 14, 16, 14);
            cardLayout->setSpacing(6);
            const bool seen = _demo.isSeen(tour.id);
            // Icon tile, title, duration and steps, and the "seen" badge.
            auto *top = new QHBoxLayout;
            top->setSpacing(12);
            top->addWidget(demoIconBox(demoTourIcon(tour.icon, group), theme.accent, 42, card), 0, Qt::AlignTop);
            auto *titles = new QVBoxLayout;
            titles->setSpacing(4);
            titles->addWidget(text(pv::tr(tour.title), QStringLiteral("color:%1;font-size:14px;font-weight:700;").arg(theme.text.name()),
                                   card));
            auto *facts = new QHBoxLayout;
            facts->setSpacing(6);
            facts->addWidget(demoChip(pv::tr(QStringLiteral("≈ {minutes} min"), {{QStringLiteral("minutes"), tour.durationMinutes}}),
                                      kClockIcon, theme.textMuted, Qt::transparent, card));
            facts->addWidget(demoChip(pv::tr(QStringLiteral("{n} étapes"), {{QStringLiteral("n"), int(tour.steps.size())}}),
                                      kStepsIcon, theme.textMuted, Qt::transparent, card));
            facts->addStretch(1);
            titles->addLayout(facts);
            top->addLayout(titles, 1);
            if (seen) {
                QWidget *badge = demoChip(pv::tr(QStringLiteral("Vue")), PvIcons::check, PvFixed::color(PvFixed::emerald500),
                                          pvAlpha(PvFixed::color(PvFixed::emerald500), 0.12), card);
                badge->setObjectName(QStringLiteral("demo-seen-") + tour.id);
                badge->setAccessibleName(pv::tr(QStringLiteral("Visite vue")));
                top->addWidget(badge, 0, Qt::AlignTop);
            }
            cardLayout->addLayout(top);
            cardLayout->addWidget(text(pv::tr(tour.description),
                                       QStringLiteral("color:%1;font-size:12.5px;").arg(theme.textSecondary.name()), card));
            QWidget *kind = tour.writes
                                ? demoChip(pv::tr(QStringLiteral("Écrit puis nettoie")), kBroomIcon, theme.accent,
                                           pvAlpha(theme.accent, 0.12), card)
                                : demoChip(pv::tr(QStringLiteral("Lecture seule")), kEyeIcon, theme.textSecondary,
                                           theme.surfaceAlt, card);
            if (tour.writes)
                kind->setToolTip(pv::tr(QStringLiteral("Crée des données marquées « (démo) », supprimées à la fin.")));
            cardLayout->addWidget(kind, 0, Qt::AlignLeft);
            const bool isRunning = running == tour.id;
            const DemoTour started = tour;
            auto *launch = new PvButton(isRunning ? PV_TR_NOOP(QStringLiteral("En cours…"))
                                                  : (seen ? PV_TR_NOOP(QStringLiteral("Relancer")) : PV_TR_NOOP(QStringLiteral("Lancer"))),
                                        isRunning ? std::function<void()>()
                                                  : std::function<void()>([demo, started] {
                                                        detach(demo->startTour(started), QStringLiteral("tour start"));
                                                    }),
                                        {}, card);
            launch->setAccessibleName(pv::tr(QStringLiteral("Lancer {title}"), {{QStringLiteral("title"), pv::tr(tour.title)}}));
            cardLayout->addWidget(launch);
            grid->addWidget(reveal(card, 40 * std::min(10, section + i + 2)), i / columns, i % columns);
            ++i;
        }
        column->addLayout(grid);
    }
    if (!any) {
        column->addWidget(text(pv::tr(QStringLiteral("Aucune visite ne correspond")),
                               QStringLiteral("color:%1;font-size:15px;font-weight:700;").arg(theme.text.name()), content));
        column->addWidget(text(pv::tr(QStringLiteral("Essayez un autre mot, par exemple « facture », « TVA » ou « banque ».")),
                               QStringLiteral("color:%1;").arg(theme.textMuted.name()), content));
        column->addWidget(new PvButton(PV_TR_NOOP(QStringLiteral("Effacer la recherche")), [self] {
            if (self)
                QTimer::singleShot(0, self, [self] {
                    if (self)
                        self->setQuery(QString());
                });
        }, {}, content));
    }
    // Footer.
    auto *footer = new QFrame(content);
    footer->setObjectName(QStringLiteral("demoCard"));
    footer->setStyleSheet(cardCss(theme));
    auto *footerLayout = new QVBoxLayout(footer);
    footerLayout->setContentsMargins(16, 14, 16, 14);
    footerLayout->addWidget(new PvIcon(kShieldIcon, 18, theme.accent, footer));
    footerLayout->addWidget(text(pv::tr(QStringLiteral("Tout ce qu'une visite crée est marqué « (démo) » et supprimé à la fin de la "
                                                       "visite. Envois Peppol, e-mails et imports OCR sont simulés : rien ne sort de la démo.")),
                                 QStringLiteral("color:%1;font-size:12.5px;").arg(theme.textSecondary.name()), footer));
    PvButtonOptions outline;
    outline.variant = PvButtonVariant::outline;
    footerLayout->addWidget(new PvButton(PV_TR_NOOP(QStringLiteral("Réinitialiser les données de démo")), [self, demo] {
        const auto reset = [](QPointer<DemoEntryPage> page, QPointer<DemoController> controller) -> QCoro::Task<void> {
            PvConfirmOptions options;
            options.message = pv::tr(QStringLiteral("Supprime les clients, fournisseurs et documents marqués « (démo) » créés pendant "
                                                    "les visites. Les données de base du compte de démonstration ne sont pas touchées."));
            options.confirmLabel = pv::tr(QStringLiteral("Réinitialiser"));
            options.type = PvConfirmType::warning;
            const auto answer = co_await showPvConfirm(page, pv::tr(QStringLiteral("Réinitialiser les données de démo ?")), options);
            if (answer != true || !page || !controller)
                co_return;
            const int n = co_await controller->resetDemoData();
            if (!page)
                co_return;
            const QString done = n == 0 ? pv::tr(QStringLiteral("Aucune donnée de démo à supprimer."))
                                 : n == 1 ? pv::tr(QStringLiteral("1 élément de démo supprimé."))
                                          : pv::tr(QStringLiteral("{n} éléments de démo supprimés."), {{QStringLiteral("n"), n}});
            PvToast::show(page, done);
        };
        detach(reset(self, QPointer<DemoController>(demo)), QStringLiteral("demo reset"));
    }, outline, footer));
    footerLayout->addWidget(new PvButton(PV_TR_NOOP(QStringLiteral("Quitter la démo")),
                                         [demo] { detach(demo->exitDemo(), QStringLiteral("demo exit")); }, {}, footer));
    column->addWidget(reveal(footer, 240));
    column->addStretch();
    scroll->setWidget(content);
    _sections = column;
}

void DemoEntryPage::_maybeAutoEnter()
{
    if (_autoTried)
        return;
    const AppSession *session = _demo.session();
    const bool signedOut = !session || session->state() == SessionState::signedOut;
    if (!signedOut && !(_demo.isDemoAccount() && !_demo.active()))
        return;
    if (session && session->state() == SessionState::booting)
        return;
    _autoTried = true;
    detach(_demo.enterDemo(), QStringLiteral("demo entry"));
}

void DemoEntryPage::_maybeStartPending()
{
    const std::optional<QString> id = _demo.pendingTour;
    _demo.pendingTour.reset();
    if (!id)
        return;
    const std::optional<DemoTour> tour = availableTour(*id);
    if (!tour)
        return;
    const auto start = [](QPointer<DemoEntryPage> page, QPointer<DemoController> demo, DemoTour tour) -> QCoro::Task<void> {
        co_await Clock::instance().sleep(std::chrono::milliseconds(600));
        if (page && demo)
            co_await demo->startTour(std::move(tour));
    };
    detach(start(QPointer<DemoEntryPage>(this), QPointer<DemoController>(&_demo), *tour), QStringLiteral("pending tour"));
}

} // namespace pv::demo
